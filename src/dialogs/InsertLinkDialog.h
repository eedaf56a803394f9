#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

// Picks a section and whether an insert or a link tag for it goes into the
// text. OK answers the kind letter ("T" insert, "F" link), a TAB and the
// section's name in GlobalsModule::gDialogString; Cancel the empty text.
class InsertLinkDialog : public QDialog
{
    Q_OBJECT

public:
    static InsertLinkDialog* instance();

    QComboBox* listPopup = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QRadioButton* insertRadio = nullptr;
    QRadioButton* linkRadio = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void reject() override;

private:
    InsertLinkDialog();
    void updateOK();
};
