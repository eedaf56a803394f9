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
// table of contents, keep fonts and lower case, then the template name).
class HTMLExportWindow : public QDialog
{
    Q_OBJECT

public:
    // Offers the options for the TAB-joined sections of range; whether the
    // user chose to export.
    static bool ask(const QString& range);
    // The open dialog, or a new one filled from gHTMLExport, for the sections
    // of range: the file options only for several.
    static HTMLExportWindow* instance(const QString& range);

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
    explicit HTMLExportWindow(const QString& range);
    void layOut();
    void templatePopup_Open();
    void Event_Open();

    QString m_range;
    bool exported = false;
};
