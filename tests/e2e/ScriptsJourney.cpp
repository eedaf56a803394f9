// The script palette: shown from the Window menu, it runs a script on the
// front document and opens scripts in the script editor, always in front.
#include "E2E.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/EditField.h"
#include "framework/WindowList.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "scripting/scriptRunModule.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

scriptPalette* palette()
{
    return scriptPalette::exists() ? scriptPalette::instance() : nullptr;
}

// The palette refreshes its list when it becomes active, so the row is
// looked up after the first click has brought the palette forward.
bool selectScript(const QString& name)
{
    QTreeWidget* list = palette()->scriptLB;
    E2E::click(list->viewport(), QPoint(1, list->viewport()->height() - 1));
    const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchStartsWith);
    if (rows.isEmpty())
        return false;
    E2E::click(list->viewport(), list->visualItemRect(rows.first()).center());
    return list->currentItem() == rows.first();
}

QToolButton* paletteButton(const QString& caption)
{
    for (QToolButton* button : palette()->tinyButton)
        if (button->text() == caption)
            return button;
    return nullptr;
}

ScriptWindow* frontScript()
{
    return qobject_cast<ScriptWindow*>(E2E::frontWindow());
}

} // namespace

class ScriptsJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Untitled")));
    }
    void init() { E2E::answers() = {}; }

    void thePaletteOpensFullyOnTheScreen()
    {
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(palette() && palette()->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(palette()->frameGeometry()));
        QVERIFY(E2E::menuItem({"Window", "Hide Script Palette"}));

        // Dragged partly past the screen's corner, it comes back whole.
        palette()->move(screen.right() - 60, screen.bottom() - 40);
        QVERIFY(E2E::choose({"Window", "Hide Script Palette"}));
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(palette() && palette()->isVisible());
        QVERIFY(screen.contains(palette()->frameGeometry()));
    }

    void runTypesIntoTheFrontDocument()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(selectScript(QStringLiteral("Date Stamp")));
        QTest::mouseClick(paletteButton(QStringLiteral("Run")), Qt::LeftButton);
        QTRY_COMPARE(document->wpText->Text(), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(E2E::showsModified(document));
    }

    // Undo takes back what a script did to the section shown, however long
    // after the section came up it ran.
    void undoTakesBackTheScript()
    {
        const QString path = E2E::writeDocument(
            QStringLiteral("Diary.qll"), {{QStringLiteral("Monday"), QStringLiteral("Rain. ")},
                                          {QStringLiteral("Tuesday"), QStringLiteral("Sun. ")}});
        E2E::answers().openFiles << path;
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == path);
        docWindow* document = E2E::frontDocument();
        QVERIFY(E2E::clickSection(document, QStringLiteral("Tuesday")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        E2E::answers().ticks += 600;
        QVERIFY(selectScript(QStringLiteral("Date Stamp")));
        QTest::mouseClick(paletteButton(QStringLiteral("Run")), Qt::LeftButton);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QTRY_COMPARE(document->wpText->Text(), QStringLiteral("Sun. ") + today);
        E2E::answers().ticks += 600;
        E2E::click(document->wpText->viewport());
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(document->wpText->Text(), QStringLiteral("Sun. "));

        // After a script that moved to another section, Undo takes back what
        // it did there, and nothing of the section it left.
        QFile script(QDir(scriptModule::scriptsLocation()).filePath("Monday Note.qsc"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("// VEZozide API=\"1.0\"\rswitchToSection \"Monday\"\rtypeText \"Wet. \"\r");
        script.close();
        E2E::answers().ticks += 600;
        QVERIFY(selectScript(QStringLiteral("Monday Note")));
        QTest::mouseClick(paletteButton(QStringLiteral("Run")), Qt::LeftButton);
        QTRY_VERIFY(document->wpText->Text().contains(QStringLiteral("Wet. ")));
        E2E::answers().ticks += 600;
        E2E::click(document->wpText->viewport());
        QVERIFY(E2E::choose({"Edit", "Undo"}));
        QCOMPARE(document->wpText->Text(), QStringLiteral("Rain. "));
    }

    void editOpensTheScriptInFrontEveryTime()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(selectScript(QStringLiteral("Date Stamp")));
        QTest::mouseClick(paletteButton(QStringLiteral("Edit")), Qt::LeftButton);
        QTRY_VERIFY(frontScript());
        ScriptWindow* editor = frontScript();
        QCOMPARE(E2E::title(editor), QStringLiteral("Date Stamp.qsc"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(editor->geometry()));

        // With the document in front again, Edit brings the open editor back.
        E2E::click(document->wpText->viewport());
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));
        QTest::mouseClick(paletteButton(QStringLiteral("Edit")), Qt::LeftButton);
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(editor));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(editor));
    }

    // Going back to the palette rebuilds its list; the script open in the
    // editor still comes forward instead of opening in a second window,
    // where two copies of one file would save over each other.
    void editAfterThePaletteRefreshedKeepsOneWindowPerScript()
    {
        QVERIFY(selectScript(QStringLiteral("Date Stamp")));
        QTest::mouseClick(paletteButton(QStringLiteral("Edit")), Qt::LeftButton);
        QTRY_VERIFY(frontScript() && E2E::title(frontScript()) == "Date Stamp.qsc");
        ScriptWindow* editor = frontScript();

        QVERIFY(selectScript(QStringLiteral("Date Stamp")));
        QTest::mouseClick(paletteButton(QStringLiteral("Edit")), Qt::LeftButton);
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(editor));
        int windows = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ScriptWindow*>(window) && window->isVisible() &&
                E2E::title(window) == QStringLiteral("Date Stamp.qsc"))
                ++windows;
        QCOMPARE(windows, 1);
    }

    void newOpensAnUntitledScriptInFront()
    {
        QTest::mouseClick(paletteButton(QStringLiteral("New")), Qt::LeftButton);
        QTRY_VERIFY(frontScript() && E2E::title(frontScript()).startsWith("Untitled Script"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frontScript()));

        // What the writer types goes below the header, which the palette
        // needs on the first line.
        E2E::type(QStringLiteral("Print 1"));
        const QString text = frontScript()->TestField->Text();
        QVERIFY2(text.startsWith(QStringLiteral("// VEZozide API=\"1.0\"")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("Print 1")));
    }

    void quittingWithThePaletteShown()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        docWindow* document = WindowList::instance().frontOf<docWindow>();
        E2E::click(document->wpText->viewport());
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));
        QVERIFY(E2E::menuItem({"Window", "Hide Script Palette"}));
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"))
                               << E2E::pressing(QStringLiteral("Don't Save"));
        E2E::answers().buttons << QStringLiteral("Don't Save"); // the script typed into
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QCOMPARE(E2E::startAgain(QStringLiteral("theNextStartShowsThePaletteBesideTheDocument")),
                 0);
    }

    // The palette comes back on the screen, and the document keeps the keyboard.
    void theNextStartShowsThePaletteBesideTheDocument()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the start that the journey before makes");
        QTRY_VERIFY(palette() && palette()->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(screen.contains(palette()->geometry()));
        QTRY_VERIFY(E2E::frontDocument());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(E2E::frontDocument()));
    }
};

QUILLET_E2E_MAIN(ScriptsJourney)
#include "ScriptsJourney.moc"
