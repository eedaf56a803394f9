/*
 * Makes a dialog's OK and Cancel buttons, stores them in the caller's pointers and binds their
 * clicks to the caller's handlers.
 */
#include "dialogs/OKCancelButtons.h"

#include <QDialog>
#include <QPushButton>

namespace OKCancelButtons {

void make(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
          const std::function<void()>& onOK, const std::function<void()>& onCancel)
{
    ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("PushButton1"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, onOK);

    cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("PushButton2"));
    // Keeps Return with OK even while Cancel has the focus.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, onCancel);
}

} // namespace OKCancelButtons
