// The windows around the documents as a writer handles them: what follows
// the front document, and what the keyboard reaches.
#include "E2E.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "help/helpWindowWeb.h"
#include "stats/StatsDialog.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace {

QString documentPath(const QString& name)
{
    return E2E::writeDocument(name, {{QStringLiteral("Opening"), QStringLiteral("One two three.")},
                                     {QStringLiteral("Middle"), QStringLiteral("Four five.")}});
}

} // namespace

class WindowHandlingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        return {documentPath(QStringLiteral("Behind.qll")),
                documentPath(QStringLiteral("Front.qll"))};
    }

private slots:
    void init() { E2E::answers() = {}; }

    void statisticsFollowTheFrontDocumentWhenOneBehindCloses()
    {
        QTRY_VERIFY(E2E::frontDocument() && E2E::title(E2E::frontDocument()) == "Front.qll");
        docWindow* front = E2E::frontDocument();
        QVERIFY(E2E::clickSection(front, QStringLiteral("Opening")));
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        StatsDialog* stats = StatsDialog::instance();
        QCOMPARE(stats->windowTitle(), QStringLiteral("\"Front.qll\" Statistics"));

        QPointer<docWindow> behind;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<docWindow*>(widget); window && window != front)
                behind = window;
        QVERIFY(behind);
        // Its close box: the window in front stays in front.
        QVERIFY(behind->close());

        QTRY_VERIFY(!behind);
        QCOMPARE(stats->windowTitle(), QStringLiteral("\"Front.qll\" Statistics"));
        QVERIFY(stats->statList->topLevelItemCount() > 0);
        stats->close();
    }

    void rearrangeOpensReadyForTheArrowKeys()
    {
        QString focused;
        E2E::answers().dialogs << [&focused](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowActive(dialog))
                return int(QDialog::Rejected);
            QWidget* focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QString();
            // Without the mouse: take the first section and move it down.
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down})
                if (dialog->isVisible() && QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), key);
            if (dialog->isVisible())
                E2E::clickButton(dialog, QStringLiteral("Done"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"Section Tools", "Rearrange Sections..."}));
        QCOMPARE(focused, QStringLiteral("ListBox1"));
        QCOMPARE(E2E::frontDocument()->sectionNames(),
                 (QStringList{QStringLiteral("Middle"), QStringLiteral("Opening")}));
    }

    // The pane takes Tab as text; Ctrl+Tab leaves it for the section list,
    // where the keys walk the sections while the list keeps the keyboard.
    void theSectionListIsWalkedFromTheKeyboard()
    {
        docWindow* document = E2E::frontDocument();
        SectionListBox* list = document->topicsList;
        const auto shows = [document](int row) {
            return document->selectedRow() == row &&
                   document->wpText->Text() == document->theText[row + 1]->text;
        };
        QVERIFY(E2E::clickSection(document, list->List(0)));
        E2E::click(document->wpText);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Tab")));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(shows(0));

        E2E::press(QKeySequence(Qt::Key_Down));
        QVERIFY(shows(1));
        QCOMPARE(QApplication::focusWidget(), list);
        E2E::press(QKeySequence(Qt::Key_Home));
        QVERIFY(shows(0));
        E2E::type(QStringLiteral("o"));
        QCOMPARE(list->Text(), QStringLiteral("Opening"));
        QVERIFY(shows(list->ListIndex()));
        QCOMPARE(QApplication::focusWidget(), list);

        E2E::press(QKeySequence(Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(document->wpText));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+Tab")));
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(shows(list->ListIndex()));
    }

    // Escape out of a menu leaves the keyboard with the menu bar until the
    // next Escape; the Edit menu still acts on the text selected meanwhile.
    void editCommandsKeepTheTextAfterAMenuIsLeftWithEscape()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(E2E::clickSection(document, QStringLiteral("Opening")));
        E2E::click(document->wpText);
        E2E::press(QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(document->wpText->SelLength(), 14);
        auto* bar = document->findChild<QMenuBar*>();
        QVERIFY(bar);
        QAction* edit = E2E::menuItem({"Edit"});
        QVERIFY(edit && edit->menu());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
        QTRY_VERIFY(edit->menu()->isVisible());
        QTest::keyClick(edit->menu(), Qt::Key_Escape);
        QTRY_VERIFY(!edit->menu()->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar);

        QVERIFY(E2E::isEnabled({"Edit", "Cut"}));
        QGuiApplication::clipboard()->clear();
        QVERIFY(E2E::choose({"Edit", "Copy"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("One two three."));
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(document->wpText));
    }

    void helpWindowClosesWithTheCloseKey()
    {
        docWindow* document = E2E::frontDocument();
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual..."}));
        QTRY_VERIFY(dynamic_cast<helpWindowWeb*>(E2E::frontWindow()));
        QPointer<QWidget> help = E2E::frontWindow();
        // From the search field too, where the keys are typed.
        for (QWidget* focus : {static_cast<QWidget*>(helpWindowWebQLHelp()->findEdit),
                               static_cast<QWidget*>(helpWindowWebQLHelp()->topicsList)}) {
            help->show();
            help->activateWindow();
            QTRY_COMPARE(E2E::frontWindow(), help.data());
            focus->setFocus();
            E2E::press(QKeySequence(QStringLiteral("Ctrl+W")));
            QTRY_VERIFY(!help->isVisible());
            // Hidden, not gone, and the document is in front again.
            QVERIFY(help);
            QTRY_COMPARE(E2E::frontWindow(), static_cast<QWidget*>(document));
        }
    }
};

QUILLET_E2E_MAIN(WindowHandlingJourney)
#include "WindowHandlingJourney.moc"
