#pragma once

#include "framework/MenuTarget.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of a new or renamed section. The proposal comes in, and
// the answer goes out, through GlobalsModule::gSectionName: the typed name,
// trimmed, after OK; the empty text after Cancel.
class NameSectionDialog : public QDialog, public MenuTarget
{
    Q_OBJECT

public:
    // The open dialog, made with the form's defaults when there is none.
    static NameSectionDialog* instance();

    // The names refused; element 0 stays the empty text, so an empty name is
    // refused too.
    QStringList theSections{QString()};

    // Puts GlobalsModule::gSectionName into the field, all of it selected.
    void init();
    // Whether a name, as typed, may be handed back.
    bool isAcceptable(const QString& typed) const;

    QList<QLabel*> Label; // the prompt, element 0
    QLineEdit* NameEdit = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;

    void ButtonOK_Action();
    void ButtonCancel_Action();
    bool _EditSelectAll_Action();
    void EnableMenuItems() override;

protected:
    // Escape and the window's close box answer as Cancel does.
    void reject() override;

private:
    NameSectionDialog();
    void NameEdit_TextChange();
};
