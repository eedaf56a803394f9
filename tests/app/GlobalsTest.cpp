/*
 * Checks the program's shared helper functions against fixed inputs: colours as text, the tables
 * of named colours, dates and times, section texts, word picking, version order and the grey icon.
 * Most are plain conversions, but the colour lookups read two shared tables, gColorByName and
 * gColorByValue, which buildColorList fills anew and which must be built before a lookup. Colours
 * and images need no window system, so the test runs without a GUI application.
 */
#include "app/GlobalsModule.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTest>

using namespace GlobalsModule;

class GlobalsTest : public QObject
{
    Q_OBJECT

private slots:
    void colourTextForms()
    {
        QCOMPARE(colorToHex(QColor(255, 0, 10)), QString("FF000A"));
        QCOMPARE(colorToHex(QColor(0, 0, 0)), QString("000000"));
        // The hex form is exactly six digits without "#"; other lengths give black. Each pair is
        // read up to its first bad digit, so "1z" counts as 1. The decimal form needs exactly
        // three numbers and clamps each to 0 to 255, which turns "300,-4,7" into 255, 0, 7.
        QCOMPARE(hexToColor("ff000a"), QColor(255, 0, 10));
        QCOMPARE(hexToColor("#ff000a"), QColor(Qt::black));
        QCOMPARE(hexToColor("f0a"), QColor(Qt::black));
        QCOMPARE(hexToColor("1zff00"), QColor(1, 255, 0));
        QCOMPARE(stringToColor("255,0,10"), QColor(255, 0, 10));
        QCOMPARE(stringToColor("255,0"), QColor(Qt::black));
        QCOMPARE(stringToColor("255,0,10,5"), QColor(Qt::black));
        QCOMPARE(stringToColor("300,-4,7"), QColor(255, 0, 7));
        QCOMPARE(convertColorString("0,0,255"), QColor(Qt::blue));
        QCOMPARE(convertColorString("0000FF"), QColor(Qt::blue));
    }

    void namedColourTables()
    {
        // Entries are separated by tabs and hold a name, one "#" and a value in either form. "bad"
        // has no "#" and "x#1#2" has two, so both are dropped, while Black is there without being
        // listed.
        buildColorList("Red#FF0000\tSky#135,206,235\tbad\tx#1#2\tCrimson#ff0000");
        QCOMPARE(gColorByName->Keys(), QStringList({"Black", "Red", "Sky", "Crimson"}));
        // Red and Crimson share one value, so four names make three values, and the later name is
        // the one kept for it.
        QCOMPARE(gColorByValue->Count(), 3);
        QCOMPARE(returnColorName(QColor(255, 0, 0)), QString("Crimson"));
        QCOMPARE(returnColorName(QColor(1, 2, 3)), QString("Custom Color"));
        QCOMPARE(returnColor("Sky"), QColor(135, 206, 235));
        QCOMPARE(returnColor("Nope"), QColor(Qt::black));
        // A whole number is taken as a position in the table by value. That table ends at 2, so 3
        // gives the fallback although there is a fourth name.
        QCOMPARE(returnColorName(0), QString("Black"));
        QCOMPARE(returnColorName(-1), QString("Custom Color"));
        QCOMPARE(returnColorName(3), QString("Custom Color"));

        // An empty list brings in a built-in set of colours instead of leaving the tables bare.
        buildColorList(QString());
        QVERIFY(gColorByName->Count() > 10);
        QCOMPARE(gColorByName->Key(0), QString("Black"));
        QVERIFY(gColorByName->HasKey("White"));
    }

