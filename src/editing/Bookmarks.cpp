// Bookmark codes: the window's list of bookmark names, the jumps to them, and
// the commands that insert and clear them and the page-break and centre codes.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/NameBookmarkDialog.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "editing/InTextCodes.h"
#include "framework/EditField.h"
#include "framework/Seams.h"

void docWindow::storeThePane()
{
    const int row = selectedRow();
    if (row == -1)
        return;
    // While a command holds doingUndo the swap must leave the snapshot that
    // the command took alone.
    const QString snapshot = undoText;
    const int snapshotStart = undoSelStart;
    const int snapshotLength = undoSelLength;
    const bool holding = doingUndo;
    selectRow(row);
    if (holding) {
        undoText = snapshot;
        undoSelStart = snapshotStart;
        undoSelLength = snapshotLength;
    }
}

void docWindow::selectInPane(int start, int length, bool scroll)
{
    wpText->setSelStart(start);
    wpText->setSelLength(length);
    if (scroll)
        wpText->scrollToLineOf(start);
}

void docWindow::buildNamedBookmarks()
{
    storeThePane();
    m_doc->buildNamedBookmarks();
}

bool docWindow::findNamedBookmark(const QString& code)
{
    storeThePane();
    const int count = ubound();
    if (count < 1 || code.isEmpty())
        return false;
    const int first = selectedRow() == -1 ? 1 : selectedRow() + 1;
    for (int step = 0; step < count; ++step) {
        const int n = (first - 1 + step) % count + 1;
        if (!theText[n])
            continue;
        const qsizetype hit = theText[n]->text.indexOf(code, 0, Qt::CaseInsensitive);
        if (hit < 0)
            continue;
        selectRow(n - 1);
        selectInPane(static_cast<int>(hit), static_cast<int>(code.size()), true);
        return true;
    }
    return false;
}

bool docWindow::findNextBookmark()
{
    storeThePane();
    const int count = ubound();
    if (count < 1)
        return false;
    const int first = selectedRow() == -1 ? 1 : selectedRow() + 1;
    const int end = wpText->SelStart() + wpText->SelLength();
    const QString keyword = InTextCodes::kBookmark;
    // The start section from just before the selection's end, then the others
    // from their starts, and at last the start section again from its start.
    for (int step = 0; step <= count; ++step) {
        const int n = (first - 1 + step) % count + 1;
        if (!theText[n])
            continue;
        const QString& text = theText[n]->text;
        const int from = step == 0 ? std::max(end - 1, 0) : 0;
        const qsizetype hit = text.indexOf(keyword, from, Qt::CaseInsensitive);
        if (hit < 0)
            continue;
        const qsizetype close = text.indexOf(QLatin1Char('>'), hit);
        // An unclosed code selects only its keyword.
        const qsizetype length = close < 0 ? keyword.size() : close - hit + 1;
        selectRow(n - 1);
        selectInPane(static_cast<int>(hit), static_cast<int>(length), true);
        return true;
    }
    return false;
}

void docWindow::insertBookmark()
{
    saveUndo();
    if (wpText->SelLength() > 0) {
        wpText->setSelText(InTextCodes::kBookmark + wpText->SelText() + QLatin1Char('>'));
    } else {
        QString names;
        for (int i = 1; i < namedBookmarks.size(); ++i)
            names += namedBookmarks[i] + QLatin1Char('\t');
        GlobalsModule::gSectionName = names;
        Seams::runModal(NameBookmarkDialog::instance());
        if (GlobalsModule::gSectionName.isEmpty())
            return;
        insertAtCaret(InTextCodes::kBookmark + GlobalsModule::gSectionName + QLatin1Char('>'));
    }
    buildNamedBookmarks();
}

void docWindow::insertAtCaret(const QString& code)
{
    wpText->setSelLength(0);
    wpText->setSelText(code);
}

void docWindow::bookmarkMenuItem_Action(const QString& name)
{
    if (Seams::optionKey()) {
        wpText->setSelText(InTextCodes::kLink + name + QLatin1Char('>'));
        return;
    }
    if (!findNamedBookmark(InTextCodes::kBookmark + name + QLatin1Char('>'))) {
        Seams::Beep();
        buildNamedBookmarks();
    }
}

void docWindow::clearSectionBookmarks()
{
    storeThePane();
    InTextCodes::removeNamed(*wpText, InTextCodes::kBookmark);
    buildNamedBookmarks();
}

void docWindow::clearAllBookmarks()
{
    storeThePane();
    const int row = selectedRow();
    selectRow(-1);
    m_doc->removeAllBookmarks();
    selectRow(row);
    buildNamedBookmarks();
}
