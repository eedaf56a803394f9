/*
 * Carries sections between the list, its window and other windows. Starting a row drag notes the
 * source window and section number in a record shared by the whole program, and fills the mime
 * data with the name and a tag. A drop then reads the record, not the data, to find the section,
 * and stores the pane's edits before taking its text. The dragging flag lights the drop targets,
 * and has to be cleared by a drop, by the next pointer move over the list or by a change in the
 * pane.
 */
#include "window/SectionListDrag.h"

#include "dialogs/InfoPalette.h"
#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "foreign/RtfImport.h"
#include "framework/Seams.h"
#include "import/DocumentImport.h"
#include "sections/SectionCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/dragClass.h"
#include "window/sectionDragFormats.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

// Made on first use and owned by the global, so callers must not delete it. It describes one drag
// at a time, whichever window began it.
dragClass* pendingDrag()
{
    if (!GlobalsModule::gDragClassItem)
        GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    return GlobalsModule::gDragClassItem.get();
}

} // namespace

SectionListDrag::SectionListDrag(docWindow* window, SectionPane& pane, SectionListBox& list)
    : QObject(window), m_window(window), m_pane(pane), m_list(list)
{
}

// Takes a section number from 1 and gives null outside the document. Edits still in the pane are
// stored first, so the text and selection read from the result are current.
const TextClass* SectionListDrag::liveSection(int n)
{
    Document& doc = m_pane.document();
    if (n < 1 || n > doc.ubound())
        return nullptr;
    storeIfShown(n);
    return doc.theText[n].get();
}

bool SectionListDrag::topicsList_DragRow(QMimeData* data, int row)
{
    // The dragged row's section is the source, with the pane's live edits when
    // it is the one shown.
    const TextClass* section = liveSection(row + 1);
    // The list deletes the data on false, so nothing may keep hold of it.
    if (!section)
        return false;
    dragClass* pending = pendingDrag();
    pending->theDoc = m_window;
    pending->theItem = row + 1;
    const QString name = section->name;
    // The buttons look for the first format and the lists for the second, so a row needs both.
    data->setData(sectionDragFormats::dragSection, name.toUtf8());
    data->setData(sectionDragFormats::SCTN, name.toUtf8());
    // Set before the targets are told, since they draw their outline only while it is true.
    dragging = true;
    dropTargetsChanged();
    // The option key counts as the drag starts. A section named Intro gives <link Intro>, or
    // <insert Intro> with the key down.
    const QString code = Seams::optionKey() ? QStringLiteral("insert") : QStringLiteral("link");
    data->setText(QStringLiteral("<") + code + QStringLiteral(" ") + name + QStringLiteral(">"));
    return true;
}

bool SectionListDrag::topicsList_DragReorderRows(int newPosition, int)
{
    Document& doc = m_pane.document();
    // Read before selectRow(-1) clears the selection it comes from.
    const int s = m_list.ListIndex() + 1;
    if (s < 1 || s > doc.ubound())
        return true;
    selectRow(-1);
    // newPosition is the final row, counted from 0. Row 1 dropped before row 4 arrives as 3 and
    // becomes moveSection(2, 4).
    doc.moveSection(s, std::clamp(newPosition + 1, 1, doc.ubound()));
    return true; // the rows follow the document
}

// Outside a drag each move notes the selected row. A move that finds dragging still set shows that
// the drag is over, and that noted row is selected again.
void SectionListDrag::topicsList_MouseMove(int, int)
{
    if (dragging)
        endRowDrag();
    else
        theOriginalDragSection = m_list.ListIndex();
}

void SectionListDrag::endRowDrag()
{
    dragging = false;
    if (theOriginalDragSection != m_list.ListIndex())
        selectRow(theOriginalDragSection);
    dropTargetsChanged();
}

