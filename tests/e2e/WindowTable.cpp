/*
 * Holds a table of the program's windows with the steps that open each one, and shows them one at
 * a time to a check the caller supplies. visit() queues answers for the dialogs a row leads to,
 * runs the row's steps, and finds other windows by comparing what is on the screen before and
 * after. Checks add their faults as text to a list, so one bad window does not hide the rest, and
 * verifyNone() turns the list into a failure. The steps act on the document in front and share
 * E2E::answers(), so openStory() and then showOpening() belong before a visit.
 */
#include "WindowTable.h"

#include "E2E.h"

#include "framework/EditField.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QSet>
#include <QTest>

namespace WindowTable {
namespace {

// A failed QVERIFY2 returns from this function alone. The steps that called it go on, with the
// failure already recorded.
void choosing(const QStringList& path)
{
    QVERIFY2(E2E::choose(path), qPrintable(path.join(" > ")));
}

// The path is copied into the step, which runs long after this call has ended. Each list in
// through names the buttons to press in one dialog on the way to the row's own window.
Row menu(const QString& name, const QStringList& path, const QList<QStringList>& through = {})
{
    return {name, [path] { choosing(path); }, through};
}

// The palette stays open behind the editor, so visit() looks at both when the palette was not
// showing before.
void newScript()
{
    choosing({"Window", "Show Script Palette"});
    QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
    E2E::click(scriptPalette::instance()->tinyButton[0]);
    QTRY_VERIFY(qobject_cast<ScriptWindow*>(E2E::frontWindow()));
}

void findInScript()
{
    newScript();
    choosing({"Edit", "Find", "Find..."});
}

// An Option-click on the document window's own surface.
void optionClick()
{
    docWindow* story = E2E::frontDocument();
    // Held down for this click alone, so that later clicks in the same visit are plain ones.
    E2E::answers().option = true;
    E2E::click(story, QPoint(story->width() - 3, story->height() - 3));
    E2E::answers().option = false;
}

void closeChanged()
{
    docWindow* story = E2E::frontDocument();
    E2E::click(story->wpText);
    // The typed letter gives the document an unsaved change, without which closing would have
    // nothing to ask.
    E2E::type(QStringLiteral("x"));
    choosing({"File", "Close"});
}

} // namespace

const QList<Row>& rows()
{
    // Built once and kept, so the row numbers handed out by addRowData() stay valid. The HTML
    // export has a dialog to get through first, where Check All and OK are pressed to reach the
    // next.
    static const QList<Row> table{
        menu("Rename Section", {"Section Tools", "Rename Section..."}),
        menu("Merge Sections", {"Section Tools", "Merge Sections..."}),
        menu("Rearrange Sections", {"Section Tools", "Rearrange Sections..."}),
        menu("Remove Section", {"Section Tools", "Remove Section..."}),
        menu("View Window", {"Section Tools", "Open Section as View Window"}),
        menu("Copy Sections", {"Edit", "Copy Sections..."}),
        menu("Find", {"Edit", "Find"}),
        menu("Insert Bookmark", {"Utilities", "Insert Bookmark..."}),
        menu("Edit Glossary", {"Utilities", "Edit Glossary Items..."}),
        menu("Insert Link", {"Utilities", "Insert", "Section/Link Tag..."}),
        menu("Statistics", {"Utilities", "Info (Statistics)..."}),
        menu("Check Spelling", {"Utilities", "Check Spelling..."}),
        menu("Export as Text", {"File", "Export", "as Text..."}),
        menu("Export as HTML", {"File", "Export", "as HTML..."}, {{"Check All", "OK"}}),
        menu("Script Palette", {"Window", "Show Script Palette"}),
        menu("Manual", {"Help", "Quillet Light Manual..."}),
        menu("About", {"Help", "About Quillet Light..."}),
        menu("New Document", {"File", "New..."}),
        menu("Preferences", {"File", "Preferences..."}),
        menu("Document Settings", {"File", "Document Settings..."}),
        menu("Print Multiple Sections", {"File", "Print Multiple Sections..."}),
        menu("Print Preview", {"File", "Print Preview..."}),
        {"Script Editor", newScript},
        {"Script Find", findInScript},
        {"Game", optionClick},
        {"Confirm Save", closeChanged},
    };
    return table;
}

void openStory(const QString& path)
{
    QTRY_VERIFY(E2E::frontDocument());
    // The answer is queued before the command, because the file is asked for while the command
    // runs.
    E2E::answers().openFiles << path;
    QVERIFY(E2E::choose({"File", "Open..."}));
    QTRY_COMPARE(E2E::title(E2E::frontWindow()), QFileInfo(path).fileName());
}

void showOpening()
{
    // The answers are cleared first, so nothing queued for an earlier row is used up by this one.
    E2E::answers() = {};
    docWindow* story = E2E::frontDocument();
    QVERIFY(story);
    QVERIFY(E2E::clickSection(story, QStringLiteral("Opening")));
    story->wpText->setSelStart(0);
}

QStringList lookAtDocument(const Look& look)
{
    QStringList faults;
    docWindow* story = E2E::frontDocument();
    // The clock is switched on for the look and its former state put back afterwards. The timer's
    // action is called by hand both times, without waiting for its next tick.
    const bool clockWasOn = std::exchange(GlobalsModule::gDateClockOn, true);
    story->clockTimer_Action();
    look(story, faults);
    GlobalsModule::gDateClockOn = clockWasOn;
    story->clockTimer_Action();
    return faults;
}

void verifyNone(const QStringList& faults)
{
    // The leading line break puts the first fault on a line of its own, like the others.
    QVERIFY2(faults.isEmpty(), qPrintable(u'\n' + faults.join(u'\n')));
}

void addRowData()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < rows().size(); ++row)
        QTest::newRow(qPrintable(rows()[row].name)) << row;
}

