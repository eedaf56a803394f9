/*
 * Keeps one tree of menu actions and puts the same actions in each window's menu bar, so a change
 * to an item shows in all of them. Rows become items through Append, and watch ties each item's
 * trigger to dispatch, which walks targets() until one handles the command. The event filter
 * catches shortcut keys early, runs the enabling pass and remembers the key in case no command
 * takes it. Much rests on m_items, where parents must stand before their children, and on
 * m_shortcutsDirty, which has the shortcut set rebuilt at the next key.
 */
#include "framework/MenuBar.h"

#include "framework/MenuTarget.h"
#include "framework/Mnemonics.h"
#include "framework/StandardEditCommands.h"
#include "framework/TextFunctions.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

QPointer<MenuBar>& currentBar()
{
    // A QPointer, so current() gives nullptr once the bar is deleted rather than a stale address.
    static QPointer<MenuBar> bar;
    return bar;
}

QList<QPointer<MenuBar>>& everyBar()
{
    static QList<QPointer<MenuBar>> bars;
    return bars;
}

} // namespace

MenuBar::MenuBar(QObject* parent) : QObject(parent)
{
    if (qApp) {
        qApp->installEventFilter(this);
        // Focus moving to nothing, to a menu bar or into a menu is passed over, so m_lastControl
        // still names the control that had the keyboard before.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now->window()))
                m_lastControl = now;
        });
    }
    // Bars deleted since the last construction have left null entries; they are dropped here so
    // the list does not grow.
    everyBar().removeAll(nullptr);
    everyBar().append(this);
}

MenuBar::~MenuBar()
{
    // Items are children of the bar; their menus go with them.
    for (const QPointer<QMenuBar>& bar : std::as_const(m_bars))
        if (bar)
            bar->clear();
}

MenuBar* MenuBar::current()
{
    return currentBar();
}

void MenuBar::setCurrent(MenuBar* bar)
{
    currentBar() = bar;
}

// The window must not be null: destroyed hosts stay in m_hosts as null entries, which would equal
// a null argument.
MenuBar* MenuBar::hostedBy(const QWidget* window)
{
    for (const QPointer<MenuBar>& bar : std::as_const(everyBar())) {
        if (bar && std::any_of(bar->m_hosts.cbegin(), bar->m_hosts.cend(),
                               [window](const QPointer<QWidget>& host) { return host == window; }))
            return bar;
    }
    return nullptr;
}

// Peels known modifier words off the front and hands the rest to Qt as the key: "Cmd+Shift+O"
// becomes "Ctrl+Shift+O". The first word that is no modifier ends the peeling and stays part of
// the key.
QKeySequence MenuBar::keySequence(const QString& shortcutText)
{
    if (shortcutText.isEmpty())
        return QKeySequence();
    QStringList parts = shortcutText.split(u'+');
    QStringList modifiers;
    // "Cmd++" ends in an empty part: its key is the plus sign.
    while (parts.size() > 1) {
        const QString word = parts.first().trimmed();
        const auto is = [&word](const char* name) {
            return word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        QString qtWord;
        // Qt's portable names follow the Mac's swap, where Ctrl means Command and Meta means
        // Control; on other platforms Cmd+S is therefore Ctrl+S.
        if (is("Cmd") || is("Command"))
            qtWord = QStringLiteral("Ctrl");
        else if (is("Option") || is("Alt"))
            qtWord = QStringLiteral("Alt");
        else if (is("Control"))
            qtWord = QStringLiteral("Meta");
        else if (is("Shift"))
            qtWord = QStringLiteral("Shift");
        else
            break;
        modifiers.append(qtWord);
        parts.removeFirst();
    }
    QString key = parts.join(u'+');
    // "Cmd++" leaves two empty parts, which join back to "+" by themselves; "Cmd+" leaves a single
    // one, and the plus is put in here.
    if (key.isEmpty())
        key = QStringLiteral("+");
    modifiers.append(key);
    return QKeySequence::fromString(modifiers.join(u'+'), QKeySequence::PortableText);
}

void MenuBar::build(const QList<MenuRow>& rows)
{
    for (const MenuRow& row : rows)
        Append(row);
    // Letters are given out once all the rows are in, so that the top-level menus are considered
    // together.
    Mnemonics::assign(QList<QAction*>(m_menus.cbegin(), m_menus.cend()));
}

// Returns nullptr, with a warning, when the parent is unknown; rows naming the skipped item as
// their parent then fail the same way. A parent name shared by a group means its first member.
MenuItem* MenuBar::Append(const MenuRow& row)
{
    MenuItem* parent = nullptr;
    if (!row.parent.isEmpty()) {
        parent = Lookup(row.parent);
        if (!parent) {
            qWarning("MenuBar: no menu named %s for %s", qPrintable(row.parent),
                     qPrintable(row.name));
            return nullptr;
        }
    }
    auto* item = new MenuItem(this, row.name, row.caption);
    item->setAutoEnable(row.autoEnable);
    item->setIndex(row.index);
    item->setKind(row.kind);
    item->setCheckable(row.checkable);
    item->setShortcutText(row.shortcut);
    watch(item);
    m_items.append(item);
    if (parent) {
        // Asked before addChild, because prepareMenu needs the submenu to exist and must connect
        // to it just once, at the first child.
        const bool firstChild = !parent->submenu();
        parent->addChild(item, nullptr);
        if (firstChild)
            prepareMenu(parent);
    } else {
        // Bars already made get the new menu here; later ones take it from m_menus in
        // createMenuBar.
        m_menus.append(item);
        for (const QPointer<QMenuBar>& bar : std::as_const(m_bars))
            if (bar)
                bar->addAction(item);
    }
    return item;
}

// Just before a menu opens, the bar's own menus enable their items, and every
// menu gives Alt letters to the items whose captions mark none.
void MenuBar::prepareMenu(MenuItem* item)
{
    QMenu* menu = item->submenu();
    const bool ofBar = !item->parentItem();
    // Submenus skip the enabling pass, since the one run for the bar's menu has already covered
    // nested items.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, ofBar] {
        if (ofBar)
            EnableMenuItems();
        Mnemonics::assign(menu->actions());
    });
}