void SectionListDrag::topicsList_DropObject(const QMimeData* data)
{
    dragClass* pending = pendingDrag();
    // The order of the tests matters: a dragged row also carries text, and would otherwise be
    // added as a clipping.
    if (data->hasFormat(sectionDragFormats::SCTN)) {
        docWindow* source = pending->theDoc;
        // A row from this window is left alone, since the list reorders its own rows.
        if (!source || source == m_window)
            return;
        SectionListDrag& from = *source->listDrag;
        // The source's pane may hold edits not yet stored in the section.
        if (const TextClass* section = from.liveSection(pending->theItem))
            addDroppedSection(section->name, section->text);
        // Ends the drag in the source window, whose own targets are still lit.
        from.dropped();
        pending->theDoc = nullptr;
        return;
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            // Dropped files and folders are imported as the Import commands do.
            const QFileInfo info(url.toLocalFile());
            // A folder with an RTF name is a document in folder form, so it is imported as one
            // file.
            if (info.isDir() && !RtfImport::isRtfName(info.fileName())) {
                GlobalsModule::gImportFolder = info.absoluteFilePath();
                DocumentImport::importDoc(m_pane);
            } else if (info.exists()) {
                DocumentImport::importFile(m_pane, info.absoluteFilePath());
            }
            Seams::doEvents();
        }
        return;
    }
    if (data->hasText()) {
        // Text from outside the program becomes a section holding that text.
        if (pending->theDoc) {
            showInfo(QStringLiteral("Adding dropped text"));
            addDroppedText();
        } else {
            showInfo(QStringLiteral("Adding dropped clipping"));
            addDroppedSection(GlobalsModule::gDefaultSectionName, data->text());
        }
    }
}

void SectionListDrag::topicsList_MouseEnter()
{
    showInfo(QStringLiteral("Section List. Doubleclick name to rename. Alt-doubleclick to open "
                            "View Window. Drag name to document insert hyperlink."));
}

void SectionListDrag::topicsList_MouseExit()
{
    InfoPalette* palette = InfoPalette::instance();
    palette->s.clear();
    palette->infoCanvas->update();
    showInfo(QString());
    m_list.viewport()->unsetCursor();
}

void SectionListDrag::addDroppedSection(const QString& name, const QString& text)
{
    const Document& doc = m_pane.document();
    QString n = SectionCommands::returnValidName(doc, name);
    // A name with nothing valid in it falls back to the default. Unless names are automatic the
    // user is then asked, and an empty answer adds no section.
    if (n.isEmpty())
        n = SectionCommands::returnValidName(doc, GlobalsModule::gDefaultSectionName);
    if (!GlobalsModule::gAutoName) {
        n = askSectionName(n);
        if (n.isEmpty())
            return;
    }
    SectionCommands::addSectionWithText(m_pane, n, text);
}

void SectionListDrag::addDroppedText()
{
    dragClass* pending = pendingDrag();
    docWindow* source = pending->theDoc;
    if (!source) {
        Seams::Beep();
        return;
    }
    // Use the live selection when the section is the one in its pane.
    if (const TextClass* src = source->listDrag->liveSection(pending->theItem)) {
        const int length = static_cast<int>(src->text.size());
        // Both ends are clamped to the text: with 10 characters, a start of 8 and a length of 5
        // give the last 2.
        const int start = std::clamp(src->selStart, 0, length);
        const QString piece = src->text.mid(start, std::clamp(src->selLength, 0, length - start));
        addDroppedSection(GlobalsModule::gDefaultSectionName, piece);
    } else {
        Seams::Beep();
    }
    // Cleared so that a later drop of outside text is not taken for this one.
    pending->theDoc = nullptr;
}

void SectionListDrag::selectDraggedRow()
{
    const dragClass* pending = pendingDrag();
    // Only for a row of this window; the item counts from 1 and rows from 0.
    if (dragging && pending->theDoc == m_window)
        selectRow(pending->theItem - 1);
}

void SectionListDrag::dropped()
{
    dragging = false;
    dropTargetsChanged();
}

void SectionListDrag::paneTextChanged()
{
    if (!dragging)
        return;
    // A row drag no longer shows its section, so the row is selected still.
    if (theOriginalDragSection != m_list.ListIndex())
        selectRow(theOriginalDragSection);
    // Forgets the noted row; the next pointer move over the list notes a new one.
    theOriginalDragSection = -1;
    dragging = false;
    dropTargetsChanged();
}
