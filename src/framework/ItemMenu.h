#pragma once

#include <QMenu>

// The submenu of a menu item. A menu shows one key beside each command; an
// item that answers several keys (Help's own and F1) shows them all.
class ItemMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ItemMenu(const QString& title, QWidget* parent = nullptr);

    // Public so that what an item shows can be read without drawing it.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
