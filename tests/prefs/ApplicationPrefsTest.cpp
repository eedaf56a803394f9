/*
 * Drives the preferences window the way a user would and compares the program's global settings
 * before and after. A test sets globals, opens the window, works its controls, and ends with Save,
 * which writes the settings, or Don't Save, which leaves nearly all of them alone. Because the
 * settings are global, they are put back to known values before each test. The last test goes past
 * the window and checks the conversion of date and time choices directly.
 */
#include "prefs/applicationPrefs.h"
#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/FontSubstitutions.h"
#include "framework/Seams.h"
#include "glossary/glossaryObjectClass.h"
#include "prefs/dateTimeFormats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace GlobalsModule;

namespace {

// Smart quotes and automatic naming are not among the values reset here, so a test that depends on
// either has to set it or read it first.
void setDefaults()
{
    gTabWidth = QStringLiteral("     ");
    gWordsPerPage = 250;
    gDisplayLines = 1;
    gAutosave = 5;
    gAutoBackup = 0;
    gMaxAutoBackup = 5;
    gDefaultOpen = QStringLiteral("Blank");
    gSectionDividerText = QStringLiteral("Section: <Name><r>");
    gSectionListFont = QString();
    gSectionListFontSize = 12;
    gDefaultDateFormats = QStringLiteral("1,2,4,3");
    gDateTimeGlossaryItem = QString();
    gAutoBackupLocation = QString();
    gDateClockOn = true;
    gSecondsClock = false;
    // Entry 0 of the glossary list is a null filler; real items follow from 1, in the order in
    // which addGlossaryItem appends them.
    gGlossaryItems = {nullptr};
}

void addGlossaryItem(const QString& name)
{
    auto item = std::make_shared<glossaryObjectClass>();
    item->name = name;
    gGlossaryItems.append(item);
}

} // namespace

class ApplicationPrefsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FontSubstitutions::install(); }
    void init() { setDefaults(); }

    void unchangedSaveKeepsEverySetting()
    {
        gTabWidth = QStringLiteral("<tab>");
        gSmartQuotes = true;
        gAutoName = true;
        gDisplayLines = 3;
        gDefaultOpen = QStringLiteral("All");
        gAutosave = 10;
        gAutoBackup = 30;
        gMaxAutoBackup = 20;
        gSectionListFontSize = 14;
        // The guarded pointer turns null when the window is deleted. The window outlives the Save
        // call, so its result can still be read, and goes a little later; the wait at the end of
        // the test runs the event loop until then.
        QPointer<applicationPrefs> window = applicationPrefs::instance();
        QCOMPARE(window->hotHelp->helpText,
                 QStringLiteral("Point at items to learn about what they do."));
        QCOMPARE(window->tabPopup->currentText(), QStringLiteral("<tab>"));
        window->ButtonOK_Action();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(gTabWidth, QStringLiteral("<tab>"));
        QVERIFY(gSmartQuotes && gAutoName);
        QCOMPARE(gDisplayLines, 3);
        QCOMPARE(gDefaultOpen, QStringLiteral("All"));
        QCOMPARE(gAutosave, 10);
        QCOMPARE(gAutoBackup, 30);
        QCOMPARE(gMaxAutoBackup, 20);
        QCOMPARE(gSectionListFontSize, 14);
        QCOMPARE(gDefaultDateFormats, QStringLiteral("1,2,4,3"));
        QCOMPARE(gDateTimeGlossaryItem, QString());
        QCOMPARE(gSectionDividerText, QStringLiteral("Section: <Name><r>"));
        QTRY_VERIFY(!window);
    }

    // A value the window cannot show exactly shows the nearest it can, and
    // survives a Save that leaves its control alone.
    void valuesOutsideTheListsSurviveAnUntouchedSave()
    {
        gAutosave = 7;
        gMaxAutoBackup = 33;
        gSectionListFontSize = 40;
        gDisplayLines = 7;
        gDefaultOpen = QStringLiteral("Sometimes");
        gSectionListFont = QStringLiteral("Geneva");
        auto* window = applicationPrefs::instance();
        // The list has no 7 and shows 0. Saving what is shown would turn 7 into 0, so Save must
        // write only controls that were changed.
        QCOMPARE(window->savePopup->currentText(), QStringLiteral("0"));
        QVERIFY(window->displayLinesCheck->isChecked());
        // A line style of 7 ticks the box but matches neither radio button, so both stay off
        // rather than claim a style.
        QVERIFY(!window->thinDotRadio->isChecked() && !window->thinSolidRadio->isChecked());
        QVERIFY(window->doBlankRadio->isChecked());
        // The popup shows the family that stands in for Geneva, while the setting keeps the name
        // Geneva.
        QCOMPARE(window->sectionFontPopup->currentText(),
                 FontSubstitutions::familyInUse(QStringLiteral("Geneva")));
        window->ButtonOK_Action();
        QCOMPARE(gAutosave, 7);
        QCOMPARE(gMaxAutoBackup, 33);
        QCOMPARE(gSectionListFontSize, 40);
        QCOMPARE(gDisplayLines, 7);
        QCOMPARE(gDefaultOpen, QStringLiteral("Sometimes"));
        QCOMPARE(gSectionListFont, QStringLiteral("Geneva"));

        // The second window starts from the same odd values, but now the controls are changed and
        // their values replace the old ones: entry 2 of the autosave list stores 2 and entry 1 of
        // the sizes stores 9.
        window = applicationPrefs::instance();
        window->savePopup->setCurrentIndex(2);
        window->sectionSizePopup->setCurrentIndex(1);
        window->sectionFontPopup->setCurrentIndex(window->sectionFontPopup->count() - 1);
        window->doNothingRadio->setChecked(true);
        window->ButtonOK_Action();
        QCOMPARE(gAutosave, 2);
        QCOMPARE(gSectionListFontSize, 9);
        QCOMPARE(gSectionListFont, QFontDatabase::families().last());
        QCOMPARE(gDefaultOpen, QStringLiteral("Nothing"));
    }

    void aFreshStartShowsTheLaunchChoiceInForce()
    {
        gDefaultOpen.clear();
        auto* window = applicationPrefs::instance();
        QVERIFY(window->doBlankRadio->isChecked());
        window->ButtonOK_Action();
        // An empty choice is shown as Blank but stays empty after Save, so opening the window does
        // not turn a default into a decision.
        QCOMPARE(gDefaultOpen, QString());
    }

    void wordsPerPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        // Nothing typed falls back to 250, and a leading number counts without the words after it.
        // Text without a number gives 0, not the fallback.
        QTest::newRow("empty") << "" << 250;
        QTest::newRow("number and word") << "300 words" << 300;
        QTest::newRow("letters") << "many" << 0;
    }

    void wordsPerPage()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        auto* window = applicationPrefs::instance();
        window->pageEdit->setText(typed);
        window->ButtonOK_Action();
        QCOMPARE(gWordsPerPage, stored);
    }

    void dontSaveWritesNothingButTheWordsPerPage()
    {
        gWordsPerPage = 0;
        auto* window = applicationPrefs::instance();
        window->tabPopup->setCurrentIndex(2);
        window->quoteCheck->setChecked(!gSmartQuotes);
        const bool quotes = gSmartQuotes;
        window->ButtonCancel_Action();
        QCOMPARE(window->result(), int(QDialog::Rejected));
        // Words per page is the exception to Don't Save: a stored 0 is replaced by 250 even though
        // the dialog is rejected.
        QCOMPARE(gWordsPerPage, 250);
        QCOMPARE(gTabWidth, QStringLiteral("     "));
        QCOMPARE(gSmartQuotes, quotes);
    }

    void tabWidthAndLineStyles()
    {
        auto* window = applicationPrefs::instance();
        // The setting holds the blanks themselves and the popup shows their number, so five blanks
        // read as 5 and the choice of entry 2 stores three.
        QCOMPARE(window->tabPopup->currentText(), QStringLiteral("5"));
        QVERIFY(!window->displayLinesCheck->isChecked());
        // A stored style of 1 leaves the box unticked with the dotted button chosen but disabled.
        // Ticking the box enables it, and Save then stores 2.
        QVERIFY(window->thinDotRadio->isChecked());
        QVERIFY(!window->thinDotRadio->isEnabled());
        window->displayLinesCheck->setChecked(true);
        QVERIFY(window->thinDotRadio->isEnabled());
        window->tabPopup->setCurrentIndex(2);
        window->ButtonOK_Action();
        QCOMPARE(gTabWidth, QStringLiteral("   "));
        QCOMPARE(gDisplayLines, 2);
    }

    void dividerTextTakesVariablesAtTheCaret()
    {
        auto* window = applicationPrefs::instance();
        window->sectionInsertVariableButton_Action(0);
        QCOMPARE(window->sectionDividerEdit->text(), QStringLiteral("Section: <Name><r><Name>"));
        window->sectionDividerEdit->setFocus();
        // Return in this field inserts the code for a line break instead of pressing the default
        // button, which would close the dialog.
        QTest::keyClick(window->sectionDividerEdit, Qt::Key_Return);
        QCOMPARE(window->sectionDividerEdit->text(), QStringLiteral("Section: <Name><r><Name><r>"));
        QVERIFY(window->isVisible() || window->result() != QDialog::Accepted);
        window->sectionDividerEdit->clear();
        window->ButtonOK_Action();
        QCOMPARE(gSectionDividerText, QString());
    }

    void backupFolderKeptWhenTheChooserIsCancelled()
    {
        QTemporaryDir dir;
        QString answer = dir.path();
        Seams::Hooks hooks;
        // Stands in for the folder chooser. It captures the answer by reference, so clearing the
        // string later makes the second call behave like a cancelled chooser; the string has to
        // outlive the hooks.
        hooks.folder = [&answer](QWidget*, const QString&, const QString&) { return answer; };
        Seams::ScopedHooks scoped(hooks);
        auto* window = applicationPrefs::instance();
        QCOMPARE(window->autoBackFolderLabel->text(), QString());
        window->AutoBackLocButton_Action();
        answer.clear();
        window->AutoBackLocButton_Action();
        QCOMPARE(window->autoBackFolderLabel->text(), QDir::toNativeSeparators(dir.path()));
        // The chosen folder waits in the window until Save. The label shows it with the platform's
        // separators, the setting keeps it as the chooser gave it.
        QCOMPARE(gAutoBackupLocation, QString());
        window->ButtonOK_Action();
        QCOMPARE(gAutoBackupLocation, dir.path());
    }

    void secondsFollowTheClock()
    {
        auto* window = applicationPrefs::instance();
        window->secondsCheck->setChecked(true);
        // Turning the clock off only disables the seconds box; its tick is kept and is there again
        // when the clock comes back.
        window->dateClockCheck->setChecked(false);
        QVERIFY(!window->secondsCheck->isEnabled());
        window->dateClockCheck->setChecked(true);
        QVERIFY(window->secondsCheck->isEnabled() && window->secondsCheck->isChecked());
        window->ButtonCancel_Action();
    }

    void hotHelpEntersAndLeaves()
    {
        auto* window = applicationPrefs::instance();
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(window->ButtonOK, &enter);
        QCOMPARE(window->hotHelp->helpText,
                 QStringLiteral("Save all changes made within this dialog."));
        QApplication::sendEvent(window->ButtonOK, &leave);
        QCOMPARE(window->hotHelp->helpText, QString());
        // Leaving the button cleared the help text, but leaving this popup keeps it on show.
        QApplication::sendEvent(window->autoBakPopup, &enter);
        QApplication::sendEvent(window->autoBakPopup, &leave);
        QVERIFY(window->hotHelp->helpText.startsWith(QStringLiteral("Set the number of minutes")));
        QApplication::sendEvent(window->secondsCheck, &enter);
        QVERIFY(window->hotHelp->helpText.startsWith(
            QStringLiteral("Check this box if you want the on-screen clock to show seconds: ")));
        window->ButtonCancel_Action();
    }

    void dateTimeChoicesWithGlossaryItems()
    {
        addGlossaryItem(QStringLiteral("sig"));
        addGlossaryItem(QStringLiteral("stamp"));
        auto* window = applicationPrefs::instance();
        // The first date popup offers the three built-in formats only; the second adds the two
        // glossary items and has five. The second time popup has two built-in formats, so its
        // entry 3 is the second item, stamp.
        QCOMPARE(window->datePopup[0]->count(), 3);
        QCOMPARE(window->datePopup[1]->count(), 5);
        QCOMPARE(window->timePopup[1]->itemText(3), QStringLiteral("stamp"));
        QCOMPARE(window->datePopup[0]->currentIndex(), 1);
        QCOMPARE(window->timePopup[1]->currentIndex(), 0);
        window->datePopup[1]->setCurrentIndex(1);
        window->timePopup[1]->setCurrentIndex(3);
        window->ButtonOK_Action();
        // The fields are two dates, then two times. A built-in date is stored as its index and a
        // built-in time as its index plus 3, so the default 3 showed entry 0 above. A glossary
        // item is stored as 7 for a date or 8 for a time, with its name kept apart: date, tab,
        // time.
        QCOMPARE(gDefaultDateFormats, QStringLiteral("1,1,4,8"));
        QCOMPARE(gDateTimeGlossaryItem, QStringLiteral("\tstamp"));

        window = applicationPrefs::instance();
        QCOMPARE(window->timePopup[1]->currentIndex(), 3);
        window->datePopup[1]->setCurrentIndex(3);
        window->ButtonOK_Action();
        QCOMPARE(gDefaultDateFormats, QStringLiteral("1,7,4,8"));
        QCOMPARE(gDateTimeGlossaryItem, QStringLiteral("sig\tstamp"));
    }

    void removedGlossaryFormatShowsNoChoice()
    {
        const QStringList dates[2] = {{"a", "b", "c"}, {"a", "b", "c", "sig"}};
        const QStringList times[2] = {{"t", "u"}, {"t", "u", "sig"}};
        // 5 is no date format, and the 7 points to an item that is no longer in the list, so both
        // dates come back as -1. The time finds sig at index 2.
        auto choice = dateTimeFormats::fromSettings(QStringLiteral("5,7,4,8"),
                                                    QStringLiteral("gone\tsig"), dates, times);
        QCOMPARE(choice.date[0], -1);
        QCOMPARE(choice.date[1], -1);
        QCOMPARE(choice.time[1], 2);
        QString formats;
        QString item;
        dateTimeFormats::toSettings(choice, dates[1], times[1], formats, item);
        // No choice is written as 0, and the name of the lost item is dropped from its half of the
        // pair while the tab stays.
        QCOMPARE(formats, QStringLiteral("0,0,4,8"));
        QCOMPARE(item, QStringLiteral("\tsig"));
    }
};

QTEST_MAIN(ApplicationPrefsTest)
#include "ApplicationPrefsTest.moc"
