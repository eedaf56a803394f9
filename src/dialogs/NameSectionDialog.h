#pragma once

#include "dialogs/NameDialog.h"
#include "framework/MenuTarget.h"

#include <QStringList>

#include <optional>

// Asks for the name of a new or renamed section.
class NameSectionDialog : public NameDialog, public MenuTarget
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
    bool isAcceptable(const QString& typed) const override;

    bool _EditSelectAll_Action();
    void EnableMenuItems() override;

private:
    NameSectionDialog();
};
