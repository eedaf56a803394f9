// The code removal and tag conversion, which go through a text once, against
// the loops they replaced (kept here as they stood: each search from the start
// again, each rewrite moving the rest of the text), over generated texts made
// of the codes and of the fragments that could join into new ones.
#include "editing/InTextCodes.h"
#include "export/EntityTable.h"
#include "export/HTMLBodyModule.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

constexpr auto ci = Qt::CaseInsensitive;

// ---- the loops as they were ------------------------------------------------

void removeNamedBefore(QString& text, const QString& keyword)
{
    // A keyword without a closing '>' ends the whole pass, since no later keyword could find one
    // either. After a cut the search goes on from the cut, so a keyword that joins from text on
    // both sides of it and begins before it is left standing.
    for (qsizetype hit = text.indexOf(keyword, 0, ci); hit >= 0;) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), hit + keyword.size());
        if (close < 0)
            return;
        text.remove(hit, close - hit + 1);
        hit = text.indexOf(keyword, hit, ci);
    }
}

QString withoutCodesBefore(QString plain)
{
    // Each step works on what the one before left, so the order decides which joined codes go.
    // "<bo<N>okmark>" loses its "<N>" here and the "<bookmark>" it becomes is removed further
    // down. "<<C>N>" becomes "<N>" only after this step has run, so that "<N>" stays in the
    // result.
    plain.replace(QStringLiteral("<N>"), QString(), ci);
    plain.replace(QStringLiteral("<C>"), QString(), ci);
    removeNamedBefore(plain, InTextCodes::kBookmark);
    plain.replace(QStringLiteral("<bookmark>"), QString(), ci);
    plain.replace(QStringLiteral("<tab>"), QStringLiteral("\t"), ci);
    removeNamedBefore(plain, InTextCodes::kLink);
    removeNamedBefore(plain, InTextCodes::kInsert);
    return plain;
}

QString bookmarksBefore(const QString& text, bool lcase)
{
    const QString bullet = QStringLiteral("&bull;");
    const QString open = QStringLiteral("&lt;") + bullet;
    const QString close = QStringLiteral("&lt;/") + bullet + QStringLiteral("&gt;");
    QString result = text;
    for (;;) {
        // The search can begin at 0 each time and still end, because a rewritten element has no
        // "&lt;" left in it. With lcase set, "&lt;&bull; href=x&gt;word&lt;/&bull;&gt;" becomes
        // "<a href=x>word</a>".
        const qsizetype start = result.indexOf(open, 0, ci);
        if (start < 0)
            return result;
        const qsizetype end = result.indexOf(close, start + open.size(), ci);
        // If no closing mark follows the first opening, none follows a later one, so everything
        // from here on stays escaped.
        if (end < 0)
            return result;
        const qsizetype length = end + close.size() - start;
        QString element = result.mid(start, length);
        element.replace(QStringLiteral("&lt;"), QStringLiteral("<"), ci)
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"), ci);
        element.replace(bullet, lcase ? QStringLiteral("a") : QStringLiteral("A"));
        // This reaches the whole element, so an href in the words between the tags changes its
        // case as well.
        element.replace(QStringLiteral("href"),
                        lcase ? QStringLiteral("href") : QStringLiteral("HREF"), ci);
        result.replace(start, length, element);
    }
}

QString centreTagsBefore(const QString& text, bool lcase)
{
    const QString marker = QStringLiteral("&lt;center&gt;");
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(marker, from, ci);
        if (at < 0)
            break;
        result.replace(at, marker.size(),
                       lcase ? QStringLiteral("<center>") : QStringLiteral("<CENTER>"));
        // Both spellings of the tag are 8 characters long, so the search resumes just behind it.
        from = at + 8;
        // The closing tag goes in front of the next "<br>", matched in lower case only; without
        // one the centring stays open. Two markers before one break both close there:
        // "&lt;center&gt;&lt;center&gt;<br>" gives "<center><center></center></center><br>".
        const qsizetype lineBreak = result.indexOf(QStringLiteral("<br>"), at);
        if (lineBreak >= 0)
            result.insert(lineBreak,
                          lcase ? QStringLiteral("</center>") : QStringLiteral("</CENTER>"));
    }
    return result.replace(QStringLiteral("&lt;HR&gt;"),
                          lcase ? QStringLiteral("<hr>") : QStringLiteral("<HR>"), ci);
}

