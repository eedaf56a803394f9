#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Asks before a changed document's window closes: Save, Cancel or Don't
// Save, answered as "Save", "Cancel" or "Nosave".
class ConfirmSaveDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConfirmSaveDialog(QWidget* parent = nullptr);

    // Asks the question in the one dialog; empty when it closed unanswered.
    static QString ask(const QString& question);

    QString chosen; // the answer, empty until a button or key gives one

    QLabel* question = nullptr;
    QPushButton* nosaveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* saveButton = nullptr;

    void saveButton_Action();
    void cancelButton_Action();
    void nosaveButton_Action();
    bool Event_KeyDown(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void answer(const QString& result);
};

// The one confirm-save dialog, made when none exists. The accessor shares
// the class's name, so code outside the class names the type "class
// ConfirmSaveDialog".
ConfirmSaveDialog* ConfirmSaveDialog();
