#include "app/App.h"

#include "app/GlobalsModule.h"
#include "appvalues/FileTypes.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "editing/Bookmarks.h"
#include "formats/FileSettings.h"
#include "framework/EditField.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "lifecycle/documentKinds.h"
#include "lifecycle/fileModule.h"
#include "lifecycle/paneLimits.h"
#include "scripteditor/scriptEditorModule.h"
#include "window/SectionListBox.h"
#include "window/docWinModule.h"
#include "window/docWindow.h"
#include "window/docWindows.h"
#include "window/fileModuleWindows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Several files can be refused one after another (a start that reopens the
// last session, files handed over together): each message says which.
void refuse(const QString& path, const QString& error)
{
    Seams::MessageSpec spec;
    spec.text = error;
    spec.cancelButton = 0;
    const QString name = FileNames::shown(QFileInfo(path).fileName());
    if (!error.contains(name))
        spec.explanation =
            QStringLiteral("The file: “%1”").arg(FileNames::shown(FileSystem::absolute(path)));
    Seams::showMessage(nullptr, spec);
}

// The document read from a file in a new, hidden window; none when the load
// failed (the user has been told).
QPointer<docWindow> loadIntoNewWindow(const QString& path, bool asCopy, bool storedPlace)
{
    auto document = std::make_unique<Document>();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FileSettings settings = fileModule::programSettings();
    QString error = fileModule::loadTheDocumentXML(*document, path, asCopy, settings);
    GlobalsModule::gPrinterSettings = settings.pageSetup;
    if (error.isEmpty())
        error = paneLimits::unshowableParagraph(*document, path);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        Seams::Beep();
        refuse(path, error);
        return nullptr;
    }
    QPointer<docWindow> window = new docWindow(std::move(document));
    window->hide();
    fileModule::applyLoadedSettings(*window, storedPlace);
    return window;
}

// Selects the stored row when the document has it; any other row selects
// none, or the first row for a new document, which takes typing at once.
void selectStoredRow(docWindow& window, bool newDocument)
{
    window.oldCategory = 0;
    const std::optional<Document::WindowInfo>& stored = window.doc().windowInfo;
    const int row = stored ? stored->selectedRow : 0;
    if (row >= 0 && row < window.rowCount())
        window.selectRow(row);
    else
        window.selectRow(newDocument && window.rowCount() > 0 ? 0 : -1);
}

void finishOpening(docWindow& window, bool newDocument)
{
    selectStoredRow(window, newDocument);
    GlobalsModule::addWindowMenu(&window);
    Bookmarks::buildNamedBookmarks(window.sectionPane());
    App()->adjustWindowSize(&window);
    window.textHasChanged(false);
    window.show();
    // Shown, its frame is known: a frame still past an edge comes back.
    App()->adjustWindowSize(&window);
}

} // namespace

void App::revertFile(const QString& path)
{
    amReverting = true;
    openFile(path);
    amReverting = false;
}

void App::openFile(const QString& given)
{
    openFile(given, true);
}

void App::openFile(const QString& given, bool storedPlace)
{
    const QString path = FileSystem::absolute(given);
    if (path.isEmpty() || docExists(path))
        return;
    const documentKinds::Kind kind = documentKinds::kindOf(path);
    if (kind == documentKinds::Kind::OlderDocument || kind == documentKinds::Kind::LightDocument) {
        const QPointer<docWindow> window = loadIntoNewWindow(path, false, storedPlace);
        if (!window)
            return;
        window->textHasChanged(false);
        const QString name = QFileInfo(path).fileName();
        if (kind == documentKinds::Kind::LightDocument) {
            window->document = path;
            docWinModule::setTitle(*window, name);
            // A save cut short (the program killed while it wrote) leaves its
            // safety copy of the old file. The file itself was replaced whole
            // or not at all, and has just been read, so the copy is an older
            // version of it: it goes now rather than lie beside the document.
            fileModule::removeLeftovers(path);
        } else {
            window->document.clear();
            docWinModule::setTitle(
                *window, QString(name).remove(QStringLiteral(".qlx"), Qt::CaseInsensitive) +
                             QStringLiteral(" (converted)"));
        }
        addWindow(path);
        GlobalsModule::addRecentFile(path);
        finishOpening(*window, false);
        return;
    }
    if (kind == documentKinds::Kind::Classic) {
        convertOldQL(path);
        return;
    }
    if (kind == documentKinds::Kind::Script) {
        scriptModule::openScriptAt(path);
        return;
    }
    openAsText = path;
    newDoc();
}

bool App::docExists(const QString& path)
{
    if (amReverting) {
        amReverting = false;
        return false;
    }
    return showsDocument(path);
}

