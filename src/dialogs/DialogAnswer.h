#pragma once

#include "framework/Seams.h"

#include <QPointer>

// Runs a dialog modally and answers what the user chose in it, read from the
// dialog before it goes; the empty answer when the dialog went during the run.
// The dialog is deleted afterwards, so every run starts from a fresh one.
template <class Dialog, class Owner, class Answer>
Answer askModal(Dialog* dialog, Answer Owner::*chosen)
{
    const QPointer<Dialog> open(dialog);
    // exec() would delete it before the answer could be read.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    Seams::runModal(dialog);
    if (!open)
        return Answer();
    Answer answer = open->*chosen;
    delete open.data();
    return answer;
}
