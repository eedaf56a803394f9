// Writing a script in the script editor: typing and undoing at the end of the
// text, block ends, the line commands on pasted text, old script files, the
// context menu, the completion list and the caret while typing.
#include "E2E.h"

#include "codeeditor/completion/SuggestionWindow.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/control/LineHighlighter.h"
#include "scripteditor/FindWindow.h"
#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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

QStringList lines(const CodeEditField& editor)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return editor.Text().split(lineEnd);
}

// Below the last line puts the caret at the very end of the text.
void clickBelowTheText(CodeEditField& editor)
{
    E2E::click(&editor, QPoint(editor.width() / 2, editor.height() - 4));
}

void settle(CodeEditField& editor)
{
    QTRY_VERIFY(editor.modifiedLines.isEmpty() &&
                editor.highlighter->State() == LineHighlighter::StateNotRunning);
}

// Whether the editor's window shows the caret: a stroke in the caret colour
// down the left of the caret's place.
bool caretShown(CodeEditField& editor)
{
    int x = 0;
    int y = 0;
    editor.XYAtCharPos(editor.CaretPos(), x, y);
    const QImage shown = editor.grab().toImage();
    for (int row = y - editor.TextHeight() + 2; row < y - 1; ++row)
        if (shown.pixel(x - 1, row) != QRgb(0xFF000000u | editor.CaretColor()))
            return false;
    return true;
}

