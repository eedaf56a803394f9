// The editing pane's key handling: undo timing, the hidden phrase, moving
// between sections and the Help key; the keys that edit the text are the
// editing feature's.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "appvalues/Resources.h"
#include "editing/EditingKeys.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "sections/SectionMenuCommands.h"
#include "spelling/EFSpellingClass.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

void setFormat(EditField& pane, int start, int end, const std::function<void(QTextCharFormat&)>& f)
{
    QTextCursor cursor(pane.document());
    cursor.setPosition(start);
    cursor.setPosition(std::min(end, pane.Length()), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    f(format);
    cursor.mergeCharFormat(format);
}

// Return after the phrase alone in the pane shows the hidden fable.
bool showFable(EditField& pane)
{
    const QString fable = QStringLiteral("Gorv fable");
    if (pane.Length() != fable.size() || !TextEquals(pane.Text(), fable))
        return false;
    pane.hide();
    pane.setText(laugh());
    setFormat(pane, 0, 59, [](QTextCharFormat& f) {
        f.setFontPointSize(18);
        f.setFontWeight(QFont::Bold);
    });
    setFormat(pane, 1, 60, [](QTextCharFormat& f) { f.setFontItalic(true); });
    setFormat(pane, 60, 88, [](QTextCharFormat& f) { f.setFontItalic(true); });
    pane.show();
    return true;
}

} // namespace

bool docWindow::wpText_KeyDown(const QString& key)
{
    if (key.isEmpty())
        return false;
    const ushort code = key.at(0).unicode();
    const bool arrow = code >= 28 && code <= 31;
    if (code == 13 && showFable(*wpText))
        return true;
    wpText->document()->setModified(false);
    if (EFSpellingClass::commandKey() && code == 8) {
        m_sectionCommands->menuDeleteSection(false);
        return true;
    }
    // Tab is text in the pane; Ctrl+Tab leaves it for the section list, as
    // the desktop's text views do.
    if (code == 9 && EFSpellingClass::commandKey()) {
        topicsList->setFocus(Qt::TabFocusReason);
        return true;
    }
    // A section left that was deleted since is no row to go back to.
    if (code == 27) {
        if (const int previousRow = rowOfSection(previousSection); previousRow != -1) {
            const std::shared_ptr<TextClass> shown = sectionAtRow(selectedRow());
            selectRow(previousRow);
            previousSection = shown;
            return true;
        }
    }
    if (Seams::ticks() - typingTime > 300)
        saveUndo();
    typingTime = static_cast<int>(Seams::ticks());
    if (code == 5) {
        if (AppServices* app = AppServices::current())
            app->showHelp(false);
        return true;
    }
    if (arrow)
        statusLine().OkayToDrawInfo = true;
    const EditingKeys::Modifiers modifiers{
        EFSpellingClass::optionKey(), EFSpellingClass::shiftKey(), EFSpellingClass::controlKey()};
    // Option with Up or Down shows the section before or after, round the list.
    if (modifiers.option && (code == 30 || code == 31)) {
        const int rows = rowCount();
        const int row = selectedRow();
        if (rows > 0 && code == 30)
            selectRow(row <= 0 ? rows - 1 : row - 1);
        else if (rows > 0)
            selectRow(row == -1 || row >= rows - 1 ? 0 : row + 1);
        return true;
    }
    if (EditingKeys::keyDown(sectionPane(), code, modifiers))
        return true;
    if (arrow)
        statusLine().updateDisplay();
    wpText->document()->setModified(true);
    return false;
}
