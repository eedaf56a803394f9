#pragma once

#include "framework/MenuItem.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class MenuTarget;
class QMainWindow;
class QMenuBar;
class QWidget;

// One row of a menu-bar table: {parent, name, caption, shortcut, autoEnable,
// index, kind, checkable}, the trailing ones optional.
struct MenuRow
{
    MenuRow(QString parent, QString name, QString caption, QString shortcut = QString(),
            bool autoEnable = false, int index = -1, MenuItem::Kind kind = MenuItem::Kind::Plain,
            bool checkable = false)
        : parent(std::move(parent)), name(std::move(name)), caption(std::move(caption)),
          shortcut(std::move(shortcut)), autoEnable(autoEnable), index(index), kind(kind),
          checkable(checkable)
    {
    }

    QString parent;   // the menu or submenu item it joins; empty for a menu of the bar
    QString name;     // identifier for handlers, enabling and look-up
    QString caption;  // "-" makes a separator
    QString shortcut; // "Cmd+Shift+O"; empty for none
    bool autoEnable;
    int index; // member number in an item group, -1 for none
    MenuItem::Kind kind;
    bool checkable;
};

// The application's one set of menus, built from tables and shown in the
// menu bar of every window that carries one. Choosing an item asks the front
// window (its focused control first, then the window) and then the
// application; enabling runs before a menu opens and before a shortcut acts.
class MenuBar : public QObject
{
    Q_OBJECT

public:
    explicit MenuBar(QObject* parent = nullptr);
    ~MenuBar() override;

    // The bar that windows install; set once by the program's start-up.
    static MenuBar* current();
    static void setCurrent(MenuBar* bar);
    // The bar installed on a window (a window of its own kind may carry
    // another bar than the current one); nullptr when it has none.
    static MenuBar* hostedBy(const QWidget* window);

    // Adds rows in order; a row's parent must be built already.
    void build(const QList<MenuRow>& rows);
    MenuItem* Append(const MenuRow& row);

    // Any item of the bar by name (ignoring case); the first one of a group,
    // or the member of an index. nullptr when there is none.
    MenuItem* Lookup(const QString& name) const;
    MenuItem* Lookup(const QString& name, int index) const;
    QList<MenuItem*> members(const QString& name) const;
    const QList<MenuItem*>& menus() const { return m_menus; }

    // A new member of an item group: it joins the menu of the group after
    // the members already there and takes the next free index. Its caption
    // shows as it stands (a file or section name), "&" included.
    MenuItem* InstallClone(const QString& name, const QString& caption);
    // Several new members at once, in order, with one look at the group.
    QList<MenuItem*> InstallClones(const QString& name, const QStringList& captions);
    void Close(MenuItem* item);
    // Shows captions[1..] as the enabled members 1.. of a group, closing the
    // members beyond them, with member 0 (the placeholder) shown only while
    // there are none.
    void showGroup(const QString& name, const QStringList& captions);

    // The application's handler table and enabling event.
    void setApplicationTarget(MenuTarget* target);
    MenuTarget* applicationTarget() const { return m_application; }

    // Gives a window the bar; the window then counts among the hosts.
    QMenuBar* installOn(QMainWindow* window);
    // A menu bar for a window without QMainWindow, to place in its layout.
    QMenuBar* createMenuBar(QWidget* window);
    QList<QWidget*> hosts() const;

    // Who is asked, in order: the front window's focused control and its
    // parents up to the window, then the application.
    QList<MenuTarget*> targets() const;
    // The front window's focused control, or nullptr.
    QWidget* focusedControl() const;
    // Runs a command through the targets; true when one handled it. An edit
    // command that none took is performed by a focused text control.
    bool dispatch(const QString& name, int index = 0);
    // The enabling pass: resets every item to its auto-enable state, lets a
    // focused text control enable the edit commands it can perform, runs the
    // targets' enabling events, then enables each submenu that holds an
    // enabled item.
    void EnableMenuItems();

    static QKeySequence keySequence(const QString& shortcutText);
    void shortcutsChanged() { m_shortcutsDirty = true; }

signals:
    // A window carrying the bar was shown, hidden or destroyed.
    void hostsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(MenuItem* item);
    void prepareMenu(MenuItem* item);
    void registerHost(QWidget* window, QMenuBar* bar);
    bool handleShortcutOverride(QObject* watched, QEvent* event);
    bool isShortcut(QKeyCombination key) const;
    void forget(MenuItem* item);

    QList<MenuItem*> m_items; // every item in build order
    QList<MenuItem*> m_menus;
    MenuTarget* m_application = nullptr;
    QList<QPointer<QWidget>> m_hosts;
    QList<QPointer<QMenuBar>> m_bars;
    QPointer<QWidget> m_lastControl; // the last control with the keyboard, menus aside
    mutable QSet<int> m_shortcuts;   // QKeyCombination::toCombined()
    mutable bool m_shortcutsDirty = true;
    const QEvent* m_lastOverride = nullptr;
    bool m_lastOverrideTaken = false;
    int m_swallowKey = 0; // the key press of a taken shortcut, if no command runs
};
