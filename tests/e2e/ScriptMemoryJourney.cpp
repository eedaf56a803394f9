// A script that hoards text, run from the Scripts palette under a memory
// limit set in the preferences file: it stops with a message that says why,
// and the program goes on.
#include "E2E.h"

#include "app/GlobalsModule.h"
#include "scripteditor/scriptPalette.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the script palette through a script that runs out of its allowed memory. commandLine
// writes the preferences with a limit of 16 and returns no arguments; the test then puts its own
// script into the Scripts folder, opens the palette so that the script is listed, selects the row
// and clicks a button. The outcome is read from the messages collected in E2E::answers().
QString prefsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quillet Light Prefs.txt");
}

QTreeWidgetItem* rowNamed(QTreeWidget* list, const QString& name)
{
    // A prefix match finds the row whether or not its text carries the file extension.
    const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchStartsWith);
    return rows.isEmpty() ? nullptr : rows.first();
}

} // namespace

class ScriptMemoryJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        // Opening a QFile for writing creates the file but not a missing folder.
        QDir().mkpath(QFileInfo(prefsPath()).path());
        QFile prefs(prefsPath());
        prefs.open(QIODevice::WriteOnly);
        prefs.write("#openprefs Blank\n#scriptmemorylimit 16\n");
        return {};
    }

private slots:
    void init() { E2E::answers() = {}; }

    void aHoardingScriptStopsAndSaysWhy()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        QFile script(GlobalsModule::returnSupportFileLocation(QStringLiteral("Scripts")) +
                     QStringLiteral("/Hoard.qsc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The loop has no exit of its own, so the script can end only through an error.
        script.write("// VEZozide API=\"1.0\"\nDim kept() As String\nWhile True\n"
                     "kept.Append pad(\"abcd\", 1000000)\nWend\n");
        // Closing flushes the buffered text to disk before the palette lists and runs the script.
        script.close();

        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        scriptPalette* palette = scriptPalette::instance();
        QTRY_VERIFY(palette->isVisible());
        QTreeWidgetItem* row = rowNamed(palette->scriptLB, QStringLiteral("Hoard"));
        QVERIFY(row);
        E2E::click(palette->scriptLB->viewport(), palette->scriptLB->visualItemRect(row).center());
        QVERIFY(palette->tinyButton[4]->isEnabled());
        E2E::click(palette->tinyButton[4]);

        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        const QString message = E2E::answers().messages.first();
        QVERIFY2(message.startsWith(QStringLiteral("Script runtime error: line ")),
                 qPrintable(message));
        // The 16 repeats the limit written in commandLine; change the two together.
        QVERIFY2(message.contains(QStringLiteral("would take more than 16 MB of memory")),
                 qPrintable(message));
        QVERIFY(E2E::frontDocument());
    }
};

QUILLET_E2E_MAIN(ScriptMemoryJourney)
#include "ScriptMemoryJourney.moc"