bool showsBracketCircle(CodeEditField& editor)
{
    const QImage shown = editor.grab().toImage();
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixel(x, y) == qRgb(0x44, 0x44, 0xFF))
                return true;
    return false;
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
        clickBelowTheText(editor);
        QCOMPARE(editor.SelStart(), editor.TextLength());
        E2E::type(QStringLiteral("abc def"));
        settle(editor);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Z")));
        QTRY_COMPARE(editor.Text(), before);
        editor.grab(); // a paint reads the runs of the shortened line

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
        QCOMPARE(lines(editor).last(), QStringLiteral("Dimabcd"));
        find->close();
        closeWithoutSaving(script);
    }

    // The find window closes from the keyboard as well, and only itself.
    void theFindWindowClosesWithEscapeOrTheCloseKey_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(QStringLiteral("Ctrl+W"));
    }

    void theFindWindowClosesWithEscapeOrTheCloseKey()
    {
        QFETCH(QKeySequence, keys);
        ScriptWindow* script = newScript();
        QVERIFY(script);
        QVERIFY(E2E::choose({"Edit", "Find", "Find..."}));
        QPointer<FindWindow> find;
        QTRY_VERIFY((find = qobject_cast<FindWindow*>(E2E::frontWindow())));
        E2E::type(QStringLiteral("Dim"));
        E2E::press(keys);
        QTRY_VERIFY(!find);
        QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(script));
        QVERIFY(script->isVisible());
        closeWithoutSaving(script);
    }

    // Typing a block end puts it back under its opening line at once, so
    // Return after it starts the next line there too.
    void blockEndsAreOutdentedAsTheyAreTyped()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        E2E::type(QStringLiteral("For i = 1 To 3\rIf i = 2 Then\rx = i\rElse\ry = i\rEnd If\r"
                                 "Next\rz = 0"));
        QCOMPARE(lines(editor), (QStringList{"For i = 1 To 3", "\tIf i = 2 Then", "\t\tx = i",
                                             "\tElse", "\t\ty = i", "\tEnd If", "Next", "z = 0"}));
        closeWithoutSaving(script);
    }

    // Lines pasted from another program end in LF or CR LF: the line commands
    // treat each of them as a line.
    void lineCommandsOnPastedText()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        QApplication::clipboard()->setText(QStringLiteral("x = 1\r\ny = 2\nz = 3"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+V")));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        QVERIFY(E2E::choose({"Edit", "Comment"}));
        QCOMPARE(editor.Text(), QStringLiteral("'x = 1\r\n'y = 2\n'z = 3"));
        QVERIFY(E2E::choose({"Edit", "Indent Right"}));
        QCOMPARE(editor.Text(), QStringLiteral("   'x = 1\r\n   'y = 2\n   'z = 3"));
        QVERIFY(E2E::choose({"Edit", "Indent Left"}));
        QVERIFY(E2E::choose({"Edit", "Uncomment"}));
        QCOMPARE(editor.Text(), QStringLiteral("x = 1\r\ny = 2\nz = 3"));
        closeWithoutSaving(script);
    }

    // A script of the program's old days (Mac Roman, CR line ends) opened and
    // saved unchanged keeps every byte; a change keeps the rest as it was.
    void anOldScriptSavedKeepsItsBytes()
    {
        const QString path = QDir::homePath() + QStringLiteral("/Old.qsc");
        const QByteArray old("x = \"caf\x8E\"\rtypeText x\r");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        ScriptWindow* untitled = newScript();
        QVERIFY(untitled);
        E2E::answers().openFiles = {path};
        QVERIFY(E2E::choose({"File", "Open Script..."}));
        ScriptWindow* script = nullptr;
        QTRY_VERIFY((script = frontScript()) && script != untitled);
        QCOMPARE(E2E::title(script), QStringLiteral("Old.qsc"));
        CodeEditField& editor = *script->TestField;
        QCOMPARE(editor.Text(), QStringLiteral("x = \"caf\u00e9\"\rtypeText x\r"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(E2E::fileBytes(path), old);

        clickBelowTheText(editor);
        E2E::type(QStringLiteral("y\r"));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QTRY_VERIFY(!E2E::showsModified(script));
        QCOMPARE(E2E::fileBytes(path), old + "y\r");
        E2E::click(&editor);
        QVERIFY(E2E::choose({"File", "Close"}));
        closeWithoutSaving(untitled);
    }

    // A right click offers the Edit items in their current state; Select All
    // selects the whole script.
    void contextMenuSelectsAll()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        QStringList enabled;
        QTimer::singleShot(0, &editor, [&enabled] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* selectAll = nullptr;
            for (QAction* action : menu->actions()) {
                const QString caption = QString(action->text()).remove(u'&');
                if (action->isEnabled() && !action->isSeparator())
                    enabled << caption;
                if (caption == QStringLiteral("Select All"))
                    selectAll = action;
            }
            menu->close();
            if (selectAll && selectAll->isEnabled())
                selectAll->trigger();
        });
        const QPoint at = editor.mapTo(script, QPoint(editor.width() / 2, 10));
        QTest::mouseClick(script->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY2(enabled.contains(QStringLiteral("Select All")), qPrintable(enabled.join(", ")));
        QCOMPARE(editor.SelLength(), editor.TextLength());
        closeWithoutSaving(script);
    }

    // The completion list is as tall as its rows and stays on the screen, also
    // when the caret is near the screen's bottom.
    void completionListFitsItsRowsAndTheScreen()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        const QRect screen = script->screen()->availableGeometry();
        script->move(screen.left() + 20, screen.bottom() - 160);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        const auto popupFor = [&](const QString& typed) -> SuggestionWindow* {
            E2E::type(typed);
            E2E::press(QKeySequence(Qt::Key_Tab));
            SuggestionWindow* popup = editor.currentSuggestionWindow;
            return popup && QTest::qWaitForWindowExposed(popup) ? popup : nullptr;
        };
        SuggestionWindow* one = popupFor(QStringLiteral("switchToSection"));
        QVERIFY(one);
        QCOMPARE(one->optionList.count(), 1);
        const int row = one->optionList.sizeHintForRow(0);
        QVERIFY2(one->height() <= row + 6, qPrintable(QString::number(one->height())));
        QVERIFY(screen.contains(one->frameGeometry()));
        QTest::keyClick(&one->optionList, Qt::Key_Escape);
        QTRY_VERIFY(!editor.currentSuggestionWindow);

        E2E::type(QStringLiteral(" "));
        SuggestionWindow* several = popupFor(QStringLiteral("get"));
        QVERIFY(several);
        QVERIFY(several->optionList.count() >= 4);
        QVERIFY(screen.contains(several->frameGeometry()));
        QTest::keyClick(&several->optionList, Qt::Key_Escape);
        QTRY_VERIFY(!editor.currentSuggestionWindow);
        closeWithoutSaving(script);
    }

    // Each key shows the caret at once and it stays through the highlighter's
    // repaint; a bracket's partner stays circled as long.
    void theCaretShowsWhileTyping()
    {
        ScriptWindow* script = newScript();
        QVERIFY(script);
        CodeEditField& editor = *script->TestField;
        clickBelowTheText(editor);
        // A blink may fall between the key and the look on a loaded machine:
        // only a look within the caret's first phase counts.
        bool looked = false;
        for (int attempt = 0; attempt < 5 && !looked; ++attempt) {
            QElapsedTimer sinceKey;
            E2E::type(QStringLiteral("("));
            sinceKey.start();
            settle(editor);
            const bool caret = caretShown(editor);
            qint64 slowest = sinceKey.elapsed();
            E2E::type(QStringLiteral(")"));
            sinceKey.start();
            settle(editor);
            const bool both = caretShown(editor) && showsBracketCircle(editor);
            slowest = std::max(slowest, sinceKey.elapsed());
            if (slowest < 400) {
                looked = true;
                QVERIFY(caret);
                QVERIFY(both);
            }
        }
        QVERIFY(looked);
        closeWithoutSaving(script);
    }
};

QUILLET_E2E_MAIN(ScriptEditingJourney)
#include "ScriptEditingJourney.moc"
