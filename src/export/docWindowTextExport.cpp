// The document window's export as text.
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "export/PlatformTextFile.h"
#include "export/SectionText.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "window/SectionListBox.h"

#include <QFileInfo>

namespace {

const QString kFilter = QStringLiteral("Text files (*.txt);;All files (*)");

// Writes the text with the platform's line ends; a failed write leaves an
// earlier file whole and is reported.
void writeTextFile(const QString& path, const QString& text, QWidget* parent)
{
    PlatformTextFile file(path);
    file.append(text);
    QString error;
    // Success is known only from commit, which also fills in the reason shown below.
    if (file.commit(error))
        return;
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2")
                      .arg(QFileInfo(path).fileName(), error),
                  parent);
}

} // namespace

bool docWindow::_ExportasText_Action()
{
    // No range and an empty range both end the action quietly, before any text is built.
    const QString range = loadSelectionRange().value_or(QString());
    if (range.isEmpty())
        return true;
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    // The text is built before a save dialog opens, so cancelling that dialog discards it and
    // leaves the disk untouched.
    const QString text = SectionText::exportText(doc(), range);
    // A tab in the range is what marks an export of several parts: "2" goes to the section export,
    // "2", a tab and "5" to the other. They differ in the suggested file name and the progress
    // display.
    if (!range.contains(QChar(9)))
        textExportSection(text);
    else
        textExportAll(text);
    return true;
}

void docWindow::textExportSection(const QString& text)
{
    const QString path = Seams::getSaveFile(
        this, QStringLiteral("Export as Text"),
        Seams::besideDocument(document, topicsList->Text() + " Exported Text"), kFilter);
    if (path.isEmpty())
        return;
    // The size tested is that of the pane's text; exactly 30000 characters still show no progress.
    const bool showProgress = wpText->Text().size() > 30000;
    if (showProgress)
        progressWindow()->startProgress(
            QStringLiteral("Saving file \"%1\"...").arg(QFileInfo(path).fileName()), QString(), 0);
    writeTextFile(path, text, this);
    // This is reached after a failed write too, since writeTextFile reports the failure itself and
    // returns normally.
    if (showProgress)
        progressWindow()->stopProgress();
}

void docWindow::textExportAll(const QString& text)
{
    // The suffix has 14 characters, so a title of up to 17 keeps it whole. A title of 20 leaves
    // room for 11 of them and ends in " Exported T".
    const QString name = (windowTitleText() + " Exported Text").left(31);
    const QString path = Seams::getSaveFile(this, QStringLiteral("Export as Text"),
                                            Seams::besideDocument(document, name), kFilter);
    if (path.isEmpty())
        return;
    writeTextFile(path, text, this);
}
