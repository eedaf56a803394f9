/*
 * Saves, closes and reverts the window's document, leaving the file work to docFileModule, which
 * reaches the window through a WindowSaveTarget made for each command. The path in document
 * decides whether Save writes at once or goes through Save As. Closing turns the user's choice
 * into an answer string that docFileModule acts on. Revert asks first, has the application read
 * the file again, and closes this window only if another one now shows that file. It sets dontSave
 * before closing, because doFileClose reads that flag to decide whether to ask.
 */
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "dialogs/ConfirmDialog.h"
#include "lifecycle/DocumentQuestion.h"
#include "lifecycle/docFileModule.h"
#include "lifecycle/documentKinds.h"
#include "window/ConfirmSaveDialog.h"
#include "window/WindowSaveTarget.h"

#include <QApplication>

namespace {

bool anotherWindowShows(const docWindow& window, const QString& path)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* other = qobject_cast<docWindow*>(widget);
        // Hidden windows do not count, so a window that is closed but not yet destroyed cannot
        // pass for the reverted copy.
        if (other && other != &window && !other->isHidden() &&
            documentKinds::isSameFile(other->document, path))
            return true;
    }
    return false;
}

// "Save", "Cancel" or "Nosave", as the confirm-save dialog answers.
QString askSaveBeforeClosing(const QString& title)
{
    const PalettesAside aside;
    return ConfirmSaveDialog::ask(QStringLiteral("Do you want to save \"") + title +
                                  QStringLiteral("\" before closing?"));
}

} // namespace

bool docWindow::_FileSave_Action()
{
    WindowSaveTarget target(*this);
    if (!document.isEmpty())
        docFileModule::doFileSave(target, document);
    else
        docFileModule::doSaveAs(target);
    return false;
}

bool docWindow::_FileSaveAs_Action()
{
    WindowSaveTarget target(*this);
    docFileModule::doSaveAs(target);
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
    // "Nosave" stands unless the question is really asked, so a window with dontSave set discards
    // its changes silently.
    QString answer = QStringLiteral("Nosave");
    if (!dontSave) {
        const DocumentQuestion asking(doc());
        answer = askSaveBeforeClosing(windowTitleText());
    }
    WindowSaveTarget target(*this);
    return docFileModule::doFileClose(target, answer);
}

bool docWindow::_FileRevert_Action()
{
    {
        // The inner block ends this object's life with the question, before the file is read
        // again.
        const PalettesAside aside;
        if (!ConfirmDialog::ask(
                this,
                QStringLiteral("This will close the current file and lose all unsaved changes.") +
                    QStringLiteral("\n\nAre you sure you want to do this?")))
            return false;
    }
    if (AppServices* app = AppServices::current())
        app->revertFile(document);
    // Only a file that was read into a new window replaces this one.
    if (anotherWindowShows(*this, document)) {
        // If the file could not be read again, this point is not reached and the window keeps its
        // unsaved text.
        dontSave = true;
        close();
    }
    return false;
}
