/*
 * Pins down how the number, flag, Base64 and line end helpers and the page setup text treat
 * regular and damaged input. A slot whose name ends in _data fills a table, and Qt Test runs the
 * slot without that ending once for each row. The Base64 table states no expected texts, since
 * Qt's own decoder supplies the answer. The page setup tests read a written layout back, then
 * check that rejected text leaves the target layout as it was.
 */
#include "formats/formatFields.h"
#include "formats/PageSetupText.h"

#include <QPageSize>
#include <QTest>

using namespace formatFields;

class FormatFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("integer");
        QTest::newRow("trailing text") << "12abc" << 12.0 << 12;
        QTest::newRow("negative") << "-2" << -2.0 << -2;
        // Halves round away from zero: 1.5 becomes 2 here, and -0.5 becomes -1 in the last row.
        QTest::newRow("fraction") << "1.5" << 1.5 << 2;
        QTest::newRow("leading blanks") << "  72" << 72.0 << 72;
        QTest::newRow("none") << "abc" << 0.0 << 0;
        QTest::newRow("empty") << "" << 0.0 << 0;
        QTest::newRow("sign only") << "-" << 0.0 << 0;
        QTest::newRow("huge") << "99999999999" << 99999999999.0 << 2147483647;
        QTest::newRow("plus and zeros") << "+007" << 7.0 << 7;
        // The lowest int is written as a difference because 2147483648 does not fit an int; its
        // negation would have a wider type than the column.
        QTest::newRow("many digits")
            << "-12345678901234567" << -12345678901234567.0 << -2147483647 - 1;
        QTest::newRow("no exponent") << "1e2" << 1.0 << 1;
        QTest::newRow("no hex prefix") << "&h1F" << 0.0 << 0;
        QTest::newRow("fraction only") << "-.5x" << -0.5 << -1;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, integer);
        QCOMPARE(readNumber(text), value);
        QCOMPARE(readInt(text), integer);
    }

    void flags()
    {
        QVERIFY(readFlag(u"t") && readFlag(u"T"));
        QVERIFY(!readFlag(u"F") && !readFlag(u"") && !readFlag(u"True"));
        QVERIFY(isBase64Flag(u"YES") && isBase64Flag(u"T") && !isBase64Flag(u"no"));
    }

    void base64LinesOf76()
    {
        // 60 times é is 120 bytes in UTF-8 and so 160 Base64 characters, which makes lines of 76,
        // 76 and 8.
        const QString longName = QString(60, u'é');
        const QString lines = toBase64Lines(longName);
        QVERIFY(lines.contains("\r\n"));
        QCOMPARE(lines.section("\r\n", 0, 0).size(), 76);
        QCOMPARE(fromBase64(lines), longName);
        QVERIFY(!toBase64Lines(QString(57, u'a')).contains('\n'));
    }

    // The decoder of section texts skips what is no Base64 as Qt's does: blanks,
    // line breaks, padding anywhere and stray characters.
    void base64DecodesAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("base64");
        const QByteArray prose = QString("Grüße, “quotes” 😀 and more").toUtf8().toBase64();
        QTest::newRow("plain") << prose;
        // 35 bytes encode to 48 characters with one equals sign, so cutting two also takes a data
        // character: the last byte is lost in both decoders.
        QTest::newRow("no padding") << prose.chopped(2);
        QTest::newRow("line breaks") << QByteArray(prose).insert(8, "\r\n").insert(3, "\n");
        // With the padding skipped, the letters run on as QQQkMRA and regroup; the result is not
        // the ABCD of three pieces decoded separately.
        QTest::newRow("padding inside") << QByteArray("QQ==QkM=RA==");
        QTest::newRow("stray characters") << QByteArray("Q*Q-_Q!Q ~") + prose;
        QTest::newRow("truncated") << QByteArray("QUJDRA");
        QTest::newRow("one character") << QByteArray("Q");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("bytes above 127") << QByteArray("QU\xffJD\x80RA==");
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFtext").toBase64();
        // The text starts with an a, so each mark stands inside it and has to survive, also where
        // a block starts with one.
        QTest::newRow("byte order marks throughout")
            << QString("a\uFEFF").repeated(50000).toUtf8().toBase64();
        // Long enough to be decoded in several blocks: characters of every length
        // at every offset from a block's end, with line breaks shifting the groups.
        QString cycle;
        for (int n = 0; n < 30000; ++n)
            cycle += QString("a\u00e9\u20ac\U0001F600").left(1 + n % 4);
        QByteArray lines = cycle.toUtf8().toBase64();
        // 77 leaves a remainder of 1 when divided by 4 and later lines hold 76 characters, so each
        // break falls after the first character of a group.
        for (qsizetype at = 77; at < lines.size(); at += 77)
            lines.insert(at, '\n');
        QTest::newRow("long text") << lines;
        // Bytes that are no UTF-8, broken sequences falling on the blocks' ends.
        QByteArray noise;
        // A fixed seed gives the same bytes in each run. The top byte is taken because the low
        // bits of such a generator repeat quickly.
        quint32 seed = 1;
        for (int n = 0; n < 200000; ++n) {
            seed = seed * 1103515245 + 12345;
            noise += char(seed >> 24);
        }
        QTest::newRow("broken UTF-8") << noise.toBase64();
    }
    void base64DecodesAsQtDoes()
    {
        QFETCH(QByteArray, base64);
        QCOMPARE(fromBase64Bytes(base64), QString::fromUtf8(QByteArray::fromBase64(base64)));
        QCOMPARE(sectionText(base64, true),
                 toPaneLineEnds(fromBase64(QString::fromLatin1(base64))));
    }

    void lineEndsBecomeReturns()
    {
        QCOMPARE(toPaneLineEnds("a\r\nb\nc\rd&#013;e"), QString("a\rb\rc\rd\re"));
    }

    void pageSetupRoundTrip()
    {
        // Margins go left, top, right, bottom; top and bottom differ, so a swap would show in the
        // check for 50.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                 QMarginsF(36, 40, 36, 50), QPageLayout::Point);
        QPageLayout back;
        QVERIFY(PageSetupText::fromText(PageSetupText::toText(layout), back));
        QCOMPARE(back.orientation(), QPageLayout::Landscape);
        QCOMPARE(back.pageSize().id(), QPageSize::A4);
        QCOMPARE(back.margins(QPageLayout::Point).bottom(), 50.0);
    }

    void pageSetupRejectsDamage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("opaque platform data") << "AAAAAQAAAAE=";
        QTest::newRow("huge paper") << "width=1e9;height=800";
        QTest::newRow("negative margin") << "width=600;height=800;margins=-1,0,0,0";
        QTest::newRow("margins swallow page") << "width=600;height=800;margins=300,0,300,0";
        QTest::newRow("three margins") << "width=600;height=800;margins=1,2,3";
        // Comparisons with NaN are false, so a plain test for too small or too large would let it
        // through.
        QTest::newRow("not a number") << "width=nan;height=800";
        QTest::newRow("too long") << QString(5000, u'x');
    }
    void pageSetupRejectsDamage()
    {
        QFETCH(QString, text);
        const QPageLayout before(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(72, 72, 72, 72));
        QPageLayout layout = before;
        QVERIFY(!PageSetupText::fromText(text, layout));
        QCOMPARE(layout, before);
    }
};

QTEST_GUILESS_MAIN(FormatFieldsTest)
#include "FormatFieldsTest.moc"
