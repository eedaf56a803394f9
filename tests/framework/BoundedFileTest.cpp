/*
 * Checks bounded reading of files: the limit, the refusal of what is no regular file, and the
 * messages for the user. initTestCase runs once before the tables are filled and creates a ten
 * byte file, a FIFO and links in a temporary folder, which the rows reach through path(). A result
 * carries a status and the bytes, and the table of reads() expects no bytes with a status other
 * than Read.
 */
#include "ShownMessages.h"

#include "framework/BoundedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Status = BoundedFile::Status;

class BoundedFileTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A failed QVERIFY here records the failure but returns from this helper alone, so its caller
    // goes on. The file is flushed and closed when the local QFile is destroyed.
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write("ten", "0123456789");
        // Opening a FIFO for reading normally waits for a writer, and none exists here, so a
        // reader that opened it plainly would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600) == 0);
        // /dev/zero supplies bytes without end, so reading until the end of the file would not
        // finish.
        QVERIFY(QFile::link("/dev/zero", path("zero link")));
        QVERIFY(QFile::link(path("fifo"), path("fifo link")));
    }

    void reads_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("whole") << path("ten") << qint64(100) << int(Status::Read)
                               << QByteArray("0123456789");
        QTest::newRow("exactly the limit")
            << path("ten") << qint64(10) << int(Status::Read) << QByteArray("0123456789");
        // The limit is inclusive: ten bytes pass a limit of 10, while a limit of 9 gives no bytes
        // at all rather than the first nine.
        QTest::newRow("one byte too many")
            << path("ten") << qint64(9) << int(Status::TooLarge) << QByteArray();
        QTest::newRow("missing") << path("none") << qint64(100) << int(Status::Unreadable)
                                 << QByteArray();
        QTest::newRow("folder") << m_dir.path() << qint64(100) << int(Status::NotRegular)
                                << QByteArray();
        // Neither blocks nor reads forever, whatever size they report.
        QTest::newRow("fifo") << path("fifo") << qint64(100) << int(Status::NotRegular)
                              << QByteArray();
        QTest::newRow("link to a fifo")
            << path("fifo link") << qint64(100) << int(Status::NotRegular) << QByteArray();
        QTest::newRow("device") << "/dev/zero" << qint64(100) << int(Status::NotRegular)
                                << QByteArray();
        QTest::newRow("link to a device")
            << path("zero link") << qint64(100) << int(Status::NotRegular) << QByteArray();
        // Reports size 0 yet has content: the bytes read are what counts.
        QTest::newRow("size reported as 0")
            << "/proc/self/status" << qint64(16) << int(Status::TooLarge) << QByteArray();
    }
    void reads()
    {
        QFETCH(QString, file);
        QFETCH(qint64, limit);
        QFETCH(int, status);
        QFETCH(QByteArray, bytes);
        const BoundedFile::Result result = BoundedFile::read(file, limit);
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.bytes, bytes);
        // Each refusal has to name the file by its last path component, missing files included.
        if (!result.ok())
            QVERIFY(BoundedFile::message(file, result).contains(QFileInfo(file).fileName()));
    }

    void headReadsOnlyTheStart()
    {
        QCOMPARE(BoundedFile::head(path("ten"), 4).bytes, QByteArray("0123"));
        // Asking for more than the file holds is no error; the shorter content comes back.
        QCOMPARE(BoundedFile::head(path("ten"), 40).bytes, QByteArray("0123456789"));
        QCOMPARE(BoundedFile::head(path("fifo"), 4).status, Status::NotRegular);
    }

    void settingsFilesAreReadOrRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::newRow("regular") << path("ten") << true << QString();
        QTest::newRow("missing: nothing to say") << path("none") << false << QString();
        QTest::newRow("fifo") << path("fifo") << false
                              << QString("Sorry, “fifo” is not a file that can be read.");
        QTest::newRow("link to a device")
            << path("zero link") << false
            << QString("Sorry, “zero link” is not a file that can be read.");
    }
    void settingsFilesAreReadOrRefusedWithAMessage()
    {
        QFETCH(QString, file);
        QFETCH(bool, read);
        QFETCH(QString, message);
        // Set up before the read so that messages shown during it are collected.
        const ShownMessages shown;
        const std::optional<QByteArray> bytes = BoundedFile::readSettingsFile(file);
        QCOMPARE(bytes.has_value(), read);
        if (read)
            QCOMPARE(*bytes, QByteArray("0123456789"));
        // The whole list is compared, so a message shown twice fails as well as an unexpected one.
        QCOMPARE(shown.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void messagesSayWhatWasWrong()
    {
        BoundedFile::Result result;
        result.status = Status::Unreadable;
        result.reason = "Permission denied";
        QCOMPARE(BoundedFile::message("/x/a.txt", result),
                 QString("Sorry, “a.txt” could not be read: Permission denied."));
        // reason still holds the text from before, which the message for this status has to leave
        // out.
        result.status = Status::TooLarge;
        QCOMPARE(BoundedFile::message("/x/a.txt", result),
                 QString("Sorry, “a.txt” is too large to be opened."));
    }
};

QTEST_GUILESS_MAIN(BoundedFileTest)
#include "BoundedFileTest.moc"
