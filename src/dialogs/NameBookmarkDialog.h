#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of a new bookmark. On entry GlobalsModule::gSectionName
// holds the document's bookmark names, each followed by a TAB; on exit the
// new name, trimmed, after OK, or the empty text after Cancel.
class NameBookmarkDialog : public QDialog
{
    Q_OBJECT

public:
    static NameBookmarkDialog* instance();

    QList<QLabel*> Label; // the prompt, element 0
    QLineEdit* NameEdit = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;

    void ButtonOK_Action();
    void ButtonCancel_Action();

protected:
    void reject() override;

private:
    NameBookmarkDialog();
    void NameEdit_TextChange();
};