QList<MenuItem*> MenuBar::members(const QString& name) const
{
    QList<MenuItem*> result;
    for (MenuItem* item : m_items)
        if (TextEquals(item->Name(), name))
            result.append(item);
    return result;
}

MenuItem* MenuBar::Lookup(const QString& name) const
{
    auto it = std::find_if(m_items.cbegin(), m_items.cend(),
                           [&](MenuItem* item) { return TextEquals(item->Name(), name); });
    return it == m_items.cend() ? nullptr : *it;
}

MenuItem* MenuBar::Lookup(const QString& name, int index) const
{
    for (MenuItem* item : members(name))
        if (item->Index() == index)
            return item;
    return nullptr;
}

MenuItem* MenuBar::InstallClone(const QString& name, const QString& caption)
{
    const QList<MenuItem*> made = InstallClones(name, {caption});
    return made.isEmpty() ? nullptr : made.first();
}

// Needs an existing member that sits inside a menu; for an unknown name or a top-level menu the
// result is empty.
QList<MenuItem*> MenuBar::InstallClones(const QString& name, const QStringList& captions)
{
    const QList<MenuItem*> group = members(name);
    if (group.isEmpty() || !group.first()->parentItem())
        return {};
    MenuItem* parent = group.first()->parentItem();
    // One past the highest index, so gaps are not filled: members 0, 1 and 3 give 4, and a lone
    // member with index -1 gives 0.
    int nextIndex = 0;
    for (MenuItem* member : group)
        nextIndex = qMax(nextIndex, member->Index() + 1);
    // The new members follow the member that stands last in the menu.
    const QList<MenuItem*>& siblings = parent->childItems();
    // Steps back from the end to the last group member. With siblings Open, F0, F1, Quit, after
    // goes from 4 to 3, so last is F1 and the new items go in before Quit. All of this is read
    // before addChild changes the list.
    qsizetype after = siblings.size();
    while (after > 0 && !group.contains(siblings[after - 1]))
        --after;
    MenuItem* last = after > 0 ? siblings[after - 1] : group.first();
    MenuItem* before = after < siblings.size() ? siblings[after] : nullptr;

    QList<MenuItem*> made;
    made.reserve(captions.size());
    for (const QString& caption : captions) {
        auto* item = new MenuItem(this, group.first()->Name(), Mnemonics::escaped(caption));
        item->setIndex(nextIndex++);
        watch(item);
        parent->addChild(item, before);
        made.append(item);
    }
    // Placing the new items right after last, and so behind their parent, keeps the order that the
    // backward pass in EnableMenuItems needs.
    const qsizetype at = m_items.indexOf(last) + 1;
    m_items = m_items.mid(0, at) + made + m_items.mid(at);
    return made;
}

