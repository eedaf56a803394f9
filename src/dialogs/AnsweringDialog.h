#pragma once

#include <QDialog>

#include <optional>

// A dialog that answers a value after OK and none after Cancel; Escape and
// the window's close box answer as Cancel does. askModal() reads the answer.
template <class Answer> class AnsweringDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    // Closes the dialog with the value as its answer.
    void answer(const Answer& value)
    {
        chosen = value;
        done(QDialog::Accepted);
    }

    void reject() override
    {
        chosen.reset();
        done(QDialog::Rejected);
    }

    std::optional<Answer> chosen;
};
