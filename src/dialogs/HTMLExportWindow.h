#pragma once

#include "document/HTMLPrefsClass.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class HotHelpStrip;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "HTML Export": one file or separate files, the tag case and the template
// pair.
class HTMLExportWindow : public QDialog
{
    Q_OBJECT

public:
    // Offers the settings shown and the template pairs by name; the file
    // options only when several sections go out. Answers the settings chosen
    // (no table of contents, fonts not kept), or none after Cancel.
    static std::optional<HTMLPrefsClass> ask(const HTMLPrefsClass& shown,
                                             const QStringList& templates, bool severalSections);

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
    void templatePopup_Open(const QStringList& templates);
    void Event_Open(const HTMLPrefsClass& shown);

    bool several = false;
    std::optional<HTMLPrefsClass> chosen;
};
