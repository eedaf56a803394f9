/*
 * Carries out the edits of the text control and the commands built on them. Replace and Remove
 * keep the buffer, undo records, line table, highlighting and selection in step; both read the old
 * text before changing the buffer and update the line table before raising their events. One table
 * of edit commands feeds the menu handlers and the control's own actions, which the context menu
 * uses when no menu bar item is found. Undo and redo hold back repainting until the step is
 * complete, and saving clears the dirty state only after the file has been written. Repaint
 * requests gather in invalidLines and fullRefresh.
 */
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"
#include "codeeditor/undo/UndoManager.h"
#include "codeeditor/undo/UndoableDelete.h"
#include "codeeditor/undo/UndoableReplace.h"
#include "framework/FileWriting.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStringEncoder>

namespace {
// Offsets count code points, while QString::size counts UTF-16 units, so a surrogate pair must
// count as one here.
int characterCount(const QString& text)
{
    return int(text.toUcs4().size());
}
} // namespace

void CodeEditField::Replace(int offset, int length, const QString& text, int eventID)
{
    QString newText = text;
    // Only a text consisting of exactly this one character becomes the document's line ending;
    // longer text is inserted unchanged.
    if (newText == QStringLiteral("\r") || newText == QString(QChar(3)))
        newText = lines->lineEnding;
    // A negative ID puts the edit under the current event.
    if (eventID < 0)
        eventID = CurrentEventID;
    // Read before the buffer changes, because the undo record needs the old text.
    const QString replaced = length < 1 ? QString() : TextStorage->getText(offset, length);
    const int caretBefore = mCaretPos;
    // The buffer accepts or refuses first, so no record is left for a refused edit.
    TextStorage->replace(offset, length, newText);
    UndoMgr->Push(
        std::make_shared<UndoableReplace>(this, offset, replaced, newText, caretBefore, eventID));
    lines->replace(offset, characterCount(replaced), newText);
    Highlight();
    // Leaves an empty selection behind the new text: inserting "abc" at 10 puts it at 13.
    changeSelection(offset + characterCount(newText), 0);
    // During undo or redo these notifications are skipped; replayUndoStep calls HandleTextChanged
    // itself when the step is done.
    if (!UndoMgr->isUndoing()) {
        HandleTextChanged();
        if (events.TextInserted)
            events.TextInserted(this, offset, newText);
        // Brackets are matched only for a single inserted character, not for longer text. A
        // closing bracket looks for its opening partner, and an opening one for its closing
        // partner.
        if (characterCount(newText) <= 1 && HighlightMatchingBrackets && IsBlockChar(newText)) {
            if (QStringLiteral(")]}").contains(newText))
                HighlightOpeningBlock(newText, offset);
            else
                HighlightClosingBlock(newText, offset);
        }
    }
}

void CodeEditField::Insert(int offset, const QString& text)
{
    Replace(offset, 0, text, -1);
}

void CodeEditField::Remove(int offset, int length, bool moveCaret)
{
    if (length == 0)
        return;
    const QString removed = TextStorage->getText(std::max(offset, 0), length);
    // A refused removal ends here, before an undo record or a line change is made.
    if (!TextStorage->remove(offset, length))
        return;
    const int removedLength = characterCount(removed);
    UndoMgr->Push(
        std::make_shared<UndoableDelete>(this, offset, removed, mCaretPos, CurrentEventID));
    lines->remove(offset, removedLength);
    // Raised once the line table follows the text.
    if (events.TextRemoved)
        events.TextRemoved(this, offset, removed);
    Highlight();
    // Deleting backwards removes text before the caret, so the selection start moves left by the
    // same count. Deleting forwards leaves it in place.
    if (moveCaret)
        changeSelection(mSelStart - removedLength, 0);
    HandleTextChanged();
}

// A selection is deleted as a whole, whatever the direction. Otherwise one character goes, or with
// the option key the stretch up to the next or previous non-alpha position.
void CodeEditField::DeleteChars(bool forward)
{
    if (mSelLength > 0) {
        Replace(mSelStart, mSelLength, QString(), -1);
        return;
    }
    if (forward) {
        if (mCaretPos >= TextStorage->Length())
            return;
        int count = optionKeyDown() ? nextNonAlpha(mCaretPos) - mCaretPos : 1;
        // A CR LF line end goes as one.
        if (count == 1 && TextStorage->unitAt(mCaretPos) == '\r' &&
            TextStorage->unitAt(mCaretPos + 1) == '\n')
            count = 2;
        Remove(mSelStart, count, false);
        return;
    }
    int count = optionKeyDown() ? mCaretPos - previousNonAlpha(mCaretPos) : 1;
    // The backward counterpart of the CR LF case: with the caret at 7, CR at 5 and LF at 6, two
    // characters are removed from 5.
    if (count == 1 && mCaretPos >= 2 && TextStorage->unitAt(mCaretPos - 1) == '\n' &&
        TextStorage->unitAt(mCaretPos - 2) == '\r')
        count = 2;
    // At the start of the text there is nothing before the caret to delete.
    if (mSelStart - count < 0)
        return;
    Remove(mSelStart - count, count, true);
}

