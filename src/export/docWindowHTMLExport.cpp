// The document window's export as HTML: one section, all chosen sections in
// one file, or one page per section with a table of contents.
#include "window/docWindow.h"

#include "app/GlobalsModule.h"
#include "app/prefsModule.h"
#include "app/progressWindow.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "export/HTMLBodyModule.h"
#include "export/HTMLExportWindow.h"
#include "export/HTMLPageStream.h"
#include "export/HTMLPageWriter.h"
#include "export/InsertExpansion.h"
#include "export/SectionText.h"
#include "export/exportModule.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

using exportModule::HTMLReplaceSpecialCharsString;

namespace {

const QString kFilter = QStringLiteral("HTML files (*.html *.htm);;All files (*)");
const QChar kCR = QChar(13);

// What one export run works with.
struct HTMLRun
{
    bool lcase = false;
    bool keepFonts = false;
    bool progress = false;
};

QString savingTitle(const QString& path)
{
    return QStringLiteral("Saving file \"%1\"...").arg(QFileInfo(path).fileName());
}

// The file the user chooses for the export, beside the document; empty when
// cancelled.
QString askExportPath(docWindow& window, const QString& proposedName)
{
    return Seams::getSaveFile(
        &window, QStringLiteral("Export as HTML"),
        Seams::besideDocument(window.document, exportModule::HTMLFileName(proposedName)), kFilter);
}

void stopProgress(bool shown)
{
    // With shown false nothing happens, so callers can set up their scope guard whether or not
    // they opened the window.
    if (shown)
        progressWindow()->stopProgress();
}

void reportFailure(const QString& file, const QString& error, QWidget* parent)
{
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2").arg(file, error),
                  parent);
}

bool writeOrReport(const QString& path, const QString& page, QWidget* parent)
{
    QString error;
    if (exportModule::writePage(path, exportModule::HTMLDeclareUTF8(page), error))
        return true;
    reportFailure(QFileInfo(path).fileName(), error, parent);
    return false;
}

// Every line holding "{section}" becomes what lineFor makes of it; every line
// is followed by a CR.
QString rebuildSectionLines(const QString& page,
                            const std::function<QString(const QString&)>& lineFor)
{
    // Splitting drops the CRs and the loop adds one after each piece, so "a", CR, "b" comes back
    // with a CR after "b" as well.
    QString result;
    const QStringList lines = page.split(kCR);
    for (const QString& line : lines)
        result += (line.contains(QStringLiteral("{section}"), Qt::CaseInsensitive) ? lineFor(line)
                                                                                   : line) +
                  kCR;
    return result;
}

// The files that the HTML exports of this run of the program wrote.
QSet<QString>& exportedFiles()
{
    // Holds absolute paths until the program ends. exportHTMLSeparateFiles adds to it once its
    // pages are in place, and mayReplace looks there before asking.
    static QSet<QString> files;
    return files;
}

// Whether the pages may go into their files: a file already there that no
// export of this run wrote, or a link in a page's place, is replaced only when
// the user agrees. The save dialog has asked about the chosen file.
bool mayReplace(const QStringList& pages, const QString& chosen, QWidget* parent)
{
    QStringList taken;
    for (const QString& page : pages) {
        const QFileInfo info(page);
        // exists() follows a link and is false when its target is gone, so isSymLink() is tested
        // too. Folders are passed over because the export writes no page over one.
        if ((info.exists() || info.isSymLink()) && !info.isDir() && page != chosen &&
            !exportedFiles().contains(info.absoluteFilePath()))
            taken << QChar('"') + info.fileName() + QChar('"');
    }
    if (taken.isEmpty())
        return true;
    constexpr qsizetype kNamed = 5;
    // At most five names are shown: seven taken files give five names and an ellipsis, while the
    // message still states the count of 7.
    const QString names = taken.mid(0, kNamed).join(QStringLiteral(", ")) +
                          (taken.size() > kNamed ? QStringLiteral(", …") : QString());
    const QString folder = QFileInfo(chosen).absoluteDir().dirName();
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    spec.title = QStringLiteral("Replace Files");
    spec.text = taken.size() == 1
                    ? QStringLiteral("%1 already exists in the folder \"%2\". Replace it with "
                                     "the exported page?")
                          .arg(names, folder)
                    : QStringLiteral("%1 files of this export already exist in the folder "
                                     "\"%2\": %3. Replace them with the exported pages?")
                          .arg(QString::number(taken.size()), folder, names);
    spec.buttons = {QStringLiteral("Cancel"), QStringLiteral("Replace")};
    spec.defaultButton = 0;
    spec.cancelButton = 0;
    // The answer is the index of the button, so only 1, Replace, lets the export go on.
    return Seams::showMessage(parent, spec) == 1;
}

