/*
 * Declares the application-wide settings window, which extends PreferencesWindow with a control
 * for each of its choices. Callers get it through the static instance() or ask(), as the
 * constructor is private. The create methods are there to make the controls, Event_Open and
 * setupDateTimePopups to load them, and ButtonOK_Action with saveDateTimePopups to store them. The
 * control pointers are public and null at first, so code that reaches into the window must wait
 * until they are built.
 */
#pragma once

#include "PreferencesWindow.h"
#include "ShownValues.h"

#include <QList>

// Forward declarations are enough here because the class holds pointers alone; a source that calls
// into a control must include its Qt header itself.
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The modal window that edits the application-wide settings. It reads the
// settings when it opens and writes them back only on Save.
class applicationPrefs : public PreferencesWindow
{
public:
    // A fresh window, built hidden, its settings loaded.
    static applicationPrefs* instance();
    // Shows a fresh window modally; answers whether the user saved.
    static bool ask();

    QString tempFolderitem;

    QGroupBox* nullGroup = nullptr;
    QGroupBox* TabGroupBox = nullptr;
    QComboBox* tabPopup = nullptr;
    QCheckBox* quoteCheck = nullptr;
    QCheckBox* AutoGlossaryCheck = nullptr;
    QCheckBox* externalGlossariesCheck = nullptr;
    QCheckBox* autoNameCheck = nullptr;
    QCheckBox* dateClockCheck = nullptr;
    QCheckBox* secondsCheck = nullptr;
    QCheckBox* infoDisplayCheck = nullptr;
    QGroupBox* dateGroup = nullptr;
    // Pairs like the arrays of dateTimeFormats::Choice, where index 0 is the primary format and
    // index 1 the secondary one.
    QComboBox* datePopup[2] = {nullptr, nullptr};
    QComboBox* timePopup[2] = {nullptr, nullptr};
    QGroupBox* pageGroupBox = nullptr;
    QLineEdit* pageEdit = nullptr;
    QGroupBox* linesGroup = nullptr;
    QCheckBox* displayLinesCheck = nullptr;
    QRadioButton* thinDotRadio = nullptr;
    QRadioButton* thinSolidRadio = nullptr;
    QRadioButton* thickSolidRadio = nullptr;
    QGroupBox* sectionFontSizeGroupBox = nullptr;
    QComboBox* sectionFontPopup = nullptr;
    QComboBox* sectionSizePopup = nullptr;
    QGroupBox* sectionTextDividerGroupBox = nullptr;
    QPushButton* sectionInsertVariableButton = nullptr;
    QLineEdit* sectionDividerEdit = nullptr;
    QRadioButton* doNothingRadio = nullptr;
    QRadioButton* doBlankRadio = nullptr;
    QRadioButton* doLastFileRadio = nullptr;
    QRadioButton* doAllRadio = nullptr;
    QCheckBox* splashCheck = nullptr;
    QGroupBox* updateGroupBox = nullptr;
    QCheckBox* autoUpdateCheck = nullptr;
    QPushButton* checkNowButton = nullptr;
    QGroupBox* AutosaveGroupBox = nullptr;
    QComboBox* savePopup = nullptr;
    QGroupBox* docSaveGroup = nullptr;
    QCheckBox* saveCopyCheck = nullptr;
    QGroupBox* AutoBackGroup = nullptr;
    QComboBox* autoBakPopup = nullptr;
    QComboBox* AutoBackMaxPopup = nullptr;
    QPushButton* AutoBackLocButton = nullptr;
    QFrame* Placard1 = nullptr;
    QLabel* autoBackFolderLabel = nullptr;

    void ButtonOK_Action() override;
    void AutoBackLocButton_Action();
    void checkNowButton_Action();
    void sectionInsertVariableButton_Action(int row);
    bool sectionDividerEdit_KeyDown(const QString& key);

protected:
    // Qt calls this for the objects on which this window is installed as a filter; returning true
    // stops the event before the watched object sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    applicationPrefs();

    // Starts false, so a window that closes without setting it counts as not saved.
    bool saved = false;
    void CreateControls();
    QWidget* createGeneralTab();
    QWidget* createSectionTab();
    QWidget* createLaunchTab();
    QWidget* createSavingTab();
    // Attaches the help texts of the controls on the tabs.
    void addHotHelp();
    void Event_Open();
    void setupDateTimePopups();
    void saveDateTimePopups();
    int storedNumber(const QComboBox* popup, int setting) const;

    // Qt keeps one checked button in an exclusive group, so the launch and line style radio
    // buttons need a group apart from each other. A group does not own its buttons.
    QButtonGroup* m_launchGroup = nullptr;
    QButtonGroup* m_linesGroup = nullptr;
    // The launch choice shown at opening, and what the pop-ups showed.
    QRadioButton* m_launchShown = nullptr;
    ShownValues m_shown;
};
