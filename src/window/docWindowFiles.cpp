#include "window/docWindow.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "dialogs/ConfirmDialog.h"
#include "lifecycle/docFileModule.h"
#include "window/ConfirmSaveDialog.h"

#include "framework/Seams.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

namespace {

bool anotherWindowShows(const docWindow& window, const QString& path)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* other = qobject_cast<docWindow*>(widget);
        if (other && other != &window && !other->isHidden() &&
            QFileInfo(other->document)
                    .absoluteFilePath()
                    .compare(QFileInfo(path).absoluteFilePath(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool docWindow::_FileSave_Action()
{
    if (!document.isEmpty())
        docFileModule::doFileSave(*this, document);
    else
        docFileModule::doSaveAs(*this);
    return false;
}

bool docWindow::_FileSaveAs_Action()
{
    docFileModule::doSaveAs(*this);
    return false;
}

bool docWindow::_FileClose_Action()
{
    close();
    return false;
}

bool docWindow::doFileClose()
{
    if (!textHasChanged())
        return false;
    App()->theResult.clear();
    if (dontSave) {
        App()->theResult = QStringLiteral("Nosave");
    } else {
        GlobalsModule::hidePalettes();
        class ConfirmSaveDialog* dialog = ConfirmSaveDialog();
        dialog->question->setText(QStringLiteral("Do you want to save \"") + windowTitleText() +
                                  QStringLiteral("\" before closing?"));
        Seams::runModal(dialog);
        GlobalsModule::showPalettes();
    }
    bool keepOpen = true;
    const QString answer = App()->theResult;
    if (answer == QLatin1String("Nosave")) {
        keepOpen = false;
    } else if (answer == QLatin1String("Cancel")) {
        keepOpen = true;
    } else if (answer == QLatin1String("Save")) {
        if (!document.isEmpty()) {
            docFileModule::saveTheFile(*this, document);
            if (theError.isEmpty())
                textHasChanged(false);
            keepOpen = !theError.isEmpty();
        } else {
            docFileModule::doSaveAs(*this);
            keepOpen = textHasChanged();
        }
    } else {
        Seams::Beep();
    }
    // A close that keeps its window open also stops a quit under way.
    if (keepOpen)
        GlobalsModule::gQuitting = false;
    return keepOpen;
}

bool docWindow::_FileRevert_Action()
{
    GlobalsModule::hidePalettes();
    const bool confirmed = ConfirmDialog::ask(
        this, QStringLiteral("This will close the current file and lose all unsaved changes.") +
                  QStringLiteral("\n\nAre you sure you want to do this?"));
    GlobalsModule::showPalettes();
    if (!confirmed)
        return false;
    App()->amReverting = true;
    App()->openFile(document);
    App()->amReverting = false;
    // Only a file that was read into a new window replaces this one.
    if (anotherWindowShows(*this, document)) {
        dontSave = true;
        close();
    }
    return false;
}
