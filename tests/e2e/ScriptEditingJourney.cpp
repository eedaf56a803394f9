// Editing a script in the script editor as a writer does: typing at the end of
// the text, undoing it, deleting in bursts, indenting blocks, and the caret
// and menus that go with it.
#include "E2E.h"

#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/control/LineHighlighter.h"
#include "scripteditor/FindWindow.h"
#include "scripteditor/ScriptWindow.h"
#include "scripting/scriptPalette.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

ScriptWindow* frontScript()
{
    return qobject_cast<ScriptWindow*>(E2E::frontWindow());
}

// A new script from the palette, its editor focused.
ScriptWindow* newScript()
{
    if (!scriptPalette::exists() || !scriptPalette::instance()->isVisible())
        E2E::choose({"Window", "Show Script Palette"});
    E2E::click(scriptPalette::instance()->tinyButton[0]);
    ScriptWindow* script = nullptr;
    if (!QTest::qWaitFor([&] { return (script = frontScript()) != nullptr; }))
        return nullptr;
    return script;
}

void settle(CodeEditField& editor)
{
    QTRY_VERIFY(editor.modifiedLines.isEmpty() &&
                editor.highlighter->State() == LineHighlighter::StateNotRunning);
}

void closeWithoutSaving(ScriptWindow* script)
{
    E2E::answers().buttons << QStringLiteral("Don't Save");
    E2E::click(script->TestField);
    QVERIFY(E2E::choose({"File", "Close"}));
    QTRY_VERIFY(frontScript() != script);
}

} // namespace

class ScriptEditingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase() { QTRY_VERIFY(E2E::frontDocument()); }
    void init()
    {
        E2E::answers() = {};
        // Keys typed together are one undo step only while the clock runs.
        E2E::answers().ticks = 1000;
    }

    void typingAtTheEndAndUndoingIt()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        const QString before = editor.Text();
        // Below the last line puts the caret at the very end of the text.
        E2E::click(&editor, QPoint(editor.width() / 2, editor.height() - 4));
        QCOMPARE(editor.SelStart(), editor.TextLength());
        E2E::type(QStringLiteral("abc def"));
        settle(editor);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QTRY_COMPARE(editor.Text(), before);
        editor.grab();

        // Deleting in one burst at the end of the text.
        E2E::type(QStringLiteral("Dim x"));
        settle(editor);
        for (int i = 0; i < 4; ++i)
            E2E::press(QKeySequence(Qt::Key_Backspace));
        editor.grab();
        QCOMPARE(editor.Text(), before + QStringLiteral("D"));

        // Replace All taking the blanks out of the last line, one at a time.
        E2E::type(QStringLiteral("im a b c d"));
        settle(editor);
        QVERIFY(E2E::choose({"Edit", "Find", "Find..."}));
        FindWindow* find = nullptr;
        QTRY_VERIFY((find = qobject_cast<FindWindow*>(E2E::frontWindow())));
        E2E::click(find->txtToFind);
        E2E::type(QStringLiteral(" "));
        E2E::click(find->btnReplaceAll);
        editor.grab();
        QCOMPARE(editor.Text().section(u'\r', -1), QStringLiteral("Dimabcd"));
        find->close();
        closeWithoutSaving(script);
    }
};

QUILLET_E2E_MAIN(ScriptEditingJourney)
#include "ScriptEditingJourney.moc"
