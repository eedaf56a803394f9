// The section swap and the section commands of the document window.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/EditWindow.h"
#include "document/PaneDocumentCache.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/dragClass.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// The busy cursor for the length of a swap.
class BusyCursor
{
public:
    // Qt stacks override cursors, so each set needs one restore; the destructor supplies it on
    // every way out of a swap, early returns included.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Copies the pane's text, selection and scroll position into section n. The caller must pass the
// section the pane holds, since nothing here checks it and another number would overwrite that
// section's text.
void docWindow::storePane(int n)
{
    if (n < 1 || n > ubound())
        return;
    TextClass& section = *theText[n];
    // Only a pane whose text may differ from the section is read back.
    if (!m_paneDocuments->unchanged(theText[n], wpText->document())) {
        section.text = wpText->Text();
        // Recorded after the text is read, so that the next store can skip reading an unedited
        // pane.
        m_paneDocuments->remember(theText[n], wpText->document());
    }
    section.selStart = wpText->SelStart();
    section.selLength = wpText->SelLength();
    section.scrollPosition = wpText->ScrollPosition();
    loadInfo(n);
}

// Shows section n in the pane without checking n. The section shown before must already be stored,
// because its document is replaced here.
void docWindow::loadPane(int n)
{
    const TextClass& section = *theText[n];
    const int length = static_cast<int>(section.text.size());
    // The text may have become shorter since the selection was stored. With 10 characters, start 8
    // and length 5 give a selection of 2, and start 12 becomes 10 with length 0.
    const int start = std::clamp(section.selStart, 0, length);
    const int selection = std::clamp(section.selLength, 0, length - start);
    wpText->setUpdatesEnabled(false);
    if (QTextDocument* kept = m_paneDocuments->lookup(theText[n])) {
        wpText->setDocument(kept);
    } else {
        wpText->setDocument(m_paneDocuments->make(theText[n], wpText->document()));
        wpText->setText(section.text);
        m_paneDocuments->remember(theText[n], wpText->document());
    }
    // A kept document still has the default font it was last shown with; comparing first spares a
    // new layout when the font is the same.
    if (wpText->document()->defaultFont() != wpText->font())
        wpText->document()->setDefaultFont(wpText->font());
    wpText->setSelStart(start);
    wpText->setSelLength(selection);
    // Scrolling comes after the selection, since moving the caret can itself scroll the view. With
    // no position remembered, the view goes to the top or to the caret's line.
    if (section.scrollPosition > 0)
        wpText->setScrollPosition(section.scrollPosition);
    else if (start == 0)
        wpText->verticalScrollBar()->setValue(0);
    else
        wpText->setScrollPosition(wpText->LineNumAtCharPos(start));
    wpText->setUpdatesEnabled(true);
}

// Moves the pane from the section in oldCategory to the one of the selected row, where row r is
// section r + 1. An oldCategory of 0 means the pane belongs to no section, so nothing is stored;
// other methods set it to 0 to have the pane's content dropped.
void docWindow::topicsList_Change()
{
    // A selection change raised during a swap must not start a second one; each exit below clears
    // the flag again.
    if (m_swapping)
        return;
    m_swapping = true;
    if (!GlobalsModule::gDefaultFont.isEmpty())
        wpText->setTextFont(GlobalsModule::gDefaultFont);
    if (GlobalsModule::gDefaultSize > 0)
        wpText->setTextSize(GlobalsModule::gDefaultSize);
    BusyCursor busy;
    updateSectionIcons(false);
    const int r = topicsList->ListIndex();
    if (r == -1) {
        if (oldCategory != 0)
            storePane(oldCategory);
        wpText->setEnabled(false);
        // The blank document goes in before the text is emptied, so that the emptying falls on it
        // and not on the stored section's kept document.
        wpText->setDocument(m_blankDocument);
        wpText->setText(QString());
        wpText->setSelStart(0);
        wpText->setScrollPosition(0);
        oldCategory = 0;
    } else {
        // With previousSection 0 and lastSection 2, choosing row 5 makes previousSection 2, while
        // choosing row 0 or 2 leaves it at 0.
        if (previousSection == -1)
            previousSection = r;
        else if (r != previousSection && previousSection != lastSection && r != lastSection)
            previousSection = lastSection;
        wpText->setEnabled(true);
        const int n = r + 1;
        // Exact comparison: an edit of letter case alone must be stored too.
        if (oldCategory == n && (m_paneDocuments->unchanged(theText[n], wpText->document()) ||
                                 theText[n]->text == wpText->Text())) {
            lastSection = r;
            showSectionCounts();
            m_swapping = false;
            return;
        }
        // Loading a section is not an edit, so the flag is up while the pane changes. It is
        // lowered just for saveUndo, which takes the snapshot of the newly shown section, and then
        // gets back the caller's value.
        const bool undoWas = doingUndo;
        doingUndo = true;
        if (oldCategory != 0)
            storePane(oldCategory);
        loadPane(n);
        oldCategory = n;
        wpText->setFocus();
        doingUndo = false;
        saveUndo();
        doingUndo = undoWas;
    }
    lastSection = topicsList->ListIndex();
    showSectionCounts();
    m_swapping = false;
}

void docWindow::showSectionCounts()
{
    // Drawn once the section's text is in the pane, not while it loads.
    OkayToDrawInfo = true;
    updateStats();
}

// ---- names ------------------------------------------------------------------

QString docWindow::returnValidName(const QString& name) const
{
    QString candidate = name;
    int counter = 0;
    // With "Notes" and "Notes 1" taken, the result is "Notes 2". The search restarts because a
    // section already passed may have the new candidate's name.
    for (int n = 1; n <= ubound(); ++n) {
        if (TextEquals(theText[n]->name, candidate)) {
            ++counter;
            candidate = name + QStringLiteral(" ") + QString::number(counter);
            n = 0; // start again from the first section
        }
    }
    return candidate;
}

int docWindow::returnSectionNumber(const QString& name) const
{
    return SectionText::returnSectionNumber(doc(), name);
}

void docWindow::replaceSectionText(int n, const QString& text)
{
    if (n < 1 || n > ubound())
        return;
    const bool shown = n == oldCategory;
    // The pane's caret and scroll position are kept; its text is not.
    if (shown)
        storePane(n);
    theText[n]->text = text;
    textHasChanged(true);
    if (shown) {
        // Without this the swap would take the pane for the current text of section n and could
        // store it over the new one.
        oldCategory = 0;
        selectRow(n - 1);
    }
}

// ---- adding and deleting ----------------------------------------------------

int docWindow::addTopic(const QString& name)
{
    if (name.isEmpty())
        return 0;
    auto section = std::make_shared<TextClass>();
    section->name = name;
    // With row 1 selected among four, the record becomes section 3, row 2 is selected and 3 is
    // returned. With no row or the last one selected, the section goes to the end.
    const int k = topicsList->ListIndex();
    const int last = topicsList->ListCount() - 1;
    if (k == -1 || k == last) {
        textHasChanged(true);
        // The record goes in before its row is selected, because the swap reads the section of
        // that row.
        theText.append(section);
        topicsList->AddRow(name);
        selectRow(topicsList->ListCount() - 1);
        return ubound();
    }
    textHasChanged(true);
    theText.insert(k + 2, section);
    // The new row is added at the bottom and the names from row k + 1 on are rewritten. Record and
    // row must both exist by then, so that each row finds its section.
    topicsList->AddRow(QString());
    for (int row = k + 1; row < topicsList->ListCount(); ++row)
        topicsList->setList(row, theText[row + 1]->name);
    // The pane shows section k + 1, which has not moved.
    selectRow(k + 1);
    return k + 2;
}

void docWindow::menuAddSection()
{
    QString name;
    if (GlobalsModule::gAutoName) {
        // A drag that has a document supplies the new section itself, so no name is made here.
        if (GlobalsModule::gDragClassItem && GlobalsModule::gDragClassItem->theDoc) {
            addDroppedText();
            return;
        }
        name = returnValidName(GlobalsModule::gDefaultSectionName);
    } else {
        name = askSectionName(GlobalsModule::gDefaultSectionName);
    }
    GlobalsModule::gSectionName = name;
    if (!name.isEmpty())
        addTopic(name);
}

void docWindow::delTopic()
{
    const int r = topicsList->ListIndex();
    if (r < 0 || r + 1 > ubound())
        return;
    // Cleared before anything is removed: a swap would otherwise store the deleted section's pane
    // into the section that takes over its number.
    oldCategory = 0;
    // Looked up while the record is still in the list; the bookmarks are rebuilt only after it has
    // gone.
    const bool heldBookmarks =
        theText[r + 1] &&
        theText[r + 1]->text.contains(QLatin1String("<bookmark "), Qt::CaseInsensitive);
    theText.removeAt(r + 1);
    topicsList->RemoveRow(r);
    // Deleting the first row gives -1, which selects nothing and blanks the pane.
    selectRow(r - 1);
    if (heldBookmarks)
        buildNamedBookmarks();
    textHasChanged(true);
}

void docWindow::menuDuplicateSection()
{
    const int r = topicsList->ListIndex();
    if (r < 0 || r + 1 > ubound())
        return;
    const QString sourceName = theText[r + 1]->name;
    // Automatic names turn "Intro" into "Intro copy", and the next time into "Intro copy 1".
    const QString name = GlobalsModule::gAutoName
                             ? returnValidName(sourceName + QStringLiteral(" copy"))
                             : askSectionName(sourceName);
    if (name.isEmpty())
        return;
    const int n = addTopic(name); // stores the pane into the source first
    // The new section stands after its source, so r + 1 still finds the source here.
    auto copy = theText[r + 1]->duplicate();
    copy->name = name;
    theText[n] = copy;
    // The pane shows the empty section that the copy has just replaced; storing it would wipe the
    // copied text.
    oldCategory = 0;
    selectRow(r);
    textHasChanged(true);
}

void docWindow::menuMergeSections()
{
    loadSelectionRange();
    mergeSectionRange();
}

void docWindow::mergeSectionRange()
{
    const QStringList names = GlobalsModule::gSectionRange.split(QChar('\t'), Qt::SkipEmptyParts);
    if (names.size() < 2)
        return;
    // Resolve every name once, before anything changes; a name that names no
    // section ends the merge with nothing touched.
    QList<std::shared_ptr<TextClass>> chosen;
    for (const QString& name : names) {
        std::shared_ptr<TextClass> found;
        for (int n = 1; n <= ubound() && !found; ++n)
            if (TextEquals(theText[n]->name, name))
                found = theText[n];
        if (!found)
            return;
        // A section named twice is taken once, so its text is not doubled.
        if (!chosen.contains(found))
            chosen.append(found);
    }
    if (chosen.size() < 2)
        return;
    selectRow(topicsList->ListIndex());
    // Deselecting stores the pane, so the merge includes the latest typing, and leaves no section
    // for a later swap to write to.
    selectRow(-1);
    QString merged = chosen.first()->text;
    // Empty sections add no separator: "A", "" and "B" become "A" and "B" with one carriage return
    // between.
    for (int i = 1; i < chosen.size(); ++i)
        if (!chosen[i]->text.isEmpty())
            merged += QStringLiteral("\r") + chosen[i]->text;
    chosen.first()->text = merged;
    for (int i = 1; i < chosen.size(); ++i) {
        // Looked up afresh because each removal shifts the numbers behind it: once section 4 is
        // gone, section 5 is number 4.
        const int n = static_cast<int>(theText.indexOf(chosen[i]));
        if (n < 1)
            continue;
        theText.removeAt(n);
        topicsList->RemoveRow(n - 1);
    }
    textHasChanged(true);
    // The receiving section may have moved too, when the range names it before a section that
    // stood above it.
    selectRow(static_cast<int>(theText.indexOf(chosen.first())) - 1);
}

// ---- renaming -----------------------------------------------------------------

bool docWindow::isValidSectionName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QChar('\t')) &&
           !name.contains(QChar('\r')) && !name.contains(QChar('\n'));
}

