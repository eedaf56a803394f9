// The sample document exported as HTML in each of the three forms, and a
// passage marked as literal HTML, all through the document window's menus.
#include "E2E.h"

#include "dialogs/HTMLExportWindow.h"
#include "dialogs/RangeDialog.h"
#include "framework/EditField.h"
#include "framework/KilledWrite.h"
#include "lifecycle/FileSizeLimit.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

QString novelPath()
{
    return QDir::homePath() + QStringLiteral("/Novel.qll");
}

QString inHome(const QString& name)
{
    return QDir::homePath() + QChar('/') + name;
}

// Opening with WriteOnly truncates, so content already at the path is replaced. A path that cannot
// be opened is left as it was with no failure here; it shows in the checks the tests make later.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// This is whichever document is in front at the moment of the call, not a fixed window. Tests that
// use it rely on the sample being in front, so a test that opens another document has to close it
// again.
docWindow* novel()
{
    return E2E::frontDocument();
}

// The options dialog with a file choice and a template, then "Export...".
std::function<int(QDialog*)> exporting(const QString& files, const QString& templateName)
{
    // The strings are captured by value because the returned function runs later, when the dialog
    // opens, after this helper and its arguments have gone.
    return [files, templateName](QDialog* dialog) {
        E2E::clickButton(dialog, files);
        // An empty template name leaves the template the dialog came up with.
        if (!templateName.isEmpty())
            qobject_cast<HTMLExportWindow*>(dialog)->templatePopup->setCurrentText(templateName);
        E2E::clickButton(dialog, QStringLiteral("Export..."));
        return dialog->result();
    };
}

// The targets of the page's links that lead to other pages.
QStringList linkTargets(const QString& page)
{
    QStringList targets;
    // Excluding '#' and ':' drops anchors and addresses with a scheme: "chapter_one.html" is
    // captured, while "#top" and "mailto:x" are not. The '+' also means an empty href does not
    // match.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"#:]+)\">"));
    for (auto match = link.globalMatch(page); match.hasNext();)
        targets << match.next().captured(1);
    return targets;
}

} // namespace

// The tests run in the order they are declared, in one process and on one home folder. Files
// therefore outlast the test that wrote them, which is why the tests export to folders or names of
// their own. Answers to the dialogs are queued before the menu command that opens them, in the
// order the dialogs appear: sections first, then options. The test that changes the sample comes
// last, so the exports before it work on the unchanged document.
class HTMLExportJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        // The copy has to exist before its path is handed over as an argument. Working on a copy
        // also keeps the tests from changing the resource itself.
        QFile::copy(QStringLiteral(QUILLET_FIXTURES
                                   "/../../resources/res/support/Extras/"
                                   "The Great American Novel (Sample Document).qll"),
                    novelPath());
        // QFile::copy carries the permissions over, so a read-only source would give a read-only
        // document; the owner's write permission is set explicitly.
        QFile(novelPath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return {novelPath()};
    }