// The first caption is never shown. Given three captions and members 0 and 1, member 0 is hidden,
// member 1 takes captions[1], and captions[2] is installed as member 2.
void MenuBar::showGroup(const QString& name, const QStringList& captions)
{
    int shown = 0;
    // members returns a list of its own, so Close may change m_items during the loop.
    for (MenuItem* item : members(name)) {
        if (item->Index() == 0) {
            item->setVisible(captions.size() <= 1);
            continue;
        }
        if (item->Index() < captions.size()) {
            item->setCaption(captions[item->Index()]);
            item->setEnabled(true);
            shown = std::max(shown, item->Index());
        } else {
            Close(item);
        }
    }
    for (MenuItem* item : InstallClones(name, captions.mid(shown + 1)))
        item->setEnabled(true);
}

void MenuBar::watch(MenuItem* item)
{
    // Name and index are read when the item is triggered, not now. An item outside a group has
    // index -1 and is dispatched with 0.
    connect(item, &QAction::triggered, this,
            [this, item] { dispatch(item->Name(), qMax(0, item->Index())); });
    // An item deleted without Close leaves no dangling entry behind.
    connect(item, &QObject::destroyed, this, [this, item] {
        // By now the item is destroyed down to its QObject part, so its address may be compared
        // but nothing of it called.
        m_items.removeOne(item);
        m_menus.removeOne(item);
        for (MenuItem* other : std::as_const(m_items))
            other->m_children.removeOne(item);
        m_shortcutsDirty = true;
    });
}

void MenuBar::Close(MenuItem* item)
{
    // An item no longer in m_items is ignored, so closing it again before its deletion does
    // nothing.
    if (!item || !m_items.contains(item))
        return;
    // Walks a copy, because each nested Close calls removeChild on this item.
    for (MenuItem* child : QList<MenuItem*>(item->childItems()))
        Close(child);
    if (MenuItem* parent = item->parentItem())
        parent->removeChild(item);
    forget(item);
    // Deletion waits for the event loop, so a command's handler can close the very item that
    // triggered it.
    item->deleteLater();
}

void MenuBar::forget(MenuItem* item)
{
    m_items.removeOne(item);
    m_menus.removeOne(item);
    for (const QPointer<QMenuBar>& bar : std::as_const(m_bars))
        if (bar)
            bar->removeAction(item);
    m_shortcutsDirty = true;
}

void MenuBar::setApplicationTarget(MenuTarget* target)
{
    m_application = target;
}

QMenuBar* MenuBar::createMenuBar(QWidget* window)
{
    auto* bar = new QMenuBar(window);
    for (MenuItem* menu : std::as_const(m_menus))
        bar->addAction(menu);
    registerHost(window, bar);
    return bar;
}

QMenuBar* MenuBar::installOn(QMainWindow* window)
{
    QMenuBar* bar = createMenuBar(window);
    window->setMenuBar(bar);
    return bar;
}

void MenuBar::registerHost(QWidget* window, QMenuBar* bar)
{
    m_bars.append(bar);
    m_hosts.append(window);
    window->installEventFilter(this);
    // When destroyed is emitted the QPointer in m_hosts is already null, so hosts() leaves the
    // window out.
    connect(window, &QObject::destroyed, this, &MenuBar::hostsChanged);
}

QList<QWidget*> MenuBar::hosts() const
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& host : m_hosts)
        if (host)
            result.append(host);
    return result;
}

// Uses the front window's own focus widget, which Qt remembers even while the window is inactive.
QWidget* MenuBar::focusedControl() const
{
    QWidget* front = WindowList::instance().front();
    QWidget* focus = front ? front->focusWidget() : nullptr;
    // Escape out of a menu leaves the keyboard with the bar until the next
    // Escape gives it back; the commands still act where it came from.
    if (qobject_cast<QMenuBar*>(focus) && m_lastControl)
        focus = m_lastControl;
    // m_lastControl may belong to another window; a command must not act there.
    return focus && focus->window() == front ? focus : nullptr;
}

QList<MenuTarget*> MenuBar::targets() const
{
    QList<MenuTarget*> result;
    if (QWidget* front = WindowList::instance().front()) {
        QWidget* widget = focusedControl();
        if (!widget)
            widget = front;
        // Climbs from the control to the front window and stops there, so an owner window is not
        // asked.
        for (; widget; widget = widget == front ? nullptr : widget->parentWidget())
            if (auto* target = dynamic_cast<MenuTarget*>(widget))
                result.append(target);
    }
    // The application's target may itself be one of the widgets found; it is then not asked twice.
    if (m_application && !result.contains(m_application))
        result.append(m_application);
    return result;
}

