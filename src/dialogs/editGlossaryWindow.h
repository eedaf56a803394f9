#pragma once

#include <QDialog>
#include <QStringList>

class HotHelpStrip;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class undoEditFieldClass;

// Edits the application glossary, GlobalsModule::gGlossaryItems, on a working
// copy: Save replaces the glossary by the copy, sorted; Cancel drops it.
class editGlossaryWindow : public QDialog
{
    Q_OBJECT

public:
    static editGlossaryWindow* instance();

    // The entry loaded in the text field (1-based), 0 for none.
    int currentItem = 0;
    // The working copy: element 0 stays empty; each entry is the name, a TAB
    // and the expansion with every line end held as character 7.
    QStringList glossaryList{QString()};

    QGroupBox* GroupBox3 = nullptr;
    undoEditFieldClass* textEdit = nullptr;
    QTreeWidget* gList = nullptr;
    QPushButton* okButton = nullptr;
    HotHelpStrip* hotHelp = nullptr;
    QComboBox* dtPopup = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* delButton = nullptr;

    void loadNew();
    void saveOld();
    bool goodName(const QString& name);

    void newButton_Action();
    void delButton_Action();
    void dtPopup_Change(int index);
    void okButton_Action();
    void cancelButton_Action();

    // A name as the list keeps it: blanks and TABs become "_".
    static QString cleanName(const QString& name);
    // An expansion as the glossary stores it: every line end becomes
    // character 7 and a TAB a blank.
    static QString storedText(const QString& text);

protected:
    void reject() override;

private:
    editGlossaryWindow();
    void layOut();
    void Event_Open();
    void gList_Change();
    void gList_CellTextChange(int row);
    QString cellName(int row) const;
    void setCellName(int row, const QString& name);
    static QString entryName(const QString& entry);

    bool m_settingCells = false;
};