// Counts the stored text of the sections, without what their insert codes will add; it serves only
// to decide whether progress is worth showing.
qsizetype chosenLength(const docWindow& doc, const QList<int>& chosen)
{
    qsizetype total = 0;
    for (const int n : chosen)
        total += doc.theText[n]->text.size();
    return total;
}

// The page's text around each "{sectiontext}" (letter case ignored), found as
// ReplaceAll finds them.
QStringList aroundSectionText(const QString& page)
{
    const QString code = QStringLiteral("{sectiontext}");
    QStringList parts;
    qsizetype from = 0;
    // There is always one part more than there are codes: "A{sectiontext}B" gives "A" and "B", and
    // a page without the code gives itself as the only part. streamPage relies on this to place
    // the body.
    for (qsizetype at = page.indexOf(code, 0, Qt::CaseInsensitive); at >= 0;
         at = page.indexOf(code, from, Qt::CaseInsensitive)) {
        parts.append(page.mid(from, at - from));
        from = at + code.size();
    }
    parts.append(page.mid(from));
    return parts;
}

// Writes the page with what body writes in place of each "{sectiontext}",
// and reports a failure.
bool streamPage(const QString& path, const QString& page, bool stripBlankLinks,
                const std::function<void(HTMLPageStream&)>& body, QWidget* parent)
{
    QString error;
    // This comes before the stream is made for the same path; when it fails, the failure is
    // reported and nothing is streamed.
    if (!exportModule::removeLinkInPlace(path, error)) {
        reportFailure(QFileInfo(path).fileName(), error, parent);
        return false;
    }
    HTMLPageStream out(path, stripBlankLinks);
    const QStringList parts = aroundSectionText(page);
    // The body goes before every part but the first, which is where a code stood. A template with
    // two codes therefore runs body twice, and one with none never runs it.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            body(out);
        out.append(parts[i]);
    }
    if (out.finish(error))
        return true;
    reportFailure(QFileInfo(path).fileName(), error, parent);
    return false;
}

// Advances the progress window a step for each section done, redrawn at most
// every 50 ms: a redraw after every section was a sixth of a long export.
class ExportProgress
{
public:
    explicit ExportProgress(bool shown) : m_shown(shown) {}
    void step(const QString& label)
    {
        // Steps are counted even when no redraw is due and are handed over together: three calls
        // inside the interval and a fourth after it advance the window by 4. As m_next starts at
        // 0, the first call does not wait.
        ++m_steps;
        if (!m_shown || Seams::microseconds() < m_next)
            return;
        progressWindow()->updateProgress(label, m_steps);
        m_steps = 0;
        m_next = Seams::microseconds() + kRedrawInterval;
    }

private:
    static constexpr qint64 kRedrawInterval = 50000; // microseconds
    bool m_shown;
    int m_steps = 0;
    qint64 m_next = 0;
};

} // namespace

bool docWindow::_ExportasHTML_Action()
{
    if (Seams::optionKey())
        return true;
    if (selectedRow() >= 0)
        selectRow(selectedRow());
    const QString range = loadSelectionRange().value_or(QString());
    if (range.isEmpty())
        return true;
    if (!HTMLPrefs)
        HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    using prefsModule::bstr;
    // The settings travel as one comma-separated string, in the order in which exportHTMLRoutine
    // reads them back by position: one file, contents, fonts, lower case, template name.
    GlobalsModule::gHTMLExport = bstr(HTMLPrefs->oneFile) + QChar(',') +
                                 bstr(HTMLPrefs->generateTOC) + QChar(',') +
                                 bstr(HTMLPrefs->keepFonts) + QChar(',') + bstr(HTMLPrefs->lcase) +
                                 QChar(',') + HTMLPrefs->templateName;
    if (HTMLExportWindow::ask(range))
        exportHTMLRoutine(range);
    return true;
}

