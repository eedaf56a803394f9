#include "framework/FileWriting.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/KilledWrite.h"
#include "framework/ReplacingFile.h"
#include "framework/ReplacingFiles.h"
#include "lifecycle/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

class FileWritingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QByteArray contents(const char* name) const { return contentsOf(path(name)); }

    static QByteArray contentsOf(const QString& path)
    {
        QFile file;
        return FileSystem::open(file, path, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every entry of a folder, hidden ones included.
    static QStringList entriesOf(const QString& folder)
    {
        QStringList names = FileSystem::entries(folder);
        names.sort();
        return names;
    }

    // Runs the check where the file modes bind: root passes every one, so
    // there it runs in a child that is another user, owning the folder.
    static bool boundByModes(const QString& folder, const std::function<bool()>& check)
    {
        if (::geteuid() != 0)
            return check();
        const uid_t nobody = 65534;
        const QByteArray bytes = QFile::encodeName(folder);
        if (::chown(bytes.constData(), nobody, nobody) != 0)
            return false;
        for (const QString& name : FileSystem::entries(folder))
            if (::chown(QFile::encodeName(folder + u'/' + name).constData(), nobody, nobody) != 0)
                return false;
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(::setgid(nobody) == 0 && ::setuid(nobody) == 0 && check() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private slots:
    void replacesAFileWhole()
    {
        QCOMPARE(FileWriting::replaceFile(path("words.txt"), "old"), QString());
        const QByteArray words(100000, 'w');
        QCOMPARE(FileWriting::replaceFile(path("words.txt"), words), QString());
        QCOMPARE(contents("words.txt"), words);
    }

    // The system takes the first part of the write and refuses only the
    // next one: that is a failure with its reason, and the old file stays.
    void aShortWriteFailsWithTheReasonAndKeepsTheOldFile()
    {
        QCOMPARE(FileWriting::replaceFile(path("dictionary.txt"), "alpha\nbeta"), QString());
        QString reason;
        {
            const FileSizeLimit fullDisk(8192);
            reason = FileWriting::replaceFile(path("dictionary.txt"), QByteArray(200000, 'z'));
        }
        QCOMPARE(reason, QString::fromLocal8Bit(strerror(EFBIG)));
        QCOMPARE(contents("dictionary.txt"), QByteArray("alpha\nbeta"));
        QVERIFY(!entriesOf(m_dir.path()).join(u' ').contains(QStringLiteral(".tmp")));
    }

    // A caller that stops at a short write, as a data stream does, must not
    // get the part that fitted put in place.
    void aWriteTakenInPartIsNeverPutInPlace()
    {
        QCOMPARE(FileWriting::replaceFile(path("page.pdf"), "whole"), QString());
        ReplacingFile file(path("page.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        {
            const FileSizeLimit fullDisk(100);
            QCOMPARE(file.write(QByteArray(1000, 'p')), -1);
        }
        QVERIFY(!file.commit());
        QCOMPARE(file.errorString(), QString::fromLocal8Bit(strerror(EFBIG)));
        QCOMPARE(contents("page.pdf"), QByteArray("whole"));
    }

    // Every name the file system takes can be replaced, however long, and
    // whatever its bytes; nothing is left beside it.
    void replacesAFileOfAnyName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("255 bytes") << QByteArray(251, 'n') + ".qll";
        QTest::newRow("255 bytes of two-byte letters")
            << QByteArray("\xc3\xa9").repeated(125) + "x.qll";
        QTest::newRow("not UTF-8") << QByteArray("bad\xff\xfe.qll");
    }
    void replacesAFileOfAnyName()
    {
        QFETCH(QByteArray, name);
        const QTemporaryDir folder;
        const QString file = folder.path() + u'/' + FileNames::decode(name);
        QCOMPARE(FileWriting::replaceFile(file, "first"), QString());
        QCOMPARE(FileWriting::replaceFile(file, "second"), QString());
        QCOMPARE(contentsOf(file), QByteArray("second"));
        QCOMPARE(entriesOf(folder.path()), QStringList{FileNames::decode(name)});
    }

    void theNewFileKeepsTheOldOnesPermissions()
    {
        QCOMPARE(FileWriting::replaceFile(path("private.txt"), "a"), QString());
        QVERIFY(QFile::setPermissions(path("private.txt"), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(FileWriting::replaceFile(path("private.txt"), "b"), QString());
        QCOMPARE(FileSystem::status(path("private.txt")).mode, 0600u);
    }

    // A link stays a link; the file it leads to is what changes.
    void aLinkLeadsToTheFileReplaced()
    {
        QCOMPARE(FileWriting::replaceFile(path("real.txt"), "old"), QString());
        QVERIFY(QFile::link(path("real.txt"), path("link.txt")));
        QCOMPARE(FileWriting::replaceFile(path("link.txt"), "new"), QString());
        QVERIFY(QFileInfo(path("link.txt")).isSymLink());
        QCOMPARE(contents("real.txt"), QByteArray("new"));
    }

    // A folder the user may not write in, or a file they made read-only,
    // says why and keeps what was there.
    void aFileThatMayNotBeReplacedSaysWhy()
    {
        QTemporaryDir folder(QStringLiteral("/tmp/quillet-modes-XXXXXX"));
        const QString file = folder.filePath(QStringLiteral("kept.txt"));
        QCOMPARE(FileWriting::replaceFile(file, "kept"), QString());
        QVERIFY(boundByModes(folder.path(), [&] {
            const auto refused = [&] {
                const QString reason = FileWriting::replaceFile(file, "lost");
                if (reason != QStringLiteral("Permission denied"))
                    qWarning("replaced, or refused with \"%s\"", qPrintable(reason));
                return reason == QStringLiteral("Permission denied");
            };
            bool ok = QFile::setPermissions(file, QFile::ReadOwner) && refused();
            ok = ok && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner) &&
                 QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner) &&
                 refused();
            QFile::setPermissions(folder.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return ok;
        }));
        QCOMPARE(contentsOf(file), QByteArray("kept"));
        QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("kept.txt")});
    }

    // A file that appeared meanwhile is not replaced by one that must not.
    void aWriteThatKeepsAnExistingFileFails()
    {
        ReplacingFile copy(path("copy.txt"));
        copy.setKeepExisting(true);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QVERIFY(FileWriting::writeAll(copy, "copy"));
        QCOMPARE(FileWriting::replaceFile(path("copy.txt"), "the user's"), QString());
        QVERIFY(!copy.commit());
        QCOMPARE(copy.errorString(), QStringLiteral("File exists"));
        QCOMPARE(contents("copy.txt"), QByteArray("the user's"));
    }

    void theMarkComesWithTheFile()
    {
        ReplacingFile file(path("marked.txt"));
        file.setMark("user.quillet-test", "mine");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(FileWriting::writeAll(file, "marked"));
        QVERIFY(file.commit());
        QCOMPARE(FileSystem::mark(path("marked.txt"), "user.quillet-test"), QByteArray("mine"));
        QVERIFY(!FileSystem::mark(path("words.txt"), "user.quillet-test"));
    }

    // A write killed before its end leaves its temporary file and the old
    // file whole; the next look into the folder removes that file, and no
    // file that only looks like one, nor one still being written.
    void aKilledWriteLeavesOnlyWhatTheNextLookRemoves()
    {
        const QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("export.html"));
        QCOMPARE(FileWriting::replaceFile(file, "<p>whole</p>"), QString());
        leaveKilledWrite(file);
        QCOMPARE(contentsOf(file), QByteArray("<p>whole</p>"));
        QStringList left = entriesOf(folder.path());
        QCOMPARE(left.size(), 2);
        QVERIFY(ReplacingFile::isTemporaryName(left.first()));

        const QString lookalike = QStringLiteral(".quillet-1-0123456789ab.tmp");
        QVERIFY(!ReplacingFile::isTemporaryName(lookalike));
        QCOMPARE(FileWriting::replaceFile(folder.filePath(lookalike), "the user's"), QString());
        ReplacingFile running(folder.filePath(QStringLiteral("running.html")));
        QVERIFY(running.open(QIODevice::WriteOnly));

        QCOMPARE(ReplacingFile::removeLeftovers(folder.path()), 1);
        left = entriesOf(folder.path());
        QCOMPARE(left.size(), 3);
        QVERIFY(left.contains(lookalike) && left.contains(QStringLiteral("export.html")));
        QVERIFY(running.commit());
    }

    // A batch replaces nothing before its commit, then every file whole, in
    // every folder it wrote to, as one file's write does: a link leads to
    // the file replaced, permissions stay, and nothing is left beside them.
    void aBatchReplacesEveryFileAtItsCommit()
    {
        const QTemporaryDir folder;
        const QString sub = folder.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(sub));
        const QString first = folder.filePath(QStringLiteral("one.html"));
        const QString linked = folder.filePath(QStringLiteral("two.html"));
        const QString fresh = sub + QStringLiteral("/three.html");
        QCOMPARE(FileWriting::replaceFile(first, "old one"), QString());
        QVERIFY(QFile::setPermissions(first, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(FileWriting::replaceFile(sub + QStringLiteral("/real.html"), "old two"),
                 QString());
        QVERIFY(QFile::link(sub + QStringLiteral("/real.html"), linked));

        ReplacingFiles batch;
        QCOMPARE(batch.add(first, "new one"), QString());
        QCOMPARE(batch.add(linked, "new two"), QString());
        QCOMPARE(batch.add(fresh, QByteArray(100000, 'x')), QString());
        QCOMPARE(contentsOf(first), QByteArray("old one"));
        QVERIFY(!QFile::exists(fresh));
        QCOMPARE(batch.commit().size(), 0);

        QCOMPARE(contentsOf(first), QByteArray("new one"));
        QCOMPARE(FileSystem::status(first).mode, 0600u);
        QVERIFY(QFileInfo(linked).isSymLink());
        QCOMPARE(contentsOf(sub + QStringLiteral("/real.html")), QByteArray("new two"));
        QCOMPARE(contentsOf(fresh), QByteArray(100000, 'x'));
        QCOMPARE(entriesOf(folder.path()),
                 QStringList({QStringLiteral("one.html"), QStringLiteral("pages"),
                              QStringLiteral("two.html")}));
        QCOMPARE(entriesOf(sub),
                 QStringList({QStringLiteral("real.html"), QStringLiteral("three.html")}));
    }

    // A file the batch cannot write, or whose new version is lost before the
    // commit, is named with the reason and keeps its old version; the other
    // files are replaced. A batch given up replaces nothing and leaves
    // nothing.
    void aBatchNamesTheFilesItCouldNotReplace()
    {
        const QTemporaryDir folder;
        const QString kept = folder.filePath(QStringLiteral("kept.html"));
        const QString done = folder.filePath(QStringLiteral("done.html"));
        QCOMPARE(FileWriting::replaceFile(kept, "old"), QString());
        {
            ReplacingFiles batch;
            QVERIFY(!batch.add(folder.filePath(QStringLiteral("none/page.html")), "x").isEmpty());
            QCOMPARE(batch.add(folder.path(), "x"), QString::fromLocal8Bit(strerror(EISDIR)));
            QCOMPARE(batch.add(kept, "new"), QString());
            for (const QString& name : FileSystem::entries(folder.path()))
                if (ReplacingFile::isTemporaryName(name))
                    QVERIFY(FileSystem::remove(folder.filePath(name)));
            QCOMPARE(batch.add(done, "done"), QString());
            const QList<ReplacingFiles::Failure> failures = batch.commit();
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures[0].path, kept);
            QCOMPARE(failures[0].reason, QString::fromLocal8Bit(strerror(ENOENT)));
        }
        QCOMPARE(contentsOf(kept), QByteArray("old"));
        QCOMPARE(contentsOf(done), QByteArray("done"));
        {
            ReplacingFiles batch;
            QCOMPARE(batch.add(kept, "given up"), QString());
        }
        QCOMPARE(contentsOf(kept), QByteArray("old"));
        QCOMPARE(entriesOf(folder.path()),
                 QStringList({QStringLiteral("done.html"), QStringLiteral("kept.html")}));
    }

    void aFullDeviceIsNamed()
    {
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QVERIFY(!FileWriting::writeAll(full, QByteArray(10000, 'x')));
        QCOMPARE(full.errorString(), QStringLiteral("No space left on device"));
    }

    void aFolderThatIsNotThereIsNamed()
    {
        const QString reason =
            FileWriting::replaceFile(m_dir.filePath(QStringLiteral("none/x.txt")), "x");
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none"))));
    }
};

QTEST_MAIN(FileWritingTest)
#include "FileWritingTest.moc"
