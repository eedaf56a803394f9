/*
 * Saves the text of chosen sections to a file the user picks. exportSections builds the text once
 * and passes it to one of two routines, which differ in the name they propose and in whether
 * progress is shown. Both ask for the path before anything is opened and end quietly when it comes
 * back empty; the write itself either replaces the file or shows a message with the reason.
 */
#include "export/TextExport.h"

#include "document/Document.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "export/ExportTarget.h"
#include "export/PlatformTextFile.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Text files (*.txt);;All files (*)");

// Writes the text with the platform's line ends; a failed write leaves an
// earlier file whole and is reported.
void writeTextFile(const QString& path, const QString& text, QWidget* parent)
{
    // A failure to open is not tested here: the file object keeps its first error, and commit
    // returns it.
    PlatformTextFile file(path);
    file.append(text);
    QString error;
    if (file.commit(error))
        return;
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(path).fileName(), error),
                  parent);
}

// The file the user chooses for the export; empty when cancelled or refused.
QString askPath(SectionPane& pane, const QString& name)
{
    return ExportTarget::allowed(
        pane, Seams::getSaveFile(pane.window(), QStringLiteral("Export as Text"),
                                 Seams::besideDocument(pane.document().document, name), kFilter));
}

QString shownName(SectionPane& pane)
{
    const int n = pane.shownSection();
    return n > 0 ? pane.document().theText[n]->name : QString();
}

} // namespace

namespace TextExport {

void exportSections(SectionPane& pane, const QString& range)
{
    const QString text = SectionText::exportText(pane.document(), range);
    // Names in a range are separated by TAB, so a range without one is a single section.
    if (!range.contains(QChar(9)))
        exportSection(pane, text);
    else
        exportAll(pane, text);
}

void exportSection(SectionPane& pane, const QString& text)
{
    const QString path = askPath(pane, shownName(pane) + " Exported Text");
    if (path.isEmpty())
        return;
    const bool showProgress = pane.pane().Text().size() > 30000;
    if (showProgress)
        ProgressSink::current().startProgress(
            QStringLiteral("Saving file \"%1\"...").arg(QFileInfo(path).fileName()), QString(), 0);
    writeTextFile(path, text, pane.window());
    if (showProgress)
        ProgressSink::current().stopProgress();
}

void exportAll(SectionPane& pane, const QString& text)
{
    // The cut applies to the whole name, suffix included: a title of 25 characters leaves room for
    // only " Expor".
    const QString path = askPath(pane, (pane.title() + " Exported Text").left(31));
    if (path.isEmpty())
        return;
    writeTextFile(path, text, pane.window());
}

} // namespace TextExport
