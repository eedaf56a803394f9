// Section drag and drop of the document window.
#include "window/docWindow.h"

#include "document/TextClass.h"
#include "foreign/RtfImport.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "import/DocumentImport.h"
#include "sections/SectionCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/PaneSwap.h"
#include "window/SectionButtons.h"
#include "window/SectionListBox.h"
#include "window/SectionQuestions.h"
#include "window/dragClass.h"
#include "window/sectionCanvasClass.h"
#include "window/sectionDragFormats.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Moves sections between the list, the buttons and other windows by drag and drop. A drag out of
// the list notes its window and 1-based section number in one dragClass shared by the whole
// program, while the mime data carries the name. A drop on another window's list uses that record
// to fetch the text from the source's document. Files and text can also be dropped, and a null
// theDoc makes dropped text count as coming from outside. The record is made on first use, so
// callers get a valid pointer.
dragClass* pendingDrag()
{
    if (!GlobalsModule::gDragClassItem)
        GlobalsModule::gDragClassItem = std::make_shared<dragClass>();
    return GlobalsModule::gDragClassItem.get();
}

} // namespace

bool docWindow::topicsList_DragRow(QMimeData* data, int row)
{
    // Rows count from 0: with three sections, rows 0 to 2 pass and become items 1 to 3.
    if (row < 0 || row + 1 > ubound())
        return false;
    // The dragged row's section is the source, with the pane's live edits when
    // it is the one shown.
    if (row + 1 == oldCategory)
        m_paneSwap->storePane(oldCategory);
    dragClass* pending = pendingDrag();
    pending->theDoc = this;
    pending->theItem = row + 1;
    const QString name = theText[row + 1]->name;
    // The name goes in under both formats because the drop targets test different ones: the
    // buttons look for dragSection, the list for SCTN.
    data->setData(sectionDragFormats::dragSection, name.toUtf8());
    data->setData(sectionDragFormats::SCTN, name.toUtf8());
    dragging = true;
    SectionButtons::repaintDropTargets(sectionCanvas);
    // The plain text is a tag naming the section: dragging "Notes" gives <link Notes>, or <insert
    // Notes> with the option key held.
    const QString code = Seams::optionKey() ? QStringLiteral("insert") : QStringLiteral("link");
    data->setText(QStringLiteral("<") + code + QStringLiteral(" ") + name + QStringLiteral(">"));
    return true;
}

bool docWindow::topicsList_DragReorderRows(int newPosition, int)
{
    const int s = topicsList->ListIndex() + 1;
    if (s < 1 || s > ubound())
        return true;
    // Clearing the selection runs the swap while the section numbers still hold. After the move,
    // the number in oldCategory could belong to another section.
    selectRow(-1);
    // The new row becomes a section number: with four sections, row 0 gives 1 and row 9 is held to
    // 4. The check on s has already made sure that ubound() is at least 1, which std::clamp needs
    // here.
    m_doc->moveSection(s, std::clamp(newPosition + 1, 1, ubound()));
    return true; // the rows follow the document
}

void docWindow::topicsList_MouseMove(int, int)
{
    // A move while dragging is still set is taken as the end of the drag. Other moves note the
    // current row, which endRowDrag goes back to.
    if (dragging)
        endRowDrag();
    else
        theOriginalDragSection = topicsList->ListIndex();
}

void docWindow::endRowDrag()
{
    dragging = false;
    // selectRow runs the swap even for the row already selected, so it is called only when the
    // selection has really changed.
    if (theOriginalDragSection != selectedRow())
        selectRow(theOriginalDragSection);
    SectionButtons::repaintDropTargets(sectionCanvas);
}

