#pragma once

#include "framework/MenuTarget.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of a new or renamed section.
class NameSectionDialog : public QDialog, public MenuTarget
{
    Q_OBJECT

public:
    // The open dialog, made with the form's defaults when there is none.
    static NameSectionDialog* instance();

    // Proposes a name, refusing the names given and the empty name; a title
    // and a prompt replace the form's when given. Answers the typed name,
    // trimmed, after OK, or none after Cancel.
    static std::optional<QString> ask(const QString& proposal, const QStringList& refused,
                                      const QString& title = QString(),
                                      const QString& prompt = QString());

    // The names refused; element 0 stays the empty text, so an empty name is
    // refused too.
    QStringList theSections{QString()};

    // Puts the proposal into the field, all of it selected.
    void init(const QString& proposal);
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

    std::optional<QString> chosen;
};
