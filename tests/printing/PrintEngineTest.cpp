// The print engine without a window: layout, drawing, headers and footers.
#include "PrintTexts.h"
#include "TextStyles.h"

#include "document/pSnippetClass.h"
#include "framework/StyledText.h"
#include "printing/PrintGlobals.h"
#include "printing/PrintHeadFoot.h"
#include "printing/PrintLayout.h"
#include "printing/PrintLineBreaks.h"
#include "printing/PrintLinesAhead.h"
#include "printing/PrintPageDrawing.h"
#include "printing/pLineClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QtTest>

// Lets a StyledText travel in a QVariant, which the data column of the line break test needs. It
// has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(StyledText)

namespace {

const QString kMono = QStringLiteral("DejaVu Sans Mono");

// A header or footer of that text in the monospaced font.
std::shared_ptr<pSnippetClass> snippet(int size, const QString& text)
{
    auto made = std::make_shared<pSnippetClass>();
    made->fontName[0] = kMono;
    made->fontSize[0] = size;
    made->s[0] = text;
    return made;
}

// An engine on a US letter page with one-inch margins.
struct Engine
{
    // The layout must be declared before the drawing, since members are built in that order and
    // the drawing is made from it. The drawing follows later changes: tests alter the layout or
    // build it and then ask the drawing for lines.
    PrintLayout layout;
    PrintPageDrawing drawing{layout};
    Engine()
    {
        layout.leftMargin = layout.rightMargin = layout.topMargin = layout.bottomMargin = 72;
        // The page sizes are those of the text area, without margins: 612 - 144 = 468 points wide
        // and 792 - 144 = 648 high.
        layout.pageWidth = 612 - 144;
        layout.pageHeight = 792 - 144;
    }
    // Joins the pieces of one line; pages and lines count from 1. A line ended by wrapping keeps a
    // closing \r, while the last line of a paragraph comes without one, so the lengths of the two
    // differ by that character.
    QString lineText(int page, int n)
    {
        const PrintPageLines lines = drawing.linesOf(page);
        QString text;
        for (const PrintLineBreaks::Piece& piece : lines.line(n))
            text += runText(piece);
        return text;
    }
    // The page as the preview shows it, header and footer included.
    QImage picture(int page)
    {
        QImage picture(612, 792, QImage::Format_RGB32);
        QPainter g(&picture);
        drawing.paintPage(g, page, true, true);
        return picture;
    }
};

// In a monospaced font one advance serves for every character, which lets the tests turn a number
// of characters into a width.
int monoAdvance(int size)
{
    QFont f(kMono);
    f.setPixelSize(size);
    return QFontMetrics(f).horizontalAdvance(QChar('a'));
}

// Both globals must hold the same text, as the runs of the styled one are positions in it. The
// added return closes the last paragraph, so the layout ends with an empty line after it.
void setPrintText(const QString& text, int size = 12)
{
    PrintGlobals::gTheText = text + QChar(13);
    PrintGlobals::gTheStyledText =
        std::make_shared<StyledText>(PrintGlobals::gTheText, plainStyle(kMono, size));
}

// A page that keeps the text drawn on it: each piece with its left edge
// and width in points, as a printer of 72 dots an inch receives it.
class RecordingPage : public QPaintDevice
{
public:
    struct Drawn
    {
        QString text;
        double left = 0;
        double width = 0;
    };
    QList<Drawn> drawn;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Describes an A4 sheet at 72 dots an inch, so that one device unit is one point and recorded
    // positions compare directly with margins. Layouts for the letter page are drawn on it too,
    // for they bring their own measures.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 595;
        case PdmHeight:
            return 842;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, which gives a ratio of 1; the 0 of the
            // default branch would give a ratio of 0.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating what it draws, so that text arrives
        // here as text.
        explicit Engine(RecordingPage& page) : QPaintEngine(AllFeatures), m_page(page) {}
        // QPainter becomes active only if this returns true.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The point is the start of the baseline, so its x is the left edge of the piece. The
        // width is kept unrounded, which the overlap test allows for at the right margin.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            m_page.drawn.append({item.text(), p.x(), item.width()});
        }
        Type type() const override { return User; }

    private:
        RecordingPage& m_page;
    };
    // Mutable because paintEngine() is const but has to hand out a pointer that is not. The engine
    // writes into the page that owns it.
    mutable Engine m_engine{*this};
};

