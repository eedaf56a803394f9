/*
 * Follows a line of text from being cut into runs, through highlighting and measuring, to painting
 * on screen and on a printed page. Most tests pair a buffer with a single line, draw into a small
 * white image and look for changed pixels. Runs hold cached widths, with -1 for not yet measured,
 * so several checks concern when those caches are filled, reset or left alone. The last tests
 * cover printing a table of lines and the colour and picture helpers.
 */
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/control/CharSelection.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/lines/CodeEditFieldPrinter.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/lines/HighlightDefinition.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/text/GapBuffer.h"

#include <QtTest>

namespace {
struct Line
{
    GapBuffer buffer;
    TextLine line;
    // The length counts whole characters, as the buffer does, and includes the line ending. The
    // delimiter argument says how many of those characters form the ending: 1 for "\n", 2 for
    // "\r\n", 0 for a last line.
    Line(const QString& text, int delimiter, int tabWidth = 4)
        : line(0, int(text.toUcs4().size()), delimiter, tabWidth)
    {
        buffer.setText(text);
    }
};

// Writes the runs as type:length pairs, so "ab\r\n" reads "0:2 3:2". In the table below, 0 is
// text, 1 a space, 2 a tab and 3 the line ending.
QString kinds(const TextLine& line)
{
    QString out;
    for (const TextSegment& s : line.words)
        out += QString::number(s.Type) + QLatin1Char(':') + QString::number(s.length()) +
               QLatin1Char(' ');
    return out.trimmed();
}

// Cuts every character as its own coloured run and opens a context at "{".
class FakeDefinition : public HighlightDefinition
{
public:
    std::shared_ptr<HighlightContext> highlight(const QString& text,
                                                std::vector<TextSegment>& words,
                                                const std::shared_ptr<HighlightContext>&) override
    {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const int type = c == QLatin1Char(' ')    ? TextSegment::TypeSpace
                             : c == QLatin1Char('\r') ? TextSegment::TypeLineEnd
                                                      : TextSegment::TypeText;
            // Only "b" gets a background; the 0 given to the others counts as none. That lets a
            // test expect exactly one highlighted range.
            words.push_back(TextSegment(i, 1, type, 0xFF0000, c == QLatin1Char('b') ? 0x00FF00 : 0,
                                        false, false, false));
        }
        return text.contains(QLatin1Char('{')) ? std::make_shared<HighlightContext>() : nullptr;
    }
    int isBlockStart(const QString& text) override { return text.contains('{') ? 1 : 0; }
    bool isBlockEnd(const QString& text) override { return text.contains('}'); }
    QHash<QString, QVariant> ScanSymbols(const QString&) override
    {
        return {{QStringLiteral("sym"), QVariant()}};
    }
};

QImage canvas(int w = 200, int h = 40)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Scans columns from x0 up to but not including x1 over the full height, clipped to the image.
// Pixels of an RGB32 image read back fully opaque, so they can be compared directly with qRgb
// values.
bool inkIn(const QImage& image, int x0, int x1, QRgb background = qRgb(255, 255, 255))
{
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}
} // namespace