void docWindow::exportHTMLRoutine(const QString& range)
{
    // The settings are read back from the global string rather than from HTMLPrefs and then stored
    // in the document's preferences, so the routines called below find them there. Fields count
    // from 1, and a flag is on only when its field equals "T".
    const QString settings = GlobalsModule::gHTMLExport;
    const auto flag = [&](int n) {
        return TextEquals(NthField(settings, QStringLiteral(","), n), QStringLiteral("T"));
    };
    if (!HTMLPrefs)
        HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    HTMLPrefs->oneFile = flag(1);
    HTMLPrefs->generateTOC = flag(2);
    HTMLPrefs->keepFonts = flag(3);
    HTMLPrefs->lcase = flag(4);
    HTMLPrefs->templateName = NthField(settings, QStringLiteral(","), 5);

    // A single name goes to exportHTMLSection whatever the one-file setting says; that setting
    // only decides between the two routines for several sections.
    const QStringList chosen = range.split(QChar('\t'));
    if (chosen.size() == 1)
        exportHTMLSection(chosen.first());
    else if (HTMLPrefs->oneFile)
        exportHTMLOneFile(chosen);
    else
        exportHTMLSeparateFiles(chosen);
}

// Callers pass the same expansion for every section of an export, so the limit on inserted text
// covers the whole export and a section inserted many times is cut at its codes once.
QString docWindow::exportHTMLConvert(int section, InsertExpansion& inserts, bool progress,
                                     bool withTOC, const QString& navigation)
{
    return exportHTMLnew(SectionText::HTMLHandleInsert(theText[section]->text, inserts),
                         HTMLPrefs->keepFonts, HTMLPrefs->lcase, progress, withTOC, navigation);
}

QString docWindow::exportHTMLnew(const QString& sectionText, bool keepFonts, bool lcase,
                                 bool progress, bool withTOC, const QString& navigation)
{
    // The body is the same whatever the fonts, progress and navigation.
    Q_UNUSED(keepFonts)
    Q_UNUSED(progress)
    Q_UNUSED(withTOC)
    Q_UNUSED(navigation)
    const QString text = SectionText::removeInsertCodes(
        SectionText::removeBookmarkCodes(HTMLBodyModule::HTMLChangeCtoCenter(sectionText)));
    // The order matters: centring codes are converted and the bookmark, link and insert codes
    // taken out while the text is still unescaped, as they are found by their angle brackets. The
    // character table follows, and convertEscaped expects text that has been through it.
    return HTMLBodyModule::convertEscaped(exportModule::HTMLReplaceSpecialCharsTable(text), lcase);
}

void docWindow::exportHTMLSection(const QString& name)
{
    QString docTemplate, tocTemplate;
    exportModule::HTMLreturnTemplates(QStringLiteral("default"), docTemplate, tocTemplate);
    const int n = returnSectionNumber(name);
    const QString path = askExportPath(*this, theText[n]->name);
    if (path.isEmpty())
        return;
    const qsizetype length = theText[n]->text.size();
    // Progress appears above 4000 characters and its length is a step for each 500, so a section
    // of 4500 gives 9.
    const bool progress = length > 4000;
    if (progress)
        progressWindow()->startProgress(savingTitle(path), QString(), int(length / 500));
    // The guard closes the window on every way out of the function from here on.
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    // The title goes into the template before any section text is streamed, so a "{title}" written
    // in the section itself is left as the user typed it.
    const QString page = ReplaceAll(docTemplate, QStringLiteral("{title}"),
                                    HTMLReplaceSpecialCharsString(theText[n]->name));
    // The expansion keeps a reference to theText and remembers where each section was cut, so the
    // sections must not change until the page has been written.
    InsertExpansion inserts(theText);
    streamPage(
        path, page, false,
        [&](HTMLPageStream& out) {
            out.append(exportHTMLConvert(n, inserts, progress, false, QString()));
        },
        this);
}