// The lines of each paragraph laid out alone, one after the other: a text
// this short is measured by the layout itself.
QStringList linesOfEachAlone(const QList<StyledText>& paragraphs)
{
    QStringList lines;
    Engine e;
    for (const StyledText& paragraph : paragraphs) {
        setPrintText(paragraph);
        // One engine serves all paragraphs, so each build has to replace the lines of the one
        // before; otherwise they would be collected twice.
        e.layout.buildDoc();
        lines << laidOutLines(e.layout);
    }
    return lines;
}

} // namespace

// Most tests put a text into PrintGlobals, run buildDoc() and read the lines back through Engine;
// those on headers and footers draw them straight from a layout that was never built.
class PrintEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // These globals outlive a test, and some tests change them:
        // styleBankTakesRunsAndAutoReduce() leaves gAutoReduce at -2, which would shrink the text
        // of every later one.
        GlobalsModule::gPrintPreview = true;
        GlobalsModule::gAutoReduce = 0;
        // With this leading a line of 12 points moves the pen by 14 (12 * 1.2 = 14.4, cut to whole
        // points), the step that the page and pen positions below rest on.
        PrintGlobals::gTheLeading = 1.2;
        PrintGlobals::gPrintHeadFoot = {std::make_shared<pSnippetClass>(),
                                        std::make_shared<pSnippetClass>()};
    }

    void styleBankTakesRunsAndAutoReduce()
    {
        StyledText styled;
        const TextStyle plain = plainStyle(kMono, 12);
        styled.appendRun(QStringLiteral("one "), plain);
        styled.appendRun(QStringLiteral("two"), boldStyle(plain));
        PrintGlobals::gTheStyledText = std::make_shared<StyledText>(styled);
        GlobalsModule::gAutoReduce = -2;
        PrintStyleBank bank;
        bank.buildStyleBank2();
        // Entry 0 of each list is a filler and runs count from 1: "one " starts at 0 and, being
        // four characters long, puts "two" at 4. Both sizes are 12 - 2 = 10.
        QCOMPARE(bank.STStartChar, (QList<int>{0, 0, 4}));
        QCOMPARE(bank.STSize, (QList<int>{0, 10, 10}));
        QCOMPARE(bank.STBold, (QList<bool>{false, false, true}));
    }

    void wrapTextBreaksAfterPunctuationBlankOrHyphen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("roomChars"); // room as a number of characters of the mono font
        QTest::addColumn<QString>("piece");
        // Eight characters reach into "world", so the piece goes back to the blank before it. Each
        // piece ends in \r, even when nothing else fits.
        QTest::newRow("inside second word") << "Hello world" << 8 << "Hello \r";
        // "Hello world" fills the 11 characters exactly; the comma and the blank after it may hang
        // over the edge rather than start the next line.
        QTest::newRow("trailing comma and blank")
            << "Hello world, again" << 11 << "Hello world, \r";
        QTest::newRow("closing quote and stops")
            << "He said \u201Cno\u201D.. then" << 11 << "He said \u201Cno\u201D.. \r";
        QTest::newRow("hyphen inside") << "well-known fact" << 7 << "well-\r";
        // The hyphen lies past the room, so it gives no break and the word is cut. A cut piece has
        // one character less than the room: 9 of 10 here, 11 of 12 in the next row.
        QTest::newRow("hyphen after fitting part stays") << "abcdefghij-klm" << 10 << "abcdefghi\r";
        QTest::newRow("long word is cut") << "abcdefghijklmnop" << 12 << "abcdefghijk\r";
        // An empty piece tells that the word belongs on the next line as a whole; it is too short
        // to be cut.
        QTest::newRow("short word moves whole") << "abcdefgh" << 4 << "\r";
        QTest::newRow("empty stretch") << "" << 4 << "\r";
        // wrapText() does not ask whether everything fits: with room for 40 characters it still
        // ends at the last break, so it suits only text known to be too long.
        QTest::newRow("fits whole, still cut at break") << "ab cd" << 40 << "ab \r";
        QTest::newRow("no room, short word") << "word and" << 0 << "\r";
        QTest::newRow("leading blank") << " abcd" << 3 << " \r";
        QTest::newRow("tab is no break") << "abc\tdefghijkl" << 6 << "\r";
    }
    void wrapTextBreaksAfterPunctuationBlankOrHyphen()
    {
        QFETCH(QString, text);
        QFETCH(int, roomChars);
        Engine e;
        QImage page(612, 792, QImage::Format_RGB32);
        QPainter g(&page);
        PrintStyleBank::setStyle(g, false, Qt::black, false, kMono, 10, false);
        // Places the pen so that the wanted room is left before the right edge at 72 + 468 = 540.
        // The style set above must have the same font and size 10, or the room would not hold that
        // many characters.
        e.layout.x = e.layout.leftMargin + e.layout.pageWidth - roomChars * monoAdvance(10);
        QFETCH(QString, piece);
        QCOMPARE(e.layout.wrapText(g, text), piece);
    }

    void pageHoldsFortySixTwelvePointLines()
    {
        QStringList paragraphs;
        for (int i = 1; i <= 50; ++i)
            paragraphs << QStringLiteral("line %1").arg(i);
        setPrintText(paragraphs.join(QChar(13)));
        Engine e;
        e.layout.buildDoc();
        QCOMPARE(e.layout.totalPages, 2);
        // Building leaves the layout at the first page, not at the last one it filled.
        QCOMPARE(e.layout.currentPage, 1);
        // The line begun after the 46th stays empty when the page check starts page 2.
        QCOMPARE(e.drawing.linesOf(1).lineCount(), 47);
        QVERIFY(e.drawing.linesOf(1).line(47).empty());
        QCOMPARE(e.lineText(1, 46), QStringLiteral("line 46"));
        QCOMPARE(e.lineText(2, 1), QStringLiteral("line 47"));
    }

    void sectionMarkersNamePagesAndPageBreaksStartThem_data()
    {
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("new page per section") << true << 2 << QStringList{"", "One", "Two"};
        QTest::newRow("sections run on") << false << 1 << QStringList{"", "One"};
    }
    void sectionMarkersNamePagesAndPageBreaksStartThem()
    {
        QFETCH(bool, newPage);
        // A string of one null character, which opens a section in the print text. It is built
        // from a QChar because a literal would end at the null and come out empty.
        const QString marker(QChar(0));
        setPrintText(marker + "first text" + QChar(13) + marker + (newPage ? "<n>" : "") +
                     "second text");
        Engine e;
        e.layout.sectionNames = {QStringLiteral("One"), QStringLiteral("Two")};
        e.layout.defaultSection = QStringLiteral("One");
        e.layout.buildDoc();
        QFETCH(int, pageCount);
        QCOMPARE(e.layout.totalPages, pageCount);
        QFETCH(QStringList, names);
        // A page is named after the section it begins with. When the sections run on, the only
        // page keeps "One", though both markers were counted, as theSectionNumber shows.
        QCOMPARE(e.layout.sectionList, names);
        QCOMPARE(e.layout.theSectionNumber, 2);
        QCOMPARE(e.lineText(1, 1), QStringLiteral("first text"));
        QCOMPARE(e.lineText(newPage ? 2 : 1, newPage ? 1 : 2), QStringLiteral("second text"));
    }

    void stylesShareALineAndLongTextWraps()
    {
        StyledText styled;
        const TextStyle plain = plainStyle(kMono, 12);
        styled.appendRun(QStringLiteral("plain "), plain);
        styled.appendRun(QStringLiteral("bold"), boldStyle(plain));
        styled.appendRun(QStringLiteral(" plain") + QString(QStringLiteral(" word")).repeated(40) +
                             QChar(13),
                         plain);
        PrintGlobals::gTheText = styled.Text();
        PrintGlobals::gTheStyledText = std::make_shared<StyledText>(styled);
        Engine e;
        e.layout.buildDoc();
        const PrintPageLines lines = e.drawing.linesOf(1);
        const auto first = lines.line(1);
        // The three runs meet in the first line as one piece each; piece.run is the index into the
        // style bank's lists.
        QCOMPARE(first.size(), 3u);
        QList<bool> bolds;
        for (const PrintLineBreaks::Piece& piece : first)
            bolds << e.layout.styles.STBold[piece.run];
        QCOMPARE(bolds, (QList<bool>{false, true, false}));
        QVERIFY(runText(first[2]).endsWith(QStringLiteral(" \r")));
        QVERIFY(lines.lineCount() >= 3);
        QString all;
        for (int i = 1; i <= lines.lineCount(); ++i)
            all += e.lineText(1, i);
        // The lines put together must give the whole text, with no character lost or doubled where
        // a line wraps. The returns are taken out on both sides since wrapping adds some, and the
        // global is copied because remove() changes the string it is called on.
        QCOMPARE(all.remove(QChar(13)), QString(PrintGlobals::gTheText).remove(QChar(13)));
    }

    // The characters of every laid-out line and the lines of every page, as
    // measuring each prefix of a stretch in turn gave them; a faster measure
    // must break lines and pages the same way.
    void lineBreaksOfTheLayout_data()
    {
        const TextStyle plain = plainStyle(QStringLiteral("DejaVu Serif"), 12);
        const TextStyle bold = boldStyle(plain);
        TextStyle italic = plain;
        italic.italic = true;
        italic.size = 15;
        const auto single = [&plain](const QString& text) {
            return StyledText(text + QChar(13), plain);
        };
        StyledText styled;
        // The runs follow each other without an added return, so the font changes within lines,
        // and the italic ones are 15 points instead of 12.
        for (int i = 0; i < 12; ++i)
            styled.appendRun(proseText(9 + i), i % 3 == 0 ? plain : i % 3 == 1 ? bold : italic);
        styled.appendRun(QString(QChar(13)), plain);
        QStringList paragraphs;
        // Paragraph 9 is empty, the others take prose arguments from 11 to 65 in steps of 9, and
        // paragraph 17 opens with a page break.
        for (int i = 0; i < 24; ++i)
            paragraphs << (i == 9 ? QString() : proseText(11 + 9 * (i % 7)));
        paragraphs[17].prepend(QStringLiteral("<N>"));

        QTest::addColumn<StyledText>("text");
        QTest::addColumn<QList<int>>("lineLengths");
        QTest::addColumn<QList<int>>("linesPerPage");
        QTest::newRow("short paragraphs")
            << single(QStringLiteral("Short one.\rAnother short line.\r\rAfter a blank."))
            << QList<int>{10, 19, 0, 14, 0} << QList<int>{5};
        QTest::newRow("one long paragraph")
            << single(proseText(700))
            << QList<int>{71, 71, 74, 70, 76, 76, 76, 71, 76, 68, 68, 69, 79, 72, 80, 75,
                          69, 70, 75, 80, 74, 75, 76, 72, 69, 75, 75, 74, 73, 72, 75, 78,
                          81, 80, 74, 73, 81, 79, 77, 77, 70, 71, 77, 73, 84, 77, 0,  72,
                          76, 77, 77, 75, 72, 72, 73, 74, 78, 78, 67, 10, 0}
            << QList<int>{47, 14};
        // The lengths count the \r of wrapped lines. "a " makes 3; the 200 x make 69 + 69 and a
        // rest of 62, which with " tail " and \r gives 69; the 90 W make 37 + 37 and a rest of 16,
        // which with ", end" gives 21.
        QTest::newRow("words wider than the line")
            << single(QStringLiteral("a ") + QString(200, QChar('x')) + QStringLiteral(" tail ") +
                      QString(90, QChar('W')) + QStringLiteral(", end"))
            << QList<int>{3, 70, 70, 69, 38, 38, 21, 0} << QList<int>{8};
        // The repeated text has 24 characters, so two of them and \r make 49, and 30 fill 15
        // lines. The text ends right at a wrap: one empty line is left of the paragraph and
        // another follows its return.
        QTest::newRow("tabs") << single(QStringLiteral("Name\tPlace\tTime of day, ").repeated(30))
                              << QList<int>{49, 49, 49, 49, 49, 49, 49, 49, 49,
                                            49, 49, 49, 49, 49, 49, 0,  0}
                              << QList<int>{17};
        QTest::newRow("styled runs")
            << styled
            << QList<int>{70, 64, 63, 70, 63, 60, 61, 73, 64, 56, 58, 71, 72, 66, 61, 59, 56, 26, 0}
            << QList<int>{19};
        // Page 1 has 46 lines and the empty one begun after them. Page 2 ends early at <N>, again
        // with an empty line, which makes 15; the remaining 29 include the one after the last
        // return.
        QTest::newRow("paragraphs over pages, a page break among them")
            << single(paragraphs.join(QChar(13)))
            << QList<int>{60, 71, 69, 71, 71, 50, 71, 71, 74, 53, 71, 71, 74, 70, 50, 71,
                          71, 74, 70, 76, 22, 71, 71, 74, 70, 76, 69, 6,  60, 71, 69, 0,
                          71, 71, 74, 53, 71, 71, 74, 70, 50, 71, 71, 74, 70, 76, 0,  22,
                          71, 71, 74, 70, 76, 69, 6,  60, 71, 69, 71, 71, 50, 0,  71, 71,
                          74, 53, 71, 71, 74, 70, 50, 71, 71, 74, 70, 76, 22, 71, 71, 74,
                          70, 76, 69, 6,  60, 71, 69, 71, 71, 50, 0}
            << QList<int>{47, 15, 29};
    }
    void lineBreaksOfTheLayout()
    {
        QFETCH(StyledText, text);
        // Set directly, since these texts already end in a return and setPrintText() for plain
        // strings would add a second one.
        PrintGlobals::gTheText = text.Text();
        PrintGlobals::gTheStyledText = std::make_shared<StyledText>(text);
        Engine e;
        e.layout.buildDoc();
        QList<int> lengths;
        QList<int> pageLines;
        for (int page = 1; page <= e.layout.totalPages; ++page) {
            pageLines << e.drawing.linesOf(page).lineCount();
            for (int n = 1; n <= pageLines.last(); ++n)
                lengths << int(e.lineText(page, n).size());
        }
        QFETCH(QList<int>, lineLengths);
        QCOMPARE(lengths, lineLengths);
        QFETCH(QList<int>, linesPerPage);
        QCOMPARE(pageLines, linesPerPage);
    }

    // Widths measured ahead on worker threads break lines as the layout's own
    // measuring does, also when fonts change inside paragraphs, a layout runs
    // again, or a second one starts while the first is under way.
    void layoutAheadBreaksLinesAsTheLayoutItself_data()
    {
        QTest::addColumn<bool>("again");
        QTest::addColumn<bool>("nested");
        QTest::newRow("one layout") << false << false;
        QTest::newRow("laid out again") << true << false;
        QTest::newRow("another layout meanwhile") << false << true;
    }
    void layoutAheadBreaksLinesAsTheLayoutItself()
    {
        QFETCH(bool, again);
        QFETCH(bool, nested);
        const QList<StyledText> paragraphs = styledParagraphs(150);
        // Has to come before setPrintText(whole): laying out the paragraphs alone overwrites the
        // global print text.
        const QStringList expected = linesOfEachAlone(paragraphs);
        const StyledText whole = joined(paragraphs);
        // Guards the test itself: a short text is measured by the layout, and the widths measured
        // ahead would never be used.
        QVERIFY(whole.Text().size() > 3 * 8192);
        setPrintText(whole);
        QStringList meanwhile;
        if (nested) {
            // The timer fires only when events are handled, and nothing but the outer buildDoc()
            // can do that here. Without it, meanwhile would stay empty and the last comparison
            // would fail. The inner layout reads the same global text, so it must give the same
            // lines.
            QTimer::singleShot(0, [&meanwhile] {
                Engine other;
                other.layout.buildDoc();
                meanwhile = laidOutLines(other.layout);
            });
        }
        Engine e;
        e.layout.buildDoc();
        if (again)
            e.layout.buildDoc();
        QCOMPARE(laidOutLines(e.layout), expected);
        if (nested)
            QCOMPARE(meanwhile, expected);
    }

    // A chunk breaks into the same pieces on a worker thread as on the walk's
    // own, and when broken again alone; a walk that skips chunks and ends
    // while its workers are ahead leaves nothing behind.
    void chunksBreakAlikeWhereverTheyAreBroken()
    {
        PrintChunks::Plan plan;
        plan.text = proseText(40000).replace(QStringLiteral(". "), QStringLiteral(".\r"));
        // As in the style bank, entry 0 is a filler: run 1 starts at character 0 and uses font 0,
        // while the filler has -1 for no font.
        plan.runStarts = {0, 0};
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(12);
        plan.fonts = {font};
        plan.runFonts = {-1, 0};
        // The line runs from 72 to 540, the 468 points of the letter page with its margins.
        plan.lineStart = 72;
        plan.lineEnd = 540;
        const auto chunks = std::make_shared<const PrintChunks>(plan);
        // Makes sure that chunk 19, the last one asked for below, exists and that more follow it,
        // so the walk can end before its text does.
        QVERIFY(chunks->count() > 20);
        PrintChunks::Measures own(*chunks, false);
        auto walk = std::make_unique<PrintLinesAhead>(chunks);
        // The order only rises, with gaps after 2 and after 10, so the walk has to pass over
        // chunks that nobody takes.
        for (int chunk : {0, 1, 2, 9, 10, 19}) {
            const PrintChunks::Broken& ahead = walk->chunk(chunk);
            QVERIFY(!ahead.pieces.isEmpty());
            QVERIFY(ahead == chunks->broken(chunk, own));
        }
        // Ends the walk here, while the chunks and the measures still exist and the chunks after
        // 19 were never asked for.
        walk.reset();
    }

    void wordWiderThanTheTextAreaStillAdvances()
    {
        setPrintText(QStringLiteral("Mississippi and more"), 12);
        Engine e;
        // Room for three characters makes "Mississippi" too wide for any line. If it were moved on
        // whole each time, the layout would make no progress; it has to be cut, and the pieces
        // must still add up to the text.
        e.layout.pageWidth = 3 * monoAdvance(12);
        e.layout.buildDoc();
        QString all;
        for (int i = 1; i <= e.drawing.linesOf(1).lineCount(); ++i)
            all += e.lineText(1, i);
        QCOMPARE(all.remove(QChar(13)), QStringLiteral("Mississippi and more"));
    }

    void centredLineIsDrawnWithoutItsMarkerAndKeepsIt()
    {
        setPrintText(QStringLiteral("<c>Chapter One") + QChar(13) + QStringLiteral("x <C>y"));
        Engine e;
        e.layout.buildDoc();
        // Painted before the line is drawn by hand, to be compared with a second painting at the
        // end.
        const QImage first = e.picture(1);
        QCOMPARE(e.lineText(1, 1), QStringLiteral("<c>Chapter One"));

        RecordingPage page;
        QPainter g(&page);
        // drawLine() moves this pen down by the height of the line, so the second call continues
        // below the first: 72, 86 and then 100.
        QPoint pen(e.layout.leftMargin, e.layout.topMargin);
        const PrintPageLines lines = e.drawing.linesOf(1);
        e.drawing.drawLine(g, lines.line(1), pen);
        e.drawing.drawLine(g, lines.line(2), pen);
        // Measured before the painter ends, with the font the last line left set, which is also
        // that of the centred line.
        const int width = PrintPageDrawing::myStringWidth(g, QStringLiteral("Chapter One"));
        g.end();
        QCOMPARE(pen.y(), 72 + 14 + 14);
        QCOMPARE(page.drawn.size(), 2);
        QCOMPARE(page.drawn[0].text, QStringLiteral("Chapter One"));
        // The free width is halved in whole numbers, so an odd rest puts the line half a point to
        // the left.
        QCOMPARE(page.drawn[0].left, double((e.layout.pageWidth - width) / 2 + 72));
        // A marker inside a run is text.
        QCOMPARE(page.drawn[1].text, QStringLiteral("x <C>y"));
        QCOMPARE(page.drawn[1].left, 72.0);
        // The page model keeps the marker: the page draws the same again.
        QCOMPARE(e.lineText(1, 1), QStringLiteral("<c>Chapter One"));
        QCOMPARE(e.picture(1), first);
    }

    void headerAndFooterSitInTheMarginsWithCodesReplaced()
    {
        auto header = snippet(9, QStringLiteral("##p\t#S\tPage #P of ##\tfourth"));
        header->line = true;
        header->lineWeight = 2;
        PrintGlobals::gPrintHeadFoot = {header, snippet(10, QStringLiteral("x"))};
        Engine e;
        // Set by hand because no text is laid out; this is the number that replaces ## in the
        // right field.
        e.layout.totalPages = 12;
        const PrintHeadFoot headFoot(e.layout);
        QImage picture(612, 792, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter g(&picture);
        QPoint pen;
        headFoot.drawHeader(g, 3, QStringLiteral("Intro"), pen);
        QCOMPARE(pen.y(), 40);
        QCOMPARE(pen.x(), 72);
        // The rule is two points wide, and its pen must not stay set for what is drawn next.
        QCOMPARE(g.pen().width(), 1);
        headFoot.drawFooter(g, 3, QStringLiteral("Intro"), pen);
        QCOMPARE(pen.y(), 761);
        g.end();
        // The right field ends at the right margin; nothing of a fourth field is drawn.
        const int advance = monoAdvance(9);
        // The right edge is at 72 + 468 = 540. The field reads "Page 3 of 12" once its codes are
        // replaced, so it begins 12 advances before that.
        const int rightStart = 72 + 468 - QStringLiteral("Page 3 of 12").size() * advance;
        bool inkRight = false;
        bool inkBeyond = false;
        for (int px = 0; px < 612; ++px)
            for (int py = 28; py < 41; ++py)
                if (picture.pixelColor(px, py) != Qt::white) {
                    inkRight |= px >= rightStart && px < 540;
                    // Column 540 counts on neither side, which leaves room for a smoothed edge of
                    // the last letter.
                    inkBeyond |= px >= 541;
                }
        QVERIFY(inkRight);
        QVERIFY(!inkBeyond);
        // The rule lies at 44, black, two points high.
        QCOMPARE(picture.pixelColor(300, 44), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(300, 47), QColor(Qt::white));
    }

    // The user's header on an A4 page: the section name ran into the date.
    void headerFieldsNeverOverlap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // A fixed text in place of the date code, so the widths do not change with the day the
        // test runs.
        const QString date = QStringLiteral("Sunday, 27 December 2026 at 19:45:32");
        QTest::newRow("centre moves clear of a long right field")
            << QStringLiteral("A Quillet Document\tSection: Night Crossing\t") + date
            << QStringList{"A Quillet Document", "Section: Night Crossing", date};
        QTest::newRow("centre shortened where the room is too narrow")
            << QStringLiteral("A Quillet Document, a long title\tSection: Night Crossing by the "
                              "harbour\t") +
                   date
            << QStringList{"A Quillet Document, a long title", "Section:", date};
        // The centre field is empty and draws nothing, so two pieces are expected, not three.
        QTest::newRow("left shortened before the right field")
            << QStringLiteral("A Quillet Document with a title running far across the page\t\t") +
                   date
            << QStringList{"A Quillet Document", date};
    }
    void headerFieldsNeverOverlap()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        const auto header = snippet(9, text);
        PrintGlobals::gPrintHeadFoot = {header, header};
        Engine e;
        // The width of A4 less both margins, 451 points, is narrower than the letter page and
        // makes the fields compete for room.
        e.layout.pageWidth = 595 - 144;
        RecordingPage page;
        QPainter g(&page);
        QPoint pen;
        PrintHeadFoot(e.layout).drawHeader(g, 1, QString(), pen);
        g.end();
        QStringList texts;
        // Starting at the left margin also catches a first field that begins too far left. The
        // loop takes the pieces in the order they were drawn, so the fields have to be drawn from
        // left to right.
        double end = 72;
        for (const RecordingPage::Drawn& piece : page.drawn) {
            QVERIFY2(piece.left >= end, qPrintable(piece.text + " overlaps what stands before it"));
            end = piece.left + piece.width;
            texts << piece.text;
        }
        // The right margin lies at 72 + 451 = 523; half a point is allowed for fractional widths.
        QVERIFY2(end <= 72 + 451 + 0.5, qPrintable(texts.join('|')));
        // Every field keeps its start, or as much of it as the room holds.
        QCOMPARE(texts.size(), shown.size());
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(texts[i].startsWith(shown[i]), qPrintable(texts.join('|')));
        // The right field is never shortened: the others give way, and it must be there in full.
        QCOMPARE(texts.last(), shown.last());
    }

    // The footer's date and time are the short ones, the time without its
    // seconds whatever the locale.
    void theFooterShowsTheShortDateAndTime()
    {
        PrintGlobals::gPrintHeadFoot = {std::make_shared<pSnippetClass>(),
                                        snippet(9, QStringLiteral("#d at #t"))};
        Engine e;
        const auto shortDateAndTime = [] {
            return GlobalsModule::returnDateOrTime(2) + " at " + GlobalsModule::returnDateOrTime(4);
        };
        // Taken before and after drawing because the minute or the day may change in between; the
        // footer must match one of the two.
        const QString before = shortDateAndTime();
        RecordingPage page;
        QPainter g(&page);
        QPoint pen;
        PrintHeadFoot(e.layout).drawFooter(g, 1, QString(), pen);
        g.end();
        const QString after = shortDateAndTime();
        // The words and both replaced codes make one field, drawn in a single piece, so its text
        // can be compared as a whole.
        QCOMPARE(page.drawn.size(), 1);
        QVERIFY2(page.drawn[0].text == before || page.drawn[0].text == after,
                 qPrintable(page.drawn[0].text));
    }
};

QTEST_MAIN(PrintEngineTest)
#include "PrintEngineTest.moc"
