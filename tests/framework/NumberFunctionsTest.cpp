/*
 * Pins down the text that Format, Str and CStr give for numbers and the number that Val reads out
 * of text. Two slots are table driven: QTest runs format_data or val_data first and then calls
 * format or val once per row, so a failure names its row. The remaining slots compare inline, and
 * there the first mismatch ends the slot. No case depends on another, so rows can be added or
 * reordered freely.
 */
#include "framework/NumberFunctions.h"

#include <QTest>

#include <limits>

class NumberFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void format_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");

        QTest::newRow("thousands") << 1234567.0 << "#,###"
                                   << "1,234,567";
        // A tie goes up here; rounding halves to even would give 1,234.
        QTest::newRow("thousands rounds") << 1234.5 << "#,###"
                                          << "1,235";
        QTest::newRow("small under thousands") << 12.0 << "#,###"
                                               << "12";
        // A # shows a digit if there is one to show, and zero has none, unlike a 0 in the pattern.
        QTest::newRow("zero with # shows nothing") << 0.0 << "#,###"
                                                   << "";
        QTest::newRow("wide pattern") << 5000.0 << "#,###,###"
                                      << "5,000";
        QTest::newRow("digits beyond the pattern") << 123456789.0 << "#,###"
                                                   << "123,456,789";
        // Semicolons split the pattern into sections for positive, negative and zero. The doubled
        // backslash is C++ spelling for one, which makes the minus a literal.
        QTest::newRow("leading comma") << 98765.0 << ",###;,###;\\-"
                                       << "98,765";
        // A negative section gets the magnitude, so the sign is lost unless the section writes one
        // itself, as the parentheses row does.
        QTest::newRow("negative section drops the sign") << -98765.0 << ",###;,###;\\-"
                                                         << "98,765";
        QTest::newRow("zero section") << 0.0 << ",###;,###;\\-"
                                      << "-";
        QTest::newRow("fixed decimals") << 3.14159 << "0.00"
                                        << "3.14";
        QTest::newRow("fixed decimals pad") << 2.0 << "0.00"
                                            << "2.00";
        QTest::newRow("fixed below one") << 0.5 << "0.00"
                                         << "0.50";
        QTest::newRow("optional decimals") << 2.5 << "#.##"
                                           << "2.5";
        // The point is kept even when no decimals follow it.
        QTest::newRow("optional decimals keep the point") << 5.0 << "#.##"
                                                          << "5.";
        QTest::newRow("percent") << 0.256 << "#.##%"
                                 << "25.6%";
        QTest::newRow("percent whole") << 0.5 << "0%"
                                       << "50%";
        QTest::newRow("auto minus") << -1234.5 << "#,###.00"
                                    << "-1,234.50";
        // The sign is settled after rounding: -0.001 becomes 0.00 at two places, and no minus is
        // put before a zero.
        QTest::newRow("rounds to zero has no sign") << -0.001 << "0.00"
                                                    << "0.00";
        QTest::newRow("leading zeros") << 7.0 << "000"
                                       << "007";
        QTest::newRow("zero fill groups") << 5.0 << "0,000"
                                          << "0,005";
        QTest::newRow("plus sign") << 4.0 << "+#"
                                   << "+4";
        // The + stands for the number's sign, so -4 gives "-4" and not "-+4".
        QTest::newRow("plus sign negative") << -4.0 << "+#"
                                            << "-4";
        // An unescaped minus is no literal: it vanishes for 4, while the escaped one in "literal
        // only" stays.
        QTest::newRow("minus placeholder positive") << 4.0 << "-#"
                                                    << "4";
        QTest::newRow("parentheses section") << -12.0 << "#;(#)"
                                             << "(12)";
        QTest::newRow("escaped and quoted literals") << 42.0 << "\\#0 \"items\""
                                                     << "#42 items";
        QTest::newRow("semicolon inside quotes") << 3.0 << "0\";\""
                                                 << "3;";
        // 12345 is 1.2345 times ten to the fourth; two decimals leave 1.23 and two exponent zeros
        // pad 4 to 04.
        QTest::newRow("scientific") << 12345.0 << "0.00e+00"
                                    << "1.23e+04";
        QTest::newRow("scientific small") << 0.00012 << "0.0E+0"
                                          << "1.2E-4";
        QTest::newRow("no integer placeholder") << 12.5 << ".##"
                                                << "12.5";
        QTest::newRow("empty pattern is Str") << 2.5 << ""
                                              << "2.5";
        QTest::newRow("literal only") << 9.0 << "\\-"
                                      << "-";
        // An empty negative section falls back to the first one, with the minus added.
        QTest::newRow("empty negative section") << -3.0 << "#;;z"
                                                << "-3";
    }

    void format()
    {
        QFETCH(double, number);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(Format(number, pattern), expected);
    }

    void strAndCStr()
    {
        QCOMPARE(Str(42), QStringLiteral("42"));
        // This is one past 2^53 in magnitude, which a double can't hold; a detour through double
        // would change the last digit.
        QCOMPARE(Str(qint64(-9007199254740993)), QStringLiteral("-9007199254740993"));
        QCOMPARE(Str(3.0), QStringLiteral("3"));
        QCOMPARE(Str(-2.5), QStringLiteral("-2.5"));
        QCOMPARE(Str(1.0 / 3), QStringLiteral("0.3333333"));
        // Str keeps seven significant digits, too few for the eight before the point, so it turns
        // to an exponent, written without padding.
        QCOMPARE(Str(12345678.5), QStringLiteral("1.234568e+7"));
        QCOMPARE(Str(1e-9), QStringLiteral("1e-9"));
        QCOMPARE(CStr(1.0 / 3), QStringLiteral("0.333333333333333"));
        QCOMPARE(CStr(0.1), QStringLiteral("0.1"));
        QCOMPARE(CStr(true), QStringLiteral("True"));
        QCOMPARE(Str(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
        QCOMPARE(Format(std::numeric_limits<double>::quiet_NaN(), "#"), QStringLiteral("NAN"));
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("trailing text ignored") << "12abc" << 12.0;
        QTest::newRow("leading blanks") << "  \t7" << 7.0;
        QTest::newRow("sign and fraction") << "-3.25x" << -3.25;
        QTest::newRow("plus") << "+5" << 5.0;
        QTest::newRow("fraction only") << ".5" << 0.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("comma stops") << "1,234" << 1.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        QTest::newRow("bare exponent ignored") << "2e" << 2.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("hex") << "&hFF" << 255.0;
        QTest::newRow("octal") << "&o17" << 15.0;
        // Reading stops at the first digit outside the base: 101 gives 4 + 1 = 5 and the 2 is
        // left.
        QTest::newRow("binary stops at 2") << "&b1012" << 5.0;
        QTest::newRow("space inside stops") << "1 2" << 1.0;
        // U+0663 counts as a digit in Unicode, so a test with QChar::isDigit would accept it.
        QTest::newRow("arabic digits are not read") << QString::fromUtf8("\u0663") << 0.0;
    }

    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Val(text), expected);
    }

    void formatThenValRoundTrips()
    {
        // These values have at most three decimals, so the pattern loses nothing. It has no comma,
        // since Val would stop there.
        for (double x : {0.0, 1.0, -17.25, 1234.5, 0.001})
            QCOMPARE(Val(Format(x, "0.000")), x);
    }
};

QTEST_MAIN(NumberFunctionsTest)
#include "NumberFunctionsTest.moc"
