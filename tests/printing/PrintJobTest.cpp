#include "document/MarginClass.h"
#include "document/pSnippetClass.h"
#include "framework/CanvasControl.h"
#include "framework/Seams.h"
#include "framework/StyledText.h"
#include "printing/PrintDialog.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A print text of `lines` paragraphs: 46 of 12-point lines fill a letter page.
void setPrintText(int lines)
{
    QStringList paragraphs;
    for (int i = 1; i <= lines; ++i)
        paragraphs << QStringLiteral("paragraph %1").arg(i);
    TextStyle style;
    style.font = QStringLiteral("DejaVu Sans");
    style.size = 12;
    PrintGlobals::gTheText = paragraphs.join(QChar(13));
    PrintGlobals::gTheStyledText =
        std::make_shared<StyledText>(PrintGlobals::gTheText + QChar(13), style);
}

std::shared_ptr<pSnippetClass> record(const QString& text)
{
    auto snippet = std::make_shared<pSnippetClass>();
    snippet->fontName[0] = QStringLiteral("DejaVu Sans");
    snippet->fontSize[0] = 10;
    snippet->s[0] = text;
    return snippet;
}

int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type /Page\\b"))));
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

class PrintJobTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pdf;
    int m_dialogs = 0;
    bool m_accept = true;
    int m_from = 0, m_to = 0, m_copies = 1;
    std::unique_ptr<Seams::ScopedHooks> m_hooks;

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
    void init()
    {
        m_pdf = m_dir.filePath(QStringLiteral("out%1.pdf").arg(QTest::currentTestFunction()));
        m_dialogs = 0;
        m_accept = true;
        m_from = m_to = 0;
        m_copies = 1;
        Seams::Hooks hooks;
        hooks.printDialog = [this](QPrinter* printer, QWidget*) {
            ++m_dialogs;
            printer->setFromTo(m_from, m_to);
            printer->setCopyCount(m_copies);
            return m_accept;
        };
        hooks.message = [](QWidget*, const Seams::MessageSpec&) { return 0; };
        m_hooks = std::make_unique<Seams::ScopedHooks>(hooks);
        GlobalsModule::printer = std::make_shared<QPrinter>();
        GlobalsModule::printer->setOutputFormat(QPrinter::PdfFormat);
        GlobalsModule::printer->setOutputFileName(m_pdf);
        GlobalsModule::printer->setPageSize(QPageSize(QPageSize::Letter));
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gUseHeader = GlobalsModule::gUseFooter = true;
        PrintGlobals::gTheLeading = 1.2;
        PrintGlobals::gPrintHeadFoot = {record(QString()),
                                        record(QStringLiteral("\t\tPage #p of ##"))};
    }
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
        PrintDialog engine;
        QVERIFY(engine.Event_Open());
        QCOMPARE(m_dialogs, 1);
        QCOMPARE(engine.totalPages, total);
        QCOMPARE(engine.needTwoLoops(), useFooter);
        QCOMPARE(pdfPageCount(m_pdf), 3);
    }

    void directPrintDrawsOnlyTheChosenPages()
    {
        GlobalsModule::gPrintPreview = false;
        setPrintText(225); // five pages
        m_from = 2;
        m_to = 3;
        PrintDialog engine;
        engine.Event_Open();
        QCOMPARE(engine.totalPages, 5);
        QCOMPARE(pdfPageCount(m_pdf), 2);
    }

    // A stretch that starts a page is measured in its own font, not in the
    // header's drawn just before it: the direct print has the preview's lines.
    void directPrintBreaksLinesAsThePreview()
    {
        TextStyle plain;
        plain.font = QStringLiteral("DejaVu Serif");
        plain.size = 20;
        TextStyle bold = plain;
        bold.bold = true;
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

    void cancelledPrintDialogPrintsNothing()
    {
        GlobalsModule::gPrintPreview = false;
        m_accept = false;
        setPrintText(10);
        PrintDialog engine;
        QVERIFY(engine.Event_Open());
        QVERIFY(!QFile::exists(m_pdf));
    }

    // The line end the job appends leaves one copy of the text, not two.
    void jobHoldsThePrintTextOnce()
    {
        GlobalsModule::gPrintPreview = false;
        m_accept = false;
        setPrintText(10);
        TextStyle style;
        style.font = QStringLiteral("DejaVu Sans");
        style.size = 12;
        PrintGlobals::gTheStyledText = std::make_shared<StyledText>(PrintGlobals::gTheText, style);
        PrintDialog engine;
        engine.Event_Open();
        QVERIFY(PrintGlobals::gTheText.endsWith(QChar(13)));
        QCOMPARE(PrintGlobals::gTheStyledText->Text().constData(),
                 PrintGlobals::gTheText.constData());
        QCOMPARE(PrintGlobals::gTheStyledText->styleRun(0).style, style);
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
        QCOMPARE(engine.totalPages, 8);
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
        QCOMPARE(engine.totalPages, 3);
        m_from = from;
        m_to = to;
        m_copies = copies;
        engine.printButton_Action();
        QCOMPARE(pdfPageCount(m_pdf), sheets);
        QCOMPARE(engine.currentPage, 1);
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

QTEST_MAIN(PrintJobTest)
#include "PrintJobTest.moc"
