/*
 * Turns chosen sections of a document into HTML files built from templates. exportSections picks
 * one of three ways: one section in one file, several in one file, or a file for each with
 * optional navigation and a contents page. All three ask for the path first and take section text
 * through HTMLRun::escaped. The first two stream the body into the page, while separate pages are
 * built whole, since their links are rewritten afterwards. A set of files already written lasts
 * for the whole run of the program and spares the user repeated questions about replacing them.
 */
#include "export/HTMLExport.h"

#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/SectionPane.h"
#include "document/TextClass.h"
#include "export/ExportTarget.h"
#include "export/HTMLBodyModule.h"
#include "export/HTMLPageStream.h"
#include "export/HTMLPageWriter.h"
#include "export/InsertExpansion.h"
#include "export/SectionText.h"
#include "export/exportModule.h"
#include "framework/EditField.h"
#include "framework/ProgressSink.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <optional>

using exportModule::HTMLReplaceSpecialCharsString;

namespace {

const QString kFilter = QStringLiteral("HTML files (*.html *.htm);;All files (*)");
const QChar kCR = QChar(13);

QString savingTitle(const QString& path)
{
    return QStringLiteral("Saving file \"%1\"...").arg(QFileInfo(path).fileName());
}

// The file the user chooses for the export, beside the document; empty when
// cancelled or refused.
QString askExportPath(SectionPane& pane, const QString& proposedName)
{
    return ExportTarget::allowed(
        pane, Seams::getSaveFile(pane.window(), QStringLiteral("Export as HTML"),
                                 Seams::besideDocument(pane.document().document,
                                                       exportModule::HTMLFileName(proposedName)),
                                 kFilter));
}

// Takes the same flag that decided on starting the progress window, so that no window is stopped
// that was never started.
void stopProgress(bool shown)
{
    if (shown)
        ProgressSink::current().stopProgress();
}

void reportFailure(const QString& file, const QString& error, QWidget* parent)
{
    Seams::MsgBox(QStringLiteral("The file \"%1\" could not be written: %2").arg(file, error),
                  parent);
}

// Serves the contents page, which is put together in memory; the single-file exports go through
// streamPage instead.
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
    // Each piece of the split gets a CR, the last one too, so the result ends in one CR more than
    // the page had: two lines parted by one CR come back with two.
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
    // Only exportSeparateFiles adds to this set, and only after its pages were written without an
    // error.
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
        // exists() follows links and is false for a broken one, hence the separate link test.
        // Folders are left out because exportSeparateFiles passes over them. The comparison with
        // chosen is by text, so both paths must be built from the same folder object.
        if ((info.exists() || info.isSymLink()) && !info.isDir() && page != chosen &&
            !exportedFiles().contains(info.absoluteFilePath()))
            taken << QChar('"') + info.fileName() + QChar('"');
    }
    if (taken.isEmpty())
        return true;
    // At most five names are spelled out: with seven files in the way, the question gives the
    // number 7, five names and an ellipsis.
    constexpr qsizetype kNamed = 5;
    const QString names = taken.mid(0, kNamed).join(QStringLiteral(", ")) +
                          (taken.size() > kNamed ? QStringLiteral(", …") : QString());
    const QString folder = QFileInfo(chosen).absoluteDir().dirName();
    const QString text =
        taken.size() == 1
            ? QStringLiteral("%1 already exists in the folder \"%2\". Replace it with "
                             "the exported page?")
                  .arg(names, folder)
            : QStringLiteral("%1 files of this export already exist in the folder "
                             "\"%2\": %3. Replace them with the exported pages?")
                  .arg(QString::number(taken.size()), folder, names);
    return Seams::askReplace(parent, QStringLiteral("Replace Files"), text);
}

