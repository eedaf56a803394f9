// A start on a preferences file grown long and damaged by hand: 20,000
// recent documents and glossary items and an auto-save period of -1. The
// program starts at once, lists what its Open Recent menu holds, expands the
// last glossary item, and writes the lists back whole and in range.
#include "E2E.h"

#include "framework/EditField.h"
#include "framework/Mnemonics.h"
#include "window/docWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const int listLength = 20000;
const int existingDocuments = 12;

QString prefsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillet Light Prefs.txt");
}

QString documentName(int n)
{
    return QStringLiteral("Chapter %1.qll").arg(n);
}

QStringList documentNames()
{
    QStringList names;
    for (int n = 0; n < existingDocuments; ++n)
        names << documentName(n);
    return names;
}

QString documentPath(int n)
{
    return QDir::homePath() + QStringLiteral("/Drafts/") + documentName(n);
}

QStringList prefsLines(const QString& key)
{
    const QStringList lines = QString::fromUtf8(E2E::fileBytes(prefsPath())).split(u'\n');
    return lines.filter(QRegularExpression(QStringLiteral("^#") + key + QStringLiteral(" ")));
}

} // namespace

class LongPreferencesJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        QDir().mkpath(QDir::homePath() + QStringLiteral("/Drafts"));
        for (int n = 0; n < existingDocuments; ++n)
            QFile(documentPath(n)).open(QIODevice::WriteOnly);
        QDir().mkpath(QFileInfo(prefsPath()).path());
        QFile prefs(prefsPath());
        prefs.open(QIODevice::WriteOnly);
        prefs.write("#autosave -1\n#autoexpandglossary true\n#openprefs Blank\n");
        for (int n = 0; n < listLength; ++n) {
            prefs.write("#recentdoc " + documentPath(n % existingDocuments).toUtf8() + "\n");
            prefs.write("#recentdoc " + QDir::homePath().toUtf8() + "/gone" +
                        QByteArray::number(n) + ".qll\n");
            prefs.write("#glossaryitem item" + QByteArray::number(n) + "\tText of item " +
                        QByteArray::number(n) + "\n");
        }
        return {};
    }

private slots:
    void init() { E2E::answers() = {}; }

    void theListsArriveAndLeaveWhole()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        // The menu holds ten documents, the first that still exist, in order
        // (the sample document of this first start heads them).
        QStringList listed;
        for (QAction* entry : E2E::menuItem({"File", "Open Recent"})->menu()->actions())
            if (entry->isVisible() && entry->isEnabled())
                listed << Mnemonics::plain(entry->text());
        QCOMPARE(listed.size(), 10);
        QCOMPARE(listed.mid(1), QStringList(documentNames().mid(0, 9)));

        docWindow* window = E2E::frontDocument();
        E2E::type(QStringLiteral("item19999 "));
        QCOMPARE(window->wpText->Text(), QStringLiteral("Text of item 19999 "));

        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"));
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QCOMPARE(prefsLines(QStringLiteral("recentdoc")).size(), 10);
        QCOMPARE(prefsLines(QStringLiteral("glossaryitem")).size(), listLength);
        QCOMPARE(prefsLines(QStringLiteral("autosave")), QStringList{"#autosave 0"});
    }
};

QUILLET_E2E_MAIN(LongPreferencesJourney)
#include "LongPreferencesJourney.moc"