void docWindow::doRenameSection2(int n, const QString& newName)
{
    const QString name = newName.trimmed();
    if (n < 1 || n > ubound() || !isValidSectionName(name))
        return;
    // Another section's name is refused, but section n is passed over, so a rename that alters
    // only letter case goes through.
    for (int other = 1; other <= ubound(); ++other)
        if (other != n && TextEquals(theText[other]->name, name))
            return;
    if (theText[n]->name == name)
        return;
    renameWindow(n, name);
    theText[n]->name = name;
    topicsList->setList(n - 1, name);
    textHasChanged(true);
}

// ---- colours ------------------------------------------------------------------

QColor docWindow::chooseColor(const QString& colorName)
{
    if (!TextEquals(colorName, QStringLiteral("Custom Color")))
        return GlobalsModule::returnColor(colorName);
    // The pane's text colour is both the starting colour and the result when no colour is picked.
    GlobalsModule::gReturnColor = wpText->textColor();
    QColor picked = GlobalsModule::gReturnColor;
    if (Seams::selectColor(picked, QStringLiteral("Please select a color.")))
        return picked;
    return GlobalsModule::gReturnColor;
}

QColor docWindow::chooseColor(int paletteIndex)
{
    static const QColor palette[] = {{0, 0, 0},      {237, 24, 30},  {24, 34, 205}, {24, 117, 52},
                                     {255, 204, 24}, {108, 24, 176}, {140, 96, 54}};
    if (paletteIndex == 7)
        return chooseColor(QStringLiteral("Custom Color"));
    // Indexes outside the palette give black, which a section takes as no colour.
    if (paletteIndex < 0 || paletteIndex > 6)
        return QColor(0, 0, 0);
    return palette[paletteIndex];
}

