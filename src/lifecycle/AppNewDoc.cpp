/*
 * Makes a new document window, either empty, as a copy of the default template, or filled from an
 * import. Two globals carry the import request: App()->openAsText names a single file and
 * GlobalsModule::gImportFolder a folder. With neither set, newDoc tries the template first and
 * falls back to a blank "Untitled" window. An import passes each text through the window's wpText,
 * where tabs are replaced, and then copies it into a section. The request is cleared once it is
 * done or abandoned, as a leftover one would steer the next new document.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "document/MarginClass.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "document/docWindow.h"
#include "export/HTMLPrefsClass.h"
#include "foreign/DOCModule.h"
#include "foreign/RtfImport.h"
#include "foreign/RtfStyledText.h"
#include "formats/formatFields.h"
#include "framework/EditField.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "lifecycle/docFileModule.h"
#include "lifecycle/documentKinds.h"
#include "lifecycle/fileModule.h"
#include "lifecycle/progressSteps.h"
#include "printing/PrintGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>

namespace {

// Text, RTF and Palm DOC files of a folder; folders, hidden files and files
// of other kinds are skipped.
bool importableEntry(const QFileInfo& entry)
{
    // Suffixes are compared in lower case, so "NOTES.RTF" passes; a file with another suffix, or
    // none, passes only if the registry gives its type as TEXT.
    static const QStringList kinds{"rtf", "rtfd", "pdb", "prc"};
    return entry.isFile() && !entry.isHidden() &&
           (kinds.contains(entry.suffix().toLower()) ||
            FileTypeRegistry::macType(entry.filePath()) == QLatin1String("TEXT"));
}

// Plain text as found: UTF-8 when it is valid UTF-8, else Mac Roman; line
// ends become CR.
QString decodePlainText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // A lone byte 0x8E, for example, is not valid UTF-8, so the whole file is decoded again and
    // the byte becomes "é". Latin-1 stands in where Qt has no Mac Roman decoder.
    if (utf8.hasError()) {
        QStringDecoder roman("macintosh");
        text = roman.isValid() ? QString(roman.decode(bytes)) : QString::fromLatin1(bytes);
    }
    // Pairs go first: if single line feeds were replaced before them, "a\r\nb" would end up with
    // two line ends instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

QString unreadableMessage(const QString& path)
{
    return QStringLiteral("Sorry, the file “") + QFileInfo(path).fileName() +
           QStringLiteral("” could not be read.");
}

// The text of a file to import; false, with the message for the user in
// problem, when the file cannot be read or is a damaged RTF file.
bool readImport(const QString& path, const QString& palmText, QString& text, QString& problem)
{
    // The name decides for RTF before anything else. Next comes palmText, which the caller has
    // already extracted; when it is empty the file is read as plain text.
    if (RtfImport::isRtfName(path)) {
        RtfStyledText target;
        problem = RtfImport::importFile(path, target);
        text = target.Text();
        // importFile reports failure through its message, so an empty one means success.
        return problem.isEmpty();
    }
    if (!palmText.isEmpty()) {
        text = palmText;
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = unreadableMessage(path);
        return false;
    }
    text = decodePlainText(file.readAll());
    return true;
}

// Gives a new window its sections, toolbar, print and HTML settings from the global defaults. A
// folder import passes false for withSection, because each imported file appends a section of its
// own and an empty first one would be left over.
void fillBlankDocument(docWindow& window, bool withSection)
{
    if (withSection) {
        auto section = std::make_shared<TextClass>();
        section->name = GlobalsModule::gDefaultSectionName;
        window.theText.append(section);
        window.topicsList->AddRow(section->name);
        window.wpText->setText(section->text);
    }
    window.oldCategory = 0;
    window.selectRow(-1);
    window.wpText->setTextFont(GlobalsModule::gDefaultFont);
    window.wpText->setTextSize(GlobalsModule::gDefaultSize);
    // Follows the text, font and size settings, so that filling in the defaults does not leave the
    // document marked as changed.
    window.textHasChanged(false);
    window.gToolbar = GlobalsModule::gDefaultToolbar;
    window.theSectionRange.clear();
    if (!GlobalsModule::gDefaultToolbar)
        window.updateToolbar();
    // gPrintMargins may be null; each margin is then 72.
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
    window.docPrint = print;
    auto html = std::make_shared<HTMLPrefsClass>();
    html->oneFile = true;
    html->generateTOC = false;
    html->lcase = true;
    html->keepFonts = false;
    html->templateName.clear();
    window.HTMLPrefs = html;
}

// An import that cannot read its file leaves nothing behind: no window, no
// pending request, and the user is told.
void abandonImport(docWindow& window, const QString& problem)
{
    progressSteps::stopProgress();
    // Both requests are cleared because newDoc reads them to choose its path: one left set would
    // send the next new document into the same failed import. The message comes last, when the
    // progress display is stopped and the window has been told to close.
    App()->openAsText.clear();
    GlobalsModule::gImportFolder.clear();
    window.dontSave = true;
    window.close();
    Seams::Beep();
    Seams::MsgBox(problem);
}

// Needs the section that fillBlankDocument made: it is renamed after the file and given the text,
// not added to. False means the import was abandoned and the window closed.
bool importOneFile(docWindow& window)
{
    const QString path = App()->openAsText;
    progressSteps::startProgress(QStringLiteral("Importing file..."), QString(), 10);
    QString text;
    QString problem;
    if (!readImport(path, App()->palmText, text, problem)) {
        abandonImport(window, problem);
        return false;
    }
    window.wpText->setText(text);
    progressSteps::updateProgress(QString(), 8);
    App()->replaceTabs(&window);
    const QString name = App()->checkNameMatch(&window, QFileInfo(path).fileName());
    window.theText[1]->name = name;
    // The same section is row 0 in the list but index 1 in theText.
    window.topicsList->setList(0, name);
    // Read back from the pane and not taken from text, since replaceTabs has worked on the window
    // in between.
    window.theText[1]->text = window.wpText->Text();
    App()->openAsText.clear();
    progressSteps::stopProgress();
    return true;
}

// Appends one section for each importable entry, in name order without regard to case. Folders and
// hidden files are listed too, then skipped with a beep. An empty folder leaves the window without
// sections and still counts as success.
bool importFolder(docWindow& window)
{
    const QString folder = GlobalsModule::gImportFolder;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (!entries.isEmpty()) {
        progressSteps::startProgress(QStringLiteral("Importing files..."), QString(),
                                     int(entries.size()));
        window.wpText->setText(QString());
        for (const QFileInfo& entry : entries) {
            // Comes before the check on the entry, so skipped ones advance the progress as well
            // and the steps add up to entries.size().
            progressSteps::updateProgress(QStringLiteral("Importing file \"") + entry.fileName() +
                                              QStringLiteral("\"..."),
                                          1);
            if (!importableEntry(entry)) {
                Seams::Beep();
                fileModule::yield();
                continue;
            }
            QString text;
            QString problem;
            if (!readImport(entry.filePath(), DOCModule::readDocFile(entry.filePath()), text,
                            problem) &&
                RtfImport::isRtfName(entry.fileName())) {
                abandonImport(window, problem);
                return false;
            }
            // The pane serves as a work area for each file in turn; after the loop it still holds
            // the last one imported.
            window.wpText->setText(text);
            App()->replaceTabs(&window);
            auto section = std::make_shared<TextClass>();
            window.theText.append(section);
            section->name = App()->checkNameMatch(&window, entry.fileName());
            window.topicsList->AddRow(section->name);
            section->text = window.wpText->Text();
            fileModule::yield();
        }
        progressSteps::stopProgress();
    }
    GlobalsModule::gImportFolder.clear();
    return true;
}

// A copy is made unless the template is already open in a window of its own
// (or cannot be read): then the caller makes a blank document instead.
bool openedAsCopy(const QString& path)
{
    if (App()->docExists(path))
        return false;
    // The counter of untitled documents shows whether a copy was made: if it goes from 2 to 3 the
    // template opened, and if it stays at 2 the caller falls back to a blank document.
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
        // A default template that exists but is neither kind of document is passed over without
        // asking the user.
        const documentKinds::Kind kind = documentKinds::kindOf(path);
        if (kind != documentKinds::Kind::LightDocument &&
            kind != documentKinds::Kind::OlderDocument)
            return false;
        return openedAsCopy(path);
    }
    // The template is set but its file is gone, so another is asked for. An empty answer keeps the
    // old setting; a picked path is stored before it is tried, and stays stored even if no copy
    // can be opened.
    const QString picked = App()->noDefaultTemplate();
    if (picked.isEmpty())
        return false;
    GlobalsModule::gTemplate = picked;
    return QFileInfo::exists(picked) && openedAsCopy(picked);
}

} // namespace

void App::newDoc()
{
    // A pending import skips the template altogether, as its text needs a fresh window. The
    // template function comes last in the test because it may open a window or ask the user.
    if (openAsText.isEmpty() && GlobalsModule::gImportFolder.isEmpty() && openDefaultTemplate())
        return;
    GlobalsModule::gFontSize = GlobalsModule::gDefaultSize;
    ++numUntitleds;
    const QString title = QStringLiteral("Untitled ") + QString::number(numUntitleds);
    addWindow(title);
    QPointer<docWindow> window = new docWindow();
    window->hide();
    docFileModule::setTitle(*window, title);
    // When both requests are set the single file wins, and the folder is not read in this call.
    const bool folderImport = openAsText.isEmpty() && !GlobalsModule::gImportFolder.isEmpty();
    fillBlankDocument(*window, !folderImport);
    if (!openAsText.isEmpty()) {
        // On failure abandonImport has already closed the window, so the steps below must not run
        // on it.
        if (!importOneFile(*window))
            return;
    } else if (folderImport) {
        if (!importFolder(*window))
            return;
    }
    openAsText.clear();
    GlobalsModule::addWindowMenu(window);
    window->buildNamedBookmarks();
    adjustWindowSize(window);
    // The window stays hidden until now, so the user does not see it being filled and resized.
    window->show();
}