void CodeEditField::AppendText(const QString& text)
{
    Insert(TextStorage->Length(), text);
}

void CodeEditField::HandleTextChanged()
{
    // Cleared before the event, so ranges that a handler adds in response are kept.
    if (ClearHighlightedRangesOnTextChange)
        ClearHighlightedCharacterRanges();
    if (events.TextChanged)
        events.TextChanged(this);
}

// Clipboard and edit commands.

void CodeEditField::Copy()
{
    // Without a selection, the clipboard keeps its content.
    if (mSelLength != 0)
        QGuiApplication::clipboard()->setText(SelText());
}

void CodeEditField::Paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    setSelText(QGuiApplication::clipboard()->text());
    InvalidateAllLines();
    Redraw(false);
}

bool CodeEditField::_EditSelectAll_Action()
{
    SelectAll();
    Redraw(false);
    return true;
}

bool CodeEditField::_EditCopy_Action()
{
    Copy();
    return true;
}

bool CodeEditField::_EditClear_Action()
{
    setSelText(QString());
    Redraw(false);
    return true;
}

bool CodeEditField::_EditCut_Action()
{
    QGuiApplication::clipboard()->setText(SelText());
    setSelText(QString());
    Redraw(false);
    return true;
}

bool CodeEditField::_EditPaste_Action()
{
    Paste();
    return true;
}

namespace {
struct EditItem
{
    const char* name;
    const char* caption;
    bool (CodeEditField::*handler)();
};

// The names are the keys for editAction. EnableMenuItems dereferences what that returns, so each
// name it asks for needs a row here.
const EditItem kEditItems[] = {
    {"EditCut", "Cut", &CodeEditField::_EditCut_Action},
    {"EditCopy", "Copy", &CodeEditField::_EditCopy_Action},
    {"EditPaste", "Paste", &CodeEditField::_EditPaste_Action},
    {"EditClear", "Clear", &CodeEditField::_EditClear_Action},
    {"EditSelectAll", "Select All", &CodeEditField::_EditSelectAll_Action},
};
} // namespace

void CodeEditField::makeEditActions()
{
    for (const EditItem& item : kEditItems) {
        const QString name = QString::fromLatin1(item.name);
        const auto handler = item.handler;
        // While the control has the focus the menu bar's items land here.
        AddMenuHandler(name, std::function<bool()>([this, handler] { return (this->*handler)(); }));
        // The control is the parent and so owns the action.
        auto* action = new QAction(QString::fromLatin1(item.caption), this);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        editActions.insert(name, action);
    }
}

// Prefers the bar hosted by this control's window and falls back to the current one. The result
// can be null, which the callers check.
MenuBar* CodeEditField::menuBar() const
{
    if (MenuBar* own = MenuBar::hostedBy(window()))
        return own;
    return MenuBar::current();
}

// A menu bar item takes precedence over the control's own action, so the context menu and the menu
// bar share one enabled state.
QAction* CodeEditField::editAction(const QString& name) const
{
    if (MenuBar* bar = menuBar())
        if (MenuItem* item = bar->Lookup(name))
            return item;
    return editActions.value(name);
}

void CodeEditField::EnableMenuItems()
{
    const bool hasSelection = mSelLength > 0;
    editAction(QStringLiteral("EditCopy"))->setEnabled(hasSelection);
    editAction(QStringLiteral("EditClear"))->setEnabled(hasSelection);
    editAction(QStringLiteral("EditCut"))->setEnabled(hasSelection);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    editAction(QStringLiteral("EditPaste"))->setEnabled(data && data->hasText());
    // Raised last, so a handler can override the states set above.
    if (events.EnableMenuItems)
        events.EnableMenuItems(this);
}

bool CodeEditField::Event_ConstructContextualMenu(QMenu* base, int x, int y)
{
    // A handler that returns true replaces the standard items. If it returns false, the items it
    // added stay on top, set off by a separator.
    if (events.ConstructContextualMenu && events.ConstructContextualMenu(this, base, x, y))
        return true;
    if (!base->actions().isEmpty())
        base->addSeparator();
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
        base->addAction(editAction(QString::fromLatin1(name)));
    base->addSeparator();
    base->addAction(editAction(QStringLiteral("EditSelectAll")));
    return true;
}

