/*
 * Tests how file names that are not valid UTF-8 go through QString and back without losing a byte,
 * and how files are then reached by those bytes. Some tests work on names alone: decoding,
 * encoding, the readable form and cutting to a byte length. Others make files with plain system
 * calls, reach them through the file functions under test, and check the outcome against the bytes
 * on disk. Those share one temporary folder, removed with the test object, so each uses names of
 * its own in it.
 */
#include "framework/FileNames.h"
#include "framework/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes a file under the exact bytes of its name, as another program would.
void makeFile(const QByteArray& path, const QByteArray& contents)
{
    // Calls the system directly, so no conversion of the name by the code under test or by QFile
    // can hide a difference. A failed check returns from this helper only; the calling test goes
    // on, already marked as failed.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, contents.constData(), size_t(contents.size())), ssize_t(contents.size()));
    ::close(fd);
}

} // namespace

class FileNamesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QByteArray folderBytes() const { return QFile::encodeName(m_dir.path()); }
    QString folder() const { return m_dir.path(); }

private slots:
    void namesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raw");
        QTest::newRow("ASCII") << QByteArray("Notes.qll") << false;
        QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9 \xf0\x9f\x93\x9d.qll") << false;
        QTest::newRow("Latin-1 bytes") << QByteArray("bad\xff\xfe.qll") << true;
        QTest::newRow("a cut sequence") << QByteArray("end\xc3") << true;
        QTest::newRow("a lead without its rest") << QByteArray("\xe2\x82x") << true;
        // C0 AF is a two-byte spelling of 2F, the slash; read as one, it would turn a name into a
        // path.
        QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf") << true;
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << true;
        // The surrogate a kept byte reads as, written out as UTF-8, is no
        // UTF-8 either: it cannot pass for that byte.
        QTest::newRow("an encoded kept byte") << QByteArray("\xed\xb3\xbf") << true;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << true;
        // This is the valid UTF-8 of U+FFFD itself, so nothing has to be kept raw, although
        // decoders also put U+FFFD for bad bytes.
        QTest::newRow("a replacement character") << QByteArray("bad\xef\xbf\xbd") << false;
    }
    void namesKeepTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        const QString name = FileNames::decode(bytes);
        QCOMPARE(FileNames::encode(name), bytes);
        QCOMPARE(FileNames::hasRawBytes(name), raw);
        if (!raw)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    // Two names the toolkit reads alike stay apart, and each shows readably.
    void namesThatShowAlikeStayApart()
    {
        const QString kept = FileNames::decode("bad\xff\xfe.qll");
        const QString replaced = FileNames::decode("bad\xef\xbf\xbd\xef\xbf\xbd.qll");
        QVERIFY(kept != replaced);
        QCOMPARE(FileNames::shown(kept), replaced);
        QCOMPARE(QFile::decodeName("bad\xff\xfe.qll"), replaced);
    }

    void leftBytesNeverCutsACharacter()
    {
        // The limit counts encoded bytes: a and b take 2, the accented e brings them to 4, the raw
        // byte to 5 and the emoji to 9. So 3 stops before the accented e and 8 before the emoji,
        // while 5 fits exactly.
        const QString name = FileNames::decode("ab\xc3\xa9\xff\xf0\x9f\x93\x9d");
        QCOMPARE(FileNames::encode(FileNames::leftBytes(name, 3)), QByteArray("ab"));
        QCOMPARE(FileNames::encode(FileNames::leftBytes(name, 5)), QByteArray("ab\xc3\xa9\xff"));
        QCOMPARE(FileNames::encode(FileNames::leftBytes(name, 8)), QByteArray("ab\xc3\xa9\xff"));
        QCOMPARE(FileNames::leftBytes(name, 100), name);
    }

    void theSystemIsReachedThroughTheBytes()
    {
        const QByteArray bytes = folderBytes() + "/bad\xff\xfe.qll";
        makeFile(bytes, "words");
        // A decoy with the name the first file would get if its raw bytes turned into U+FFFD. Both
        // hold five bytes, so it is the contents, not the size, that show which file was opened.
        makeFile(folderBytes() + "/bad\xef\xbf\xbd\xef\xbf\xbd.qll", "other");
        const QString path = folder() + u'/' + FileNames::decode("bad\xff\xfe.qll");

        const FileSystem::Status status = FileSystem::status(path);
        QVERIFY(status.exists && status.isFile && !status.isFolder);
        QCOMPARE(status.size, 5);
        QFile file;
        QVERIFY(FileSystem::open(file, path, QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("words"));
        QVERIFY(FileSystem::entries(folder()).contains(FileNames::decode("bad\xff\xfe.qll")));

        const QString moved = folder() + u'/' + FileNames::decode("moved\xfe");
        QCOMPARE(FileSystem::rename(path, moved), QString());
        QVERIFY(!FileSystem::exists(path) && FileSystem::isFile(moved));
        // Asks the system itself, so the new name is proved on disk and not only by the functions
        // under test.
        QVERIFY(::access((folderBytes() + "/moved\xfe").constData(), F_OK) == 0);
        QVERIFY(FileSystem::remove(moved));
        QVERIFY(!FileSystem::exists(moved));
        QVERIFY(!FileSystem::open(file, moved, QIODevice::ReadOnly));
    }

    // A NUL byte would cut the name short into another one.
    void aNameWithANulNamesNoFile()
    {
        makeFile(folderBytes() + "/a", "a");
        const QString cut = folder() + QStringLiteral("/a") + QChar(0) + QStringLiteral("b");
        // The shorter name must exist, or finding nothing under the longer one would prove
        // nothing.
        QVERIFY(FileSystem::exists(folder() + QStringLiteral("/a")));
        QVERIFY(!FileSystem::exists(cut));
        QFile file;
        QVERIFY(!FileSystem::open(file, cut, QIODevice::ReadOnly));
    }

    // What a chooser hands back after showing the name comes back to it.
    void aShownPathLeadsBackToItsFile()
    {
        QVERIFY(QDir(folder()).mkdir(QStringLiteral("shown")));
        const QByteArray shownFolder = folderBytes() + "/shown";
        QVERIFY(::mkdir((shownFolder + "/dir\xe9").constData(), 0700) == 0);
        makeFile(shownFolder + "/dir\xe9/file\xff.qll", "x");
        const QString exact =
            folder() + QStringLiteral("/shown/") + FileNames::decode("dir\xe9/file\xff.qll");
        // Folder and file name each hold a raw byte, so the way back has to be found at both
        // levels; a path that is already exact comes back unchanged.
        QCOMPARE(FileSystem::resolveShown(FileNames::shown(exact)), exact);
        QCOMPARE(FileSystem::resolveShown(exact), exact);

        // Two names that show alike cannot be told apart.
        makeFile(shownFolder + "/dir\xe9/file\xfe.qll", "y");
        QCOMPARE(FileSystem::resolveShown(FileNames::shown(exact)), FileNames::shown(exact));
        // A name that really holds U+FFFD is itself.
        makeFile(shownFolder + "/\xef\xbf\xbd", "z");
        const QString literal = folder() + QStringLiteral("/shown/") + QChar::ReplacementCharacter;
        QCOMPARE(FileSystem::resolveShown(literal), literal);
    }

    void aRelativePathIsMadeAbsoluteFromTheBytes()
    {
        const QByteArray here = folderBytes() + "/work\xff";
        QVERIFY(::mkdir(here.constData(), 0700) == 0);
        QByteArray before(4096, 0);
        QVERIFY(::getcwd(before.data(), size_t(before.size())));
        QVERIFY(::chdir(here.constData()) == 0);
        // No folder sub exists here, so the dots are taken out of the path as text.
        const QString absolute = FileSystem::absolute(QStringLiteral("./sub/../doc.qll"));
        // The working folder belongs to the whole process, and a failed QCOMPARE returns at once,
        // so it is put back before the check.
        QVERIFY(::chdir(before.constData()) == 0);
        QCOMPARE(FileNames::encode(absolute), here + "/doc.qll");
    }

    void theCommandLineKeepsItsBytes()
    {
        QByteArray program("quillet-light");
        QByteArray file("bad\xff\xfe.qll");
        char* argv[] = {program.data(), file.data()};
        const QStringList arguments = FileNames::arguments(2, argv);
        // The program's own name stays as the first entry, as in argv.
        QCOMPARE(arguments.size(), 2);
        QCOMPARE(FileNames::encode(arguments[1]), file);
    }
};

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