bool MenuBar::dispatch(const QString& name, int index)
{
    for (MenuTarget* target : targets())
        if (target->HandleMenuCommand(name, index))
            return true;
    return StandardEditCommands::perform(focusedControl(), name);
}

// The order matters: the reset comes first, and each later step may override what the earlier ones
// set.
void MenuBar::EnableMenuItems()
{
    for (MenuItem* item : std::as_const(m_items))
        if (item->parentItem())
            item->setEnabled(item->AutoEnable());
    StandardEditCommands::enable(focusedControl(), *this);
    // The targets run in the same order as in dispatch, but here all of them run, so where two set
    // the same item the later one, the application last, decides.
    for (MenuTarget* target : targets())
        target->EnableMenuItems();
    // Children come after their parents, so one backward pass reaches
    // nested submenus too.
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        MenuItem* item = *it;
        if (!item->parentItem() || item->childItems().isEmpty() || item->isEnabled())
            continue;
        const auto& children = item->childItems();
        // Separators and hidden or disabled children do not count. This step only enables, so a
        // submenu that a target enabled stays so.
        if (std::any_of(children.cbegin(), children.cend(), [](MenuItem* child) {
                return child->isEnabled() && child->isVisible() && !child->isSeparator();
            }))
            item->setEnabled(true);
    }
}

bool MenuBar::isShortcut(QKeyCombination key) const
{
    if (m_shortcutsDirty) {
        m_shortcuts.clear();
        // Only the first chord of each sequence is stored, since a single key press is all there
        // is to compare.
        for (MenuItem* item : m_items)
            for (const QKeySequence& keys : item->shortcuts())
                if (!keys.isEmpty())
                    m_shortcuts.insert(keys[0].toCombined());
        m_shortcutsDirty = false;
    }
    // A keypad key counts as its plain twin. The second look-up drops Shift for characters that
    // need it: where plus is typed with Shift, Ctrl+Shift+Plus still finds Ctrl+Plus.
    const Qt::KeyboardModifiers mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    return m_shortcuts.contains(QKeyCombination(mods, key.key()).toCombined()) ||
           m_shortcuts.contains(QKeyCombination(mods & ~Qt::ShiftModifier, key.key()).toCombined());
}

bool MenuBar::handleShortcutOverride(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // The window system's window sees the override before the widgets do;
    // the decision is taken at the first widget, once per key.
    if (!watched->isWidgetType())
        return false;
    // Qt offers the same event object to the control and then to its parents, so an equal address
    // means the same key and the stored decision holds.
    if (event != m_lastOverride) {
        m_lastOverride = event;
        m_lastOverrideTaken = false;
        if (!isShortcut(key->keyCombination()))
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // In a window without this bar the key is left to the focused control.
        if (!m_hosts.contains(window))
            return false;
        // Qt looks for a matching shortcut after this event and passes over disabled actions, so
        // the items must be up to date now.
        EnableMenuItems();
        m_lastOverrideTaken = true;
        m_swallowKey = key->keyCombination().toCombined();
    }
    if (!m_lastOverrideTaken)
        return false;
    // The menu owns its shortcuts: the focused control does not act on them
    // by itself, so a command its enabling left disabled does nothing at all.
    key->ignore();
    return true;
}

bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return handleShortcutOverride(watched, event);
    case QEvent::KeyPress: {
        // A shortcut whose command is disabled comes back as a key press,
        // which the control must not act on either.
        const int key = static_cast<QKeyEvent*>(event)->keyCombination().toCombined();
        // With Copy disabled, Ctrl+C is marked at the override, no Shortcut event follows, and the
        // press arriving here equals the mark and is dropped. The mark is cleared at once, so it
        // stops one press only.
        const bool swallow = key == m_swallowKey;
        // A later event may be created at the same address, so the pointer is forgotten as soon as
        // the key has moved on.
        m_lastOverride = nullptr;
        m_swallowKey = 0;
        if (swallow)
            return true;
        break;
    }
    case QEvent::KeyRelease:
        m_lastOverride = nullptr;
        break;
    case QEvent::Shortcut:
        m_lastOverride = nullptr;
        // The shortcut was matched, so no press is left to swallow.
        m_swallowKey = 0;
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType() && m_hosts.contains(static_cast<QWidget*>(watched)))
            emit hostsChanged();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
