// The print preview window: paging, scrolling, its layout while the user
// reads, and its print beside the direct print.
#include "PrintJobFixture.h"
#include "PrintTexts.h"
#include "TextStyles.h"

#include "framework/CanvasControl.h"
#include "printing/PrintDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>

namespace {

// A letter page with one-inch margins, as the job sets it up.
void onLetterPage(PrintLayout& layout)
{
    layout.leftMargin = layout.rightMargin = layout.topMargin = layout.bottomMargin = 72;
    layout.pageWidth = 612 - 144;
    layout.pageHeight = 792 - 144;
}

// The text of a PDF file as laid out on its pages.
QString pdfText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

class PrintPreviewTest : public PrintJobFixture
{
    Q_OBJECT

    // The text `setText` gives, as the preview's print and the direct print
    // put it on paper; nothing when a job would not open.
    QStringList printedBothWays(const std::function<void()>& setText)
    {
        QStringList printed;
        for (bool preview : {true, false}) {
            setText();
            GlobalsModule::gPrintPreview = preview;
            PrintDialog engine;
            if (!engine.Event_Open())
                return {};
            if (preview)
                engine.printButton_Action();
            printed << pdfText(m_pdf);
            QFile::remove(m_pdf);
        }
        return printed;
    }

private slots:
    void init() { setUpJob(); }
    void cleanup() { m_hooks.reset(); }

    // A stretch that starts a page is measured in its own font, not in the
    // header's drawn just before it: the direct print has the preview's lines.
    void directPrintBreaksLinesAsThePreview()
    {
        const TextStyle plain = plainStyle(QStringLiteral("DejaVu Serif"), 20);
        const TextStyle bold = boldStyle(plain);
        StyledText styled;
        for (int i = 0; i < 3; ++i) {
            styled.appendRun(QStringLiteral("<N>A page begins here, and"), plain);
            styled.appendRun(QStringLiteral(" then bold words go on").repeated(20) + QChar(13),
                             bold);
        }
        PrintGlobals::gPrintHeadFoot[0] = record(QStringLiteral("small header"));
        PrintGlobals::gPrintHeadFoot[0]->fontSize[0] = 6;
        const QStringList printed = printedBothWays([&styled] {
            PrintGlobals::gTheText = styled.Text();
            PrintGlobals::gTheStyledText = std::make_shared<StyledText>(styled);
        });
        QCOMPARE(printed.size(), 2);
        QVERIFY(printed[0].contains(QStringLiteral("A page begins here")));
        QCOMPARE(printed[1], printed[0]);
    }

    // A text long enough to be drawn in parts at once prints every page in
    // order, as the preview's print, which draws them one after another.
    void directPrintInPartsKeepsThePreviewsPages()
    {
        const QStringList printed = printedBothWays([] { setPrintText(16000); });
        QCOMPARE(printed.size(), 2);
        const QStringList pages = printed[1].split(QChar('\f'));
        QCOMPARE(pages.size(), 348 + 1);
        QVERIFY(pages[347].contains(QStringLiteral("Page 348 of 348")));
        QCOMPARE(printed[1], printed[0]);
    }

    void previewPagesAndClamps()
    {
        GlobalsModule::gPrintPreview = true;
        GlobalsModule::gUseHeader = false;
        setPrintText(46 * 7 + 10); // eight pages
        bool option = false;
        Seams::Hooks hooks = Seams::hooks();
        hooks.optionKey = [&option] { return option; };
        Seams::ScopedHooks scoped(hooks);
        PrintDialog engine;
        QVERIFY(engine.Event_Open());
        QCOMPARE(engine.printLayout().totalPages, 8);
        QVERIFY(!engine.CheckHeader->isChecked());
        QVERIFY(engine.CheckFooter->isChecked());
        QCOMPARE(engine.LabelPage->text(), QStringLiteral("Page 1 of 8"));
        engine.previousPage();
        QCOMPARE(engine.currentPage, 1);
        engine.navCanvas_MouseUp(3);
        QCOMPARE(engine.currentPage, 8);
        engine.Event_KeyDown(Qt::Key_Right);
        QCOMPARE(engine.currentPage, 8);
        engine.navCanvas_MouseUp(0);
        for (int i = 0; i < 4; ++i)
            engine.nextPage();
        QCOMPARE(engine.LabelPage->text(), QStringLiteral("Page 5 of 8"));
        option = true;
        engine.Event_KeyDown(Qt::Key_Right);
        QCOMPARE(engine.currentPage, 8);
        engine.Event_KeyDown(Qt::Key_Left);
        QCOMPARE(engine.currentPage, 1);
    }

