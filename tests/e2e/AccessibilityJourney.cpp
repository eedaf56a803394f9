// What a screen reader finds: every window the user can reach, walked
// through the accessibility tree as assistive technology walks it. Each
// control says what it is (a role that acts as it does) and which it is
// (a name); a label names the field it stands by.
#include "E2E.h"
#include "WindowTable.h"

#include "window/docWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

namespace {

// The roles of what the user works with.
const QSet<QAccessible::Role>& controlRoles()
{
    static const QSet<QAccessible::Role> roles{
        QAccessible::PushButton,   QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::EditableText, QAccessible::ComboBox,       QAccessible::List,
        QAccessible::Table,        QAccessible::Tree,           QAccessible::Slider,
        QAccessible::SpinBox,      QAccessible::ButtonDropDown, QAccessible::ButtonMenu};
    return roles;
}

// Roles that say nothing of what an object is or does (a "filler" to the
// desktop's accessibility bus, or a nameless "frame" for a rule).
bool saysNothing(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::NoRole ||
           role == QAccessible::Border;
}

// A control's rows, cells and inner fields belong to it.
bool holdsItsParts(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
           role == QAccessible::ComboBox || role == QAccessible::SpinBox;
}

// The toolkit's own surface that a scrolling control shows its content on.
bool isViewport(const QObject* object)
{
    return object && object->objectName() == QLatin1String("qt_scrollarea_viewport");
}

QString describe(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    const QString kind =
        object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("item");
    const QString name = object ? object->objectName() : QString();
    return name.isEmpty() ? kind : kind + u' ' + name;
}

// What a screen reader calls a control: its name and the labels that stand
// for it (a buddy, the group it is in). On this desktop a pop-up menu's name
// is the item it shows: its labels, or the name it is given, say which menu
// it is.
QString spokenName(QAccessibleInterface* node)
{
    QStringList words;
    for (const auto& [label, relation] : node->relations(QAccessible::Label))
        words << label->text(QAccessible::Name).trimmed();
    const auto* widget = qobject_cast<const QWidget*>(node->object());
    if (node->role() != QAccessible::ComboBox)
        words << node->text(QAccessible::Name).trimmed();
    else if (widget)
        words << widget->accessibleName();
    words.removeAll(QString());
    words.removeDuplicates();
    return words.join(u' ');
}

// The controls a window holds, by role and name: two of one role and name
// cannot be told apart.
using Seen = QHash<QPair<int, QString>, int>;

void walk(QAccessibleInterface* node, const QString& window, QStringList& faults, Seen& seen)
{
    if (!node || !node->isValid() || node->state().invisible || isViewport(node->object()))
        return;
    const QAccessible::Role role = node->role();
    const int children = node->childCount();
    const QString name = spokenName(node);
    if (controlRoles().contains(role) && name.isEmpty())
        faults << QStringLiteral("%1: %2 (role %3) has no name")
                      .arg(window, describe(node))
                      .arg(int(role));
    else if (controlRoles().contains(role) && ++seen[{int(role), name}] == 2)
        faults << QStringLiteral("%1: two controls of role %2 are called \"%3\"")
                      .arg(window)
                      .arg(int(role))
                      .arg(name);
    // A drawn thing with nothing in it is a control or a display, and says which.
    if (saysNothing(role) && children == 0 && qobject_cast<QWidget*>(node->object()))
        faults << QStringLiteral("%1: %2 has no role").arg(window, describe(node));
    if (holdsItsParts(role))
        return;
    for (int i = 0; i < children; ++i)
        walk(node->child(i), window, faults, seen);
}

// The captions that Alt reaches in what shows of a window, its own menu
// bar's titles among them: each letter once.
void checkMnemonics(QWidget* window, QStringList& faults)
{
    QHash<int, QString> taken;
    const auto claim = [&](const QString& caption) {
        const int key = QKeySequence::mnemonic(caption)[0].toCombined();
        if (!key)
            return;
        if (taken.contains(key))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share an Alt key")
                          .arg(WindowTable::nameOf(window), taken[key], caption);
        taken.insert(key, caption);
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            claim(button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            claim(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            claim(group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                claim(tabs->tabText(tab));
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (const QAction* menu : bar->actions())
                if (menu->isVisible())
                    claim(menu->text());
    }
}

// A label's Alt key takes the keyboard to the field it names.
void checkBuddies(QWidget* window, QStringList& faults)
{
    QApplication::setActiveWindow(window);
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        const QKeyCombination key = QKeySequence::mnemonic(label->text())[0];
        if (!key.toCombined() || !label->isVisibleTo(window))
            continue;
        if (field)
            QTest::keyClick(window, key.key(), Qt::AltModifier);
        if (!field || !field->hasFocus())
            faults << QStringLiteral("%1: Alt-%2 does not reach the field of \"%3\"")
                          .arg(WindowTable::nameOf(window), QKeySequence(key.key()).toString(),
                               label->text());
    }
}

void walkWindow(QWidget* window, QStringList& faults)
{
    checkBuddies(window, faults);
    checkMnemonics(window, faults);
    // A screen reader announces a window or a dialog as it comes to the front.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (root->role() != QAccessible::Window && root->role() != QAccessible::Dialog)
        faults << QStringLiteral("%1 is no window (role %2)")
                      .arg(WindowTable::nameOf(window))
                      .arg(int(root->role()));
    Seen seen;
    walk(root, WindowTable::nameOf(window), faults, seen);
}

// Each page of a window's tabs in turn.
void listen(QWidget* window, QStringList& faults)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    walkWindow(window, faults);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown)
                continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            walkWindow(window, faults);
        }
        tabs->setCurrentIndex(shown);
    }
}

// The control of a role and name under a node, or nullptr.
QAccessibleInterface* controlNamed(QAccessibleInterface* node, QAccessible::Role role,
                                   const QString& name)
{
    if (!node || !node->isValid())
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = controlNamed(node->child(i), role, name))
            return found;
    return nullptr;
}

} // namespace

class AccessibilityJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase() { WindowTable::openStory(E2E::homeCopy(QStringLiteral("Story.qll"))); }

    void init() { WindowTable::showOpening(); }

    void documentWindowSpeaks() { WindowTable::verifyNone(WindowTable::lookAtDocument(listen)); }

    // A screen reader presses a section button as a click does.
    void sectionButtonPresses()
    {
        docWindow* story = E2E::frontDocument();
        QAccessibleInterface* add =
            controlNamed(QAccessible::queryAccessibleInterface(story), QAccessible::PushButton,
                         QStringLiteral("Add Section"));
        QVERIFY(add && add->actionInterface());
        QVERIFY(add->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        const int before = story->ubound();
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("OK"));
        add->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(story->ubound(), before + 1);
    }

    void everyWindowSpeaks_data() { WindowTable::addRowData(); }

    void everyWindowSpeaks()
    {
        QFETCH(int, row);
        WindowTable::verifyNone(WindowTable::visit(WindowTable::rows()[row], listen));
    }
};

QUILLET_E2E_MAIN(AccessibilityJourney)
#include "AccessibilityJourney.moc"
