#pragma once

#include <QAction>
#include <QList>
#include <QPointer>

#include <memory>

class MenuBar;
class QMenu;

// One named item of the menu bar: a QAction that carries the framework's
// attributes. Several items may share a name (an item group), told apart by
// their index. An item with children shows them as its submenu.
class MenuItem : public QAction
{
    Q_OBJECT

public:
    enum class Kind { Plain, Preferences, Quit, About };

    MenuItem(MenuBar* bar, const QString& name, const QString& caption);
    ~MenuItem() override;

    const QString& Name() const { return m_name; }
    // The caption as the user reads it, without mnemonic markers; text()
    // holds the markers ("Save &As...").
    QString Caption() const;
    // Shows a text as it stands, such as a file or section name: an "&" in it
    // marks no letter. A text too wide for a menu is cut in the middle; the
    // tip, or else the whole text when it was cut, shows as the item's tool
    // tip and status tip.
    void setCaption(const QString& text, const QString& tip = QString());
    // The widest a caption set so may be, in average characters of the menu font.
    static constexpr int widestCaption = 60;
    // The member number within an item group; -1 for an item of no group.
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // An auto-enabled item is enabled at the start of every enabling pass;
    // any other is disabled then, until an enabling event enables it.
    bool AutoEnable() const { return m_autoEnable; }
    void setAutoEnable(bool on) { m_autoEnable = on; }

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    // The framework's shortcut text, "Cmd+Shift+O": Cmd is Ctrl, Option is
    // Alt, Control is Meta.
    const QString& ShortcutText() const { return m_shortcutText; }
    void setShortcutText(const QString& text);
    // A further key for the same command, in the same notation.
    void addShortcutText(const QString& text);

    MenuItem* parentItem() const { return m_parent; }
    const QList<MenuItem*>& childItems() const { return m_children; }
    // The submenu, made when the first child is added.
    QMenu* submenu() const { return m_submenu.get(); }

    // Takes the item, and its children, out of the menu bar.
    void Close();

private:
    friend class MenuBar;
    void addChild(MenuItem* child, MenuItem* before);
    void removeChild(MenuItem* child);

    QPointer<MenuBar> m_bar;
    QString m_name;
    int m_index = -1;
    bool m_autoEnable = false;
    Kind m_kind = Kind::Plain;
    QString m_shortcutText;
    QPointer<MenuItem> m_parent;
    QList<MenuItem*> m_children;
    std::unique_ptr<QMenu> m_submenu;
};
