// The script palette: its place, its list of the Scripts folder, the button
// states and help tag, and its commands.
#include "scripting/ScriptingFixture.h"

#include "appvalues/FileTypes.h"
#include "codeeditor/control/CodeEditField.h"
#include "framework/WindowList.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "scripting/qlsClass.h"
#include "scripting/scriptRunModule.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// API header line the palette looks for in a top-level script. init() writes variants of it to pin
// down the match: letter case is ignored, while another version number or missing quotes keep a
// file out of the list.
const QByteArray header = "// VEZozide API=\"1.0\"\n";

QString scripts()
{
    return scriptModule::scriptsLocation();
}

// Creates missing parent folders, so "Tools/Deep/Deeper.qsc" needs no earlier call. An existing
// file is emptied first. The QFile closes as it goes out of scope, so the bytes are on disk before
// the palette reads the folder. A failed QVERIFY leaves this helper, not the test that called it.
void write(const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(scripts()).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The rows in display order, children indented by two blanks.
QStringList rows(QTreeWidget* list)
{
    QStringList result;
    // A named std::function, because the lambda has to call itself through the captured reference.
    // It visits the children of closed rows too, so a folder shown without children here really
    // has none yet, rather than hidden ones.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* row, int depth) {
        result.append(QString(depth * 2, QLatin1Char(' ')) + row->text(0));
        for (int i = 0; i < row->childCount(); ++i)
            walk(row->child(i), depth + 1);
    };
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        walk(list->topLevelItem(i), 0);
    return result;
}