QString unconvertBefore(const QString& text)
{
    const QString open = QStringLiteral("&lt;h&gt;");
    const QString close = QStringLiteral("&lt;/h&gt;");
    QString result = text;
    for (;;) {
        // Starting over from 0 matters because a rewritten region can complete an opening that
        // begins before it, and that opening then counts as a region of its own.
        const qsizetype start = result.indexOf(open, 0, ci);
        if (start < 0)
            return result;
        const qsizetype closeAt = result.indexOf(close, start + open.size(), ci);
        // A region that is never closed runs to the end of the text.
        const qsizetype end = closeAt < 0 ? result.size() : closeAt + close.size();
        QString part = result.mid(start, end - start);
        // The marks have to go before the entities are decoded, or they would turn into "<h>" and
        // "</h>" and stay in the text. Marks match in either case, whereas the decoding below
        // takes only lower case, so a lone "&LT;" in a region survives.
        part.remove(open, ci).remove(close, ci);
        part.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        result.replace(start, end - start, part);
    }
}

// ---- generated texts ---------------------------------------------------------

const QStringList kCodePieces = {
    "<N>",    "<n>",      "<C>", "<bookmark ", "<BOOKMARK ", "<bookmark>", "<tab>", "<TAB>",
    "<link ", "<insert ", ">",   "<",          "N",          "C",          "book",  "mark ",
    "name",   " ",        "\r",  "x",          "<bo",        "okmark>"};

// Besides whole marks there are parts of them, such as "&gt" and ";", which make a mark only when
// they fall side by side or when a rewrite brings them together.
const QStringList kEscapedPieces = {"&lt;h&gt;",
                                    "&lt;/h&gt;",
                                    "&LT;H&GT;",
                                    "&lt;",
                                    "&gt;",
                                    "&gt",
                                    ";",
                                    "h",
                                    "&",
                                    "/",
                                    "&lt;&bull;",
                                    "&lt;/&bull;&gt;",
                                    "&bull;",
                                    "a href=x",
                                    "HREF",
                                    "&lt;center&gt;",
                                    "&lt;CENTER&gt;",
                                    "<br>",
                                    "<p>",
                                    "&lt;HR&gt;",
                                    "&lt;hr&gt;",
                                    " ",
                                    "word",
                                    "x@y.org",
                                    "http://a.b/c",
                                    "K",
                                    "é"};

QString soup(QRandomGenerator& random, const QStringList& pieces, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

} // namespace

// The loops above define the right answer, so a deliberate change in the conversions has to be
// made in them too.
class LinearConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useEntityTable(); }

    void codeRemovalAsBefore()
    {
        // The fixed seed gives the same texts on every run, so a failing round can be repeated.
        QRandomGenerator random(3);
        for (int round = 0; round < 5000; ++round) {
            // The piece count runs from 0 to 29, so empty texts are tried too.
            const QString text = soup(random, kCodePieces, random.bounded(30));
            QCOMPARE(InTextCodes::withoutCodes(text), withoutCodesBefore(text));
        }
    }

    void tagConversionAsBefore()
    {
        QRandomGenerator random(5);
        for (int round = 0; round < 5000; ++round) {
            const QString text = soup(random, kEscapedPieces, random.bounded(30));
            // Odd rounds ask for lower case tags and even rounds for capitals.
            const bool lcase = round % 2;
            QCOMPARE(HTMLBodyModule::HTMLConvertBookmarks(text, lcase),
                     bookmarksBefore(text, lcase));
            QCOMPARE(HTMLBodyModule::HTMLConvertCentertags(text, lcase),
                     centreTagsBefore(text, lcase));
            QCOMPARE(HTMLBodyModule::HTMLUnconvertMarkedHTML(text), unconvertBefore(text));
        }
    }

    // Regions whose rewriting makes a new opening with the text around them.
    void regionsThatJoinAsBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("mark made inside") << "x&LT;H&lt;/h&gt;&GT;y&lt;h&gt;z";
        // The region in the middle shrinks to ";a", whose semicolon completes the "&lt;h&gt"
        // before it. That new opening has no closing mark, so it runs to the end and the result is
        // "ab".
        QTest::newRow("mark made before") << "&lt;h&gt&lt;h&gt;;a&lt;/h&gt;b";
        // The region becomes "a<h&g", and "t;" behind it completes only "<h&gt;". As the "&lt;" is
        // already decoded this is no opening, and the result is "a<h&gt;b&lt;/h&gt;".
        QTest::newRow("mark made after") << "&lt;h&gt;a&lt;h&g&lt;/h&gt;t;b&lt;/h&gt;";
    }
    void regionsThatJoinAsBefore()
    {
        QFETCH(QString, text);
        QCOMPARE(HTMLBodyModule::HTMLUnconvertMarkedHTML(text), unconvertBefore(text));
    }
};

QTEST_MAIN(LinearConversionTest)
#include "LinearConversionTest.moc"
