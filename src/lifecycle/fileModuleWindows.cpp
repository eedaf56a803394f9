// The driver for the document of a window: the window's pane reaches the
// document before a save (through the document's aboutToSave), and what a
// load read of the window's colour and place reaches the window after it.
#include "lifecycle/fileModule.h"

#include "document/Document.h"
#include "document/docWindow.h"
#include "framework/EditField.h"
#include "stats/StatusLine.h"

#include <QPointer>

namespace fileModule {

namespace {

// A zero size or list width would hide the window or the list, so those keep
// their values.
void applyWindowInfo(docWindow& window, const Document::WindowInfo& info, bool asCopy)
{
    QRect frame = window.geometry();
    if (!asCopy)
        frame.moveTopLeft(QPoint(info.left, info.top));
    if (info.width > 0 && info.height > 0)
        frame.setSize(QSize(info.width, info.height));
    window.setGeometry(frame);
    if (info.listWidth > 0)
        window.oldColumn = info.listWidth;
}

} // namespace

void applyLoadedSettings(docWindow& window, bool asCopy)
{
    const Document& document = window.doc();
    if (document.paneColor.isValid())
        window.wpText->setBackColor(document.paneColor);
    if (document.windowInfo)
        applyWindowInfo(window, *document.windowInfo, asCopy);
}

QString saveTheDocumentXML(docWindow* window, const QString& file, const QString& formatCode)
{
    if (!window)
        return QStringLiteral("Error: No docWindow.");
    if (window->saveString.isEmpty())
        window->saveString = QStringLiteral("Saving ");
    const QString error = saveTheDocumentXML(window->doc(), file, formatCode);
    if (!error.isEmpty())
        return error;
    if (!window->doc().isModified())
        window->textHasChanged(false);
    window->resetSaveTimer();
    window->statusLine().updateDisplay();
    window->saveString.clear();
    return error;
}

QString loadTheDocumentXML(docWindow* window, const QString& file, bool asNewFile)
{
    if (!window)
        return QStringLiteral("Error: No docWindow.");
    const QPointer<docWindow> alive(window);
    const QString error = loadTheDocumentXML(window->doc(), file, asNewFile);
    if (!alive)
        return error;
    if (unknownFormat) {
        window->dontSave = true;
        window->close();
        return error;
    }
    applyLoadedSettings(*window, asNewFile);
    return error;
}

} // namespace fileModule