class TextLineTest : public QObject
{
    Q_OBJECT

private slots:
    void plainCutting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<QString>("runs");
        // Two neighbouring spaces stay two runs of length 1, while letters are gathered into one.
        QTest::newRow("two spaces") << "a  b\n" << 1 << "0:1 1:1 1:1 0:1 3:1";
        QTest::newRow("CR LF") << "ab\r\n" << 2 << "0:2 3:2";
        QTest::newRow("lone CR") << "ab\r" << 1 << "0:2 3:1";
        QTest::newRow("last line") << "ab" << 0 << "0:2";
        QTest::newRow("only a delimiter") << "\n" << 1 << "3:1";
        QTest::newRow("leading tab") << "\tx" << 0 << "2:1 0:1";
        QTest::newRow("empty") << "" << 0 << "";
    }
    void plainCutting()
    {
        QFETCH(QString, text);
        QFETCH(int, delimiter);
        QFETCH(QString, runs);
        Line l(text, delimiter);
        l.line.ParseLine(l.buffer, 0x123456);
        QCOMPARE(kinds(l.line), runs);
        for (const TextSegment& s : l.line.words)
            QVERIFY(!s.hasBackgroundColor && s.textColor == 0x123456);
    }

    void highlightingThroughADefinition()
    {
        Line l(QStringLiteral("ab {"), 0);
        FakeDefinition definition;
        const auto context = l.line.Highlight(&definition, l.buffer, nullptr, 0);
        QVERIFY(context);
        QCOMPARE(l.line.words.size(), size_t(4)); // the appended CR's run is gone
        QVERIFY(l.line.highlighted && l.line.isBlockStart && !l.line.isBlockEnd);
        QVERIFY(l.line.LineSymbols.contains(QStringLiteral("sym")));
        QList<CharSelection> ranges;
        // Just "b" at offset 1 qualifies, and the 3 passed in comes back as the range's StartLine.
        l.line.AppendHighlightedWords(ranges, 3);
        QCOMPARE(ranges.size(), 1);
        QCOMPARE(ranges[0].offset, 1);
        QCOMPARE(ranges[0].StartLine, 3);

        Line empty(QString(), 0);
        empty.line.Context = context;
        // An empty line returns no context, yet the one already stored on it must survive.
        QVERIFY(!empty.line.Highlight(&definition, empty.buffer, nullptr, 0));
        QCOMPARE(empty.line.Context, context);
        // Highlighting without a definition falls back to plain runs: the background is gone and
        // the highlighted flag is cleared.
        l.line.Highlight(nullptr, l.buffer, nullptr, 0);
        ranges.clear();
        l.line.AppendHighlightedWords(ranges, 0);
        QVERIFY(ranges.isEmpty() && !l.line.highlighted);
    }

    void widthsWithTabsAndInvisibles()
    {
        QImage device(2, 2, QImage::Format_RGB32);
        EditGraphics g(&device);
        g.setTextFont(QStringLiteral("DejaVu Sans Mono"));
        g.setTextSize(12);
        const double space = g.StringWidth(QStringLiteral(" "));
        Line l(QStringLiteral("a\tb\n"), 1, 4);
        QCOMPARE(l.line.TextWidth(l.buffer, g, false, 0), 0.0f);
        const float ab = l.line.TextWidth(l.buffer, g, false, 3);
        // A tab counts as a fixed four spaces here, not as the distance to the next tab stop,
        // which after "a" would be three.
        QCOMPARE(qRound(ab), qRound(g.StringWidth(QStringLiteral("ab")) + 4 * space));
        // The length -1 measures the whole line. Its ending adds the pilcrow's width, one space in
        // a monospaced font, but only while invisibles are shown.
        QCOMPARE(qRound(l.line.TextWidth(l.buffer, g, true, -1)), qRound(ab + space));
        QCOMPARE(qRound(l.line.TextWidth(l.buffer, g, false, -1)), qRound(ab));
        // A new tab width makes the measured widths stale, so all runs must be back at -1. With
        // width 0 the tab adds nothing.
        l.line.setTabWidth(0);
        QCOMPARE(l.line.TABCHAR, QString());
        for (const TextSegment& s : l.line.words)
            QCOMPARE(s.width, -1.0);
        QCOMPARE(qRound(l.line.TextWidth(l.buffer, g, false, 3)),
                 qRound(g.StringWidth(QStringLiteral("ab"))));
    }

    void paintDrawsGlyphsAndCachesWidths()
    {
        QImage image = canvas();
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("a\tb\n"), 1);
        // The line has not been parsed beforehand; painting cuts it into runs by itself. The last
        // argument keeps leading blanks.
        l.line.Paint(l.buffer, g, 10, 20, 0x000000, false, true);
        const int hidden = l.line.TotalWidth();
        const double aWidth = g.StringWidth(QStringLiteral("a"));
        QVERIFY(inkIn(image, 10, int(10 + aWidth)));
        // Looks at two spaces' width within the four-space tab: blank while invisibles are hidden,
        // marked once they are shown.
        QVERIFY(!inkIn(image, int(10 + aWidth) + 1, int(10 + aWidth + g.StringWidth("  "))));
        QCOMPARE(l.line.words.back().width, 0.0);
        // Shown invisibles measure again and add the pilcrow's width.
        image.fill(Qt::white);
        l.line.Paint(l.buffer, g, 10, 20, 0x000000, true, true);
        QVERIFY(l.line.TotalWidth() > hidden);
        QVERIFY(inkIn(image, int(10 + aWidth) + 1, int(10 + aWidth + g.StringWidth("  "))));
        QVERIFY(l.line.showInvisible);
        // Positions outside the line still give a run: 0 lies left of the start at 10 and yields
        // the first, 5000 yields the last.
        QVERIFY(l.line.LocalSegmentForXPos(0) == &l.line.words.front());
        QVERIFY(l.line.LocalSegmentForXPos(5000) == &l.line.words.back());
    }

    void paintWithoutLeadingBlanks()
    {
        QImage image = canvas();
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("\t\tword"), 0);
        // With leading blanks turned off, both tabs are skipped in drawing and in the total width,
        // so "word" begins right at x = 5.
        l.line.Paint(l.buffer, g, 5, 20, 0x000000, false, false);
        QCOMPARE(l.line.TotalWidth(), int(g.StringWidth(QStringLiteral("word"))));
        QVERIFY(inkIn(image, 5, 8));
    }

    void foldedLineDrawsItsTrailPicture()
    {
        QVERIFY(!EditFieldGlobals::BlockFoldedTrailImage().isNull());
        // Comparing addresses shows that both calls return the same picture object rather than a
        // fresh one.
        QCOMPARE(&EditFieldGlobals::BlockFoldedTrailImage(),
                 &EditFieldGlobals::BlockFoldedTrailImage());
        QImage image = canvas();
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("x"), 0);
        l.line.folded = true;
        l.line.Paint(l.buffer, g, 0, 20, 0x000000, false, true);
        // The line starts at x = 0, so the total width is also where its text ends; the picture is
        // looked for from 3 pixels further on.
        const int after = l.line.TotalWidth() + 3;
        QVERIFY(inkIn(image, after, after + EditFieldGlobals::BlockFoldedTrailImage().width()));
    }

    void printerWrapping()
    {
        QImage image = canvas(400, 200);
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("alpha beta gamma delta"), 0);
        l.line.ParseLine(l.buffer, 0);
        const int wide = int(g.StringWidth(QStringLiteral("alpha beta gamma delta"))) + 5;
        // The result is the number of rows used. Five spare pixels keep the text on one row, half
        // the width needs at least two, and a last argument of false turns wrapping off.
        QCOMPARE(l.line.PrinterPaint(l.buffer, g, 0, 15, wide, 0, false, true), 1);
        QVERIFY(l.line.PrinterPaint(l.buffer, g, 0, 15, wide / 2, 0, false, true) >= 2);
        QCOMPARE(l.line.PrinterPaint(l.buffer, g, 0, 15, wide / 2, 0, false, false), 1);
        // The screen's width caches are untouched by printing.
        QCOMPARE(l.line.words.front().width, -1.0);
    }

    void printerEndsOnRunsNoSplitCanShorten()
    {
        QImage image = canvas(400, 400);
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("abcdefghij\tk\n"), 1, 8);
        // None of these widths can hold a whole run, and some are not even positive. The call must
        // still finish and report at least one row instead of splitting forever.
        for (int width : {0, -5, 3})
            QVERIFY(l.line.PrinterPaint(l.buffer, g, 0, 15, width, 0, true, true) >= 1);
        // Rows have room for about three letters, so the ten letters take roughly 3 + 3 + 3 + 1
        // before the tab and "k" are placed.
        const int piece = int(g.StringWidth(QStringLiteral("abc"))) + 1;
        QVERIFY(l.line.PrinterPaint(l.buffer, g, 0, 15, piece, 0, false, true) >= 4);
    }

    void printerBackgroundBox()
    {
        QImage image = canvas();
        EditGraphics g(&image);
        g.setTextSize(12);
        Line l(QStringLiteral("ab"), 0);
        // The run is added by hand because plain parsing gives no background colours.
        l.line.words.push_back(TextSegment(0, 2, 0, 0, 0x00FF00, false, false, false));
        QCOMPARE(l.line.PrinterPaint(l.buffer, g, 10, 20, 100, 0, false, true), 1);
        // The y argument is the baseline, so the box begins one ascent above 20; the sampled pixel
        // lies just inside its top left corner.
        QCOMPARE(image.pixel(11, 20 - g.TextAscent() + 1), qRgb(0, 255, 0));
    }

    void printingBlocksOfLines()
    {
        QImage page = canvas(300, 300);
        EditGraphics g(&page);
        g.setTextSize(12);
        GapBuffer buffer;
        const QString text = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
        buffer.setText(text);
        LineManager table(&buffer, 4);
        table.setText(text);
        CodeEditFieldPrinter printer(&g, &buffer, &table, 0, false);
        // A range starting at 5 with length 2 returns 7, the same as its EndOffset.
        QCOMPARE(printer.DrawBlock(0, 0, 300, 300, DataRange(5, 2), true, false), 7);
        QCOMPARE(printer.DrawBlock(0, 0, 300, 2 * g.TextHeight(), std::nullopt, true, false), 1);
        page.fill(Qt::white);
        // When all ten lines fit, the result is 9, the zero-based index of the last one.
        QCOMPARE(printer.DrawBlock(20, 0, 280, 300, std::nullopt, true, true), 9);
        // The gutter is as wide as the longest number, "10.", plus 4 pixels, and the text starts
        // after it.
        const int gutter = int(g.StringWidth(QStringLiteral("10.")) + 4);
        // The separator line stands 2 pixels left of the text, in light grey.
        QCOMPARE(page.pixel(20 + gutter - 2, g.TextAscent() - 1), qRgb(0xCC, 0xCC, 0xCC));
        QVERIFY(!inkIn(page, 0, 20));
        // Without a graphics object nothing can be drawn, which is reported as -1.
        QCOMPARE(CodeEditFieldPrinter(nullptr, &buffer, &table, 0, false)
                     .DrawBlock(0, 0, 1, 1, std::nullopt, true, true),
                 -1);
    }

    void colourShades()
    {
        // The amount is taken from each channel separately: 0x80 is 128, less 50 gives 78, or
        // 0x4E. Results stop at 0 and at 255, so 0x102030 darkens to black and 0xFAFBFC lightens
        // to white.
        QCOMPARE(EditFieldGlobals::DarkerColor(0x808080, 50), 0x4E4E4Eu);
        QCOMPARE(EditFieldGlobals::DarkerColor(0x102030, 50), 0u);
        QCOMPARE(EditFieldGlobals::LighterColor(0xF0F0F0, 10), 0xFAFAFAu);
        QCOMPARE(EditFieldGlobals::LighterColor(0xFAFBFC, 10), 0xFFFFFFu);
        // The strip holds the picture in its left half and the mask in its right. Black mask
        // pixels become opaque and white ones transparent, so 20 columns give a picture of 10,
        // opaque in columns 0 to 4.
        QImage strip(20, 9, QImage::Format_RGB32);
        strip.fill(Qt::black);
        for (int y = 0; y < 9; ++y)
            for (int x = 10; x < 20; ++x)
                strip.setPixel(x, y, x < 15 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        const QImage masked = EditFieldGlobals::loadMaskedPicture(strip);
        QCOMPARE(masked.size(), QSize(10, 9));
        QCOMPARE(qAlpha(masked.pixel(0, 0)), 255);
        QCOMPARE(qAlpha(masked.pixel(9, 0)), 0);
        QVERIFY(EditFieldGlobals::loadMaskedPicture(QImage()).isNull());
    }
};

// Fonts need a GUI application object, so the GUI-less main of the other tests would not do here.
QTEST_MAIN(TextLineTest)
#include "TextLineTest.moc"
