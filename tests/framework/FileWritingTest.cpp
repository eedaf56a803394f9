#include "framework/FileWriting.h"
#include "lifecycle/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class FileWritingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QByteArray contents(const char* name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        QVERIFY(QDir(m_dir.path()).entryList({"dictionary.txt*"}, QDir::Files | QDir::Hidden) ==
                QStringList{QStringLiteral("dictionary.txt")});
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
