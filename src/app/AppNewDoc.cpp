#include "app/App.h"

#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/MarginClass.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "editing/Bookmarks.h"
#include "formats/formatFields.h"
#include "framework/EditField.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "import/importModule.h"
#include "lifecycle/documentKinds.h"
#include "lifecycle/fileModule.h"
#include "printing/PrintGlobals.h"
#include "window/SectionListBox.h"
#include "window/WindowLayout.h"
#include "window/docWinModule.h"
#include "window/docWindow.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// A new document takes the application's print and export settings.
std::unique_ptr<Document> blankDocument(bool withSection)
{
    auto document = std::make_unique<Document>();
    if (withSection) {
        auto section = std::make_shared<TextClass>();
        section->name = TextClass::validName(GlobalsModule::gDefaultSectionName);
        document->theText.append(section);
    }
    const MarginClass margins =
        GlobalsModule::gPrintMargins ? *GlobalsModule::gPrintMargins : MarginClass{72, 72, 72, 72};
    auto print = std::make_shared<docPrintingClass>();
    print->topMargin = formatFields::toInt32(margins.top);
    print->bottomMargin = formatFields::toInt32(margins.bottom);
    print->leftMargin = formatFields::toInt32(margins.left);
    print->rightMargin = formatFields::toInt32(margins.right);
    print->autoResize = GlobalsModule::gAutoReduce;
    print->lineSpacing = PrintGlobals::gTheLeading;
    print->sectionsNewPage = GlobalsModule::gNewPageForSection;
    print->useFooter = GlobalsModule::gUseFooter;
    print->useHeader = GlobalsModule::gUseHeader;
    document->docPrint = print;
    auto html = std::make_shared<HTMLPrefsClass>();
    html->oneFile = true;
    html->generateTOC = false;
    html->lcase = true;
    html->keepFonts = false;
    html->templateName.clear();
    document->HTMLPrefs = html;
    return document;
}

// The blank pane in the application's font, and its toolbar.
void prepareBlankWindow(docWindow& window)
{
    if (window.ubound() > 0)
        window.wpText->setText(window.theText[1]->text);
    window.oldCategory = 0;
    window.selectRow(-1);
    window.wpText->setTextFont(GlobalsModule::gDefaultFont);
    window.wpText->setTextSize(GlobalsModule::gDefaultSize);
    window.textHasChanged(false);
    window.gToolbar = GlobalsModule::gDefaultToolbar;
    if (!GlobalsModule::gDefaultToolbar)
        window.windowLayout().updateToolbar();
}

// An import that cannot read its file leaves nothing behind: no window, no
// pending request, and the user is told.
void abandonImport(docWindow& window, const QString& problem)
{
    ProgressSink::current().stopProgress();
    App()->openAsText.clear();
    GlobalsModule::gImportFolder.clear();
    window.dontSave = true;
    window.close();
    importModule::tellProblems({problem});
}

// False when nothing could be read; a damaged file keeps the text read and
// adds its problem for the user.
bool importOneFile(docWindow& window, QStringList& problems)
{
    const QString path = App()->openAsText;
    ProgressSink::current().startProgress(QStringLiteral("Importing file..."), QString(), 10);
    const importModule::ImportedText imported = importModule::readFile(path, &window);
    if (!imported.read) {
        abandonImport(window, imported.problem);
        return false;
    }
    if (!imported.problem.isEmpty())
        problems.append(imported.problem);
    window.wpText->setText(imported.text);
    ProgressSink::current().updateProgress(QString(), 8);
    App()->replaceTabs(&window);
    const QString name = App()->checkNameMatch(&window, QFileInfo(path).fileName());
    window.theText[1]->name = name;
    window.topicsList->setList(0, name);
    window.theText[1]->text = window.wpText->Text();
    App()->openAsText.clear();
    ProgressSink::current().stopProgress();
    return true;
}

void addImportedSection(docWindow& window, const QString& name, const QString& text)
{
    window.wpText->setText(text);
    App()->replaceTabs(&window);
    auto section = std::make_shared<TextClass>();
    window.theText.append(section);
    section->name = App()->checkNameMatch(&window, name);
    window.topicsList->AddRow(section->name);
    section->text = window.wpText->Text();
}

// Every readable text, RTF and Palm DOC file of the folder becomes a section;
// anything else is skipped with a beep, and files that cannot be read are
// named in problems.
void importFolder(docWindow& window, QStringList& problems)
{
    const QFileInfoList entries = importModule::folderEntries(GlobalsModule::gImportFolder);
    if (!entries.isEmpty()) {
        ProgressSink::current().startProgress(QStringLiteral("Importing files..."), QString(),
                                              int(entries.size()));
        window.wpText->setText(QString());
        for (const QFileInfo& entry : entries) {
            ProgressSink::current().updateProgress(QStringLiteral("Importing file \"") +
                                                       entry.fileName() + QStringLiteral("\"..."),
                                                   1);
            const importModule::ImportedText imported =
                importModule::isCandidate(entry) ? importModule::readFile(entry.filePath(), &window)
                                                 : importModule::ImportedText();
            if (imported.kind == importModule::Kind::Unsuitable)
                Seams::Beep();
            else if (!imported.problem.isEmpty())
                problems.append(imported.problem);
            if (imported.read)
                addImportedSection(window, entry.fileName(), imported.text);
            fileModule::yield();
        }
        ProgressSink::current().stopProgress();
    }
    GlobalsModule::gImportFolder.clear();
}

// A copy is made unless the template is already open in a window of its own
// (or cannot be read): then the caller makes a blank document instead.
bool openedAsCopy(const QString& path)
{
    if (App()->docExists(path))
        return false;
    const int before = App()->numUntitleds;
    App()->openTemplate(path);
    return App()->numUntitleds != before;
}

// The default template as a copy, when it can be opened; false for a blank
// document instead.
bool openDefaultTemplate()
{
    const QString path = GlobalsModule::gTemplate;
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path)) {
        const documentKinds::Kind kind = documentKinds::kindOf(path);
        if (kind != documentKinds::Kind::LightDocument &&
            kind != documentKinds::Kind::OlderDocument)
            return false;
        return openedAsCopy(path);
    }
    const QString picked = App()->noDefaultTemplate();
    if (picked.isEmpty())
        return false;
    GlobalsModule::gTemplate = picked;
    return QFileInfo::exists(picked) && openedAsCopy(picked);
}

} // namespace

void App::newDoc()
{
    if (openAsText.isEmpty() && GlobalsModule::gImportFolder.isEmpty() && openDefaultTemplate())
        return;
    ++numUntitleds;
    const QString title = QStringLiteral("Untitled ") + QString::number(numUntitleds);
    addWindow(title);
    const bool folderImport = openAsText.isEmpty() && !GlobalsModule::gImportFolder.isEmpty();
    QPointer<docWindow> window = new docWindow(blankDocument(!folderImport));
    window->hide();
    docWinModule::setTitle(*window, title);
    prepareBlankWindow(*window);
    QStringList problems;
    if (!openAsText.isEmpty()) {
        if (!importOneFile(*window, problems))
            return;
    } else if (folderImport) {
        importFolder(*window, problems);
    }
    openAsText.clear();
    // The first section is shown at once, so that the first keys typed go into it.
    window->selectRow(window->rowCount() > 0 ? 0 : -1);
    GlobalsModule::addWindowMenu(window);
    Bookmarks::buildNamedBookmarks(window->sectionPane());
    adjustWindowSize(window);
    window->show();
    importModule::tellProblems(problems);
}
