#include "framework/Mnemonics.h"
#include "framework/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

QStringList texts(const QList<QAction*>& items)
{
    QStringList result;
    for (const QAction* item : items)
        result << item->text();
    return result;
}

} // namespace

class MnemonicsTest : public QObject
{
    Q_OBJECT

private slots:
    void markersReadAndWritten_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("marked");
        QTest::newRow("letter") << "Save &As..."
                                << "Save As..."
                                << "a";
        QTest::newRow("ampersand only") << "Replace && Find"
                                        << "Replace & Find"
                                        << "";
        QTest::newRow("ampersand then letter") << "Tom && &Jerry"
                                               << "Tom & Jerry"
                                               << "j";
        QTest::newRow("none") << "Quit"
                              << "Quit"
                              << "";
        QTest::newRow("trailing marker") << "Odd&"
                                         << "Odd&"
                                         << "";
    }

    void markersReadAndWritten()
    {
        QFETCH(QString, caption);
        QFETCH(QString, plain);
        QFETCH(QString, marked);
        QCOMPARE(Mnemonics::plain(caption), plain);
        QCOMPARE(Mnemonics::marked(caption), marked.isEmpty() ? QChar() : marked[0]);
        QCOMPARE(Mnemonics::plain(Mnemonics::escaped(plain)), plain);
    }

    // Letters a caption marks stay; the others get a free one, word starts
    // first, a name's own "&" still shows, and a pass after a change gives
    // the letters afresh.
    void unmarkedItemsGetFreeLetters()
    {
        QMenu menu;
        QList<QAction*> items;
        for (const char* caption : {"&Save", "Story.qll", "Sample.qll", "Tom && Jerry.qll", "ss"})
            items << menu.addAction(QString::fromLatin1(caption));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Hidden"))->setVisible(false);

        Mnemonics::assign(menu.actions());
        QCOMPARE(texts(items),
                 QStringList({"&Save", "S&tory.qll", "S&ample.qll", "Tom && &Jerry.qll", "ss"}));
        QCOMPARE(menu.actions().last()->text(), QStringLiteral("Hidden"));

        items[0]->setText(QStringLiteral("Sa&ve"));
        Mnemonics::assign(menu.actions());
        QCOMPARE(texts(items),
                 QStringList({"Sa&ve", "St&ory.qll", "S&ample.qll", "&Tom && Jerry.qll", "&ss"}));
    }

    // An item whose letters are all given away takes one from an earlier
    // item that can do with another.
    void lettersAreMovedToLeaveNoneWithout()
    {
        QMenu menu;
        for (const char* size : {"10", "12", "14", "16", "18", "24"})
            menu.addAction(QString::fromLatin1(size));
        Mnemonics::assign(menu.actions());
        QCOMPARE(texts(menu.actions()), QStringList({"1&0", "&12", "1&4", "1&6", "1&8", "&24"}));
    }

    // Opening a menu of the bar runs its enabling first, so a caption the
    // enabling sets is given its letter at once; names of dynamic entries
    // show as they stand.
    void openingAMenuGivesItsLetters()
    {
        MenuBar bar;
        bar.build({{"", "FileMenu", "File"},
                   {"FileMenu", "FileOpen", "&Open..."},
                   {"FileMenu", "FileOpenRecent", "Open Recent"},
                   {"FileOpenRecent", "RecentMenuItem", "No Recent Items", "", false, 0}});
        QCOMPARE(bar.Lookup("FileMenu")->text(), QStringLiteral("&File"));
        MenuItem* recent = bar.InstallClone("RecentMenuItem", QStringLiteral("R&D notes.qll"));
        QCOMPARE(recent->Caption(), QStringLiteral("R&D notes.qll"));

        QMenu* file = bar.Lookup("FileMenu")->submenu();
        emit file->aboutToShow();
        QCOMPARE(bar.Lookup("FileOpenRecent")->text(), QStringLiteral("Open &Recent"));
        QMenu* submenu = bar.Lookup("FileOpenRecent")->submenu();
        emit submenu->aboutToShow();
        QCOMPARE(texts(submenu->actions()), QStringList({"&No Recent Items", "&R&&D notes.qll"}));
        QCOMPARE(recent->Caption(), QStringLiteral("R&D notes.qll"));
    }
};

QTEST_MAIN(MnemonicsTest)
#include "MnemonicsTest.moc"