QString nameOf(const QWidget* window)
{
    return QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") +
           window->windowTitle() + u'"';
}

namespace {

QSet<QWidget*> shownWindows()
{
    QSet<QWidget*> shown;
    // Menus and tool tips are top-level widgets as well, but they come and go by themselves and
    // are not windows to visit.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->inherits("QMenu") && !window->inherits("QTipLabel"))
            shown << window;
    return shown;
}

// The check, the fault list and the counter are held by reference, so the answer must not be
// called after visit() has returned. The buttons are copied.
std::function<int(QDialog*)> looking(const Look& look, QStringList& faults, int& seen,
                                     const QStringList& pressing)
{
    return [&look, &faults, &seen, pressing](QDialog* dialog) {
        ++seen;
        dialog->show();
        look(dialog, faults);
        // With no buttons to press the dialog is simply rejected, and the loop below does nothing.
        if (pressing.isEmpty())
            dialog->reject();
        for (const QString& button : pressing)
            if (!E2E::clickButton(dialog, button))
                faults << nameOf(dialog) + QStringLiteral(": no button ") + button;
        // Reached when the buttons pressed have not closed the dialog, which would otherwise stay
        // open.
        if (dialog->isVisible())
            dialog->close();
        return dialog->result();
    };
}

} // namespace

QStringList visit(const Row& row, const Look& look)
{
    QStringList faults;
    int seen = 0;
    for (const QStringList& buttons : row.through)
        E2E::answers().dialogs << looking(look, faults, seen, buttons);
    // One more answer than the dialogs on the way, for the row's own window if that is a dialog.
    // It has no buttons, so it is looked at and dismissed.
    E2E::answers().dialogs << looking(look, faults, seen, {});
    const QSet<QWidget*> before = shownWindows();
    row.open();
    // Windows whose showing was put off to the event loop appear now, before the comparison.
    QApplication::processEvents();
    for (QWidget* window : shownWindows() - before) {
        ++seen;
        look(window, faults);
        window->close();
    }
    // The dialogs on the way are counted too, so there must be more than those. For the HTML
    // export, with one on the way, a count of 1 means its last dialog never came. For a row with
    // none, 0 is the fault.
    if (seen <= row.through.size())
        faults << QStringLiteral("the window did not open");
    if (!E2E::answers().unanswered.isEmpty())
        faults << QStringLiteral("unanswered: ") + E2E::answers().unanswered.join(", ");
    return faults;
}

} // namespace WindowTable
