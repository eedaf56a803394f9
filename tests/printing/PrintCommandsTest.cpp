// The document window's print commands, through the range dialog and the
// preview as a user reaches them.
#include "document/DocFixture.h"

#include "dialogs/RangeDialog.h"
#include "document/MarginClass.h"
#include "document/pSnippetClass.h"
#include "framework/Seams.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"

#include <QtTest>

namespace {

// Fills only entry 0 of each list; without a size the record is 10 points.
std::shared_ptr<pSnippetClass> record(const QString& text, int size = 10)
{
    auto snippet = std::make_shared<pSnippetClass>();
    snippet->fontName[0] = QStringLiteral("DejaVu Sans");
    snippet->fontSize[0] = size;
    snippet->s[0] = text;
    return snippet;
}

// Whether anything but white is painted in the band of the page picture.
bool inked(const QImage& page, int top, int height)
{
    // Stops at the first pixel that is not white, and a height of 0 gives false. The band must lie
    // inside the picture: outside it pixelColor() gives an invalid colour, which would count as
    // ink.
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != Qt::white)
                return true;
    return false;
}

// What the preview held while it was shown.
struct Preview
{
    QString header;
    QString footer;
    QStringList pageSections;
    bool headerInked = false;
    bool footerInked = false;
};

} // namespace

// The tests send FilePrintPreview to a document; the hooks from init() answer the dialogs it opens
// and copy what the preview holds into m_seen, which is checked once the command has returned.
class PrintCommandsTest : public QObject
{
    Q_OBJECT

    Preview m_seen;
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

private slots:
    void init()
    {
        resetDocumentGlobals();
        // One object runs all the tests, so what an earlier preview left would otherwise pass for
        // this one's.
        m_seen = Preview();
        Seams::Hooks hooks;
        // Plays the user: the range dialog gets all sections and OK and returns 1, the print
        // dialog is only read and returns 0, as does any other dialog.
        hooks.runModal = [this](QDialog* dialog) {
            if (auto* range = qobject_cast<RangeDialog*>(dialog)) {
                range->checkAll();
                range->OKButton_Action();
                return 1;
            }
            if (auto* engine = qobject_cast<PrintDialog*>(dialog)) {
                m_seen.header = PrintGlobals::gPrintHeadFoot[0]->s[0];
                m_seen.footer = PrintGlobals::gPrintHeadFoot[1]->s[0];
                const PrintLayout& layout = engine->printLayout();
                m_seen.pageSections = layout.sectionList;
                m_seen.headerInked = inked(engine->p, 0, layout.topMargin);
                // The footer band is the last bottomMargin rows of the picture, 72 of them with
                // the margins set below.
                m_seen.footerInked =
                    inked(engine->p, engine->p.height() - layout.bottomMargin, layout.bottomMargin);
            }
            return 0;
        };
        hooks.pageSetupDialog = [](QPrinter*, QWidget*) { return true; };
        hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gUseHeader = GlobalsModule::gUseFooter = true;
        GlobalsModule::gNewPageForSection = true;
        PrintGlobals::gHeadFoot = {record(QStringLiteral("A Quillet Document\tSection: #s"), 9),
                                   record(QStringLiteral("\t\tPage #p of ##"), 12)};
        // These start with empty text, so a header or footer seen in the preview was put there by
        // the command.
        PrintGlobals::gPrintHeadFoot = {record(QString()), record(QString())};
    }
    void cleanup() { m_hooks.reset(); }

    void previewOfAFreshDocumentShowsTheApplicationsHeaderAndFooter()
    {
        auto doc = makeDocument({{"Chapter", "Some text."}});
        QVERIFY(doc->HandleMenuCommand(QStringLiteral("FilePrintPreview"), 0));
        QCOMPARE(m_seen.header, QStringLiteral("A Quillet Document\tSection: #s"));
        QCOMPARE(m_seen.footer, QStringLiteral("\t\tPage #p of ##"));
        QVERIFY(m_seen.headerInked);
        QVERIFY(m_seen.footerInked);
        // The job draws copies: the application's records stay as they were.
        QVERIFY(PrintGlobals::gPrintHeadFoot[0] != PrintGlobals::gHeadFoot[0]);
    }

    void theDocumentsOwnHeaderAndFooterComeFirst()
    {
        auto doc = makeDocument({{"Chapter", "Some text."}});
        // The empty footer counts as the document's own choice: the application's "Page #p of ##"
        // must not take its place.
        doc->docHeadFoot = {record(QStringLiteral("Own header")), record(QString())};
        doc->HandleMenuCommand(QStringLiteral("FilePrintPreview"), 0);
        QCOMPARE(m_seen.header, QStringLiteral("Own header"));
        QVERIFY(m_seen.footer.isEmpty());
        QVERIFY(m_seen.headerInked);
        QVERIFY(!m_seen.footerInked);
    }

    void pagesAfterAnEmptySectionCarryTheirOwnNames()
    {
        auto doc =
            makeDocument({{"First", "one"}, {"Empty", ""}, {"Third", "three"}, {"Fourth", "four"}});
        doc->HandleMenuCommand(QStringLiteral("FilePrintPreview"), 0);
        // Entry 0 is a filler, so the index is the page number: page 1 is First, 2 Third and 3
        // Fourth. Empty gets no page but stays in the section range.
        QCOMPARE(m_seen.pageSections, QStringList({"", "First", "Third", "Fourth"}));
        QCOMPARE(doc->theSectionRange, QStringLiteral("First\tEmpty\tThird\tFourth"));
    }
};

QTEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