qsizetype chosenLength(const Document& doc, const QList<int>& chosen)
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
    // Gives one part more than there are codes: a page with the code once yields the text before
    // it and the text after it. Without the code the whole page is the only part, and streamPage
    // then writes no body.
    const QString code = QStringLiteral("{sectiontext}");
    QStringList parts;
    qsizetype from = 0;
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
    // This has to succeed before the stream is opened on the same path; on failure nothing is
    // written.
    if (!exportModule::removeLinkInPlace(path, error)) {
        reportFailure(QFileInfo(path).fileName(), error, parent);
        return false;
    }
    HTMLPageStream out(path, stripBlankLinks);
    const QStringList parts = aroundSectionText(page);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // The body goes between two parts, so it is produced anew for each code in the template.
        // Since the page was split beforehand, a code that stands in the section text itself is
        // not expanded.
        if (i > 0)
            body(out);
        out.append(parts[i]);
    }
    // The outcome of the writing is asked for once, at the end, and not after each append.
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
        // Steps held back are added up, not lost: if three sections finish too soon after a
        // redraw, the next redraw moves the bar by four.
        ++m_steps;
        if (!m_shown || Seams::microseconds() < m_next)
            return;
        ProgressSink::current().updateProgress(label, m_steps);
        m_steps = 0;
        m_next = Seams::microseconds() + kRedrawInterval;
    }

private:
    static constexpr qint64 kRedrawInterval = 50000; // microseconds
    bool m_shown;
    int m_steps = 0;
    // Starting at 0 lets the first step draw at once.
    qint64 m_next = 0;
};

// One export of the chosen sections with the document's HTML settings.
class HTMLRun
{
public:
    // Keeps references only, so the pane, the settings and the templates must outlive the run;
    // exportSections holds them for that long.
    HTMLRun(SectionPane& pane, const HTMLPrefsClass& prefs,
            const exportModule::HTMLTemplates& templates)
        : m_pane(pane), m_doc(pane.document()), m_prefs(prefs), m_templates(templates)
    {
    }

    void exportSection(const QString& name);
    void exportOneFile(const QStringList& chosen);
    void exportSeparateFiles(const QStringList& chosen);

private:
    // What an export of several sections starts from.
    struct Start
    {
        QList<int> numbers; // the chosen sections, in the document's order
        QString title;      // the document's
        QString path;       // the file the user chose
        bool progress;      // whether a progress window shows
    };
    // The chosen sections and the file the user chose for them; none when the
    // user cancelled.
    std::optional<Start> begin(const QStringList& chosen) const;
    void templates(const QString& name, QString& docTemplate, QString& tocTemplate) const
    {
        exportModule::HTMLreturnTemplates(m_templates, name, docTemplate, tocTemplate);
    }
    const QString& sectionName(int n) const { return m_doc.theText[n]->name; }
    // The section's text as the body steps take it: its inserts expanded,
    // its other codes removed, escaped.
    QString escaped(int section, InsertExpansion& inserts) const;
    // The section's page body, whole or written to the page as it is made.
    QString convert(int section, InsertExpansion& inserts) const
    {
        return HTMLBodyModule::convertEscaped(escaped(section, inserts), m_prefs.lcase);
    }
    void write(int section, InsertExpansion& inserts, HTMLPageStream& out) const
    {
        HTMLBodyModule::writeEscaped(escaped(section, inserts), m_prefs.lcase, out);
    }

    SectionPane& m_pane;
    Document& m_doc;
    const HTMLPrefsClass& m_prefs;
    const exportModule::HTMLTemplates& m_templates;
};

std::optional<HTMLRun::Start> HTMLRun::begin(const QStringList& chosen) const
{
    Start start;
    // The numbers come in the document's order, which can differ from that of the chosen names, so
    // later steps take section names from the numbers.
    start.numbers = SectionText::sectionNumbers(m_doc, chosen);
    // A progress window is worth showing from 2001 characters on, counted over the chosen sections
    // together.
    start.progress = chosenLength(m_doc, start.numbers) > 2000;
    start.title = m_pane.title();
    // The document's title serves both as the proposed file name and, later, as the page title.
    start.path = askExportPath(m_pane, start.title);
    if (start.path.isEmpty())
        return std::nullopt;
    return start;
}

