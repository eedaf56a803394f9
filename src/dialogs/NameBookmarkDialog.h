#pragma once

#include "dialogs/NameDialog.h"

#include <QStringList>

#include <optional>

// Asks for the name of a new bookmark.
class NameBookmarkDialog : public NameDialog
{
    Q_OBJECT

public:
    // Refuses the document's bookmark names; answers the new name, trimmed,
    // after OK, or none after Cancel.
    static std::optional<QString> ask(const QStringList& bookmarks);

    bool isAcceptable(const QString& typed) const override;

private:
    NameBookmarkDialog();

    QStringList existing;
};