void docWindow::setSectionColor(int n, const QColor& color)
{
    if (n < 1 || n > ubound())
        return;
    if (theText[n]->bgColor != color) {
        theText[n]->bgColor = color;
        textHasChanged(true);
    }
    topicsList->viewport()->update();
}

// ---- rearranging ----------------------------------------------------------------

void docWindow::swap(int a, int b)
{
    if (a < 1 || b < 1 || a > ubound() || b > ubound())
        return;
    // The records move, so whatever holds a section (its view windows, the
    // pane's cache) keeps holding the same one.
    std::swap(theText[a], theText[b]);
}

void docWindow::menuRearrangeSections2(const QString& nameToSelect)
{
    // The pane is stored while rows and sections still match; later its text would go to whichever
    // section had moved to that number.
    if (topicsList->ListIndex() != -1)
        selectRow(-1);
    const QString& order = GlobalsModule::gMoveSectionList;
    bool moved = false;
    // Rows A, B, C, D with the order B, C, A, D become B, A, C, D and then B, C, A, D; the last
    // two rows already fit.
    for (int i = 0; i < topicsList->ListCount(); ++i) {
        const QString target = NthField(order, QStringLiteral("\t"), i + 1);
        if (TextEquals(topicsList->List(i), target))
            continue;
        for (int j = 0; j < topicsList->ListCount(); ++j) {
            if (!TextEquals(topicsList->List(j), target))
                continue;
            swap(i + 1, j + 1);
            // Names and italics belong to the rows, so both rows are refreshed from the records
            // they now stand for.
            for (int row : {i, j}) {
                topicsList->setList(row, theText[row + 1]->name);
                topicsList->setCellItalic(row, EditWindow::isShowing(this, theText[row + 1].get()));
            }
            moved = true;
            break;
        }
    }
    if (moved)
        textHasChanged(true);
    // The selection waits until all records are in place; if no row has the name, none is
    // selected.
    for (int row = 0; row < topicsList->ListCount(); ++row) {
        if (TextEquals(topicsList->List(row), nameToSelect)) {
            selectRow(row);
            return;
        }
    }
}
