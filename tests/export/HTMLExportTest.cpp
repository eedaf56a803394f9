/*
 * Exports in-memory documents as HTML into a temporary folder and checks the pages, their names
 * and links, the messages and the options dialog. Most tests call makeWindow, set m_savePath, keep
 * the result of hooks() alive and then run exportHTML or a menu command, after which the files are
 * read back. The page templates are written once, before the tests, into the support folder that
 * the exporter reads, so the tests share them.
 */
#include "ExportFixture.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "dialogs/HTMLExportWindow.h"
#include "dialogs/RangeDialog.h"
#include "document/HTMLPrefsClass.h"
#include "export/InsertExpansion.h"
#include "export/exportModule.h"
#include "framework/EditField.h"
#include "framework/Resources.h"
#include "framework/Seams.h"
#include "window/PaneUndo.h"
#include "window/docWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The shipped character table, so that the pages show what users get.
void setTable()
{
    GlobalsModule::gHTMLSpecialCharTable = {nullptr};
    App::fillHTMLSpecialCharTable(QString::fromUtf8(Resources::data(QStringLiteral("TEXT"), 300)));
}

std::unique_ptr<docWindow> makeWindow(const QList<std::pair<QString, QString>>& sections)
{
    auto doc = makeExportWindow(sections);
    // The quotes in the title show how it comes out in <title>, where the tests expect them
    // unescaped.
    doc->setWindowTitle(QStringLiteral("Book \"One\""));
    // Each document starts with fresh settings, because an export stores the ones it used here.
    doc->HTMLPrefs = std::make_shared<HTMLPrefsClass>();
    return doc;
}

QString read(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty string, so a check that a page lacks something
    // also passes when there is no page. Pair such a check with one that expects text.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeTemplate(const QString& name, const QByteArray& text)
{
    const QString folder =
        GlobalsModule::returnSupportFileLocation(QString()) + QStringLiteral("/HTML Templates");
    // A QVERIFY that fails in a helper leaves only the helper; the calling test goes on, though it
    // is marked as failed.
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A page template that uses every placeholder, one per line.
const QByteArray kNavDoc = "<html><head><title>{title}</title></head><body>\n"
                           "P:<a href=\"{previousfile}\">{previousname}</a>\n"
                           "C:<a href=\"{TOCfilename}\">Contents</a>\n"
                           "N:<a href=\"{nextfile}\">{nextname}</a>\n"
                           "L:{section}\n"
                           "{sectiontext}</body></html>\n";
// The line with {section} is repeated for each exported section. In the contents page the copies
// stand on lines of their own, while in a document page they follow each other on one line.
const QByteArray kNavToc = "<html><head><title>{title}</title></head><body>\n"
                           "T:{section}\n"
                           "</body></html>\n";

} // namespace

class HTMLExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Read when a save dialog is answered, not when the hooks are made, so a test can change it
    // between two exports.
    QString m_savePath;
    QStringList m_messages;
    // Kept as a member so that a test can copy the filled hooks and add its own runModal.
    Seams::Hooks m_hooks;

    // Save dialogs answer m_savePath; messages are recorded.
    std::unique_ptr<Seams::ScopedHooks> hooks()
    {
        // The caller has to hold the returned object for as long as the export runs: the hooks are
        // in force only during its lifetime. Messages from an earlier test are dropped here.
        m_messages.clear();
        m_hooks.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return m_savePath;
        };
        m_hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages << spec.text;
            return 0;
        };
        return std::make_unique<Seams::ScopedHooks>(m_hooks);
    }