void docWindow::exportHTMLOneFile(const QStringList& chosen)
{
    QString docTemplate, tocTemplate;
    exportModule::HTMLreturnTemplates(QStringLiteral("default"), docTemplate, tocTemplate);
    const QList<int> numbers = SectionText::sectionNumbers(doc(), chosen);
    const bool progress = chosenLength(*this, numbers) > 2000;
    const QString path = askExportPath(*this, windowTitleText());
    if (path.isEmpty())
        return;
    if (progress)
        progressWindow()->startProgress(savingTitle(path), QString(), int(chosen.size()));
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    const bool lcase = HTMLPrefs->lcase;
    const auto heading = [&](int n) {
        const QString entry = HTMLReplaceSpecialCharsString(theText[n]->name);
        return lcase ? QStringLiteral("<h2>") + entry + QStringLiteral("</h2>")
                     : QStringLiteral("<H2>") + entry + QStringLiteral("</H2>");
    };
    const QString page = ReplaceAll(docTemplate, QStringLiteral("{title}"),
                                    HTMLReplaceSpecialCharsString(windowTitleText()));
    InsertExpansion inserts(theText);
    // The body goes to the file section by section, never whole in memory.
    streamPage(
        path, page, true,
        [&](HTMLPageStream& out) {
            ExportProgress steps(progress);
            // The first heading is written ahead of the loop, and each pass writes a section
            // followed by the rule and heading of the next one. With three sections there are
            // three headings and two rules, and no rule trails the last section.
            out.append(kCR + heading(numbers.first()) + kCR);
            for (qsizetype i = 0; i < numbers.size(); ++i) {
                out.append(exportHTMLConvert(numbers[i], inserts, progress, false, QString()));
                // A view of the one constant character spares building a string for each section.
                out.append(QStringView(&kCR, 1));
                steps.step(savingTitle(path));
                if (i + 1 < numbers.size())
                    out.append((lcase ? QStringLiteral("<hr>") : QStringLiteral("<HR>")) + kCR +
                               heading(numbers[i + 1]) + kCR);
            }
        },
        this);
}

