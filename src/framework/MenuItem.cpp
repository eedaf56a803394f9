/*
 * Keeps an item's own state in step with the Qt action it extends: captions, roles and shortcuts
 * become QAction properties, and children are mirrored in a submenu made on demand. A shortcut
 * change is passed on to the bar once the new keys are set. The bar is held by a guarded pointer,
 * so each use first checks that it still exists.
 */
#include "framework/MenuItem.h"

#include "framework/ItemMenu.h"
#include "framework/MenuBar.h"
#include "framework/Mnemonics.h"
#include "framework/TextFunctions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>

MenuItem::MenuItem(MenuBar* bar, const QString& name, const QString& caption)
    : QAction(bar), m_bar(bar), m_name(name)
{
    setMenuRole(QAction::NoRole);
    // A separator with a caption is drawn with that caption beside its line.
    if (caption == u"-")
        setSeparator(true);
    else
        setText(caption);
}

MenuItem::~MenuItem()
{
    // The submenu is a member and so is destroyed before the QAction base; the action lets go of
    // it first.
    if (m_submenu)
        setMenu(static_cast<QMenu*>(nullptr));
}

QString MenuItem::Caption() const
{
    return Mnemonics::plain(text());
}

void MenuItem::setCaption(const QString& text, const QString& tip)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    // Cut before escaping, so that the width is measured without the doubled "&" and no "&&" pair
    // is split. "R&D" becomes "R&&D".
    const QString shown =
        metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * widestCaption);
    setText(Mnemonics::escaped(shown));
    const QString whole = tip.isEmpty() && shown != text ? text : tip;
    setToolTip(whole);
    setStatusTip(whole);
}

void MenuItem::setKind(Kind kind)
{
    m_kind = kind;
    switch (kind) {
    case Kind::Plain:
        setMenuRole(QAction::NoRole);
        break;
    case Kind::Preferences:
        setMenuRole(QAction::PreferencesRole);
        break;
    case Kind::Quit:
        setMenuRole(QAction::QuitRole);
        break;
    case Kind::About:
        setMenuRole(QAction::AboutRole);
        break;
    }
}

void MenuItem::setShortcutText(const QString& text)
{
    m_shortcutText = text;
    // Replaces all keys, those of addShortcutText included, so further keys have to be added after
    // this call.
    setShortcut(MenuBar::keySequence(text));
    if (m_bar)
        m_bar->shortcutsChanged();
}

void MenuItem::addShortcutText(const QString& text)
{
    setShortcuts(shortcuts() << MenuBar::keySequence(text));
    if (m_bar)
        m_bar->shortcutsChanged();
}

void MenuItem::addChild(MenuItem* child, MenuItem* before)
{
    if (!m_submenu) {
        m_submenu = std::make_unique<ItemMenu>(text());
        // Only items given a tip have one: a name cut short shows whole.
        m_submenu->setToolTipsVisible(true);
        setMenu(m_submenu.get());
    }
    child->m_parent = this;
    // No sibling, or one not found among the children, gives -1 and the child goes last. List and
    // submenu must keep the same order.
    const int at = before ? int(m_children.indexOf(before)) : -1;
    if (at < 0) {
        m_children.append(child);
        m_submenu->addAction(child);
    } else {
        m_children.insert(at, child);
        m_submenu->insertAction(before, child);
    }
}

void MenuItem::removeChild(MenuItem* child)
{
    m_children.removeOne(child);
    if (m_submenu)
        m_submenu->removeAction(child);
}

void MenuItem::Close()
{
    if (m_bar)
        m_bar->Close(this);
}
