// A start on a preferences file the program refuses, one over its size bound
// (70,000 glossary items of 1,000 characters): the file is kept aside whole
// under a name that says so, the user is told where once, and quitting
// writes the new preferences beside it, never over it.
#include "E2E.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

namespace {

// At 1,000 characters each, the item texts alone come to 70,000,000 bytes, past the 67,108,864 of
// 64 MiB.
const int glossaryItems = 70000;

QString prefsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString prefsPath()
{
    return prefsFolder() + QStringLiteral("/Quillet Light Prefs.txt");
}

QString asidePath()
{
    return prefsFolder() + QStringLiteral("/Quillet Light Prefs (could not be read).txt");
}

// Carries the digest from the static commandLine() to the test slot. As a local static it is
// constructed on first use.
QByteArray& writtenDigest()
{
    static QByteArray digest;
    return digest;
}

// Hashes the file as a stream, without loading it whole. A file that cannot be opened or read
// gives an empty array.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && digest.addData(&file) ? digest.result() : QByteArray();
}

} // namespace

class RefusedPreferencesJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        QDir().mkpath(prefsFolder());
        QFile prefs(prefsPath());
        prefs.open(QIODevice::WriteOnly);
        // The 7 differs from the 5 expected in the new file at the end, so a setting carried over
        // from the refused file would show.
        prefs.write("#autosave 7\n#openprefs Blank\n");
        const QByteArray text(1000, 'w');
        for (int n = 0; n < glossaryItems; ++n)
            prefs.write("#glossaryitem item" + QByteArray::number(n) + '\t' + text + '\n');
        // Closing flushes the buffered bytes, so the digest on the next line covers the complete
        // file.
        prefs.close();
        writtenDigest() = digestOf(prefsPath());
        return {};
    }

private slots:
    void theRefusedFileIsKeptAsideWhole()
    {
        QVERIFY(QFileInfo(asidePath()).size() > (qint64(64) << 20));
        QTRY_VERIFY(E2E::frontDocument());
        // Only messages naming the preferences file count, so an unrelated message at startup does
        // not upset the check.
        const QStringList told =
            E2E::answers().messages.filter(QStringLiteral("Quillet Light Prefs.txt"));
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("is too large to be opened. It was kept as "
                                                 "“Quillet Light Prefs (could not be read).txt” "
                                                 "in “%1”")
                                      .arg(QDir::toNativeSeparators(prefsFolder()))),
                 qPrintable(told[0]));
        QCOMPARE(digestOf(asidePath()), writtenDigest());

        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"));
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QCOMPARE(digestOf(asidePath()), writtenDigest());
        // A file under 65,536 bytes cannot contain the glossary that was refused.
        QVERIFY(QFileInfo(prefsPath()).size() < 64 * 1024);
        // The newlines on both sides make this match the whole line, so a value such as 50 would
        // not pass.
        QVERIFY(E2E::fileBytes(prefsPath()).contains("\n#autosave 5\n"));
    }
};

QUILLET_E2E_MAIN(RefusedPreferencesJourney)
#include "RefusedPreferencesJourney.moc"