void docWindow::topicsList_DropObject(const QMimeData* data)
{
    dragClass* pending = pendingDrag();
    if (data->hasFormat(sectionDragFormats::SCTN)) {
        docWindow* source = pending->theDoc;
        if (!source || source == this)
            return;
        const int n = pending->theItem;
        // The number was noted when the drag began. If it is out of range in the source now,
        // nothing is added, but the drag is still ended below.
        if (n >= 1 && n <= source->ubound()) {
            // The source's pane may hold edits not yet stored in the section.
            if (n == source->oldCategory)
                source->paneSwap().storePane(n);
            addDroppedSection(source->theText[n]->name, source->theText[n]->text);
        }
        source->dragging = false;
        SectionButtons::repaintDropTargets(source->sectionCanvas);
        pending->theDoc = nullptr;
        return;
    }
    if (data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (!url.isLocalFile())
                continue;
            // Dropped files and folders are imported as the Import commands do.
            const QFileInfo info(url.toLocalFile());
            // A folder whose name counts as an RTF name is imported as a single document through
            // importFile. For other folders the path is put in gImportFolder first, since
            // importDoc is given only the pane.
            if (info.isDir() && !RtfImport::isRtfName(info.fileName())) {
                GlobalsModule::gImportFolder = info.absoluteFilePath();
                DocumentImport::importDoc(sectionPane());
            } else if (info.exists()) {
                DocumentImport::importFile(sectionPane(), info.absoluteFilePath());
            }
            Seams::doEvents();
        }
        return;
    }
    if (data->hasText()) {
        // Text from outside the program becomes a section holding that text.
        if (pending->theDoc) {
            // With a source window on record, the text is taken from that section's stored
            // selection, not from the dropped data.
            showInfo(QStringLiteral("Adding dropped text"));
            addDroppedText();
        } else {
            showInfo(QStringLiteral("Adding dropped clipping"));
            addDroppedSection(GlobalsModule::gDefaultSectionName, data->text());
        }
    }
}

void docWindow::addDroppedSection(const QString& name, const QString& text)
{
    QString n = SectionCommands::returnValidName(doc(), name);
    if (n.isEmpty())
        n = SectionCommands::returnValidName(doc(), GlobalsModule::gDefaultSectionName);
    // With automatic naming off, the valid name is only a suggestion, and an empty answer adds no
    // section.
    if (!GlobalsModule::gAutoName) {
        n = SectionQuestions::askSectionName(doc(), n);
        if (n.isEmpty())
            return;
    }
    SectionCommands::addSectionWithText(sectionPane(), n, text);
}

void docWindow::addDroppedText()
{
    dragClass* pending = pendingDrag();
    docWindow* source = pending->theDoc;
    if (!source) {
        Seams::Beep();
        return;
    }
    const int n = pending->theItem;
    if (n >= 1 && n <= source->ubound()) {
        // Use the live selection when the section is the one in its pane.
        if (n == source->oldCategory)
            source->paneSwap().storePane(n);
        const TextClass& src = *source->theText[n];
        const int length = static_cast<int>(src.text.size());
        // Both ends are held inside the text: with 10 characters, a start of 8 and a length of 5,
        // the piece is the last 2 characters.
        const int start = std::clamp(src.selStart, 0, length);
        const QString piece = src.text.mid(start, std::clamp(src.selLength, 0, length - start));
        addDroppedSection(GlobalsModule::gDefaultSectionName, piece);
    } else {
        Seams::Beep();
    }
    pending->theDoc = nullptr;
}

void docWindow::sectionCanvas_DropObject(int index, const QMimeData* data)
{
    if (index < 0 || index >= sectionCanvas.size())
        return;
    const bool ok =
        data->hasFormat(sectionDragFormats::dragSection) && !sectionCanvas[index]->disabled;
    // A row of this window's list is not selected by the drag: the buttons
    // act on the selected section, so the dragged one becomes it first.
    dragClass* pending = pendingDrag();
    // Only the buttons at 2 and 5 act on a drop, so a drop on another button leaves the selection
    // alone.
    if (ok && dragging && pending->theDoc == this && (index == 2 || index == 5))
        selectRow(pending->theItem - 1);
    if (index == 2 && ok)
        menuDuplicateSection();
    if (index == 5 && ok)
        menuDeleteSection(Seams::optionKey());
    dragging = false;
    SectionButtons::repaintDropTargets(sectionCanvas);
    pressed = false;
    sectionCanvas[index]->update();
}
