// The section swap and the section commands of the document window.
#include "window/docWindow.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "sections/SectionCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsGathering.h"
#include "stats/StatusLine.h"
#include "window/EditWindow.h"
#include "window/PaneDocumentCache.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/carbonModule.h"
#include "window/dragClass.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextDocument>

namespace {

// The busy cursor for the length of a swap.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

void docWindow::storePane(int n)
{
    if (n < 1 || n > ubound())
        return;
    TextClass& section = *theText[n];
    // Only a pane whose text may differ from the section is read back.
    if (!m_paneDocuments->unchanged(theText[n], wpText->document())) {
        section.text = wpText->Text();
        m_paneDocuments->remember(theText[n], wpText->document());
    }
    section.selStart = wpText->SelStart();
    section.selLength = wpText->SelLength();
    section.scrollPosition = wpText->ScrollPosition();
    StatsGathering::loadInfo(section);
}

void docWindow::loadPane(int n)
{
    const TextClass& section = *theText[n];
    const int length = static_cast<int>(section.text.size());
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
    if (wpText->document()->defaultFont() != wpText->font())
        wpText->document()->setDefaultFont(wpText->font());
    wpText->setSelStart(start);
    wpText->setSelLength(selection);
    if (section.scrollPosition > 0)
        wpText->setScrollPosition(section.scrollPosition);
    else if (start == 0)
        wpText->verticalScrollBar()->setValue(0);
    else
        wpText->scrollToLineOf(start);
    wpText->setUpdatesEnabled(true);
}

void docWindow::topicsList_Change()
{
    if (m_swapping)
        return;
    m_swapping = true;
    if (!GlobalsModule::gDefaultFont.isEmpty())
        wpText->setTextFont(GlobalsModule::gDefaultFont);
    if (GlobalsModule::gDefaultSize > 0)
        wpText->setTextSize(GlobalsModule::gDefaultSize);
    BusyCursor busy;
    sectionButtons->updateSectionIcons(false);
    const int r = topicsList->ListIndex();
    if (r == -1) {
        if (oldCategory != 0)
            storePane(oldCategory);
        wpText->setEnabled(false);
        wpText->setDocument(m_blankDocument);
        wpText->setText(QString());
        wpText->setSelStart(0);
        wpText->setScrollPosition(0);
        oldCategory = 0;
    } else {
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
            statusLine().showSectionCounts();
            m_swapping = false;
            return;
        }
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
    statusLine().showSectionCounts();
    m_swapping = false;
}

// ---- keeping the rows in step with the document -----------------------------

void docWindow::connectDocument()
{
    // The pane's section number follows its section before the list's rows do.
    connect(m_doc.get(), &Document::sectionInserted, this, [this](int n) {
        if (oldCategory >= n)
            ++oldCategory;
    });
    connect(m_doc.get(), &Document::sectionRemoved, this, [this](int n) {
        // Before the row goes, so that no swap stores the pane into another section.
        if (oldCategory == n)
            oldCategory = 0;
        else if (oldCategory > n)
            --oldCategory;
    });
    connect(m_doc.get(), &Document::sectionRenamed, this,
            [this](int n) { EditWindow::renameViewsOf(*this, n, theText[n]->name); });
    connect(m_doc.get(), &Document::sectionsReordered, this, [this] {
        // The pane goes on writing back into the record it shows, wherever it went.
        if (oldCategory != 0) {
            const auto shown = m_paneDocuments->sectionOf(wpText->document());
            oldCategory = std::max(0, static_cast<int>(theText.indexOf(shown)));
        }
    });
    topicsList->followDocument(*m_doc);
    connect(m_doc.get(), &Document::modifiedChanged, this,
            [this](bool changed) { carbonModule::SetWindowModified(this, changed); });
    connect(m_doc.get(), &Document::aboutToSave, this, &docWindow::storeForSaving);
}

// ---- adding and deleting ----------------------------------------------------

void docWindow::menuAddSection()
{
    QString name;
    if (GlobalsModule::gAutoName) {
        if (GlobalsModule::gDragClassItem && GlobalsModule::gDragClassItem->theDoc) {
            listDrag->addDroppedText();
            return;
        }
        name = SectionCommands::returnValidName(doc(), GlobalsModule::gDefaultSectionName);
    } else {
        name = askSectionName(GlobalsModule::gDefaultSectionName);
    }
    if (!name.isEmpty())
        SectionCommands::addTopic(sectionPane(), name);
}

void docWindow::menuDuplicateSection()
{
    const int n = selectedRow() + 1;
    if (n < 1 || n > ubound())
        return;
    const QString sourceName = theText[n]->name;
    const QString name =
        GlobalsModule::gAutoName
            ? SectionCommands::returnValidName(doc(), sourceName + QStringLiteral(" copy"))
            : askSectionName(sourceName);
    SectionCommands::duplicateSection(sectionPane(), name);
}

void docWindow::menuMergeSections()
{
    if (const std::optional<QString> range = loadSelectionRange())
        SectionCommands::mergeSectionRange(sectionPane(), *range);
}