// The inner calls run first and their order matters. Inserts are expanded before the codes are
// handled, so codes inside an insert are treated too. Escaping comes last, because it changes the
// angle brackets by which codes are found. The centring code thus becomes a CENTER tag, is escaped
// with the rest, and is made a real tag again by HTMLConvertCentertags.
QString HTMLRun::escaped(int section, InsertExpansion& inserts) const
{
    const QString text = SectionText::removeInsertCodes(
        SectionText::removeBookmarkCodes(HTMLBodyModule::HTMLChangeCtoCenter(
            SectionText::HTMLHandleInsert(m_doc.theText[section]->text, inserts))));
    return exportModule::HTMLReplaceSpecialCharsTable(text);
}

void HTMLRun::exportSection(const QString& name)
{
    QString docTemplate, tocTemplate;
    // Exports into a single file use the default template; the template named in the settings
    // counts only for separate files.
    templates(QStringLiteral("default"), docTemplate, tocTemplate);
    const int n = SectionText::returnSectionNumber(m_doc, name);
    const QString path = askExportPath(m_pane, sectionName(n));
    if (path.isEmpty())
        return;
    const qsizetype length = m_doc.theText[n]->text.size();
    const bool progress = length > 4000;
    if (progress)
        ProgressSink::current().startProgress(savingTitle(path), QString(), int(length / 500));
    // The guard closes the progress window on every way out, a failed write included.
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    // The title goes into the template before any section text is there, so a title code within
    // the text stays as it is.
    const QString page = ReplaceAll(docTemplate, QStringLiteral("{title}"),
                                    HTMLReplaceSpecialCharsString(sectionName(n)));
    InsertExpansion inserts(m_doc.theText);
    streamPage(
        path, page, false, [&](HTMLPageStream& out) { write(n, inserts, out); }, m_pane.window());
}

// Writes the sections one after another into a single page. For sections A and B the body is
// heading A, text A, a rule, heading B, text B, with no rule after the last.
void HTMLRun::exportOneFile(const QStringList& chosen)
{
    const std::optional<Start> start = begin(chosen);
    if (!start)
        return;
    const auto& [numbers, title, path, progress] = *start;
    QString docTemplate, tocTemplate;
    templates(QStringLiteral("default"), docTemplate, tocTemplate);
    if (progress)
        ProgressSink::current().startProgress(savingTitle(path), QString(), int(chosen.size()));
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    const bool lcase = m_prefs.lcase;
    const auto heading = [&](int n) {
        const QString entry = HTMLReplaceSpecialCharsString(sectionName(n));
        return lcase ? QStringLiteral("<h2>") + entry + QStringLiteral("</h2>")
                     : QStringLiteral("<H2>") + entry + QStringLiteral("</H2>");
    };
    const QString page =
        ReplaceAll(docTemplate, QStringLiteral("{title}"), HTMLReplaceSpecialCharsString(title));
    InsertExpansion inserts(m_doc.theText);
    // The body goes to the file section by section, never whole in memory.
    streamPage(
        path, page, true,
        [&](HTMLPageStream& out) {
            // Made inside the body function, so the counting starts afresh if the template holds
            // the section text code twice.
            ExportProgress steps(progress);
            // The first heading stands outside the loop, which writes each later heading together
            // with the rule before it. This needs at least one number in the list.
            out.append(kCR + heading(numbers.first()) + kCR);
            for (qsizetype i = 0; i < numbers.size(); ++i) {
                write(numbers[i], inserts, out);
                out.append(QStringView(&kCR, 1));
                steps.step(savingTitle(path));
                if (i + 1 < numbers.size())
                    out.append((lcase ? QStringLiteral("<hr>") : QStringLiteral("<HR>")) + kCR +
                               heading(numbers[i + 1]) + kCR);
            }
        },
        m_pane.window());
}

