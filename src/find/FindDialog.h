#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Edits the application's find settings. It shows them when it opens, writes
// them back when one of its buttons is pressed, records that button in
// GlobalsModule::gFindPressed and closes; it searches nothing itself.
class FindDialog : public QDialog
{
    Q_OBJECT
public:
    // The one dialog, created on first use; every button ends it.
    static FindDialog* instance();
    // Shows the dialog modally; true when one of its buttons closed it, so
    // that the caller acts on the settings only then.
    static bool showModal(FindDialog* dialog);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QList<QLabel*> Label;            // 0 find row, 1 replace row
    QList<QToolButton*> InsertMenu;  // 0 serves FindEdit, 1 ReplaceEdit
    QPushButton* ButtonOK = nullptr; // "Find"
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonReplaceAll = nullptr;
    QPushButton* ButtonReplace = nullptr;
    QRadioButton* RadioLimit = nullptr;
    QRadioButton* RadioAll = nullptr;
    QCheckBox* caseCheck = nullptr;

    void ButtonOK_Action();
    void ButtonReplace_Action();
    void ButtonReplaceAll_Action();
    void ButtonCancel_Action();
    // Puts "^t" (Tab) or "^p" (Paragraph) into the row's field.
    void InsertMenu_Action(int index, const QString& item);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    FindDialog();
    void layOut();
    void writeSettings(const QString& pressed);
    void finish();
    bool m_written = false;
};