private slots:
    void initTestCase()
    {
        setTable();
        // The pair nav-doc and nav-toc makes one template called nav, and notes.html is offered as
        // notes. The file with a leading dot must not be offered at all; the dialog test below
        // relies on this set.
        writeTemplate("nav-doc.html", kNavDoc);
        writeTemplate("nav-toc.html", kNavToc);
        writeTemplate("notes.html", "x");
        writeTemplate(".hidden-doc.html", "x");
    }

    void pageNamesStayInTheFolderAndAreUnique()
    {
        using namespace exportModule;
        // Slashes of both kinds become underscores, so a section name cannot lead to another
        // folder. A leading dot is replaced too: ".." turns into "_." and, with the ending,
        // "_..html".
        QCOMPARE(HTMLFileName(QStringLiteral("a/b\\c")), QStringLiteral("a_b_c.html"));
        QCOMPARE(HTMLFileName(QStringLiteral("..")), QStringLiteral("_..html"));
        QCOMPARE(HTMLFileName(QStringLiteral(".profile")), QStringLiteral("_profile.html"));
        // Names are compared without regard to case, and the second argument is a name already
        // taken. So A.html clashes with a.html and becomes A-2.html, toc.html gives way to
        // TOC.html, and the last a.html has to go on to 3 because A-2.html already uses 2.
        QCOMPARE(uniqueFileNames({"a.html", "A.html", "toc.html", "a.html"}, "TOC.html"),
                 QStringList({"a.html", "A-2.html", "toc-2.html", "a-3.html"}));
        // Left as they are, a quote would end the href attribute, and ? and # would cut the file
        // name short in a browser.
        QCOMPARE(HTMLhref(QStringLiteral("say_\"hi\"?#.html")),
                 QStringLiteral("say_%22hi%22%3F%23.html"));
    }

    void charsetIsDeclaredAsUTF8_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("declared");
        QTest::newRow("kept") << "<head><meta charset=\"utf-8\">"
                              << "<head><meta charset=\"utf-8\">";
        // Only the charset value is replaced; the rest of the tag, its capitals included, stays as
        // written.
        QTest::newRow("other set corrected")
            << "<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
            << "<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
        QTest::newRow("added to the head") << "<html><head lang=\"en\"><title>"
                                           << "<html><head lang=\"en\"><meta charset=\"utf-8\">\r"
                                              "<title>";
        QTest::newRow("no head: at the start") << "<p>x"
                                               << "<meta charset=\"utf-8\">\r<p>x";
    }
    void charsetIsDeclaredAsUTF8()
    {
        QFETCH(QString, page);
        QFETCH(QString, declared);
        QCOMPARE(exportModule::HTMLDeclareUTF8(page), declared);
    }

    void separateFilesLinkPagesThroughTheTableOfContents()
    {
        // Each section brings a hard case: an insert of itself, a name that looks like a path, a
        // name with an accent and quotes, and a name that clashes with the contents page. The | in
        // the second text is a line end.
        auto doc = makeWindow({{"Intro", "Hello <insert Intro>"},
                               {"a/../b", "Mail me@example.org|<\u2022 href=\"#x\">x</\u2022>"},
                               {"Caf\u00e9 \"Q\"", "last"},
                               {"contents", "clash"}});
        const QString folder = m_dir.filePath("sep");
        QDir().mkpath(folder);
        m_savePath = QDir(folder).filePath("contents.html");
        auto scoped = hooks();
        exportHTML(*doc, QStringLiteral("Intro\ta/../b\tCaf\u00e9 \"Q\"\tcontents"),
                   htmlSettings(false, true, "nav"));

        // File names are in lower case, and both the accented letter and the space become
        // underscores, which gives caf__. The contents page keeps the name chosen in the dialog,
        // so the section called contents moves to contents-2.html.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList({"a_.._b.html", "caf__\"q\".html", "contents-2.html", "contents.html",
                              "intro.html"}));
        QVERIFY(m_messages.isEmpty());
        const QString intro = read(QDir(folder).filePath("intro.html"));
        QVERIFY2(intro.contains("<meta charset=\"utf-8\">"), qPrintable(intro));
        // The first page has no previous one. Its link would have an empty href, so the anchor
        // tags are taken out and only "P:" is left.
        QVERIFY(intro.contains("\nP:\n"));
        QVERIFY(intro.contains("\nC:<a href=\"contents.html\">Contents</a>\n"));
        QVERIFY(intro.contains("\nN:<a href=\"a_.._b.html\">a/../b</a>\n"));
        // The page's own entry is bold text instead of a link. Link targets are percent-encoded,
        // while the visible names use entities.
        QVERIFY2(intro.contains("\nL:<b>Intro</b>L:<a href=\"a_.._b.html\">a/../b</a>"
                                "L:<a href=\"caf__%22q%22.html\">Caf&eacute; \"Q\"</a>"
                                "L:<a href=\"contents-2.html\">contents</a>\n"),
                 qPrintable(intro));
        // The insert is filled in once, which gives the second Hello. The same insert met inside
        // that text is stopped with a notice instead of running on without end.
        QVERIFY(intro.contains("Hello Hello [insert of \"Intro\" stopped: it inserts itself]"));

        const QString middle = read(QDir(folder).filePath("a_.._b.html"));
        QVERIFY(middle.contains("<title>a/../b</title>"));
        QVERIFY2(middle.contains("Mail <a href=\"mailto:me@example.org\">me@example.org</a><br>"
                                 "<a href=\"#x\">x</a>"),
                 qPrintable(middle));
        const QString third = read(QDir(folder).filePath("caf__\"q\".html"));
        QVERIFY(third.contains("<title>Caf&eacute; \"Q\"</title>"));
        QVERIFY(third.contains("P:<a href=\"a_.._b.html\">a/../b</a>"));
        const QString last = read(QDir(folder).filePath("contents-2.html"));
        QVERIFY(last.contains("\nN:\n"));

        const QString toc = read(m_savePath);
        QVERIFY(toc.contains("<title>Book \"One\"</title>"));
        QVERIFY(toc.contains("T:<a href=\"intro.html\">Intro</a>\nT:<a href=\"a_.._b.html\">"
                             "a/../b</a>\nT:<a href=\"caf__%22q%22.html\">Caf&eacute; \"Q\""
                             "</a>\nT:<a href=\"contents-2.html\">contents</a>\n"));
        // The settings of this export are now the document's own, ready to be shown the next time.
        QCOMPARE(doc->HTMLPrefs->templateName, QStringLiteral("nav"));
        QVERIFY(!doc->HTMLPrefs->oneFile);
    }

    void separateFilesWithoutContentsTemplateWriteOnlyPages()
    {
        auto doc = makeWindow({{"One", "1"}, {"Two", "2"}});
        const QString folder = m_dir.filePath("plain");
        QDir().mkpath(folder);
        // Just the folder of this path matters here: without a contents template no contents page
        // is written, so never.html must not appear.
        m_savePath = QDir(folder).filePath("never.html");
        auto scoped = hooks();
        exportHTML(*doc, QStringLiteral("One\tTwo"), htmlSettings(false, false));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"one.html", "two.html"}));
        QVERIFY(read(QDir(folder).filePath("two.html")).contains("<title>Two</title>"));
    }

    void oneFileHoldsEverySectionUnderHeadings()
    {
        auto doc = makeWindow({{"A<1>", "<C>Mid||x"}, {"B", "<N>y"}});
        m_savePath = m_dir.filePath("all.html");
        auto scoped = hooks();
        exportHTML(*doc, QStringLiteral("A<1>\tB"), htmlSettings(true, false, "nav"));
        const QString page = read(m_savePath);
        QVERIFY2(page.contains("<title>Book \"One\"</title>"), qPrintable(page));
        // The section name is escaped in its heading, and an <HR> divides the sections. Made tags
        // are in capitals because lcase is false, apart from <p>. The double line end after Mid
        // does not end the centring, and no single one follows before x.
        QVERIFY(page.contains("\n<H2>A&lt;1&gt;</H2>\n<CENTER>Mid<p>x\n\n<HR>\n<H2>B</H2>\n"
                              "<HR>y\n\n\n"));
    }

    // The sections of one export share one bound: ten that each insert the
    // next ten times make one page of a few megabytes, not ten times that.
    void oneFileOfMultiplyingInsertsStaysBounded()
    {
        // L1 inserts L2 ten times, L2 inserts L3 ten times, and so on down to "leaf ". Filled in
        // completely, L1 alone would hold 10 to the power 9 leaves of five characters each, so the
        // export can finish only if the bound stops it.
        QList<std::pair<QString, QString>> sections;
        QStringList names;
        for (int k = 1; k <= 10; ++k) {
            names << QStringLiteral("L%1").arg(k);
            sections.append(
                {names.last(), k == 10 ? QStringLiteral("leaf ")
                                       : QStringLiteral("<insert L%1>").arg(k + 1).repeated(10)});
        }
        auto doc = makeWindow(sections);
        m_savePath = m_dir.filePath("levels.html");
        auto scoped = hooks();
        exportHTML(*doc, names.join(u'\t'), htmlSettings(true, true));
        const QString page = read(m_savePath);
        // The last section still gets its heading after earlier ones have used up the bound.
        QVERIFY(page.contains("<h2>L10</h2>"));
        QVERIFY(page.contains("stopped: the inserted text grows too long]"));
        // Twice the bound leaves room for headings, markup and notices, yet is far below what ten
        // sections could reach with a bound each.
        QVERIFY2(page.size() < 2 * InsertExpansion::boundFor(doc->theText),
                 qPrintable(QString::number(page.size())));
    }

    void singleSectionUsesTheDefaultTemplates()
    {
        writeTemplate("default-doc.html", "<head></head>[{title}]{sectiontext}");
        auto doc = makeWindow({{"Only", "text & more"}, {"Other", "x"}});
        m_savePath = m_dir.filePath("only.html");
        auto scoped = hooks();
        // With a single section the chosen nav template is passed over and default-doc.html is
        // used. The \n after the meta tag and the one at the end were carriage returns until the
        // page was written.
        exportHTML(*doc, QStringLiteral("Only"), htmlSettings(false, true, "nav"));
        QCOMPARE(read(m_savePath),
                 QStringLiteral("<head><meta charset=\"utf-8\">\n</head>[Only]text &amp; more\n"));
        // The folder is shared with the other tests, and a later export of a single section would
        // pick this file up.
        QFile::remove(GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates")) +
                      "/default-doc.html");
    }

    void aFailedWriteNamesTheFileAndStops()
    {
        auto doc = makeWindow({{"One", "1"}, {"Two", "2"}});
        const QString folder = m_dir.filePath("blocked");
        // A folder with the page's name cannot be overwritten by a file. That page is passed over
        // without a message, and the contents page leaves out its link.
        QDir().mkpath(folder + "/one.html"); // a folder where the first page goes: skipped
        QFile blocker(m_dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_savePath = QDir(folder).filePath("toc.html");
        auto scoped = hooks();
        exportHTML(*doc, QStringLiteral("One\tTwo"), htmlSettings(false, true, "nav"));
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!read(m_savePath).contains("one.html"));
        // This also proves that the contents page exists, which the check before it cannot do.
        QVERIFY(read(m_savePath).contains("two.html"));

        // "file" is an ordinary file, so nothing can be created beneath it, and the write fails
        // for certain.
        m_savePath = m_dir.filePath("file/page.html");
        exportHTML(*doc, QStringLiteral("One"));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith("The file \"page.html\" could not be written"),
                 qPrintable(m_messages.first()));

        // Pages that cannot be written: one message, and no contents page.
        exportHTML(*doc, QStringLiteral("One\tTwo"));
        // Both pages would fail, but the export stops at the first, so just one message is added
        // to the earlier one.
        QCOMPARE(m_messages.size(), 2);
        QVERIFY2(m_messages.last().startsWith("The file \"one.html\" could not be written"),
                 qPrintable(m_messages.last()));
    }

    // A real modal run deletes a dialog that deletes itself on close as it
    // ends: the answer must be read before that.
    void optionsAnswerOutlivesARealModalRun()
    {
        Seams::Hooks hooks;
        bool press = true;
        hooks.runModal = [&press](QDialog* dialog) {
            auto* options = qobject_cast<HTMLExportWindow*>(dialog);
            // The press is queued before exec starts and is delivered once the dialog's own event
            // loop runs. With options as its context, the call is dropped if the dialog is gone by
            // then.
            QTimer::singleShot(0, options, [options, press] {
                press ? options->okButton_Action() : options->cancelButton_Action();
            });
            return options->exec();
        };
        Seams::ScopedHooks scoped(hooks);
        const HTMLPrefsClass shown = htmlSettings(true, false, "default");
        QVERIFY(HTMLExportWindow::ask(shown, {QStringLiteral("default")}, true));
        press = false;
        QVERIFY(!HTMLExportWindow::ask(shown, {QStringLiteral("default")}, true));
    }

    void optionsDialogReadsAndWritesTheSettings()
    {
        // Each part of the test puts its own checks and button press here; the hook calls
        // whichever is set when the dialog opens.
        std::function<void(HTMLExportWindow&)> answer;
        Seams::Hooks modal;
        modal.runModal = [&](QDialog* dialog) {
            answer(*qobject_cast<HTMLExportWindow*>(dialog));
            // Zero comes back even after OK, so ask has to take its answer from the button action
            // and not from the result of the modal run.
            return 0;
        };
        Seams::ScopedHooks scoped(modal);
        const QStringList templates = HTMLExport::templateNames(
            GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates")));
        QStringList rows;
        answer = [&](HTMLExportWindow& dialog) {
            for (int i = 0; i < dialog.templatePopup->count(); ++i)
                rows << dialog.templatePopup->itemText(i);
            QCOMPARE(dialog.templatePopup->currentText(), QStringLiteral("nav"));
            QVERIFY(dialog.onefileRadio->isChecked());
            QVERIFY(dialog.caseCheck->isChecked());
            // Templates apply to separate files, so the popup is off while one file is chosen and
            // comes on with the other radio button.
            QVERIFY(!dialog.templatePopup->isEnabled());
            dialog.separateRadio->click();
            QVERIFY(dialog.templatePopup->isEnabled());
            dialog.okButton_Action();
        };
        const HTMLPrefsClass all{true, true, true, true, QStringLiteral("nav")};
        const auto chosen = HTMLExportWindow::ask(all, templates, true);
        // Sorted because the order in the popup is not what is tested.
        rows.sort();
        QCOMPARE(rows, QStringList({"nav", "notes"}));
        QVERIFY(chosen);
        // The click on separateRadio turned oneFile off. The settings went in with all flags true,
        // so the dialog also gives back generateTOC and keepFonts as false.
        QVERIFY(!chosen->oneFile && !chosen->generateTOC && !chosen->keepFonts);
        QVERIFY(chosen->lcase);
        QCOMPARE(chosen->templateName, QStringLiteral("nav"));

        // With false as the last argument the choice between one file and several is locked. The
        // template "gone" is not in the list, so nothing is selected, rather than the first row.
        answer = [&](HTMLExportWindow& dialog) {
            QVERIFY(dialog.separateRadio->isChecked());
            QVERIFY(!dialog.fileGroup->isEnabled());
            QCOMPARE(dialog.templatePopup->currentIndex(), -1);
            dialog.cancelButton_Action();
        };
        QVERIFY(!HTMLExportWindow::ask(htmlSettings(false, false, "gone"), templates, false));
    }

    void commandAsksForSectionsAndOptionsBeforeExporting()
    {
        auto doc = makeWindow({{"One", "1"}, {"Two", "2"}});
        doc->HTMLPrefs->oneFile = true;
        doc->HTMLPrefs->lcase = true;
        doc->HTMLPrefs->templateName = QStringLiteral("nav");
        m_savePath = m_dir.filePath("command.html");
        auto scoped = hooks();
        QString seenSettings;
        bool confirm = false;
        // Copied after hooks() has filled m_hooks, so the save and message answers stay in place
        // while these hooks are the ones in force.
        Seams::Hooks more = m_hooks;
        more.runModal = [&](QDialog* dialog) {
            // The command opens two dialogs in turn, first the sections and then the options, and
            // the type tells them apart. The section list is accepted both times; confirm decides
            // only about the options.
            if (auto* range = qobject_cast<RangeDialog*>(dialog)) {
                range->checkAll();
                range->OKButton_Action();
                return 1;
            }
            auto* options = qobject_cast<HTMLExportWindow*>(dialog);
            seenSettings =
                QStringList({options->onefileRadio->isChecked() ? "one file" : "separate",
                             options->caseCheck->isChecked() ? "lower case" : "upper case",
                             options->templatePopup->currentText()})
                    .join(u',');
            if (confirm)
                options->okButton_Action();
            else
                options->cancelButton_Action();
            return int(confirm);
        };
        Seams::ScopedHooks modal(more);
        QVERIFY(doc->HandleMenuCommand(QStringLiteral("ExportasHTML"), 0));
        QCOMPARE(seenSettings, QStringLiteral("one file,lower case,nav"));
        // Cancelling the options must end the command before anything is written.
        QVERIFY(!QFile::exists(m_savePath));
        confirm = true;
        doc->HandleMenuCommand(QStringLiteral("ExportasHTML"), 0);
        QVERIFY(read(m_savePath).contains("<h2>Two</h2>"));
    }

    void markAsHTMLWrapsTheSelection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("marked");
        // The selection is the eight characters <b>x</b>. Each marker gets a line of its own
        // towards the selected text, but no line end on its outer side.
        QTest::newRow("inside a line") << "ab<b>x</b>cd" << 2 << 8 << "ab<h>\r<b>x</b>\r</h>cd";
        // The selection ends with a line end, which stays outside the markers. Otherwise an empty
        // line would stand before </h>.
        QTest::newRow("ending with a line end") << "a|<i>|b" << 2 << 4 << "a|<h>|<i>|</h>|b";
        QTest::newRow("empty selection") << "ab" << 1 << 0 << "a<h>||</h>b";
    }
    void markAsHTMLWrapsTheSelection()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, marked);
        auto doc = makeWindow({{"One", text}});
        doc->wpText->setSelStart(start);
        doc->wpText->setSelLength(length);
        doc->HandleMenuCommand(QStringLiteral("UtilitiesMarkasHTML"), 0);
        // The rows write | for a line end, and the document holds carriage returns, so the
        // expected text is changed to match.
        QCOMPARE(doc->wpText->Text(), marked.replace(u'|', QChar(13)));
        // Undo keeps the whole text from before the command, not just the selection.
        QCOMPARE(doc->paneUndo().undoText, text.replace(u'|', QChar(13)));
        QVERIFY(!doc->paneUndo().doingUndo);
    }
};

QTEST_MAIN(HTMLExportTest)
#include "HTMLExportTest.moc"