// Writes a page for each section and, if the template asks for it, a contents page. The lists
// names, files, hrefs, entries and written run parallel to numbers, so one index refers to the
// same section in each of them.
void HTMLRun::exportSeparateFiles(const QStringList& chosen)
{
    const std::optional<Start> start = begin(chosen);
    if (!start)
        return;
    const auto& [numbers, title, path, progress] = *start;
    QString docTemplate, tocTemplate;
    templates(m_prefs.templateName, docTemplate, tocTemplate);
    // The template itself decides on a contents page. Without this code in it, the chosen path
    // only gives the folder, and no file is written for the path's own sake.
    const bool withTOC = docTemplate.contains(QStringLiteral("{TOCfilename}"), Qt::CaseInsensitive);
    QWidget* parent = m_pane.window();
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString tocName = QFileInfo(path).fileName();
    const bool lcase = m_prefs.lcase;

    QStringList names, files, hrefs, entries, written;
    for (const int n : numbers)
        names << sectionName(n);
    for (const QString& name : names)
        files << exportModule::HTMLFileName(name);
    // Sections can share a name or give the same file name, so the names are made distinct here.
    // The contents page's name is passed along because that page goes into the same folder.
    files = exportModule::uniqueFileNames(files, withTOC ? tocName : QString());
    for (const QString& file : files)
        written << folder.filePath(file);
    // Asked before the progress window opens and before anything is written, so a refusal leaves
    // the folder as it was.
    if (!mayReplace(written, folder.filePath(tocName), parent))
        return;
    if (progress)
        ProgressSink::current().startProgress(QStringLiteral("Exporing to HTML..."), QString(),
                                              int(chosen.size()));
    const auto stop = qScopeGuard([progress] { stopProgress(progress); });
    // Links and labels are prepared for all sections beforehand, since a page refers to the
    // section after it and may list every one.
    for (qsizetype i = 0; i < names.size(); ++i) {
        hrefs << exportModule::HTMLhref(files[i]);
        entries << HTMLReplaceSpecialCharsString(names[i]);
    }
    const QString tocText =
        ReplaceAll(tocTemplate, QStringLiteral("{title}"), HTMLReplaceSpecialCharsString(title));
    QString tocEntries;
    HTMLPageWriter pages;
    ExportProgress steps(progress);
    InsertExpansion inserts(m_doc.theText);

    // Counts the chosen names but indexes lists made from numbers, so it relies on sectionNumbers
    // giving one number for each name.
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        steps.step(savingTitle(files[i]));
        QString page = ReplaceAll(docTemplate, QStringLiteral("{title}"),
                                  HTMLReplaceSpecialCharsString(names[i]));
        const QString pagePath = folder.filePath(files[i]);
        // A folder cannot be replaced by a page, so this section is passed over and, as the rest
        // of the loop is skipped, gets no contents entry either.
        if (QFileInfo(pagePath).isDir())
            continue;
        const bool first = i == 0;
        const bool last = i + 1 == chosen.size();
        // Holds the previous link and name, the next link and name, and the contents link. On the
        // first of three pages the first two are empty and the next two belong to the second
        // section. Without a contents page all five stay empty, and the links left blank are
        // handled by HTMLstripBlankHREF below.
        QStringList navigation(5);
        if (withTOC) {
            navigation = {first ? QString() : hrefs[i - 1], first ? QString() : entries[i - 1],
                          last ? QString() : hrefs[i + 1], last ? QString() : entries[i + 1],
                          exportModule::HTMLhref(tocName)};
        }
        // The body is converted whole here, because the navigation, the section list and the blank
        // links are worked out on the complete page.
        page = ReplaceAll(page, QStringLiteral("{sectiontext}"), convert(numbers[i], inserts));
        page = ReplaceAll(page, QStringLiteral("{previousfile}"), navigation[0]);
        page = ReplaceAll(page, QStringLiteral("{previousname}"), navigation[1]);
        if (withTOC)
            page = ReplaceAll(page, QStringLiteral("{TOCfilename}"), navigation[4]);
        page = ReplaceAll(page, QStringLiteral("{nextfile}"), navigation[2]);
        page = ReplaceAll(page, QStringLiteral("{nextname}"), navigation[3]);
        if (page.contains(QStringLiteral("{section}"), Qt::CaseInsensitive)) {
            // A line with the section code is repeated for each section, with the page's own
            // section in bold and the others as links: page two of three gets link, bold, link.
            // The copies follow one another without a CR; rebuildSectionLines adds one after the
            // last.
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
            // The contents entries are gathered as the pages are made, each ending in a CR, so
            // they list only sections that were not passed over.
            for (const QString& line : tocText.split(kCR))
                if (line.contains(QStringLiteral("{section}"), Qt::CaseInsensitive))
                    tocEntries += Replace(line, QStringLiteral("{section}"),
                                          HTMLBodyModule::anchor(hrefs[i], entries[i], lcase)) +
                                  kCR;
        }
    }
    QString failedFile, error;
    // A failed page may come to light only here. The files are therefore remembered, and the
    // contents page written, only after this has succeeded.
    if (!pages.finish(failedFile, error)) {
        reportFailure(failedFile, error, parent);
        return;
    }
    for (const QString& page : written)
        exportedFiles().insert(QFileInfo(page).absoluteFilePath());
    if (!withTOC)
        return;
    // The collected entries end in a CR each; the rebuilt line gets its own.
    const QString toc = rebuildSectionLines(tocText, [&](const QString&) {
        return tocEntries.endsWith(kCR) ? tocEntries.chopped(1) : tocEntries;
    });
    writeOrReport(path, HTMLBodyModule::HTMLstripBlankHREF(toc), parent);
}

} // namespace