    // The long time has seconds and the short one has not, in every locale:
    // named here, and the system's as the environment sets it (the test
    // also runs under LC_ALL=C and LANG=C).
    void dateAndTimeKinds_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("system") << QLocale::system();
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"));
        QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE"));
    }

    void dateAndTimeKinds()
    {
        QFETCH(QLocale, locale);
        // Minute 07 and second 09 appear nowhere else in the time, so finding "09" in the text can
        // only mean that seconds were written, in 12-hour and 24-hour forms alike.
        const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));
        QVERIFY(returnDateOrTime(1, moment, locale).contains("2026"));
        const QString longTime = returnDateOrTime(3, moment, locale);
        const QString shortTime = returnDateOrTime(4, moment, locale);
        QVERIFY2(longTime.contains("07") && longTime.contains("09"), qPrintable(longTime));
        QVERIFY2(shortTime.contains("07") && !shortTime.contains("09"), qPrintable(shortTime));
        // No blank may stay behind at either end, whatever the locale puts around its time.
        QCOMPARE(shortTime, shortTime.trimmed());
        QCOMPARE(returnDateOrTime(4, moment), returnDateOrTime(4, moment, QLocale::system()));
        // Kinds outside the known range give the error text, not a date.
        for (int kind : {5, -1})
            QCOMPARE(returnDateOrTime(kind, moment, locale),
                     QString("[Glossary Error: Nested glossaries not allowed.]"));
    }

    void textHelpers()
    {
        // Each <r> stands for a carriage return and <name> for the section's name.
        gSectionDividerText = "<r><r>Section: <name><r><r>";
        QCOMPARE(returnSectionDivider("Intro"), QString("\r\rSection: Intro\r\r"));
        QCOMPARE(spaces(3), QString("   "));
        QCOMPARE(spaces(-3), QString());
        QCOMPARE(getStyle(0), QString());
        QCOMPARE(getStyle(8), QString());
        QCOMPARE(getStyle(5), QString("B,U"));
        QCOMPARE(getStyle(263), QString("B,I,U"));
        QVERIFY(enoughRAM(1 << 30, 192));
        QCOMPARE(extractSectionName("<insert Chapter Two>"), QString("Chapter Two"));
        // The name ends at the first ">", and the blank before it is kept.
        QCOMPARE(extractSectionName("<insert ab >cd>"), QString("ab "));
        // Only the part from the last dot on is cut, which leaves nothing of ".profile".
        QCOMPARE(removeFilenameExtension("archive.tar.gz"), QString("archive.tar"));
        QCOMPARE(removeFilenameExtension("README"), QString("README"));
        QCOMPARE(removeFilenameExtension(".profile"), QString());
        QCOMPARE(removeFilenameExtension("name."), QString("name"));
        QVERIFY(returnDefaultTemplate("TOC Template").contains("{section}"));
        QVERIFY(returnDefaultTemplate("").contains("{sectiontext}"));
    }

    void grabbingAWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("movedTo");
        // The position lies between characters: 8 is just behind the "=", and the word around it
        // starts at 4. Where no word is returned, the position stays as it was.
        QTest::newRow("middle") << "put key=value" << 8 << "key=value" << 4;
        QTest::newRow("one on the left") << "a=bc" << 2 << "" << 2;
        QTest::newRow("last character") << "put key=v" << 9 << "" << 9;
        QTest::newRow("between tags") << "<b>ab=cd</b>" << 6 << "ab=cd" << 3;
        QTest::newRow("at the start") << "me@host.org rest" << 3 << "me@host.org" << 0;
    }

    void grabbingAWord()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, word);
        QFETCH(int, movedTo);
        // grabWord moves the position through its argument, so the word has to be compared before
        // the position is.
        QCOMPARE(grabWord(text, position), word);
        QCOMPARE(position, movedTo);
    }

    // Numbers are compared from the left, and the first difference decides: 1.9.9 is older than
    // 2.0.1 although 9 is more than 1. An absent last number makes "2.0" older than 2.0.1, and
    // letters after the digits are ignored.
    void versionsCompareInOrder_data()
    {
        QTest::addColumn<QString>("lastRun");
        QTest::addColumn<bool>("newer");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("older bug") << "2.0" << true;
        QTest::newRow("same") << "2.0.1" << false;
        QTest::newRow("older minor, greater bug") << "1.9.9" << true;
        QTest::newRow("downgrade") << "2.1.0" << false;
        QTest::newRow("newer major") << "3.0.0" << false;
        QTest::newRow("text after digits") << "2.0.1b" << false;
    }

    void versionsCompareInOrder()
    {
        QFETCH(QString, lastRun);
        QFETCH(bool, newer);
        QCOMPARE(isNewerVersion(lastRun, 2, 0, 1), newer);
    }

    void greyIconIsLightenedAndClamped()
    {
        // Larger than the result, which is the top left 16 by 16 pixels unscaled; the black pixel
        // at (20, 21) falls outside it.
        QImage source(21, 22, QImage::Format_ARGB32);
        source.fill(Qt::transparent);
        source.setPixelColor(0, 0, QColor(201, 201, 201));
        source.setPixelColor(1, 0, QColor(120, 120, 120));
        source.setPixelColor(2, 0, QColor(0, 0, 0));
        source.setPixelColor(3, 0, QColor(255, 255, 200));
        source.setPixelColor(4, 0, QColor(190, 10, 250));
        source.setPixelColor(20, 21, QColor(0, 0, 0));
        const QImage grey = MakeGrayIcon(source);
        QCOMPARE(grey.size(), QSize(16, 16));
        // Grey 201 passes unchanged. The other pixels gain 85 in each channel and stop at 255: 120
        // becomes 205, and (190, 10, 250) becomes (255, 95, 255).
        QCOMPARE(grey.pixelColor(0, 0), QColor(201, 201, 201));
        QCOMPARE(grey.pixelColor(1, 0), QColor(205, 205, 205));
        QCOMPARE(grey.pixelColor(2, 0), QColor(85, 85, 85));
        QCOMPARE(grey.pixelColor(3, 0), QColor(255, 255, 255));
        QCOMPARE(grey.pixelColor(4, 0), QColor(255, 95, 255));
        // Where the source leaves the picture transparent it stays white.
        QCOMPARE(grey.pixelColor(10, 10), QColor(Qt::white));
    }
};

QTEST_GUILESS_MAIN(GlobalsTest)
#include "GlobalsTest.moc"