    void previewPrintsItsPagesPerCopy_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("sheets");
        QTest::newRow("two copies of two pages") << 1 << 2 << 2 << 4;
        QTest::newRow("range beyond the end prints the last page") << 5 << 10 << 1 << 1;
        QTest::newRow("all pages") << 0 << 0 << 1 << 3;
    }
    void previewPrintsItsPagesPerCopy()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(int, sheets);
        GlobalsModule::gPrintPreview = true;
        setPrintText(120);
        PrintDialog engine;
        engine.Event_Open();
        QCOMPARE(engine.printLayout().totalPages, 3);
        m_from = from;
        m_to = to;
        m_copies = copies;
        engine.printButton_Action();
        QCOMPARE(pdfPageCount(m_pdf), sheets);
        QCOMPARE(engine.currentPage, 1);
    }

    // A long text: the preview shows its first pages at once and lays the
    // rest out from the event loop, or when the user pages ahead, into the
    // same pages as one layout of the whole.
    void previewLaysOutTheFirstPagesThenTheRest()
    {
        setPrintText(joined(styledParagraphs(400)));
        QVERIFY(PrintGlobals::gTheText.size() > 150000);
        PrintGlobals::gPrintHeadFoot = {record(QString()), record(QString())};
        GlobalsModule::gPrintPreview = true;
        PrintLayout whole;
        onLetterPage(whole);
        whole.buildDoc();
        PrintDialog e;
        onLetterPage(e.printLayout());
        e.p = QImage(612, 792, QImage::Format_RGB32);
        e.buildFirstPages();
        QVERIFY(!e.printLayout().isLaidOut());
        const int first = e.printLayout().totalPages;
        QVERIFY(first > 1 && first < whole.totalPages);
        QCOMPARE(e.LabelPage->text(), QStringLiteral("Page 1 of %1\u2026").arg(first));
        for (int page = 1; page <= first + 1; ++page)
            e.nextPage();
        QCOMPARE(e.currentPage, first + 2);
        QImage shown(612, 792, QImage::Format_RGB32);
        {
            QPainter g(&shown);
            PrintPageDrawing(whole).paintPage(g, first + 2, true, true);
        }
        QCOMPARE(e.p, shown);
        QTRY_VERIFY(e.printLayout().isLaidOut());
        QCOMPARE(e.printLayout().totalPages, whole.totalPages);
        QCOMPARE(laidOutLines(e.printLayout()), laidOutLines(whole));
        QCOMPARE(e.currentPage, first + 2);
        QCOMPARE(e.p, shown);
        QCOMPARE(e.LabelPage->text(),
                 QStringLiteral("Page %1 of %2").arg(first + 2).arg(whole.totalPages));
    }

    void scrollBarsFollowTheWindowAndCentreTheSmallerPage()
    {
        GlobalsModule::gPrintPreview = true;
        setPrintText(3);
        PrintDialog engine;
        engine.Event_Open();
        engine.show();
        engine.resize(700, 1000);
        engine.vertScrollBar->setValue(5);
        engine.resize(650, 900);
        QCOMPARE(engine.vertScrollBar->value(), 0);
        QCOMPARE(engine.horzScrollBar->value(), 0);
        QCOMPARE(engine.horzScrollBar->maximum(), qMax(0, 612 - engine.Preview->width()));
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "PrintPreviewTest.moc"
