// Document windows on a screen of 1600 by 1000: a new one opens large enough
// to write in, the first in the middle and later ones staggered, while a
// document's stored size and place still win. The sample document the first
// start opens was saved on another screen: only its size is kept.
#include "E2E.h"

#include "scripteditor/ScriptWindow.h"
#include "scripteditor/scriptPalette.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

namespace {

// The offscreen platform reads its screens from a file like this one. A device pixel ratio of 1
// keeps one pixel in Qt equal to one on the screen, so the sizes below can be compared exactly.
QString screenConfiguration()
{
    const QString path = QDir::homePath() + QStringLiteral("/screen.json");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "Wide", "x": 0, "y": 0, "width": 1600,
                     "height": 1000, "logicalDpi": 96, "dpr": 1}]})");
    return path;
}

// Gives null when the menu command fails or when no other document comes to the front before the
// wait runs out.
docWindow* newDocument()
{
    docWindow* before = E2E::frontDocument();
    if (!E2E::choose({"File", "New..."}))
        return nullptr;
    const auto changed = [before] { return E2E::frontDocument() != before; };
    return QTest::qWaitFor(changed) ? E2E::frontDocument() : nullptr;
}

} // namespace

class WindowPlacementJourney : public QObject
{
    Q_OBJECT

public:
    // Qt picks its platform and reads the screen file while the application object is made, so
    // both must be settled here and not in initTestCase().
    static QStringList commandLine()
    {
        return {QStringLiteral("-platform"),
                QStringLiteral("offscreen:configfile=") + screenConfiguration(),
                E2E::homeCopy(QStringLiteral("Story.qll"))};
    }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(E2E::frontDocument());
        // The whole screen has to be free for windows, as the places and sizes expected below are
        // worked out from 1600 by 1000.
        QCOMPARE(E2E::frontDocument()->screen()->availableGeometry(), QRect(0, 0, 1600, 1000));
    }
    void init() { E2E::answers() = {}; }

    void aStoredSizeWins()
    {
        // The fixture was saved at 40, 60 with 700 by 500.
        QCOMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Story.qll"));
        // geometry() leaves out the window frame, so these are the numbers of the writing area and
        // not of the outer edge.
        QCOMPARE(E2E::frontDocument()->geometry(), QRect(40, 60, 700, 500));
    }

    void theFirstStartsSampleStandsInTheMiddle()
    {
        docWindow* sample = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<docWindow*>(widget);
                window && E2E::title(window).contains(QStringLiteral("(Sample Document)")))
                sample = window;
        QVERIFY(sample);
        QCOMPARE(sample->size(), QSize(700, 500));
        const QPoint middle = sample->frameGeometry().center();
        // The middle of the screen is 800, 500. Two pixels are allowed for rounding: QRect puts
        // the right edge of a frame 700 wide at x 450 on 1149, so its centre comes out as 799.
        QVERIFY2(qAbs(middle.x() - 800) <= 2 && qAbs(middle.y() - 500) <= 2,
                 qPrintable(QStringLiteral("centre at %1, %2").arg(middle.x()).arg(middle.y())));
    }

    void laterWindowsAreStaggeredAtTheWorkingSize()
    {
        docWindow* story = E2E::frontDocument();
        docWindow* fresh = newDocument();
        QVERIFY(fresh);
        QCOMPARE(fresh->size(), QSize(1067, 667));
        // Story.qll stands at 40, 60, so the new window belongs at 62, 82. It is placed from the
        // window that was in front when the command was given.
        QCOMPARE(fresh->geometry().topLeft(), story->geometry().topLeft() + QPoint(22, 22));
    }

    void theFirstWindowStandsInTheMiddle()
    {
        // Every document has to go, the sample too, since a window still open would make the next
        // one staggered. A "Don't Save" is added for each round in case the document has changes.
        // Answers left over are cleared before the next test.
        while (E2E::frontDocument()) {
            E2E::answers().buttons << QStringLiteral("Don't Save");
            QVERIFY(E2E::choose({"File", "Close"}));
        }
        docWindow* first = newDocument();
        QVERIFY(first);
        // The size is the same as for a later window, so only the place depends on whether a
        // document is already open.
        QCOMPARE(first->size(), QSize(1067, 667));
        const QPoint middle = first->frameGeometry().center();
        QVERIFY2(qAbs(middle.x() - 800) <= 2 && qAbs(middle.y() - 500) <= 2,
                 qPrintable(QStringLiteral("centre at %1, %2").arg(middle.x()).arg(middle.y())));
    }

    // Saved on a taller screen: the window comes back whole, frame and all.
    void aStoredPlacePastTheScreenComesBackOnIt()
    {
        const QString path = QDir::homePath() + QStringLiteral("/Tall.qll");
        QByteArray bytes = E2E::fileBytes(E2E::homeCopy(QStringLiteral("Story.qll")));
        // The place and size are numbers parted by tabs, written as XML character references. Only
        // the second changes, from 60 to 700, and a height of 500 from there would reach 1200 on a
        // screen of 1000.
        bytes.replace("40&#x9;60&#x9;700&#x9;500", "40&#x9;700&#x9;700&#x9;500");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out what is still buffered, so the program finds the complete file when
        // it opens it.
        file.close();
        E2E::answers().openFiles << path;
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document == path);
        docWindow* tall = E2E::frontDocument();
        // The frame is compared and not the inner area, because a title bar above the screen's
        // edge would leave the window hard to move.
        QVERIFY2(tall->screen()->availableGeometry().contains(tall->frameGeometry()),
                 qPrintable(QDebug::toString(tall->frameGeometry())));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != tall);
    }

    // A script opened from the palette stands over its document; one opened
    // from that script stands down and right of it, both whole on the screen.
    void scriptWindowsOpenOverTheWindowTheyCameFrom()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(document);
        QVERIFY(E2E::choose({"Window", "Show Script Palette"}));
        QTRY_VERIFY(scriptPalette::exists() && scriptPalette::instance()->isVisible());
        // Looks again at each call, so the waits below see the change. It gives null while
        // something other than a script is in front.
        const auto frontScript = [] { return qobject_cast<ScriptWindow*>(E2E::frontWindow()); };
        E2E::click(scriptPalette::instance()->tinyButton[0]);
        QTRY_VERIFY(frontScript());
        ScriptWindow* first = frontScript();
        // The centres are compared, as the script window and the document need not be of the same
        // size.
        const QPoint offset = first->frameGeometry().center() - document->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QDebug::toString(offset)));

        // Chosen while the first script is in front, which makes that script, and not the
        // document, the window the new one is placed from.
        QVERIFY(E2E::choose({"File", "New Script"}));
        QTRY_VERIFY(frontScript() && frontScript() != first);
        ScriptWindow* second = frontScript();
        QCOMPARE(second->frameGeometry().topLeft(),
                 first->frameGeometry().topLeft() + QPoint(22, 22));
        const QRect screen = second->screen()->availableGeometry();
        QVERIFY(screen.contains(first->frameGeometry()) &&
                screen.contains(second->frameGeometry()));
        // The newer script goes first, and each must have left the front before the next is
        // closed.
        for (ScriptWindow* script : {second, first}) {
            script->close();
            QTRY_VERIFY(frontScript() != script);
        }
    }
};

QUILLET_E2E_MAIN(WindowPlacementJourney)
#include "WindowPlacementJourney.moc"
