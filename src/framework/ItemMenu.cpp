/*
 * Rewrites the key column of a menu row so that an action with two or more shortcuts lists them
 * all.
 */
#include "framework/ItemMenu.h"

#include <QStyleOptionMenuItem>

ItemMenu::ItemMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void ItemMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    const QList<QKeySequence> keys = action->shortcuts();
    const qsizetype tab = option->text.indexOf(u'\t');
    // With one key or none, the text Qt has set already serves; without a tab there is no key
    // column to replace.
    if (keys.size() < 2 || tab < 0)
        return;
    QStringList shown;
    for (const QKeySequence& key : keys)
        shown << key.toString(QKeySequence::NativeText);
    const QString joined = shown.join(QStringLiteral(", "));
    option->text = option->text.left(tab + 1) + joined;
    // The menu makes room for the first key only, unless asked for more.
    option->reservedShortcutWidth =
        qMax(option->reservedShortcutWidth, option->fontMetrics.horizontalAdvance(joined));
}
