/*
 * Feeds section text to convertBody row by row and compares the whole HTML body, with lcase
 * choosing lower or upper case for the tags it makes. In the input \r is a line end, and each
 * expected body closes with a \r of its own. A last test checks HTMLstripBlankHREF by itself.
 */
#include "export/EntityTable.h"
#include "export/HTMLBodyModule.h"

#include <QtTest>

using namespace HTMLBodyModule;

class HTMLBodyTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows that expect entities need the character table, so it is set before they run.
    void initTestCase() { useEntityTable(); }

    void bodyConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lcase");
        QTest::addColumn<QString>("body");
        // Two line ends together make <p> and a leftover single one makes <br>, so three give
        // <p><br>.
        QTest::newRow("line ends") << "a\rb\r\rc\r\r\rd" << true << "a<br>b<p>c<p><br>d\r";
        QTest::newRow("centred line")
            << "<C>Title\rtext" << true << "<center>Title</center><br>text\r";
        // A double line end leaves centring open; the next single one closes it, ahead of its
        // <br>.
        QTest::newRow("centring runs to the next single break")
            << "<c>Title\r\rpara\rmore" << true << "<center>Title<p>para</center><br>more\r";
        QTest::newRow("rule, upper case") << "a<N>b" << false << "a<HR>b\r";
        QTest::newRow("typed rule tag") << "<hr>" << true << "<hr>\r";
        QTest::newRow("escaped text") << "a < b & c" << true << "a &lt; b &amp; c\r";
        QTest::newRow("mail") << "write jo@example.org now" << true
                              << "write <a href=\"mailto:jo@example.org\">jo@example.org</a> now\r";
        QTest::newRow("mail with prefix")
            << "mailto:jo@x.org" << false << "<A HREF=\"mailto:jo@x.org\">mailto:jo@x.org</A>\r";
        QTest::newRow("mail in brackets")
            << "<jo@x.org>" << true << "<a href=\"mailto:jo@x.org\">jo@x.org</a>\r";
        QTest::newRow("one character before at") << "a x@y.org" << true << "a x@y.org\r";
        QTest::newRow("mail against a line break")
            << "jo@x.org\rnext" << true << "<a href=\"mailto:jo@x.org\">jo@x.org</a><br>next\r";
        QTest::newRow("web at the end")
            << "see http://example.org/a" << true
            << "see <a href=\"http://example.org/a\">http://example.org/a</a>\r";
        QTest::newRow("ftp") << "ftp://x.org/f" << true
                             << "<a href=\"ftp://x.org/f\">ftp://x.org/f</a>\r";
        QTest::newRow("marked html passes through, no links")
            << "<h><b>http://x.org</b> &</h> http://y.org" << true
            << "<b>http://x.org</b> &amp; <a href=\"http://y.org\">http://y.org</a>\r";
        QTest::newRow("unclosed marker marks the rest") << "x <h><i>y" << true << "x <i>y\r";
        QTest::newRow("bullet element")
            << "<\u2022 href=\"#b\">go</\u2022>" << false << "<A HREF=\"#b\">go</A>\r";
        // Without its closing partner the element is plain text, so its bracket and bullet are
        // escaped.
        QTest::newRow("unclosed bullet element stays") << "<\u2022 x" << true << "&lt;&bull; x\r";
    }
    void bodyConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, lcase);
        QFETCH(QString, body);
        QCOMPARE(convertBody(text, lcase), body);
    }

    void emptyAnchorsLoseTheirTagsOnly()
    {
        // The second anchor has no </a> to pair with, so it stays whole.
        QCOMPARE(HTMLstripBlankHREF("x <A HREF=\"\">text</a> y <a href=\"\">open"),
                 QStringLiteral("x text y <a href=\"\">open"));
    }
};

QTEST_MAIN(HTMLBodyTest)
#include "HTMLBodyTest.moc"
