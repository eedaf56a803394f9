/*
 * Checks the lookup of built-in resources by type and number, the forms they are handed out in,
 * and what a missing one gives. The resources are reached through static calls, and what was read
 * once is held for later calls until release() drops it. The expected sizes, texts and hot spot
 * are those of the test's own resources, so the two must change together.
 */
#include "framework/Resources.h"
#include "framework/SeamsCore.h"

#include <QTest>

class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void findsResourcesByTypeAndNumber()
    {
        QCOMPARE(Resources::path("TEXT", 300), QStringLiteral(":/res/TEXT/300.txt"));
        // The whole number has to match; 300 is also the start of 3000.
        QCOMPARE(Resources::path("TEXT", 3000), QStringLiteral(":/res/TEXT/3000.txt"));
        QCOMPARE(Resources::path("CURS", 168), QStringLiteral(":/res/CURS/168.png"));
        QCOMPARE(Resources::path("PICT", 168), QString());
        QCOMPARE(Resources::path("NOPE", 1), QString());
    }

    void textsAreKeptWithCrLineEnds()
    {
        const QString first = Resources::text(300);
        QCOMPARE(first, QStringLiteral("first line\rsecond line\rthird\r"));
        QCOMPARE(Resources::text(300).constData(), first.constData()); // the same object
        QCOMPARE(Resources::text(168), QString());                     // empty is valid
        QCOMPARE(Resources::text(999), QString());
        // Raw data keeps its line feed, where text() gives carriage returns.
        QCOMPARE(Resources::data("TEXT", 3000), QByteArray("other 3000\n"));
    }

    void picturesAndCursors()
    {
        const QPixmap marker = Resources::picture(182);
        QCOMPARE(marker.size(), QSize(12, 10));
        QCOMPARE(Resources::picture(182).cacheKey(), marker.cacheKey());
        QVERIFY(Resources::picture(999).isNull());
        QCOMPARE(Resources::colorIcon(137).size(), QSize(8, 8));
        QVERIFY(Resources::colorIcon(182).isNull()); // numbers belong to their type

        const std::optional<QCursor> finger = Resources::cursor(168);
        QVERIFY(finger);
        QCOMPARE(finger->hotSpot(), QPoint(5, 3));
        QCOMPARE(finger->pixmap().size(), QSize(16, 16));
        QVERIFY(!Resources::cursor(169));
    }

    void releaseDropsWhatIsHeld()
    {
        // This copy keeps the old characters in memory past the release, so the new text cannot
        // land at the same address and the pointers can be compared.
        const QString before = Resources::text(300);
        Resources::release();
        const QString after = Resources::text(300);
        QCOMPARE(after, before);
        QVERIFY(after.constData() != before.constData()); // read afresh
        QVERIFY(!Resources::picture(182).isNull());
    }

    void aMissingSoundBeeps()
    {
        int beeps = 0;
        QStringList played;
        Seams::Hooks hooks;
        hooks.beep = [&] { ++beeps; };
        hooks.playSound = [&](const QString& path) { played.append(path); };
        Seams::ScopedHooks scope(hooks);
        // Number 168 exists as a cursor but not as a sound, so the beep hook runs and no path
        // reaches playSound.
        Resources::playSound(168);
        QCOMPARE(beeps, 1);
        QVERIFY(played.isEmpty());
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
