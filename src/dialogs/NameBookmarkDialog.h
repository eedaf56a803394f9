#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of a new bookmark.
class NameBookmarkDialog : public QDialog
{
    Q_OBJECT

public:
    // Refuses the document's bookmark names; answers the new name, trimmed,
    // after OK, or none after Cancel.
    static std::optional<QString> ask(const QStringList& bookmarks);

    QList<QLabel*> Label; // the prompt, element 0
    QLineEdit* NameEdit = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;

    void ButtonOK_Action();
    void ButtonCancel_Action();

protected:
    void reject() override;

private:
    NameBookmarkDialog();
    void NameEdit_TextChange();

    QStringList existing;
    std::optional<QString> chosen;
};
