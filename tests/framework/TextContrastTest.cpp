/*
 * Checks the contrast ratio of two colours and the choice of a readable text colour for a
 * background. Each test slot takes its rows from the _data slot of the same name, which Qt Test
 * runs first, and fetches the columns by name and type. No row depends on another, so rows can be
 * added or moved freely.
 */
#include "framework/TextContrast.h"

#include <QTest>

class TextContrastTest : public QObject
{
    Q_OBJECT

private slots:
    // Figures of the web's accessibility guidelines.
    void ratio_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
        QTest::newRow("grey 777 just short")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("grey 767676 just enough")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }

    void ratio()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, expected);
        // The expected figures have two decimals, so the ratio is rounded to hundredths first:
        // about 4.478 becomes 448, then 4.48. The two greys still fall on either side of the 4.5
        // asked for normal text.
        QCOMPARE(qRound(TextContrast::ratio(first, second) * 100) / 100.0, expected);
    }

    void readableOn_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("preferred");
        QTest::addColumn<QColor>("expected");
        const QColor lightGrey(230, 230, 230);
        QTest::newRow("the desktop's text where it reads")
            << QColor(0x20, 0x30, 0x60) << lightGrey << lightGrey;
        QTest::newRow("black on a white page for light text")
            << QColor(Qt::white) << lightGrey << QColor(Qt::black);
        QTest::newRow("black on yellow")
            << QColor(0xFF, 0xEE, 0x88) << lightGrey << QColor(Qt::black);
        QTest::newRow("white on navy for dark text")
            << QColor(0x20, 0x30, 0x60) << QColor(Qt::black) << QColor(Qt::white);
        // The preferred grey reaches only about 1.25 to 1 here and is dropped. Black gives about
        // 5.3 and white just under 4, so black is expected.
        QTest::newRow("black on mid grey, the better of two")
            << QColor(0x80, 0x80, 0x80) << QColor(0x70, 0x70, 0x70) << QColor(Qt::black);
        // A default QColor is invalid, which stands for having no preferred colour.
        QTest::newRow("no preference") << QColor(Qt::black) << QColor() << QColor(Qt::white);
    }

    void readableOn()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, preferred);
        QFETCH(QColor, expected);
        QCOMPARE(TextContrast::readableOn(background, preferred), expected);
    }
};

QTEST_APPLESS_MAIN(TextContrastTest)
#include "TextContrastTest.moc"
