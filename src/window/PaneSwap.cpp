#include "window/PaneSwap.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "stats/StatsGathering.h"
#include "window/PaneDocumentCache.h"

#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>

PaneSwap::PaneSwap(Document& doc, EditField* pane, PaneDocumentCache* documents, int& shownSection,
                   QObject* parent)
    : QObject(parent), m_doc(doc), theText(doc.theText), wpText(pane), m_paneDocuments(documents),
      oldCategory(shownSection)
{
    connectDocument();
}

void PaneSwap::storePane(int n)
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

void PaneSwap::loadPane(int n)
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

// Moving the caret away and back makes the pane scroll to it in its new
// geometry; the selection is put back whole.
void PaneSwap::reseatPane()
{
    const int start = wpText->SelStart();
    const int length = wpText->SelLength();
    wpText->setSelStart(0);
    wpText->setSelStart(start);
    wpText->setSelLength(length);
}

// The pane's section number follows its section before the list's rows do, so
// this connects first.
void PaneSwap::connectDocument()
{
    connect(&m_doc, &Document::sectionInserted, this, [this](int n) {
        if (oldCategory >= n)
            ++oldCategory;
    });
    connect(&m_doc, &Document::sectionRemoved, this, [this](int n) {
        // Before the row goes, so that no swap stores the pane into another section.
        if (oldCategory == n)
            oldCategory = 0;
        else if (oldCategory > n)
            --oldCategory;
    });
    connect(&m_doc, &Document::sectionsReordered, this, [this] {
        // The pane goes on writing back into the record it shows, wherever it went.
        if (oldCategory != 0) {
            const auto shown = m_paneDocuments->sectionOf(wpText->document());
            oldCategory = std::max(0, static_cast<int>(theText.indexOf(shown)));
        }
    });
    connect(&m_doc, &Document::aboutToSave, this, &PaneSwap::storeForSaving);
}

// The file gets the shown section as the pane has it, and the pane's colour.
void PaneSwap::storeForSaving()
{
    if (oldCategory > 0 && oldCategory <= ubound()) {
        TextClass& shown = *theText[oldCategory];
        shown.text = wpText->Text();
        shown.selStart = wpText->SelStart();
        shown.selLength = wpText->SelLength();
    }
    m_doc.paneColor = wpText->BackColor();
}
