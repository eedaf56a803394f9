// The direct print job without a window: onto paper or into a PDF file.
#include "PrintJobFixture.h"
#include "TextStyles.h"

#include "printing/PrintJob.h"
#include "printing/PrintLayout.h"
#include "printing/PrintPageDrawing.h"

namespace {

// A job on the print text, its layout and drawing.
struct Job
{
    PrintLayout layout;
    PrintPageDrawing drawing{layout};
    PrintJob job{layout, drawing};

    // Sets up and prints directly, as a print command without a preview does.
    void print()
    {
        job.setUp();
        job.printDirect(nullptr);
    }
};

} // namespace

class PrintJobTest : public PrintJobFixture
{
    Q_OBJECT

private slots:
    void init() { setUpJob(); }
    void cleanup() { m_hooks.reset(); }

    void directPrintCountsPagesWhenTheTotalShows_data()
    {
        QTest::addColumn<bool>("useFooter");
        QTest::addColumn<int>("total");
        QTest::newRow("footer with total on") << true << 3;
        // Into a PDF file the pages are laid out before any is drawn.
        QTest::newRow("footer off: laid out once") << false << 3;
    }
    void directPrintCountsPagesWhenTheTotalShows()
    {
        QFETCH(bool, useFooter);
        QFETCH(int, total);
        GlobalsModule::gUseFooter = useFooter;
        GlobalsModule::gPrintPreview = false;
        setPrintText(120);
        Job e;
        e.print();
        QCOMPARE(m_dialogs, 1);
        QCOMPARE(e.layout.totalPages, total);
        QCOMPARE(e.job.needTwoLoops(), useFooter);
        QCOMPARE(pdfPageCount(m_pdf), 3);
    }

    void directPrintDrawsOnlyTheChosenPages()
    {
        GlobalsModule::gPrintPreview = false;
        setPrintText(225); // five pages
        m_from = 2;
        m_to = 3;
        Job e;
        e.print();
        QCOMPARE(e.layout.totalPages, 5);
        QCOMPARE(pdfPageCount(m_pdf), 2);
    }

    void cancelledPrintDialogPrintsNothing()
    {
        GlobalsModule::gPrintPreview = false;
        m_accept = false;
        setPrintText(10);
        Job e;
        e.print();
        QVERIFY(!QFile::exists(m_pdf));
    }

    // The line end the job appends leaves one copy of the text, not two.
    void jobHoldsThePrintTextOnce()
    {
        GlobalsModule::gPrintPreview = false;
        m_accept = false;
        setPrintText(10);
        const TextStyle style = plainStyle(QStringLiteral("DejaVu Sans"), 12);
        PrintGlobals::gTheStyledText = std::make_shared<StyledText>(PrintGlobals::gTheText, style);
        Job e;
        e.print();
        QVERIFY(PrintGlobals::gTheText.endsWith(QChar(13)));
        QCOMPARE(PrintGlobals::gTheStyledText->Text().constData(),
                 PrintGlobals::gTheText.constData());
        QCOMPARE(PrintGlobals::gTheStyledText->styleRun(0).style, style);
    }
};

QTEST_MAIN(PrintJobTest)
#include "PrintJobTest.moc"