// Looks through the whole tree and gives the first exact match, or null. A folder's children have
// rows only once the folder has been expanded, so expand it before asking for a name inside it.
QTreeWidgetItem* find(QTreeWidget* list, const QString& text)
{
    const QList<QTreeWidgetItem*> found =
        list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// One digit per button in the order of tinyButton, 1 for enabled. "10000" thus means that only the
// first button, the one for New, can be used. The tests press index 2 to duplicate and index 4 to
// run.
QString buttonStates(const scriptPalette& palette)
{
    QString states;
    for (QToolButton* button : palette.tinyButton)
        states += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// The lines the list's help tag shows.
QStringList tipLines(const QTreeWidget* list)
{
    // The tag is HTML. Passing it through a text document turns entities back into characters and
    // breaks into line ends, so the tests compare what a reader sees. An empty tag gives a list
    // with one empty string, not an empty list.
    QTextDocument tip;
    tip.setHtml(list->toolTip());
    return tip.toPlainText().split(QLatin1Char('\n'));
}

QStringList menuCaptions(scriptPalette& palette)
{
    QMenu menu;
    // The handler fills a menu that is never popped up, so no menu loop holds the test. Separators
    // come back as "-", which lets the tests check the grouping as well.
    palette.scriptLB_ConstructContextualMenu(&menu);
    QStringList captions;
    for (QAction* action : menu.actions())
        captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

} // namespace

// Each test starts from the folder tree that init() writes and a palette opened on it, and
// cleanup() disposes of that palette. Tests that need a document make it themselves, since the
// button states depend on whether one is open.
class ScriptPaletteTest : public QObject
{
    Q_OBJECT

    scriptPalette* palette = nullptr;
    // Belongs to the palette, so it has to be fetched again whenever the palette is replaced.
    QTreeWidget* list = nullptr;

    // Makes the row current, which also sets off the palette's reaction to a changed selection.
    // With a missing row the failure is recorded, but the calling test goes on after the call.
    void select(const QString& text)
    {
        QTreeWidgetItem* row = find(list, text);
        QVERIFY2(row, qPrintable(text));
        list->setCurrentItem(row);
    }

private slots:
    void init()
    {
        // Clears what the test before left, such as renamed or hidden scripts, so that the
        // expected rows hold in whatever order the tests run.
        QDir(scripts()).removeRecursively();
        QDir().mkpath(GlobalsModule::returnSupportFileLocation(QString()));
        write("Outline.qsc", header + "// Makes an outline\n' of the sections\nPrint 1\n");
        write("library.qsc", header);
        write("Old.qsc", "// VEZozide API=\"2.0\"\n");
        // The version lacks its quotes, so the file is not listed.
        write("Bare.qsc", "// VEZozide API=1.0\n");
        write("Lower.qsc", "// vezozide api=\"1.0\"\n");
        // The header alone is not enough: without the .qsc ending the file stays out.
        write("notes.txt", header);
        write(".Hidden.qsc", header);
        // Unused Scripts is left out at the top level, but the folder of that name inside Tools
        // gets a row.
        write("Unused Scripts/Gone.qsc", header);
        // Below the top level a script is listed without a header.
        write("Tools/Any.qsc", "no header\n");
        write("Tools/Unused Scripts/Deep.qsc", "x");
        write("Tools/Deep/Deeper.qsc", "x");
        write("Tools/readme.txt", "x");
        QDir(scripts()).mkpath("Empty");
        // Top, left, width and height. It has to be set before the palette is shown, as that is
        // when the place is taken up.
        GlobalsModule::gScriptPaletteLocation = QStringLiteral("120 300 250 400");
        App()->showScriptPalette();
        palette = scriptPalette::instance();
        list = palette->scriptLB;
    }

    void cleanup()
    {
        // A test may have closed the palette itself. Asking exists() first avoids instance(),
        // which would make a new one just to close it.
        if (scriptPalette::exists())
            palette->close();
        // Runs the pending deletions now, so the next init() does not meet a palette that is still
        // waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void listsHeaderedScriptsAndFoldersAndKeepsFoldersOpen()
    {
        // Files and folders are sorted together without regard to case, which puts library.qsc
        // before Lower.qsc. Tools has no child rows yet, because a folder is filled when it is
        // opened.
        QCOMPARE(rows(list),
                 (QStringList{"Empty", "library.qsc", "Lower.qsc", "Outline.qsc", "Tools"}));
        // Tools has to be opened first: the row for Deep does not exist before that, and find()
        // would return null.
        find(list, "Tools")->setExpanded(true);
        find(list, "Deep")->setExpanded(true);
        QCOMPARE(rows(list),
                 (QStringList{"Empty", "library.qsc", "Lower.qsc", "Outline.qsc", "Tools",
                              "  Any.qsc", "  Deep", "    Deeper.qsc", "  Unused Scripts"}));
        // A second folder named Deep, under Empty. Empty is opened and closed again, so after the
        // rebuild it must be closed and without children, while Deep under Tools stays open.
        write("Empty/Deep/New.qsc", "x");
        find(list, "Empty")->setExpanded(true);
        find(list, "Empty")->setExpanded(false);
        palette->hide();
        App()->showScriptPalette();
        QCOMPARE(rows(list),
                 (QStringList{"Empty", "library.qsc", "Lower.qsc", "Outline.qsc", "Tools",
                              "  Any.qsc", "  Deep", "    Deeper.qsc", "  Unused Scripts"}));
        // The rebuild restores the open folders but not a selection.
        QVERIFY(list->selectedItems().isEmpty());
        // An emptied folder leaves the old rows.
        QDir(scripts()).removeRecursively();
        QDir().mkpath(scripts());
        App()->showScriptPalette();
        QCOMPARE(list->topLevelItemCount(), 5);
    }

    void placeAndOpenState()
    {
        QCOMPARE(palette->windowTitle(), QStringLiteral("Scripts"));
        // The stored text "120 300 250 400" has the top first, so 300 becomes x and 120 becomes y.
        QCOMPARE(palette->pos(), QPoint(300, 120));
        QCOMPARE(palette->size(), QSize(250, 400));
        QVERIFY(GlobalsModule::gScriptPalette);
        QVERIFY(palette->isVisible());
        // Moving the palette writes its place back at once, again with the top first: y 130, then
        // x 310.
        palette->move(310, 130);
        QCOMPARE(GlobalsModule::gScriptPaletteLocation, QStringLiteral("130 310 250 400"));
        ScriptingSeams seams;
        // With the option key held, showing the palette puts it back to its first size and place
        // instead of the stored one.
        seams.option = true;
        App()->showScriptPalette();
        // Back at its first size and place: beside the document it works on,
        // and with none, right of the middle of the screen.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(palette->size(), QSize(200, 300));
        QCOMPARE(GlobalsModule::gScriptPaletteLocation,
                 QStringLiteral("%1 %2 200 300").arg(palette->y()).arg(palette->x()));
        QVERIFY(available.contains(palette->frameGeometry()));
        QVERIFY(palette->x() > available.center().x());
        // Closing while quitting leaves the open flag set. The ordinary close further down clears
        // it.
        GlobalsModule::gQuitting = true;
        palette->close();
        QVERIFY(GlobalsModule::gScriptPalette);
        GlobalsModule::gQuitting = false;
        App()->showScriptPalette();
        scriptPalette::instance()->close();
        QVERIFY(!GlobalsModule::gScriptPalette);
    }

    void buttonsHelpTagAndMenuFollowTheSelection()
    {
        ScriptingSeams seams;
        QCOMPARE(buttonStates(*palette), QStringLiteral("00000"));
        select("Outline.qsc");
        // A selected script is not enough. Without an open document the buttons stay off and the
        // menu stays empty.
        QCOMPARE(buttonStates(*palette), QStringLiteral("00000"));
        QVERIFY(menuCaptions(*palette).isEmpty());

        auto doc = makeDocument({{"A", "a"}});
        // Called by hand so that the buttons take account of the new document now, without waiting
        // for a window event.
        palette->scriptLB_Change();
        QCOMPARE(buttonStates(*palette), QStringLiteral("11111"));
        QCOMPARE(tipLines(list), (QStringList{"// VEZozide API=\"1.0\"", "// Makes an outline",
                                              "' of the sections"}));
        QCOMPARE(menuCaptions(*palette),
                 (QStringList{"Run Script", "-", "New Script", "Edit Script", "Rename Script",
                              "Duplicate Script", "Hide Script", "-", "Show on Disk"}));
        // The library can be edited but not run, renamed, duplicated or hidden, so just the first
        // two buttons are on.
        select("library.qsc");
        QCOMPARE(buttonStates(*palette), QStringLiteral("11000"));
        QCOMPARE(menuCaptions(*palette), (QStringList{"Edit Script", "-", "Show on Disk"}));
        select("Tools");
        QCOMPARE(buttonStates(*palette), QStringLiteral("10000"));
        QCOMPARE(list->toolTip(), QString());
        QCOMPARE(menuCaptions(*palette), (QStringList{"Rename Folder", "-", "Show on Disk"}));
        select("Lower.qsc");
        // The file goes but its row stays. The palette must look at the disk again and offer no
        // script commands for that row, which leaves the same button state as a folder.
        QFile::remove(QDir(scripts()).filePath("Lower.qsc"));
        palette->scriptLB_Change();
        QCOMPARE(buttonStates(*palette), QStringLiteral("10000"));
        QCOMPARE(menuCaptions(*palette), (QStringList{"-", "Show on Disk"}));
        list->clearSelection();
        QCOMPARE(menuCaptions(*palette), (QStringList{"New Script", "-", "Show on Disk"}));
        // With no row selected the command opens the Scripts folder itself.
        palette->doCommand("Show on Disk");
        QCOMPARE(seams.opened, QStringList{scripts()});
    }

    void newNeedsNoRowOnlyAnOpenDocument()
    {
        // Replaces the palette from init() with a fresh one, to see the buttons before a list has
        // been built. Both pointers are set again because the old objects are gone.
        palette->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        palette = scriptPalette::instance();
        list = palette->scriptLB;
        QCOMPARE(buttonStates(*palette), QStringLiteral("10000")); // as made, before any list
        App()->showScriptPalette();
        QCOMPARE(buttonStates(*palette), QStringLiteral("00000"));

        // A document coming to the front enables New at once.
        auto doc = makeDocument({{"A", "a"}});
        doc->activateWindow();
        // Activation arrives through the event loop, so the comparison is repeated until it holds
        // or times out.
        QTRY_COMPARE(buttonStates(*palette), QStringLiteral("10000"));
        select("Outline.qsc");
        QCOMPARE(buttonStates(*palette), QStringLiteral("11111"));

        // Every rebuild of the list shows the buttons as they are now.
        doc.reset();
        palette->hide();
        App()->showScriptPalette();
        QCOMPARE(buttonStates(*palette), QStringLiteral("00000"));
    }

    void helpTagShowsTheCommentLinesAsLines()
    {
        // A line too long to read at a glance (a tip wider than the screen
        // wraps anyway).
        const QFontMetrics metrics(QToolTip::font());
        // Grown by measured width rather than by a count of letters, so the line passes 90 average
        // characters in whatever font the tips use.
        QByteArray words = "//";
        while (metrics.horizontalAdvance(QString(words)) < metrics.averageCharWidth() * 90)
            words += " Joins the sections";
        write("Long.qsc", header + words + "\nPrint 1\n");
        // Marks that mean something in HTML. Unescaped, the bold tags would vanish from the tag
        // and the break would split the last line.
        write("Marks.qsc", header + "// a <b>bold</b> & c\n'<br>x\n");
        palette->hide();
        App()->showScriptPalette(); // rebuilds the list
        auto doc = makeDocument({{"A", "a"}});
        select("Marks.qsc");
        QCOMPARE(tipLines(list),
                 (QStringList{"// VEZozide API=\"1.0\"", "// a <b>bold</b> & c", "'<br>x"}));
        select("Long.qsc");
        QCOMPARE(tipLines(list), (QStringList{"// VEZozide API=\"1.0\"", QString(words)}));

        // Item views get their tip events on the viewport, so the event is sent there, with the
        // row's centre in both viewport and screen coordinates.
        const QPoint over = list->visualItemRect(list->currentItem()).center();
        QHelpEvent hover(QEvent::ToolTip, over, list->viewport()->mapToGlobal(over));
        QApplication::sendEvent(list->viewport(), &hover);
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Qt gives its tip window this object name. Hidden ones can still be among the
            // top-level widgets, hence the visibility test.
            if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
                tip = widget;
        }
        QVERIFY(tip);
        // The long line wraps at a readable width, below the other lines.
        QVERIFY2(tip->width() < metrics.horizontalAdvance(QString(words)),
                 qPrintable(QString::number(tip->width())));
        // One line for the header and at least two for the wrapped comment.
        QVERIFY(tip->height() >= 3 * metrics.lineSpacing());
        QToolTip::hideText();
    }

    void leadingCommentLines()
    {
        // Collecting stops at the first line that is no comment, so "// c" after "x = 1" is left
        // out.
        QCOMPARE(scriptPalette::returnFirstCommentLines(cr("//a|'b|x = 1|// c")), cr("//a|'b"));
        // A blank before the mark already makes the line no comment. As it is the first line, the
        // result is empty.
        QCOMPARE(scriptPalette::returnFirstCommentLines(cr(" // a|// b")), QString());
        QCOMPARE(scriptPalette::returnFirstCommentLines(cr("// a|// b")), cr("// a|// b"));
    }

    void runRefusesTheLibraryAndRunsAScript()
    {
        ScriptingSeams seams;
        auto doc = makeDocument({{"A", "a"}});
        select("library.qsc");
        // The command is given in lower case and still found. The library is refused with a beep,
        // and nothing runs.
        palette->doCommand("run script");
        QCOMPARE(seams.beeps, 1);
        select("Outline.qsc");
        palette->tinyButton_Action(4);
        // Outline.qsc prints 1, which arrives as a message. The beep count therefore still stands
        // at one when the run without a selection adds the second.
        QCOMPARE(seams.messages, QStringList{"1"});
        list->clearSelection();
        palette->doCommand("Run Script");
        QCOMPARE(seams.beeps, 2);
    }

    void duplicateNumbersTheCopies()
    {
        auto doc = makeDocument({{"A", "a"}});
        select("Outline.qsc");
        palette->doCommand("Duplicate Script");
        select("Outline.qsc");
        palette->tinyButton_Action(2);
        select("Outline1.qsc");
        // The number is added to the whole name, digits included: copying Outline.qsc twice gives
        // Outline1 and Outline2, while copying Outline1.qsc gives Outline11, not Outline3.
        palette->doCommand("Duplicate Script");
        const QDir folder(scripts());
        for (const char* name : {"Outline1.qsc", "Outline2.qsc", "Outline11.qsc"})
            QVERIFY2(folder.exists(name), name);
        QVERIFY(find(list, "Outline11.qsc"));
    }

    void hideMovesIntoUnusedScripts()
    {
        auto doc = makeDocument({{"A", "a"}});
        // Takes Unused Scripts away as well, so the first Hide has to create the folder.
        QDir(scripts()).removeRecursively();
        write("Tools/Any.qsc", "x");
        App()->showScriptPalette();
        find(list, "Tools")->setExpanded(true);
        select("Any.qsc");
        palette->doCommand("Hide Script");
        QVERIFY(QFile::exists(QDir(scripts()).filePath("Unused Scripts/Any.qsc")));
        QVERIFY(!find(list, "Any.qsc"));
        // A script of the same name already hidden is never replaced.
        write("Tools/Any.qsc", "new");
        // Closing and opening the folder reads it again, which brings in the row for the file just
        // written.
        find(list, "Tools")->setExpanded(false);
        find(list, "Tools")->setExpanded(true);
        select("Any.qsc");
        palette->doCommand("Hide Script");
        QFile kept(QDir(scripts()).filePath("Unused Scripts/Any.qsc"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The script hidden first keeps its text, and the second one stays in Tools.
        QCOMPARE(kept.readAll(), QByteArray("x"));
        QVERIFY(QFile::exists(QDir(scripts()).filePath("Tools/Any.qsc")));
    }

    void renameInPlace()
    {
        ScriptingSeams seams;
        auto doc = makeDocument({{"A", "a"}});
        const QDir folder(scripts());
        // Return on a row opens a line editor inside the list, and Return in that editor commits
        // the name. The checks in here leave just the lambda when they fail.
        const auto rename = [this](const QString& from, const QString& to) {
            select(from);
            QTest::keyClick(list, Qt::Key_Return);
            auto* editor = list->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->setText(to);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor commits later
            // Deletes the closed editor now. Otherwise the next findChild() could pick up the old
            // editor instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        rename("Outline.qsc", "Plan.qsc");
        QVERIFY(folder.exists("Plan.qsc") && !folder.exists("Outline.qsc"));
        // The row carries the path of its file, which has to follow the rename, or later commands
        // would act on a file that is gone.
        QCOMPARE(scriptPalette::rowPath(find(list, "Plan.qsc")), folder.filePath("Plan.qsc"));
        // A name in use, a path leading out of the folder, an empty name and a name with a slash.
        // Each is refused with one beep, four in all, and the row keeps its name.
        for (const QString taken : {"Lower.qsc", "../Escaped.qsc", "", "Sub/Plan.qsc"}) {
            rename("Plan.qsc", taken);
            QCOMPARE(find(list, "Plan.qsc") != nullptr, true);
        }
        QCOMPARE(seams.beeps, 4);
        QVERIFY(folder.exists("Plan.qsc") && folder.exists("Lower.qsc"));
        QVERIFY(!QFile::exists(folder.filePath("../Escaped.qsc")));
        // A name differing only in case: the file must still answer to Plan.qsc.
        rename("Plan.qsc", "PLAN.qsc");
        QVERIFY(folder.exists("Plan.qsc"));
        rename("Tools", "Kit");
        QVERIFY(folder.exists("Kit/Any.qsc"));
        // Return on the library row opens no editor.
        select("library.qsc");
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->findChild<QLineEdit*>());
    }

    void editAndNewOpenScriptWindows()
    {
        auto doc = makeDocument({{"A", "a"}});
        select("library.qsc");
        palette->scriptLB_DoubleClick();
        auto* window = WindowList::instance().frontOf<ScriptWindow>();
        QVERIFY(window);
        // Qt keeps the "[*]" placeholder for the modified mark in the title, so it is taken out
        // before comparing.
        QCOMPARE(window->windowTitle().remove("[*]"), QStringLiteral("library.qsc"));
        palette->doCommand("New Script");
        QVERIFY(WindowList::instance().frontOf<ScriptWindow>() != window);
        // The windows opened here are not owned by the test. They are marked for deletion, and
        // cleanup() carries it out.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<ScriptWindow*>(widget))
                widget->deleteLater();
    }

    void compileErrorsMarkScriptWindowsOnlyFromTheEditor()
    {
        ScriptingSeams seams;
        auto* window = scriptModule::NewDocument();
        // Six lines, so that the line with the error exists here. The window's text need not be
        // the script that runs.
        window->TestField->setText(cr("a|b|c|d|e|f"));
        qlsClass fromPalette;
        // The last argument tells whether the run comes from the editor. With false the same error
        // leaves the window without an error list.
        fromPalette.executeScript(QStringLiteral("Dim a As Integer\n\n\n\nb = 1"), "T", false);
        QVERIFY(!window->errorList);
        qlsClass fromEditor;
        fromEditor.executeScript(QStringLiteral("Dim a As Integer\n\n\n\nb = 1"), "T", true);
        QVERIFY(window->errorList);
        QCOMPARE(window->errorList->value(4), 3);
        QVERIFY(!window->TestField->LineIcon(4).isNull());
        QVERIFY(seams.messages.last().startsWith(QStringLiteral("Script error in line 5\n")));
        delete window;
    }
};

int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    // The word class is needed because App is also the name of the function that returns the
    // application. The application is built before the test object, since widgets cannot exist
    // without it.
    class App app(argc, argv);
    ScriptPaletteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScriptPaletteTest.moc"
