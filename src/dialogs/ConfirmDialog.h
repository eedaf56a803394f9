#pragma once

#include "dialogs/AnsweringDialog.h"

class QLabel;
class QPushButton;
class QWidget;

// Confirms a command that cannot be undone. Shown as a window-modal dialog of
// the document window; ask() answers whether the user chose OK.
class ConfirmDialog : public AnsweringDialog<bool>
{
    Q_OBJECT

public:
    // The open dialog, made as a sheet of the owner when there is none.
    static ConfirmDialog* instance(QWidget* owner = nullptr);

    // Shows the question within the owner and answers whether the user chose
    // OK; closed any other way, the answer is Cancel. Line ends may be CR or LF.
    static bool ask(QWidget* owner, const QString& question);

    QWidget* Canvas1 = nullptr;
    QLabel* question = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* okButton = nullptr;

    void okButton_Action();
    void cancelButton_Action();

private:
    explicit ConfirmDialog(QWidget* owner);
};
