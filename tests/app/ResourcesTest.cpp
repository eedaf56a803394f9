/*
 * Checks the program's built-in images, cursors, sounds and file types: that the accessors give
 * usable data of the expected size, that the click goes through the sound hook, and that the type
 * registry answers by name and by path.
 */
#include "appvalues/Resources.h"
#include "appvalues/FileTypes.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QSoundEffect>
#include <QTest>

class ResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void accessorsHoldWhatTheyRead()
    {
        QVERIFY(resourceFileAvailable());
        const QImage first = sectionIconMask();
        QCOMPARE(first.size(), QSize(21, 22));
        // An equal cache key means that both calls share one image, not two decodings of it.
        QCOMPARE(sectionIconMask().cacheKey(), first.cacheKey());
        for (const QImage& button : {section1icon(), section2icon(), section3icon(), section4icon(),
                                     section5icon(), section6icon(), sectionBlueIconMask()})
            QCOMPARE(button.size(), QSize(21, 22));
        for (const QImage& marker : {blockEndMarker(), blockFoldedMarker(),
                                     blockFoldedTrailMarker(), blockStartMarker(), bookmarksimg()})
            QVERIFY(!marker.isNull());
        QVERIFY(!errordata().isNull());
        QVERIFY(!plasticBack().isNull());
        QCOMPARE(aboutboxnew2().size(), QSize(400, 350));
        QVERIFY(!laugh().isEmpty());
        QVERIFY(defaultcolorlist().contains("White#FFFFFF"));
        QCOMPARE(fingerCursor().hotSpot(), QPoint(5, 1));
        QVERIFY(!moveColumnCursor().pixmap().isNull());
        // After the release the next call has to provide the image again.
        releaseResources();
        QCOMPARE(sectionIconMask().size(), first.size());
    }

    void theClickIsAPlayableSound()
    {
        QStringList played;
        Seams::Hooks hooks;
        hooks.playSound = [&](const QString& path) { played.append(path); };
        Seams::ScopedHooks scoped(hooks);
        Click();
        QCOMPARE(played, QStringList{":/res/snd/168.wav"});
        QSoundEffect effect;
        // The hook received a path that begins with a colon; with qrc before it, it becomes a Qt
        // resource URL.
        effect.setSource(QUrl(QStringLiteral("qrc") + played.first()));
        // The effect loads in the background, so its status is polled.
        QTRY_COMPARE(effect.status(), QSoundEffect::Ready);
    }

    void theProgramsFileTypes()
    {
        FileTypes::_Initialize();
        QCOMPARE(FileTypes::qll().MacCreator, QString("QLL1"));
        QCOMPARE(FileTypeRegistry::find("prc")->MacType, QString("PRC "));
        QCOMPARE(FileTypeRegistry::find("binary")->Extensions, QString("bin; zip; vv"));
        // The extension is matched without regard to letter case.
        QCOMPARE(FileTypeRegistry::macType("/a/Novel.QLX"), QString("qXML"));
        QCOMPARE(FileTypeRegistry::macCreator("/a/Novel.qlx"), QString("QL15"));
        QCOMPARE(FileTypeRegistry::macType("/a/notes.txt"), QString("TEXT"));
        QCOMPARE(FileTypeRegistry::macType("/a/pack.vv"), QString("????"));
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
