/*
 * Checks that old Mac font names end up as DejaVu families, one data row per name. Each row
 * installs the substitutions again, so install() runs several times in one process and has to
 * stand repeating.
 */
#include "framework/FontSubstitutions.h"

#include <QFontInfo>
#include <QTest>

class FontSubstitutionsTest : public QObject
{
    Q_OBJECT

private slots:
    void macFontsResolveToDejaVu_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Geneva") << "Geneva"
                                << "DejaVu Sans";
        QTest::newRow("Monaco") << "Monaco"
                                << "DejaVu Sans Mono";
        QTest::newRow("Times") << "Times"
                               << "DejaVu Serif";
        QTest::newRow("Helvetica") << "Helvetica"
                                   << "DejaVu Sans";
        QTest::newRow("Courier") << "Courier"
                                 << "DejaVu Sans Mono";
        QTest::newRow("Courier New") << "Courier New"
                                     << "DejaVu Sans Mono";
        QTest::newRow("Lucida Grande") << "Lucida Grande"
                                       << "DejaVu Sans";
        QTest::newRow("System") << "System"
                                << "DejaVu Sans";
    }

    void macFontsResolveToDejaVu()
    {
        QFETCH(QString, family);
        QFETCH(QString, expected);
        FontSubstitutions::install();
        QVERIFY(QFont::substitutes(family).contains(expected, Qt::CaseInsensitive));
        // The line before only proves the table entry; QFontInfo reports the family Qt really
        // picked. The DejaVu fonts must therefore be installed on the machine, or this fails with
        // a correct table.
        QCOMPARE(QFontInfo(QFont(family, 12)).family(), expected);
    }
};

QTEST_MAIN(FontSubstitutionsTest)
#include "FontSubstitutionsTest.moc"