void App::openTemplate(const QString& path)
{
    if (path.isEmpty() || docExists(path))
        return;
    const documentKinds::Kind kind = documentKinds::kindOf(path);
    if (kind != documentKinds::Kind::LightDocument && kind != documentKinds::Kind::OlderDocument)
        return;
    const QPointer<docWindow> window = loadIntoNewWindow(path, true, false);
    if (!window)
        return;
    window->textHasChanged(false);
    window->document.clear();
    ++numUntitleds;
    const QString title = QStringLiteral("Untitled ") + QString::number(numUntitleds);
    docWinModule::setTitle(*window, title);
    addWindow(title);
    finishOpening(*window, true);
}

QString App::noDefaultTemplate()
{
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Question;
    spec.title = QStringLiteral("Default Template Error!");
    spec.text = QStringLiteral("Quillet couldn't find the Default Template file. Would you like "
                               "to select a new one?");
    spec.explanation = QStringLiteral(
        "Quillet uses the Default Template file as the basis for new documents. Any document "
        "settings in the Default Template document used for all new documents you create. The "
        "Default Template file is usually located in the Template folder inside the Quillet "
        "folder, but any Quillet 1.5 document can be your Default Template file.");
    spec.buttons = {QStringLiteral("Cancel"), QStringLiteral("Select a Default Template File...")};
    spec.defaultButton = 1;
    spec.cancelButton = 0;
    if (Seams::showMessage(nullptr, spec) != 1)
        return QString();
    const QString chosen = Seams::getOpenFile(nullptr, QStringLiteral("Select a Default Template"),
                                              FileTypeRegistry::filter(FileTypes::qll().Name));
    return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
}

void App::adjustWindowSize(QWidget* window)
{
    if (!window)
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    QRect frame = window->geometry();
    int chosen = -1;
    // The screen whose working area holds the window's corner. That area
    // leaves out the desktop's panels already, where the original allowed
    // for a menu bar 25 pixels high: a window just under the title bars'
    // row at the top of a small screen is on it.
    for (int i = 0; i < screens.size(); ++i)
        if (screens[i]->availableGeometry().contains(frame.topLeft()))
            chosen = i;
    if (chosen < 0) {
        chosen = 0;
        frame.moveTopLeft(screens[0]->geometry().topLeft() + QPoint(10, 50));
    }
    const QRect available = screens[chosen]->availableGeometry();
    if (available.width() < frame.width())
        frame.setWidth(available.width() - 20);
    if (available.height() - 30 < frame.height())
        frame.setHeight(available.height() - 50);
    // What still reaches past an edge of the screen moves back onto it, its
    // frame included; a window never shown leaves room for a title bar.
    const QWindow* handle = window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins(0, 25, 0, 0);
    QRect outer = frame.marginsAdded(margins);
    outer.moveRight(std::min(outer.right(), available.right()));
    outer.moveBottom(std::min(outer.bottom(), available.bottom()));
    outer.moveLeft(std::max(outer.left(), available.left()));
    outer.moveTop(std::max(outer.top(), available.top()));
    // Placing it anew only when something changed keeps a position given
    // by move(), which places the frame.
    const QRect placed = outer.marginsRemoved(margins);
    if (placed != window->geometry())
        window->setGeometry(placed);
}

// Openers report every new document window here; no count of them is read
// anywhere, so nothing is kept.
void App::addWindow(const QString&)
{
    ++GlobalsModule::gNumWindowsOpen;
}

docWindow* App::returnFrontDoc()
{
    const QList<docWindow*> windows = documentWindowsFrontToBack();
    return windows.isEmpty() ? nullptr : windows.first();
}

void App::openSampleDoc()
{
    const QString extras = GlobalsModule::returnSupportFileLocation(QStringLiteral("Extras"));
    const QString sample =
        QDir(extras).filePath(QStringLiteral("The Great American Novel (Sample Document).qll"));
    // Where the sample was saved says nothing about this user's screen.
    if (QFileInfo(extras).isDir() && QFileInfo::exists(sample))
        openFile(sample, false);
}

void App::replaceTabs(docWindow* window)
{
    const QString replacement = GlobalsModule::gTabWidth;
    if (!window || replacement == QLatin1String("<tab>"))
        return;
    EditField& pane = *window->wpText;
    int at = int(pane.Text().indexOf(QLatin1Char('\t')));
    while (at >= 0) {
        pane.setSelStart(at);
        pane.setSelLength(1);
        pane.setSelText(replacement);
        fileModule::yield();
        at = int(pane.Text().indexOf(QLatin1Char('\t'), at + replacement.size()));
    }
}

QString App::checkNameMatch(docWindow* window, const QString& wanted)
{
    const QString name = TextClass::validName(wanted);
    QString candidate = name;
    int counter = 0;
    bool matched = true;
    while (matched) {
        matched = false;
        for (int n = 1; n <= window->ubound() && !matched; ++n)
            matched = window->theText[n]->name.compare(candidate, Qt::CaseInsensitive) == 0;
        if (matched)
            candidate = name + QLatin1Char(' ') + QString::number(++counter);
    }
    return candidate;
}
