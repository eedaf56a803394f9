#include "export/EntityTable.h"
#include "export/HTMLBodyModule.h"
#include "export/HTMLStyledModule.h"

#include <QtEndian>
#include <QtTest>

namespace {

struct Run
{
    int start, face, size, red, green, blue;
};

// A TextEdit style scrap, big-endian, that claims extra runs it does not hold.
QByteArray scrap(const QList<Run>& runs, int extraClaimed = 0)
{
    QByteArray bytes(2 + 20 * runs.size(), '\0');
    qToBigEndian<quint16>(quint16(runs.size() + extraClaimed), bytes.data());
    for (int k = 0; k < runs.size(); ++k) {
        char* run = bytes.data() + 2 + 20 * k;
        qToBigEndian<qint32>(runs[k].start, run);
        run[10] = char(runs[k].face);
        qToBigEndian<quint16>(quint16(runs[k].size), run + 12);
        qToBigEndian<quint16>(quint16(runs[k].red), run + 14);
        qToBigEndian<quint16>(quint16(runs[k].green), run + 16);
        qToBigEndian<quint16>(quint16(runs[k].blue), run + 18);
    }
    return bytes;
}

} // namespace

using namespace HTMLBodyModule;

class HTMLBodyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useEntityTable(); }

    void bodyConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lcase");
        QTest::addColumn<QString>("body");
        QTest::newRow("line ends") << "a\rb\r\rc\r\r\rd" << true << "a<br>b<p>c<p><br>d\r";
        QTest::newRow("centred line")
            << "<C>Title\rtext" << true << "<center>Title</center><br>text\r";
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
        QCOMPARE(HTMLstripBlankHREF("x <A HREF=\"\">text</a> y <a href=\"\">open"),
                 QStringLiteral("x text y <a href=\"\">open"));
    }

    void styledTextEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("scrap");
        QTest::addColumn<QString>("html");
        QTest::newRow("12 point black")
            << "a<b" << scrap({{0, 0, 12, 0, 0, 0}}) << "<FONT SIZE = 3>a<b</FONT>";
        QTest::newRow("10 point plain: no tags")
            << "x\ry" << scrap({{0, 0, 10, 0, 0, 0}}) << "x<BR>y";
        QTest::newRow("bold red, then a last run")
            << "redrest" << scrap({{0, 1, 10, 65535, 0, 0}, {3, 6, 30, 0, 0, 4096}})
            << "<FONT COLOR = #FF0000><B>red</FONT></B>"
               "<FONT COLOR = #000010 SIZE = 7><I><U>rest</FONT></I></U>";
        QTest::newRow("runs past the scrap or the text are not trusted")
            << "ab" << scrap({{0, 0, 10, 0, 0, 0}, {99, 1, 10, 0, 0, 0}}, 500) << "ab<B></B>";
        QTest::newRow("no scrap") << "t" << QByteArray() << "";
    }
    void styledTextEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, scrap);
        QFETCH(QString, html);
        QCOMPARE(HTMLStyledModule::encodeAsHTML(text, scrap),
                 "<HTML><BODY>\r" + html + "\r</BODY></HTML>");
    }
};

QTEST_MAIN(HTMLBodyTest)
#include "HTMLBodyTest.moc"