void CodeEditField::contextMenuEvent(QContextMenuEvent* event)
{
    // Enabled states are refreshed before the menu is built, since selection and clipboard may
    // have changed since the last time.
    if (MenuBar* bar = menuBar())
        bar->EnableMenuItems();
    else
        EnableMenuItems();
    QMenu menu(this);
    if (Event_ConstructContextualMenu(&menu, event->pos().x(), event->pos().y()))
        menu.exec(event->globalPos());
}

// Undo.

void CodeEditField::Undo()
{
    replayUndoStep(&UndoManager::Undo);
}

void CodeEditField::Redo()
{
    replayUndoStep(&UndoManager::Redo);
}

// Shared by Undo and Redo, which differ only in the manager method passed in. The flag is up while
// the step and its notifications run, and must be down again before the final Redraw.
void CodeEditField::replayUndoStep(void (UndoManager::*step)())
{
    mIgnorerepaint = true;
    (UndoMgr.get()->*step)();
    if (const std::shared_ptr<TextLine> l = lines->getLine(mCaretline); l && events.SelChanged)
        events.SelChanged(this, mCaretline + 1, mSelStart - l->offset, mSelLength);
    HandleTextChanged();
    // When the step leads back to a state that is not dirty, the marks on the lines go too.
    if (!UndoMgr->isDirty())
        ClearDirtyLines();
    mIgnorerepaint = false;
    Redraw(false);
}

bool CodeEditField::CanUndo() const
{
    return UndoMgr->CanUndo();
}

bool CodeEditField::CanRedo() const
{
    return UndoMgr->CanRedo();
}

void CodeEditField::ResetUndo()
{
    UndoMgr->Reset();
    ClearDirtyLines();
}

bool CodeEditField::IsDirty() const
{
    return UndoMgr->isDirty();
}

// Resets only the manager's flag; the marks on the lines stay, unlike in ResetUndo.
void CodeEditField::ResetUndoDirtyFlag()
{
    UndoMgr->ResetDirtyFlag();
}

void CodeEditField::ClearDirtyLines()
{
    lines->clearDirtyLines();
    InvalidateAllLines();
    Redraw(false);
}

bool CodeEditField::Save(const QString& path, const QString& fileTypeName, const QString& encoding,
                         bool byteOrderMark)
{
    Q_UNUSED(fileTypeName); // file types come from the extension on this platform
    if (path.isEmpty()) {
        mSaveError = QStringLiteral("No file name specified");
        return false;
    }
    const auto flags =
        byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
    // An empty encoding name means UTF-8.
    QStringEncoder encoder = encoding.isEmpty()
                                 ? QStringEncoder(QStringConverter::Utf8, flags)
                                 : QStringEncoder(encoding.toUtf8().constData(), flags);
    QByteArray bytes;
    if (encoder.isValid())
        bytes = encoder.encode(Text());
    // The whole text is encoded in memory first, so an unknown encoding or an unencodable
    // character fails before the file is touched.
    if (!encoder.isValid() || encoder.hasError()) {
        mSaveError = QStringLiteral("The text cannot be written in %1").arg(encoding);
        return false;
    }
    // The call returns an error text that is empty on success, which also clears the message of an
    // earlier failed save.
    mSaveError = FileWriting::replaceFile(path, bytes);
    if (!mSaveError.isEmpty())
        return false;
    UndoMgr->ResetDirtyFlag();
    ClearDirtyLines();
    return true;
}

bool CodeEditField::Save(const QString& path, const QString& encoding)
{
    return Save(path, QStringLiteral("Text"), encoding);
}

// Repaint requests, icons and line access.

void CodeEditField::InvalidateLine(int line)
{
    if (line < 0)
        fullRefresh = true;
    else if (fullRefresh)
        return; // the next paint repaints every line
    invalidLines.insert(line, true);
}

void CodeEditField::InvalidateAllLines()
{
    InvalidateLine(-1);
}

QImage CodeEditField::LineIcon(int line) const
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    return l ? l->icon : QImage();
}

void CodeEditField::setLineIcon(int line, const QImage& picture)
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    if (!l)
        return;
    l->icon = picture;
    InvalidateLine(line);
    Redraw(false);
}

// Only marks the lines for repainting; unlike setLineIcon, it does not call Redraw.
void CodeEditField::ClearLineIcons()
{
    for (int i = 0; i <= lines->Count() - 1; ++i)
        lines->getLine(i)->icon = QImage();
    InvalidateAllLines();
}

// The text includes the line's delimiter, so "foo" with a one-character line end gives four
// characters. A line that does not exist gives an empty string.
QString CodeEditField::GetLine(int line) const
{
    const std::shared_ptr<TextLine> l = lines->getLine(line);
    return l ? TextStorage->getText(l->offset, l->length()) : QString();
}

int CodeEditField::LineCount() const
{
    return lines->Count();
}
