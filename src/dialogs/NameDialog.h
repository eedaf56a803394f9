#pragma once

#include "dialogs/AnsweringDialog.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a name: a prompt over a name field, and Cancel and OK (the
// default button) below them. OK answers the name, trimmed, and is enabled
// while the name is acceptable. The dialog keeps its size.
class NameDialog : public AnsweringDialog<QString>
{
public:
    QList<QLabel*> Label; // the prompt, element 0
    QLineEdit* NameEdit = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;

    void ButtonOK_Action();
    void ButtonCancel_Action();

    // Whether a name, as typed, may be handed back.
    virtual bool isAcceptable(const QString& typed) const = 0;

protected:
    NameDialog(const QString& title, const QString& prompt);

    void NameEdit_TextChange();
};