private slots:
    // The document may not be open yet when the tests begin, so this retries while the event loop
    // turns. The null check comes first because there may be no front document. If it fails, Qt
    // Test runs none of the tests below.
    void initTestCase() { QTRY_VERIFY(novel() && novel()->document == novelPath()); }
    void init() { E2E::answers() = {}; }

    void separatePagesLinkToEachOtherAndTheContents()
    {
        QVERIFY(QDir().mkpath(inHome("site")));
        E2E::answers().dialogs = {E2E::ticking({"Read Me First", "Chapter One", "Chapter Two"}),
                                  exporting("Separate Files", "Journal")};
        // The chosen name becomes the contents page. The section pages go beside it, named after
        // their sections: "Read Me First" becomes read_me_first.html.
        E2E::answers().saveFiles = {inHome("site/index.html")};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        // The progress of the long export closed again.
        QCOMPARE(E2E::frontWindow(), novel());

        const QString contents = QString::fromUtf8(E2E::fileBytes(inHome("site/index.html")));
        // The whole list is compared, so a missing, extra or misordered link fails.
        QCOMPARE(linkTargets(contents),
                 QStringList({"read_me_first.html", "chapter_one.html", "chapter_two.html"}));
        const QString middle = QString::fromUtf8(E2E::fileBytes(inHome("site/chapter_one.html")));
        QVERIFY(middle.contains("<meta charset=\"utf-8\">"));
        QVERIFY(middle.contains("<title>Chapter One</title>"));
        // Chapter One is the middle of the three sections, so its page must link to both
        // neighbours as well as to the contents.
        const QStringList targets = linkTargets(middle);
        for (const char* target : {"read_me_first.html", "index.html", "chapter_two.html"})
            QVERIFY2(targets.contains(target), qPrintable(target));
        for (const QString& target : targets)
            QVERIFY2(QFile::exists(inHome("site/") + target), qPrintable(target));
        // The first page has no previous link, only its text.
        const QString first = QString::fromUtf8(E2E::fileBytes(inHome("site/read_me_first.html")));
        // The raw text is searched because linkTargets() passes over empty targets and would not
        // reveal such a link.
        QVERIFY(!first.contains("href=\"\""));
    }

    // An export killed before its end left its temporary file in the
    // folder; the next export there removes it, and nothing of the user's
    // that only looks like one.
    void theNextExportRemovesWhatAKilledOneLeft()
    {
        QVERIFY(QDir().mkpath(inHome("killed")));
        leaveKilledWrite(inHome("killed/story.html"));
        const QString lookalike = QStringLiteral(".quillet-4242-0123456789ab.tmp");
        writeFile(inHome("killed/") + lookalike, "the user's");
        // This confirms the starting point: the leftover and the lookalike are both there.
        // QDir::Hidden is needed because a name that starts with a dot is otherwise not listed.
        QCOMPARE(QDir(inHome("killed")).entryList(QDir::Files | QDir::Hidden).size(), 2);

        E2E::answers().dialogs = {E2E::ticking({"Chapter One"}), exporting("One File", QString())};
        E2E::answers().saveFiles = {inHome("killed/story.html")};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        // entryList sorts by name, so the lookalike with its leading dot comes before story.html.
        QCOMPARE(QDir(inHome("killed")).entryList(QDir::Files | QDir::Hidden),
                 QStringList({lookalike, QStringLiteral("story.html")}));
    }

    void oneFileThroughTheShortcut()
    {
        E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"}),
                                  exporting("One File", QString())};
        E2E::answers().saveFiles = {inHome("novel.html")};
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+H")));
        const QString page = QString::fromUtf8(E2E::fileBytes(inHome("novel.html")));
        const qsizetype first = page.indexOf("<h2>Chapter One</h2>\n", 0, Qt::CaseInsensitive);
        // indexOf gives -1 for a missing heading, and 0 would mean that nothing of the page
        // precedes it; both fail.
        QVERIFY(first > 0);
        // Being greater than the first position proves the order of the chapters, and a missing
        // match, -1, fails too. The pattern includes the rule that separates the two sections.
        QVERIFY(page.indexOf("<hr>\n<h2>Chapter Two</h2>\n", 0, Qt::CaseInsensitive) > first);
    }

    // The document's own file would be lost when its unchanged window closes.
    void exportingOntoTheOpenDocumentIsRefused()
    {
        const QByteArray before = E2E::fileBytes(novelPath());
        E2E::answers().dialogs = {E2E::ticking({"Epigraph"}), exporting("One File", QString())};
        E2E::answers().saveFiles = {novelPath()};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("Couldn't export to “Novel.qll”: it is a document "
                                            "open in a window. Close that window first, or "
                                            "choose another name.")));
        QCOMPARE(E2E::fileBytes(novelPath()), before);
    }

    void oneSectionAndCancelling()
    {
        // The first export is cancelled at the options, so no file name is queued for it. The
        // second then shows that a cancelled export does not hinder the next.
        E2E::answers().dialogs = {E2E::ticking({"Epigraph"}), E2E::pressing("Cancel")};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        E2E::answers().dialogs = {E2E::ticking({"Epigraph"}), exporting("One File", QString())};
        E2E::answers().saveFiles = {inHome("epigraph.html")};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        const QString page = QString::fromUtf8(E2E::fileBytes(inHome("epigraph.html")));
        QVERIFY(page.contains("<title>Epigraph</title>"));
        // The template's placeholder must have been replaced by the section's text.
        QVERIFY(!page.contains("{sectiontext}"));
    }

    // A folder that already holds a page of the user's own: the export asks
    // before replacing it, Cancel writes nothing, and the pages it wrote
    // itself are replaced again without asking.
    void separatePagesAskBeforeReplacingTheUsersFiles()
    {
        QVERIFY(QDir().mkpath(inHome("own")));
        writeFile(inHome("own/chapter_one.html"), "my own words");
        const auto exportTwo = [] {
            E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"}),
                                      exporting("Separate Files", "Journal")};
            E2E::answers().saveFiles = {inHome("own/index.html")};
            QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        };
        // No button is queued for this run, and the checks below expect the question to end
        // without a replacement.
        exportTwo();
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY2(E2E::answers().messages.first().contains("\"chapter_one.html\""),
                 qPrintable(E2E::answers().messages.first()));
        QCOMPARE(E2E::fileBytes(inHome("own/chapter_one.html")), QByteArray("my own words"));
        // Neither of the pages that were free to be written exists, so the question has to come
        // before the first write, not when the export reaches the clashing page.
        QVERIFY(!QFile::exists(inHome("own/chapter_two.html")));
        QVERIFY(!QFile::exists(inHome("own/index.html")));

        // Clearing the answers also empties the recorded messages; otherwise the next count would
        // be 2 instead of 1.
        E2E::answers() = {};
        E2E::answers().buttons = {"Replace"};
        exportTwo();
        QCOMPARE(E2E::answers().messages.size(), 1);
        QVERIFY(E2E::fileBytes(inHome("own/chapter_one.html")).contains("<title>Chapter One"));
        // No button is queued because no question is expected; one that came up would appear in
        // messages.
        E2E::answers() = {};
        exportTwo();
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // Links in the folder, to files outside it, are replaced by the pages;
    // the files they lead to stay as they were.
    void linksInTheFolderAreReplacedNotFollowed()
    {
        QVERIFY(QDir().mkpath(inHome("linked")));
        writeFile(inHome("elsewhere.html"), "keep me");
        writeFile(inHome("contents.html"), "keep me too");
        // QFile::link takes the existing file first and the name of the new link second. One link
        // stands in for a section page and the other for the contents page, so both kinds of page
        // are covered.
        QVERIFY(QFile::link(inHome("elsewhere.html"), inHome("linked/chapter_two.html")));
        QVERIFY(QFile::link(inHome("contents.html"), inHome("linked/index.html")));
        E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"}),
                                  exporting("Separate Files", "Journal")};
        E2E::answers().saveFiles = {inHome("linked/index.html")};
        E2E::answers().buttons = {"Replace"};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        QCOMPARE(E2E::fileBytes(inHome("elsewhere.html")), QByteArray("keep me"));
        QCOMPARE(E2E::fileBytes(inHome("contents.html")), QByteArray("keep me too"));
        for (const char* page : {"linked/chapter_two.html", "linked/index.html"}) {
            // Reading through a surviving link could also yield a page, so the link's
            // disappearance is checked separately from the content.
            QVERIFY2(!QFileInfo(inHome(page)).isSymLink(), page);
            QVERIFY2(E2E::fileBytes(inHome(page)).contains("<title>"), page);
        }
    }

    // A section name read with TABs in it: the range of that one section
    // exports it alone, not the first section once for each piece of its name.
    void aSectionNamedWithTabsIsExportedAlone()
    {
        const QString path =
            E2E::writeDocument(QStringLiteral("Tabs.qll"),
                               {{QStringLiteral("Intro"), QStringLiteral("intro text")},
                                {QStringLiteral("Act\tOne\tTwo"), QStringLiteral("act text")}});
        E2E::answers().openFiles << path;
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == path);
        docWindow* tabs = E2E::frontDocument();

        // The row is picked by its position, 1 being the second section, so the choice does not
        // depend on how the dialog shows a name with TABs. The cast to int gives both returns the
        // same type, which the lambda's deduced return type requires.
        const auto secondRow = [](QDialog* dialog) {
            auto* range = qobject_cast<RangeDialog*>(dialog);
            if (!range)
                return int(QDialog::Rejected);
            E2E::clickButton(dialog, QStringLiteral("Uncheck All"));
            range->ListBox1->topLevelItem(1)->setText(0, RangeDialog::onMark());
            E2E::clickButton(dialog, QStringLiteral("OK"));
            return dialog->result();
        };
        E2E::answers().dialogs = {secondRow, exporting("One File", QString())};
        E2E::answers().saveFiles = {inHome("act.html")};
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        const QString page = QString::fromUtf8(E2E::fileBytes(inHome("act.html")));
        QVERIFY2(page.contains("act text") && !page.contains("intro text"), qPrintable(page));
        QCOMPARE(tabs->topicsList->List(1), QStringLiteral("Act One Two"));
        // Closing this document brings the sample back to the front for the later tests that call
        // novel().
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != tabs);
    }

    // The page the disk cannot take is not left behind, and the writer hears why.
    void exportingOntoAFullDiskSaysWhy()
    {
        E2E::answers().dialogs = {E2E::ticking({"Chapter One", "Chapter Two"}),
                                  exporting("One File", QString())};
        E2E::answers().saveFiles = {inHome("full.html")};
        {
            // The braces confine the limit to the export, so it is gone before the checks run. A
            // write beyond a file size limit fails with EFBIG, hence that error's text in the
            // expected message.
            const FileSizeLimit fullDisk(100);
            E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+H")));
        }
        QCOMPARE(E2E::answers().messages,
                 QStringList(QStringLiteral("The file \"full.html\" could not be written: ") +
                             QString::fromLocal8Bit(strerror(EFBIG))));
        // The wildcard also catches a partial file whose name merely begins with full.html.
        QVERIFY(QDir::home().entryList({"full.html*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void markAsHTMLWrapsTheSelection()
    {
        QVERIFY(E2E::clickSection(novel(), QStringLiteral("Notes")));
        const QString before = novel()->wpText->Text();
        // The click puts the keyboard focus in the text, so that the following keys move its
        // cursor and not the section list's.
        E2E::click(novel()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Home")));
        E2E::press(QKeySequence(QStringLiteral("Shift+End")));
        // The selected text is read back because Shift+End stops at the end of the displayed line,
        // which in a wrapped paragraph comes before the paragraph's end.
        const QString line = novel()->wpText->SelText();
        QVERIFY(E2E::choose({"Utilities", "Mark as HTML"}));
        // The selection starts at position 0, so the rest of the text begins at line.size(). With
        // "abc\rdef" the result is "<h>\rabc\r</h>\rdef".
        QCOMPARE(novel()->wpText->Text(), "<h>\r" + line + "\r</h>" + before.mid(line.size()));
        QVERIFY(E2E::showsModified(novel()));
    }
};

QUILLET_E2E_MAIN(HTMLExportJourney)
#include "HTMLExportJourney.moc"
