// The driver for the program and the document of a window: the program's
// settings go into every save and load, the window's pane reaches the
// document before a save (through the document's aboutToSave), and what a
// load read of the window's colour and place reaches the window after it.
#include "window/fileModuleWindows.h"

#include "document/Document.h"
#include "document/MarginClass.h"
#include "formats/FileSettings.h"
#include "formats/formatFields.h"
#include "framework/EditField.h"
#include "framework/WindowList.h"
#include "lifecycle/fileModule.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/StatsGathering.h"
#include "stats/StatusLine.h"
#include "window/WindowFileCommands.h"
#include "window/WindowLayout.h"
#include "window/docWindow.h"

#include <QPointer>

namespace fileModule {

namespace {

// A zero size or list width would hide the window or the list, so those keep
// their values. A window that does not take the stored place but takes
// another size is placed anew at that size, as a new window is.
void applyWindowInfo(docWindow& window, const Document::WindowInfo& info, bool storedPlace)
{
    QRect frame = window.geometry();
    const QSize placedAt = frame.size();
    if (storedPlace)
        frame.moveTopLeft(QPoint(info.left, info.top));
    if (info.width > 0 && info.height > 0)
        frame.setSize(QSize(info.width, info.height));
    window.setGeometry(frame);
    if (!storedPlace && frame.size() != placedAt)
        WindowLayout::placeStaggered(window, WindowList::instance().frontOf<docWindow>());
    if (info.listWidth > 0)
        window.oldColumn = info.listWidth;
}

docPrintingClass printDefaults()
{
    const MarginClass margins =
        GlobalsModule::gPrintMargins ? *GlobalsModule::gPrintMargins : MarginClass{72, 72, 72, 72};
    docPrintingClass defaults;
    defaults.topMargin = formatFields::toInt32(margins.top);
    defaults.bottomMargin = formatFields::toInt32(margins.bottom);
    defaults.leftMargin = formatFields::toInt32(margins.left);
    defaults.rightMargin = formatFields::toInt32(margins.right);
    defaults.autoResize = GlobalsModule::gAutoReduce;
    defaults.lineSpacing = PrintGlobals::gTheLeading;
    defaults.sectionsNewPage = GlobalsModule::gNewPageForSection;
    defaults.useFooter = GlobalsModule::gUseFooter;
    defaults.useHeader = GlobalsModule::gUseHeader;
    return defaults;
}

} // namespace

FileSettings programSettings()
{
    FileSettings settings;
    settings.printDefaults = printDefaults();
    settings.headFootDefaults = PrintGlobals::gHeadFoot;
    settings.pageSetup = GlobalsModule::gPrinterSettings;
    settings.saveCopyFirst = GlobalsModule::gSaveCopyFirst;
    settings.recount = [](TextClass& section) { StatsGathering::loadInfo(section); };
    return settings;
}

void applyLoadedSettings(docWindow& window, bool storedPlace)
{
    const Document& document = window.doc();
    if (document.paneColor.isValid())
        window.wpText->setBackColor(document.paneColor);
    if (document.windowInfo)
        applyWindowInfo(window, *document.windowInfo, storedPlace);
}

QString saveTheDocumentXML(docWindow* window, const QString& file, const QString& formatCode)
{
    if (!window)
        return QStringLiteral("Error: No docWindow.");
    FileSettings settings = programSettings();
    settings.autoSave = window->saveString == QLatin1String("Autosaving ");
    if (window->saveString.isEmpty())
        window->saveString = QStringLiteral("Saving ");
    const QString error = saveTheDocumentXML(window->doc(), file, formatCode, settings);
    if (!error.isEmpty())
        return error;
    window->fileCommands().resetSaveTimer();
    window->statusLine().updateDisplay();
    window->saveString.clear();
    return error;
}

QString loadTheDocumentXML(docWindow* window, const QString& file, bool asNewFile)
{
    if (!window)
        return QStringLiteral("Error: No docWindow.");
    const QPointer<docWindow> alive(window);
    FileSettings settings = programSettings();
    const QString error = loadTheDocumentXML(window->doc(), file, asNewFile, settings);
    GlobalsModule::gPrinterSettings = settings.pageSetup;
    if (!alive)
        return error;
    if (settings.unknownFormat) {
        window->dontSave = true;
        window->close();
        return error;
    }
    applyLoadedSettings(*window, !asNewFile);
    return error;
}

} // namespace fileModule