void docWindow::exportHTMLSeparateFiles(const QStringList& chosen)
{
    QString docTemplate, tocTemplate;
    exportModule::HTMLreturnTemplates(HTMLPrefs->templateName, docTemplate, tocTemplate);
    // The template decides whether there is a contents page: only one that holds "{TOCfilename}"
    // gets it, and the file the user chose then becomes that page. Without it the chosen path
    // serves for its folder.
    const bool withTOC = docTemplate.contains(QStringLiteral("{TOCfilename}"), Qt::CaseInsensitive);
    const QList<int> numbers = SectionText::sectionNumbers(doc(), chosen);
    const bool progress = chosenLength(*this, numbers) > 2000;
    const QString path = askExportPath(*this, windowTitleText());
    if (path.isEmpty())
        return;
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString tocName = QFileInfo(path).fileName();
    const bool lcase = HTMLPrefs->lcase;

    QStringList names, files, hrefs, entries, written;
    for (const int n : numbers)
        names << theText[n]->name;
    for (const QString& name : names)
        files << exportModule::HTMLFileName(name);
    // The contents page lies in the same folder as the section pages, so its name is passed along
    // when it will be written. Without one, that name is free for a section.
    files = exportModule::uniqueFileNames(files, withTOC ? tocName : QString());
    for (const QString& file : files)
        written << folder.filePath(file);
    // The question comes before the progress window and the first write, so a refusal leaves every
    // file as it was.
    if (!mayReplace(written, folder.filePath(tocName), this))
        return;
    if (progress)
        progressWindow()->startProgress(QStringLiteral("Exporing to HTML..."), QString(),
                                        int(chosen.size()));
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    // Links and escaped names are made for all sections before the first page, because a page
    // refers to its next neighbour and may list every section. All these lists share one index
    // with chosen.
    for (qsizetype i = 0; i < names.size(); ++i) {
        hrefs << exportModule::HTMLhref(files[i]);
        entries << HTMLReplaceSpecialCharsString(names[i]);
    }
    const QString tocText = ReplaceAll(tocTemplate, QStringLiteral("{title}"),
                                       HTMLReplaceSpecialCharsString(windowTitleText()));
    QString tocEntries;
    HTMLPageWriter pages;
    ExportProgress steps(progress);
    InsertExpansion inserts(theText);

    for (qsizetype i = 0; i < chosen.size(); ++i) {
        steps.step(savingTitle(files[i]));
        QString page = ReplaceAll(docTemplate, QStringLiteral("{title}"),
                                  HTMLReplaceSpecialCharsString(names[i]));
        const QString pagePath = folder.filePath(files[i]);
        // A folder that already has the page's name is left alone; the section then gets no page
        // and no line in the contents.
        if (QFileInfo(pagePath).isDir())
            continue;
        const bool first = i == 0;
        const bool last = i + 1 == chosen.size();
        // Starts as five empty strings, so that without a contents page the neighbour codes below
        // are replaced by nothing. The order is previous link, previous name, next link, next
        // name, contents link; the first of three pages has its first two empty.
        QStringList navigation(5);
        if (withTOC) {
            navigation = {first ? QString() : hrefs[i - 1], first ? QString() : entries[i - 1],
                          last ? QString() : hrefs[i + 1], last ? QString() : entries[i + 1],
                          exportModule::HTMLhref(tocName)};
        }
        page = ReplaceAll(page, QStringLiteral("{sectiontext}"),
                          exportHTMLConvert(numbers[i], inserts, progress, withTOC,
                                            withTOC ? navigation.join(QChar('\t')) : QString()));
        page = ReplaceAll(page, QStringLiteral("{previousfile}"), navigation[0]);
        page = ReplaceAll(page, QStringLiteral("{previousname}"), navigation[1]);
        if (withTOC)
            page = ReplaceAll(page, QStringLiteral("{TOCfilename}"), navigation[4]);
        page = ReplaceAll(page, QStringLiteral("{nextfile}"), navigation[2]);
        page = ReplaceAll(page, QStringLiteral("{nextname}"), navigation[3]);
        if (page.contains(QStringLiteral("{section}"), Qt::CaseInsensitive)) {
            // A line with "{section}" is repeated for every chosen section, the page's own in bold
            // and the others as links. The copies follow one another without a CR, as
            // rebuildSectionLines adds a single one after them all. Comparing names rather than
            // indexes puts two sections of the same name both in bold.
            page = rebuildSectionLines(page, [&](const QString& line) {
                QString copies;
                for (qsizetype l = 0; l < names.size(); ++l) {
                    const QString entry = TextEquals(names[l], names[i])
                                              ? HTMLBodyModule::bold(entries[l], lcase)
                                              : HTMLBodyModule::anchor(hrefs[l], entries[l], lcase);
                    copies += Replace(line, QStringLiteral("{section}"), entry);
                }
                return copies;
            });
        }
        pages.write(pagePath, HTMLBodyModule::HTMLstripBlankHREF(page));
        if (withTOC) {
            // The contents template's "{section}" line is filled in for this section and set
            // aside; the finished lines take the place of the template's own after the loop.
            for (const QString& line : tocText.split(kCR))
                if (line.contains(QStringLiteral("{section}"), Qt::CaseInsensitive))
                    tocEntries += Replace(line, QStringLiteral("{section}"),
                                          HTMLBodyModule::anchor(hrefs[i], entries[i], lcase)) +
                                  kCR;
        }
    }
    QString failedFile, error;
    // Writes started in the loop may still be running, so their errors surface only here. On
    // failure no file is recorded as exported and no contents page is written.
    if (!pages.finish(failedFile, error)) {
        reportFailure(failedFile, error, this);
        return;
    }
    // Recorded after the pages are in place, so that exporting again to the same folder does not
    // ask about them.
    for (const QString& page : written)
        exportedFiles().insert(QFileInfo(page).absoluteFilePath());
    if (!withTOC)
        return;
    // The collected entries end in a CR each; the rebuilt line gets its own.
    const QString toc = rebuildSectionLines(tocText, [&](const QString&) {
        // Entries "a" and "b", each with its CR, are returned without the last one, and
        // rebuildSectionLines puts it back; keeping it would leave a blank line.
        return tocEntries.endsWith(kCR) ? tocEntries.chopped(1) : tocEntries;
    });
    // The contents page is written last, once the pages it links to have been written.
    writeOrReport(path, HTMLBodyModule::HTMLstripBlankHREF(toc), this);
}

bool docWindow::_UtilitiesMarkasHTML_Action()
{
    saveUndo();
    doingUndo = true;
    const QString selected = wpText->SelText();
    // The selection is collapsed so that the opening tag is inserted instead of replacing the
    // selected text, which was read beforehand because its length and ending are needed below.
    wpText->setSelLength(0);
    wpText->setSelText(QStringLiteral("<h>") + kCR);
    wpText->setSelStart(wpText->SelStart() + int(selected.size()));
    // The closing tag gets a line of its own: a selection ending in CR takes the tag and then a
    // CR, while any other takes the CR first.
    wpText->setSelText(selected.endsWith(kCR) ? QStringLiteral("</h>") + kCR
                                              : kCR + QStringLiteral("</h>"));
    doingUndo = false;
    return true;
}
