#pragma once

#include <QList>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

// The form the naming dialogs share: a prompt over a name field, and Cancel
// and OK (the default button) below them, each bound to the dialog's
// handler. The dialog keeps its size.
namespace NameDialogForm {

struct Handlers
{
    std::function<void()> textChanged;
    std::function<void()> ok;
    std::function<void()> cancel;
};

// The dialog's controls, which the form makes.
struct Controls
{
    QList<QLabel*>& Label;
    QLineEdit*& NameEdit;
    QPushButton*& ButtonCancel;
    QPushButton*& ButtonOK;
};

void build(QDialog* dialog, const QString& prompt, const Handlers& handlers,
           const Controls& controls);

} // namespace NameDialogForm
