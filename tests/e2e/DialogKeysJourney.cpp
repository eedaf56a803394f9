// A writer who works the dialogs with the keyboard alone: Tab walks the
// controls in the order they are read, row by row, and never jumps back to
// a control it has passed before the round is complete.
#include "E2E.h"

#include "dialogs/HTMLExportWindow.h"
#include "dialogs/editGlossaryWindow.h"
#include "dialogs/undoEditFieldClass.h"
#include "find/FindDialog.h"
#include "prefs/documentPrefs.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(u'&');
    return QString::fromLatin1(widget->metaObject()->className());
}

// Where the focus stands when the window opens, then after each of as many
// Tab presses as the expected walk is long, starting from its last control.
QStringList walk(QWidget* window, const QList<QWidget*>& expected)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window never became active")};
    QStringList met{nameOf(QApplication::focusWidget())};
    expected.last()->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        met << nameOf(focus) + (focus == expected[i] ? QString() : QStringLiteral(" (unexpected)"));
    }
    return met;
}

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList all;
    for (const QWidget* widget : widgets)
        all << nameOf(widget);
    return all;
}

// A driver of a modal dialog: walks it with Tab, then cancels it. The
// order's first control is the one the focus stands on when it opens.
template <typename Dialog>
std::function<int(QDialog*)> walking(std::function<QList<QWidget*>(Dialog*)> order,
                                     QStringList& met, QStringList& expected)
{
    return [order, &met, &expected](QDialog* dialog) {
        dialog->show();
        auto* typed = dynamic_cast<Dialog*>(dialog);
        if (!typed)
            return int(QDialog::Rejected);
        const QList<QWidget*> widgets = order(typed);
        expected = names(widgets);
        expected.prepend(expected.first());
        met = walk(dialog, widgets);
        dialog->reject();
        return dialog->result();
    };
}

} // namespace

class DialogKeysJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    void initTestCase()
    {
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
    }

    void init() { E2E::answers() = {}; }

    void findWalksItsRowsInTurn()
    {
        QStringList met, expected;
        E2E::answers().dialogs << walking<FindDialog>(
            [](FindDialog* find) -> QList<QWidget*> {
                return {find->FindEdit,      find->InsertMenu[0],    find->ReplaceEdit,
                        find->InsertMenu[1], find->caseCheck,        find->RadioLimit,
                        find->ButtonOK,      find->ButtonReplaceAll, find->ButtonReplace,
                        find->ButtonCancel};
            },
            met, expected);
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QTRY_VERIFY(!met.isEmpty());
        QCOMPARE(met, expected);
    }

    void documentSettingsWalkTheMarginsThenThePrintingOptions()
    {
        QStringList met, expected;
        E2E::answers().dialogs << walking<documentPrefs>(
            [](documentPrefs* prefs) -> QList<QWidget*> {
                prefs->TabPanel1->setCurrentIndex(1);
                return {prefs->TabPanel1->tabBar(), prefs->MarginEdit[0],
                        prefs->MarginEdit[2],       prefs->MarginEdit[1],
                        prefs->MarginEdit[3],       prefs->CheckAutoResize,
                        prefs->AutoResizeEdit,      prefs->PopupLineSpacing,
                        prefs->CheckSectionNewPage, prefs->ButtonOK,
                        prefs->ButtonCancel};
            },
            met, expected);
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        QTRY_VERIFY(!met.isEmpty());
        QCOMPARE(met, expected);
    }

    void htmlExportStartsAtTheFileOptions()
    {
        QStringList met, expected;
        E2E::answers().dialogs <<
            [](QDialog* range) {
                E2E::clickButton(range, QStringLiteral("Check All"));
                E2E::clickButton(range, QStringLiteral("OK"));
                return range->result();
            }
                               << walking<HTMLExportWindow>(
                                      [](HTMLExportWindow* html) -> QList<QWidget*> {
                                          return {html->onefileRadio, html->caseCheck,
                                                  html->okButton, html->cancelButton};
                                      },
                                      met, expected);
        QVERIFY(E2E::choose({"File", "Export", "as HTML..."}));
        QTRY_VERIFY(!met.isEmpty());
        QCOMPARE(met, expected);
    }

    // A new entry stands in its expansion; from the list, Tab reaches the
    // expansion after the list's own buttons.
    void glossaryEditorGoesFromTheListToTheExpansion()
    {
        QStringList met, expected;
        E2E::answers().dialogs << walking<editGlossaryWindow>(
            [](editGlossaryWindow* glossary) -> QList<QWidget*> {
                glossary->newButton->click();
                return {glossary->textEdit,     glossary->dtPopup, glossary->okButton,
                        glossary->cancelButton, glossary->gList,   glossary->newButton,
                        glossary->delButton};
            },
            met, expected);
        QVERIFY(E2E::choose({"Utilities", "Edit Glossary Items..."}));
        QTRY_VERIFY(!met.isEmpty());
        QCOMPARE(met, expected);
    }
};

QUILLET_E2E_MAIN(DialogKeysJourney)
#include "DialogKeysJourney.moc"
