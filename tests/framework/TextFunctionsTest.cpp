/*
 * Pins down the string helpers and the case-insensitive dictionary by fixed inputs and results.
 * Positions and field numbers count from 1, and 0 from a search means not found, unlike Qt's own
 * zero-based indexes and -1. Out-of-range arguments are expected to give 0, an empty string or a
 * shortened result. The table-driven slots read their rows from the _data slot of the same name,
 * and the rest state their cases inline.
 */
#include "framework/TextFunctions.h"
#include "framework/CIDictionary.h"

#include <QTest>

class TextFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void inStr_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << 1 << "Hello world"
                               << "o" << 5;
        QTest::newRow("ignores case") << 1 << "Hello World"
                                      << "WORLD" << 7;
        // The search begins at the space, position 6, so the "o" at 5 is passed over. The answer 8
        // still counts from the beginning of the source, not from the start position.
        QTest::newRow("from start") << 6 << "Hello world"
                                    << "o" << 8;
        QTest::newRow("absent") << 1 << "Hello"
                                << "z" << 0;
        QTest::newRow("empty find") << 1 << "Hello"
                                    << "" << 0;
        QTest::newRow("start past end") << 9 << "Hello"
                                        << "o" << 0;
        // A start of 0 is refused rather than moved up to 1, although "H" is the first character.
        // Mid treats a start of 0 differently.
        QTest::newRow("start below one") << 0 << "Hello"
                                         << "H" << 0;
    }
    void inStr()
    {
        QFETCH(int, start);
        QFETCH(QString, source);
        QFETCH(QString, find);
        QFETCH(int, expected);
        QCOMPARE(InStr(start, source, find), expected);
    }

    void inStrBIsCaseSensitive()
    {
        // The same arguments tell the two functions apart: the capital is at 5, while ignoring
        // case the small "b" at 2 comes first.
        QCOMPARE(InStrB(1, "abcABC", "B"), 5);
        QCOMPARE(InStr(1, "abcABC", "B"), 2);
    }

    void midLeftRight()
    {
        QCOMPARE(Mid("abcdef", 2, 3), QString("bcd"));
        QCOMPARE(Mid("abcdef", 4), QString("def"));
        // A start of 0 reads from the first character and does not shorten the count: two
        // characters come back, not one.
        QCOMPARE(Mid("abcdef", 0, 2), QString("ab"));
        // Comparing with QString() accepts a null or an empty result, since Qt holds the two
        // equal.
        QCOMPARE(Mid("abcdef", 9, 2), QString());
        QCOMPARE(Mid("abcdef", 2, -1), QString());
        QCOMPARE(Left("abc", 5), QString("abc"));
        QCOMPARE(Left("abc", -1), QString());
        QCOMPARE(Right("abc", 2), QString("bc"));
    }

    void fields_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("tabs") << "a\tb\tc"
                              << "\t" << 3 << QStringList{"a", "b", "c"};
        // Separators at the ends still delimit fields, so two commas make three empty ones.
        QTest::newRow("empty fields") << ",,"
                                      << "," << 3 << QStringList{"", "", ""};
        QTest::newRow("no separator") << "abc"
                                      << "," << 1 << QStringList{"abc"};
        QTest::newRow("case-insensitive separator") << "aXbxc"
                                                    << "x" << 3 << QStringList{"a", "b", "c"};
        QTest::newRow("long separator") << "a<>b"
                                        << "<>" << 2 << QStringList{"a", "b"};
    }
    void fields()
    {
        QFETCH(QString, source);
        QFETCH(QString, separator);
        QFETCH(int, count);
        QFETCH(QStringList, fields);
        QCOMPARE(CountFields(source, separator), count);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(NthField(source, separator, i + 1), fields[i]);
        // One past the last field and field 0 both give an empty string. A caller can tell a
        // missing field from an empty one only by CountFields.
        QCOMPARE(NthField(source, separator, count + 1), QString());
        QCOMPARE(NthField(source, separator, 0), QString());
    }

    void replacing()
    {
        QCOMPARE(ReplaceAll("Cat cat CAT", "cat", "dog"), QString("dog dog dog"));
        // Replace changes the first match only, and the new text goes in as written without taking
        // over the capital of "Cat".
        QCOMPARE(Replace("Cat cat", "CAT", "dog"), QString("dog cat"));
        // An empty search text leaves the source as it is.
        QCOMPARE(ReplaceAll("abc", "", "x"), QString("abc"));
    }

    void comparing()
    {
        QVERIFY(TextEquals("Chapter", "CHAPTER"));
        // By character code "B" (66) sorts before "a" (97), so -1 comes out only when case is
        // ignored.
        QCOMPARE(TextCompare("apple", "Banana"), -1);
        // Capitals inside a word are lowered, and an apostrophe starts no new word.
        QCOMPARE(Titlecase("the OLD man's sea"), QString("The Old Man's Sea"));
    }

    void dictionaryIgnoresCaseAndKeepsOrder()
    {
        CIDictionary<int> d;
        d.setValue("Beta", 1);
        d.setValue("alpha", 2);
        // Setting a key again in other letters replaces the value but keeps the first spelling and
        // position, so the count stays 2 and Key(0) is still "Beta".
        d.setValue("BETA", 3);
        QCOMPARE(d.Count(), 2);
        QCOMPARE(d.Lookup("beta"), 3);
        QCOMPARE(d.Key(0), QString("Beta"));
        QCOMPARE(d.Lookup("gamma", -1), -1);
        QVERIFY(d.Remove("ALPHA"));
        QVERIFY(!d.HasKey("alpha"));
        QCOMPARE(d.Lookup("Beta"), 3);
        QVERIFY(!d.find("alpha").has_value());
    }
};

QTEST_APPLESS_MAIN(TextFunctionsTest)
#include "TextFunctionsTest.moc"
