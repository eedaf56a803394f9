// A script written in the script editor opened from the script palette, its
// completion, and the scripting manual that describes its commands.
#include "E2E.h"

#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/control/LineHighlighter.h"
#include "help/helpWindowWeb.h"
#include "lifecycle/FileSizeLimit.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/SimpleEditFieldControls.h"
#include "scripteditor/scriptEditorModule.h"
#include "scripteditor/scriptPalette.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFontInfo>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

// XYAtCharPos yields the character's left edge and the bottom of its line, so one pixel right and
// two up lands inside the line, nearer this offset than the next one. The result is in the
// editor's own coordinates and must be mapped before use on the script window.
QPoint pointBefore(CodeEditField& editor, int offset)
{
    int x = 0;
    int y = 0;
    editor.XYAtCharPos(offset, x, y);
    return {x + 1, y - 2};
}

// Searches nested topics too, whether or not their parents are expanded. Returns null when nothing
// matches exactly, and the first match when a title occurs twice.
QTreeWidgetItem* row(QTreeWidget* list, const QString& title)
{
    const QList<QTreeWidgetItem*> rows =
        list->findItems(title, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

// A new script from the palette's first button, in front.
ScriptWindow* newScript()
{
    // Needs the palette on screen, which scriptWrittenInTheEditor sees to: Qt Test runs slots in
    // declaration order. The wait accepts whichever script window is in front, so each test has to
    // close its own, or the next would be handed the old one.
    E2E::click(scriptPalette::instance()->tinyButton[0]);
    const auto front = [] { return qobject_cast<ScriptWindow*>(E2E::frontWindow()); };
    return QTest::qWaitFor([&front] { return front() != nullptr; }) ? front() : nullptr;
}

// The answer is queued before the menu command, because the question comes up while the close is
// under way. True means that no script window is in front any more, not merely that the command
// was chosen.
bool closeWithoutSaving()
{
    E2E::answers().buttons << QStringLiteral("Don't Save");
    if (!E2E::choose({"File", "Close"}))
        return false;
    return QTest::qWaitFor([] { return !qobject_cast<ScriptWindow*>(E2E::frontWindow()); });
}

} // namespace

// The tests share one process and one home folder, and their order matters: the first shows the
// palette and leaves Mine.qsc behind, which savingOntoAFullDiskSaysWhy later tries to overwrite.
class ScriptEditorJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase() { QTRY_VERIFY(E2E::frontDocument()); }
    // Also drops the recorded messages and chooser starts, so a test that compares them whole sees
    // only its own.
    void init() { E2E::answers() = {}; }

    void scriptWrittenInTheEditor()
    {
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
        scriptPalette* palette = scriptPalette::instance();
        // New needs no row of the list.
        QVERIFY(palette->scriptLB->selectedItems().isEmpty());
        QVERIFY(palette->tinyButton[0]->isEnabled());
        E2E::click(palette->tinyButton[0]);
        ScriptWindow* script = nullptr;
        QTRY_VERIFY((script = qobject_cast<ScriptWindow*>(E2E::frontWindow())));
        CodeEditField& editor = *script->TestField;
        // QFontInfo describes the font actually in use, so a missing family replaced by a
        // proportional one fails here.
        QVERIFY(QFontInfo(QFont(editor.TextFont())).fixedPitch());

        // The new script starts with its template and the caret below it; a
        // click puts the caret before the template.
        QCOMPARE(editor.SelStart(), editor.TextLength());
        E2E::click(&editor, pointBefore(editor, 0));
        QCOMPARE(editor.SelStart(), 0);
        E2E::type(QStringLiteral("typeText \"x\" "));
        // Grabbing earlier could catch the line before its colours are in place.
        QTRY_VERIFY(editor.modifiedLines.isEmpty() &&
                    editor.highlighter->State() == LineHighlighter::StateNotRunning);
        // The window shows the typed line as highlighted, without waiting; the
        // blinking caret at its end is left out of the comparison.
        const QRect beforeCaret(0, 0, pointBefore(editor, editor.SelStart()).x() - 2,
                                editor.height());
        // QImage comparison takes the format into account, so both pictures are brought to RGB32
        // first. The grab has to precede InvalidateAllLines, or it would no longer show what
        // typing alone had painted.
        const QImage shown = editor.grab().toImage().convertToFormat(QImage::Format_RGB32);
        editor.InvalidateAllLines();
        QImage fresh;
        editor.DrawContents(fresh);
        QCOMPARE(shown.copy(beforeCaret),
                 fresh.convertToFormat(QImage::Format_RGB32).copy(beforeCaret));

        E2E::click(&editor, pointBefore(editor, 4));
        QCOMPARE(editor.SelStart(), 4);
        // Moves without a button come from the platform to the script's window.
        const auto hover = [&](QPoint at) {
            QTest::mouseMove(script->windowHandle(), editor.mapTo(script, at));
        };
        // Offset 2 lies inside typeText, so the info field should show that command's entry from
        // the list.
        hover(pointBefore(editor, 2));
        QTRY_COMPARE(script->fieldInfo->text,
                     scriptModule::qlCommandsList->Lookup(QStringLiteral("typeText")));
        hover(QPoint(2, pointBefore(editor, 0).y()));
        QTRY_COMPARE(editor.cursor().shape(), Qt::ArrowCursor);

        // A new script is proposed in the Scripts folder, where the palette
        // lists it, not in the home folder.
        const QString path = QDir::homePath() + QStringLiteral("/Mine.qsc");
        E2E::answers().saveFiles = {path};
        // Taken before saving, since the title becomes Mine.qsc afterwards.
        const QString proposed = QDir(scriptModule::scriptsLocation()).filePath(script->title());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QTRY_COMPARE(E2E::title(script), QStringLiteral("Mine.qsc"));
        QCOMPARE(E2E::answers().chooserStarts, QStringList{proposed});
        const QByteArray saved = E2E::fileBytes(path);
        // The typed text sits directly before the template's first line because the click had put
        // the caret at offset 0.
        QVERIFY(saved.startsWith("typeText \"x\" // VEZozide API=\"1.0\"\n//\n"));
        QVERIFY(!saved.contains('\r'));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(!qobject_cast<ScriptWindow*>(E2E::frontWindow()));
    }

    void completionOffersRealCommands()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;

        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        // Select All lets the prefix replace the template, so the whole text can be compared with
        // the completed command.
        E2E::type(QStringLiteral("switchT"));
        E2E::press(QKeySequence(Qt::Key_Tab));
        QTRY_COMPARE(editor.Text(), QStringLiteral("switchToSection"));
        QVERIFY(closeWithoutSaving());
    }

    void redoAnswersCtrlYAndCtrlShiftZ()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        E2E::type(QStringLiteral("x"));
        QTRY_COMPARE(editor.Text(), QStringLiteral("x"));
        for (const char* redo : {"Ctrl+Y", "Ctrl+Shift+Z"}) {
            E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
            // Without waiting for the undo, the check after the redo could pass on text that had
            // never changed. The second round starts from the x that the first redo brought back.
            QTRY_VERIFY(editor.Text() != QStringLiteral("x"));
            E2E::press(QKeySequence(QString::fromLatin1(redo)));
            QTRY_COMPARE(editor.Text(), QStringLiteral("x"));
        }
        QVERIFY(closeWithoutSaving());
    }

    // Saved over the earlier script onto a full disk: that one stays, and the
    // writer hears why this one was not saved.
    void savingOntoAFullDiskSaysWhy()
    {
        const QString path = QDir::homePath() + QStringLiteral("/Mine.qsc");
        const QByteArray before = E2E::fileBytes(path);
        QVERIFY(!before.isEmpty());
        E2E::click(scriptPalette::instance()->tinyButton[0]);
        ScriptWindow* script = nullptr;
        QTRY_VERIFY((script = qobject_cast<ScriptWindow*>(E2E::frontWindow())));
        E2E::type(QStringLiteral("Print \"a longer script than the disk can take\" "));
        E2E::answers().saveFiles = {path};
        {
            // The block confines the limit to the save, so it is gone before the file is read back
            // and the script closed.
            const FileSizeLimit fullDisk(10);
            E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        }
        // strerror gives text in the locale's encoding, hence fromLocal8Bit. Comparing the whole
        // list also proves that just one message appeared.
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("The script \"Mine.qsc\" could not be saved: ") +
                             QString::fromLocal8Bit(strerror(EFBIG))));
        QCOMPARE(E2E::fileBytes(path), before);
        // A failed save must not give the window the file's name. The script is still unsaved, so
        // closing it asks again.
        QVERIFY(E2E::title(script) != QStringLiteral("Mine.qsc"));

        E2E::answers().buttons << QStringLiteral("Don't Save");
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(!qobject_cast<ScriptWindow*>(E2E::frontWindow()));
    }

    void scriptingManualDescribesTheCommands()
    {
        E2E::click(E2E::frontDocument());
        QVERIFY(E2E::choose({"Help", "VEZozideing Manual..."}));
        helpWindowWeb* help = helpWindowWebScriptHelp();
        QTRY_VERIFY(help->isVisible());
        QTreeWidgetItem* commands = row(help->topicsList, QStringLiteral("Script Commands"));
        QVERIFY(commands);
        // A row under a collapsed parent has no visible rectangle to click, so the parent is
        // opened first.
        help->topicsList->expandItem(commands);
        QTreeWidgetItem* sections = row(help->topicsList, QStringLiteral("Section Commands"));
        QVERIFY(sections);
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the tree widget itself.
        E2E::click(help->topicsList->viewport(),
                   help->topicsList->visualItemRect(sections).center());
        QTRY_VERIFY(help->hViewer->toPlainText().contains(QStringLiteral("getSectionList")));
    }
};

QUILLET_E2E_MAIN(ScriptEditorJourney)
#include "ScriptEditorJourney.moc"
