#pragma once

#include <QDialog>
#include <QList>

class HotHelpStrip;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;

// The modal window that edits the application-wide settings. It reads the
// settings when it opens and writes them back only on Save.
class applicationPrefs : public QDialog
{
public:
    // A fresh window, built hidden, its settings loaded.
    static applicationPrefs* instance();

    QString tempFolderitem;

    QTabBar* TabPanel1 = nullptr;
    QGroupBox* nullGroup = nullptr;
    HotHelpStrip* hotHelp = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;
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
    QToolButton* sectionInsertVariableButton = nullptr;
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
    QLabel* Placard1 = nullptr;
    QLabel* autoBackFolderLabel = nullptr;

    void ButtonOK_Action();
    void ButtonCancel_Action();
    void AutoBackLocButton_Action();
    void checkNowButton_Action();
    void sectionInsertVariableButton_Action(int row);
    bool sectionDividerEdit_KeyDown(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    applicationPrefs();
    void CreateControls();
    void createGeneralTab();
    void createSectionTab();
    void createLaunchTab();
    void createSavingTab();
    void addHotHelp();
    template <typename T> T* at(T* control, int left, int top, int width, int height, int tab);
    void showTab(int tab);
    void Event_Open();
    void setupDateTimePopups();
    void saveDateTimePopups();

    // Controls on each tab, 1-based like the tabs; element 0 stays empty.
    QList<QList<QWidget*>> m_tabControls{{}, {}, {}, {}, {}};
    QButtonGroup* m_launchGroup = nullptr;
    QButtonGroup* m_linesGroup = nullptr;
};
