// A writer checks spelling the moment the program is up: the word lists are
// still being read in the background, and the palette waits for them.
#include "E2E.h"

#include "document/docWindow.h"
#include "editing/spellingWindow.h"
#include "framework/EditField.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class SpellingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void checkSpellingRightAfterTheStart()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* window = E2E::frontDocument();
        E2E::type(QStringLiteral("The storry is fine."));
        window->wpText->setSelStart(0);

        QVERIFY(E2E::choose({"Utilities", "Check Spelling..."}));
        QVERIFY(spellingWindow::exists());
        spellingWindow* palette = spellingWindow::instance();
        QVERIFY(palette->isVisible());
        E2E::click(palette->pbFindNext);
        QCOMPARE(palette->stBadWord->text(), QStringLiteral("storry"));
        QCOMPARE(window->wpText->SelText(), QStringLiteral("storry"));
        QVERIFY(!palette->lbSuggestions->findItems(QStringLiteral("story"), Qt::MatchExactly)
                     .isEmpty());
        QVERIFY(E2E::answers().messages.isEmpty());
    }
};

QUILLET_E2E_MAIN(SpellingJourney)
#include "SpellingJourney.moc"
