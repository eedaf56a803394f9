/*
 * Drives the document preferences dialog through its own controls and button actions, then
 * compares the global margins, line spacing, auto-resize and default font settings with what was
 * shown or typed. The globals are the state shared between the window and the tests: they are set
 * afresh before each test, the window reads them when it is obtained, and its OK action writes
 * them back. Hooks from Seams stand in for the modal loop and the colour picker, so no test waits
 * for a user.
 */
#include "prefs/documentPrefs.h"
#include "app/GlobalsModule.h"
#include "document/MarginClass.h"
#include "framework/FontSubstitutions.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTest>

using namespace GlobalsModule;

class DocumentPrefsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the substitutions are in place when a test compares the
    // font popup with familyInUse.
    void initTestCase() { FontSubstitutions::install(); }
    void init()
    {
        // The order is left, right, top, bottom, in units of 72 to the 1 shown in a field. A new
        // object for each test keeps one test's saved margins out of the next.
        gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 54, 90, 72});
        PrintGlobals::gTheLeading = 1.5;
        // Not zero, so that the auto-resize box opens ticked with -2 beside it; zero is what an
        // unticked box saves.
        gAutoReduce = -2;
        gNewPageForSection = true;
        // Using value(0) yields an empty name where no font is installed, while indexing an empty
        // list would not be allowed.
        gDefaultFont = QFontDatabase::families().value(0);
        gDefaultSize = 12;
    }

    // The background comes in and, after OK only, goes out as the answer.
    void answersTheBackgroundChosen()
    {
        // The hook holds this by reference, so flipping it between the two calls of ask turns the
        // same hook from OK to Cancel.
        bool ok = true;
        QColor shown;
        Seams::Hooks hooks;
        // Takes the place of running the dialog: it notes the colour handed in, replaces it,
        // presses one button and gives back the result that the button set.
        hooks.runModal = [&](QDialog* dialog) {
            auto* window = static_cast<documentPrefs*>(dialog);
            shown = window->tempColor;
            window->tempColor = QColor(Qt::red);
            ok ? window->ButtonOK_Action() : window->ButtonCancel_Action();
            return window->result();
        };
        Seams::ScopedHooks scoped(hooks);
        QCOMPARE(documentPrefs::ask(QColor(Qt::yellow)), std::optional<QColor>(QColor(Qt::red)));
        QCOMPARE(shown, QColor(Qt::yellow));
        ok = false;
        // Red was put into the window this time too, but after Cancel the optional comes back
        // empty.
        QVERIFY(!documentPrefs::ask(QColor(Qt::yellow)));
    }

    void opensWithTheSettingsAndSavesThemBack()
    {
        auto* window = documentPrefs::instance();
        // Each field shows its margin divided by 72: 72 gives 1, 54 gives 0.75 and 90 gives 1.25.
        QCOMPARE(window->MarginEdit[0]->text(), QStringLiteral("1"));
        QCOMPARE(window->MarginEdit[1]->text(), QStringLiteral("0.75"));
        QCOMPARE(window->MarginEdit[2]->text(), QStringLiteral("1.25"));
        QCOMPARE(window->PopupLineSpacing->currentText(), QStringLiteral("1.5"));
        QVERIFY(window->CheckAutoResize->isChecked());
        QCOMPARE(window->AutoResizeEdit->text(), QStringLiteral("-2"));
        QCOMPARE(window->sizePopup->currentIndex(), 4);
        window->MarginEdit[3]->setText(QStringLiteral("1.5"));
        // An emptied field is saved as 0, while the 1.5 typed for the bottom margin becomes 1.5 *
        // 72 = 108.
        window->MarginEdit[0]->clear();
        // Kept to prove that saving changes the existing margins object in place, so that other
        // holders of the shared pointer see the new values.
        const MarginClass* margins = gPrintMargins.get();
        window->ButtonOK_Action();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(gPrintMargins.get(), margins);
        QCOMPARE(gPrintMargins->left, 0.0);
        QCOMPARE(gPrintMargins->right, 54.0);
        QCOMPARE(gPrintMargins->top, 90.0);
        QCOMPARE(gPrintMargins->bottom, 108.0);
        QCOMPARE(PrintGlobals::gTheLeading, 1.5);
        QCOMPARE(gAutoReduce, -2);
        QCOMPARE(gDefaultSize, 12);
        QVERIFY(gNewPageForSection);
    }

    // A value the window cannot show exactly shows the nearest it can, and
    // survives a Save that leaves its control alone.
    void valuesShownInexactlySurviveAnUntouchedSave()
    {
        PrintGlobals::gTheLeading = 1;
        // The popup does not offer 40 and stands at 8 instead; saving must still leave 40 in the
        // global, not the 8 on show.
        gDefaultSize = 40;
        gDefaultFont = QStringLiteral("Monaco");
        // 50 / 72 is 0.6944..., which no short decimal holds, so a margin read back from the text
        // could come out different from 50.
        gPrintMargins->left = 50;
        auto* window = documentPrefs::instance();
        QCOMPARE(window->PopupLineSpacing->currentText(), QStringLiteral("1"));
        QCOMPARE(window->sizePopup->currentText(), QStringLiteral("8"));
        QCOMPARE(window->fontPopup->currentText(),
                 FontSubstitutions::familyInUse(QStringLiteral("Monaco")));
        // Unticking the box is an edit, so here the stored -2 gives way to 0.
        window->CheckAutoResize->setChecked(false);
        window->ButtonOK_Action();
        QCOMPARE(PrintGlobals::gTheLeading, 1.0);
        QCOMPARE(gDefaultSize, 40);
        QCOMPARE(gDefaultFont, QStringLiteral("Monaco"));
        QCOMPARE(gPrintMargins->left, 50.0);
        QCOMPARE(gAutoReduce, 0);

        // The window is asked for again so that it starts from the saved globals. This time four
        // controls are changed, and each must replace its stored value: 0.5 in the left margin
        // becomes 36.
        window = documentPrefs::instance();
        window->PopupLineSpacing->setCurrentIndex(2);
        window->sizePopup->setCurrentIndex(1);
        window->fontPopup->setCurrentIndex(window->fontPopup->count() - 1);
        window->MarginEdit[0]->setText(QStringLiteral("0.5"));
        window->ButtonOK_Action();
        QCOMPARE(PrintGlobals::gTheLeading, 2.0);
        QCOMPARE(gDefaultSize, 9);
        QCOMPARE(gDefaultFont, QFontDatabase::families().last());
        QCOMPARE(gPrintMargins->left, 36.0);
    }

    void dontSaveDropsTheColourAndEdits()
    {
        Seams::Hooks hooks;
        // The answer depends on the prompt, so a changed wording makes the hook return false even
        // though it has set the colour.
        hooks.color = [](QColor& color, const QString& prompt) {
            color = Qt::red;
            return prompt == QStringLiteral("Select a new text background color");
        };
        Seams::ScopedHooks scoped(hooks);
        auto* window = documentPrefs::instance();
        window->bgColorCanvas_MouseUp();
        QCOMPARE(window->tempColor, QColor(Qt::red));
        // Would be stored as 216 if Cancel saved it; the left margin must stay at 72.
        window->MarginEdit[0]->setText(QStringLiteral("3"));
        window->ButtonCancel_Action();
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(gPrintMargins->left, 72.0);
    }

    // True means that the filter swallows the key. Margins accept digits and a full stop but no
    // minus; the auto-resize field accepts digits and a minus but no full stop. Tab and backspace
    // pass through both.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("marginSwallows");
        QTest::addColumn<bool>("resizeSwallows");
        QTest::newRow("digit") << "7" << false << false;
        QTest::newRow("full stop") << "." << false << true;
        QTest::newRow("minus") << "-" << true << false;
        QTest::newRow("letter") << "a" << true << true;
        QTest::newRow("tab") << QString(QChar(9)) << false << false;
        QTest::newRow("backspace") << QString(QChar(8)) << false << false;
        QTest::newRow("left arrow") << QString(QChar(28)) << true << true;
    }

    void keyFilters()
    {
        QFETCH(QString, key);
        QFETCH(bool, marginSwallows);
        QFETCH(bool, resizeSwallows);
        // Both filters are static and judge the key text alone, so no window is needed here.
        QCOMPARE(documentPrefs::MarginEdit_KeyDown(key), marginSwallows);
        QCOMPARE(documentPrefs::AutoResizeEdit_KeyDown(key), resizeSwallows);
    }

    void typedKeysReachTheFieldsThroughTheFilters()
    {
        auto* window = documentPrefs::instance();
        window->MarginEdit[0]->clear();
        // The filter drops the x and the minus as they arrive, which leaves 1.5 of the five
        // characters typed.
        QTest::keyClicks(window->MarginEdit[0], QStringLiteral("1x-.5"));
        QCOMPARE(window->MarginEdit[0]->text(), QStringLiteral("1.5"));
        window->ButtonCancel_Action();
    }

    void theNumberFieldsLeaveEditingAndDialogKeysAlone()
    {
        auto* window = documentPrefs::instance();
        window->show();
        QLineEdit* field = window->MarginEdit[0];
        field->setFocus();
        field->setText(QStringLiteral("1.25"));
        // End and Left put the cursor between the 2 and the 5 of 1.25, so Backspace takes out the
        // 2.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Left);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("1.5"));
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
        QCOMPARE(field->text(), QStringLiteral(".5"));
        // End drops the selection before the paste, so the copied .5 is added after the old text
        // instead of replacing it. Pasted text does not pass the key filter: a second full stop
        // gets in.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral(".5.5"));

        // Return in a number field acts as OK. The left margin still reads .5.5 and is saved as
        // 36, which is 0.5 * 72, so the text from the second full stop on does not count.
        QTest::keyClick(window->AutoResizeEdit, Qt::Key_Return);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(gPrintMargins->left, 36.0);

        window = documentPrefs::instance();
        window->show();
        QTest::keyClick(window->MarginEdit[2], Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(DocumentPrefsTest)
#include "DocumentPrefsTest.moc"