namespace HTMLExport {

QStringList templateNames(const QString& templatesFolder)
{
    QStringList names;
    // QDir takes an empty path for the current directory, so it would list whatever lies there.
    if (templatesFolder.isEmpty())
        return names;
    const QFileInfoList files =
        QDir(templatesFolder)
            .entryInfoList({QStringLiteral("*.html")},
                           QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        QString name = file.fileName();
        // A template pair shares one name: "Report-doc.html" and "Report-toc.html" both come down
        // to "Report", which is then listed once.
        name.remove(QStringLiteral(".html"))
            .remove(QStringLiteral("-toc"))
            .remove(QStringLiteral("-doc"));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

void exportSections(SectionPane& pane, const QStringList& sections,
                    const exportModule::HTMLTemplates& templates)
{
    Document& doc = pane.document();
    if (sections.isEmpty())
        return;
    // The run below refers directly to the document's settings object, so there has to be one.
    if (!doc.HTMLPrefs)
        doc.HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    HTMLRun run(pane, *doc.HTMLPrefs, templates);
    // A single section goes this way whatever the one-file setting says.
    if (sections.size() == 1)
        run.exportSection(sections.first());
    else if (doc.HTMLPrefs->oneFile)
        run.exportOneFile(sections);
    else
        run.exportSeparateFiles(sections);
}

// Puts an opening and a closing mark on lines of their own around the selection; the HTML
// conversion later lets the text between them through as HTML.
void markAsHTML(SectionPane& pane)
{
    EditField& field = pane.pane();
    pane.saveUndo();
    PaneChange change(pane);
    // Read before the selection is collapsed, since its length and last character are needed
    // below.
    const QString selected = field.SelText();
    field.setSelLength(0);
    field.setSelText(QStringLiteral("<h>") + kCR);
    // Steps over the marked text to its end. This counts on setSelText leaving the caret behind
    // what it inserted.
    field.setSelStart(field.SelStart() + int(selected.size()));
    // A selection that ends in a CR already has the closing mark on a new line, so the CR goes
    // after the mark; otherwise it goes before it. Thus "abc" gets a CR between itself and the
    // mark, and "abc" with a CR keeps just that one.
    field.setSelText(selected.endsWith(kCR) ? QStringLiteral("</h>") + kCR
                                            : kCR + QStringLiteral("</h>"));
}

} // namespace HTMLExport
