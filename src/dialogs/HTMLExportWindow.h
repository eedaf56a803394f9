#pragma once

#include <QDialog>
#include <QStringList>

class HotHelpStrip;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "HTML Export": one file or separate files, the tag case and the template
// pair. It reads and writes GlobalsModule::gHTMLExport ("T"/"F" of one file,
// table of contents, keep fonts and lower case, then the template name) and
// answers through GlobalsModule::gDialogReturn.
class HTMLExportWindow : public QDialog
{
    Q_OBJECT

public:
    // The open dialog, or a new one filled from gHTMLExport.
    static HTMLExportWindow* instance();

    QString tName; // the template row to select once the menu is filled

    QGroupBox* HTMLPrefsGroup = nullptr;
    QCheckBox* caseCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QGroupBox* fileGroup = nullptr;
    QRadioButton* onefileRadio = nullptr;
    QRadioButton* separateRadio = nullptr;
    HotHelpStrip* hotHelp = nullptr;
    QComboBox* templatePopup = nullptr;
    QLabel* Label = nullptr;

    // Enables the file options only for several sections, and the template
    // menu only for separate files.
    void updateButtons();
    void okButton_Action();
    void cancelButton_Action();

private:
    HTMLExportWindow();
    void layOut();
    void templatePopup_Open();
    void Event_Open();
};
