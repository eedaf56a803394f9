/*
 * Gives self-drawn widgets an accessible role. The role is stored as a dynamic property on the
 * widget, and a factory installed with Qt builds a DrawnControl for objects that carry it. For a
 * push button that interface also offers a press action, played as mouse events.
 */
#include "framework/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace AccessibleRole {
namespace {

const char* const kRole = "accessibleRole";

// A drawn control as assistive technology sees it; a drawn button is
// pressed as the pointer clicks it.
class DrawnControl : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::PushButton)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction() || role() != QAccessible::PushButton) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // The middle is computed in floating point: a widget of 100 by 20 is pressed at (50, 10).
        const QPointF middle = QRectF(widget()->rect()).center();
        const QPointF global = widget()->mapToGlobal(middle);
        QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget(), &press);
        // The release names the left button as its cause but reports no button still held, as in a
        // real click.
        QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget(), &release);
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRole) : QVariant();
    // Null leaves the object to the factories Qt asks next.
    if (!role.isValid())
        return nullptr;
    return new DrawnControl(widget, QAccessible::Role(role.toInt()));
}

} // namespace

void set(QWidget* widget, QAccessible::Role role)
{
    // Installed after the toolkit's own, so asked before it.
    static const bool installed = [] {
        // Runs at the first call of set and not again, so the factory is installed once however
        // many widgets are given a role.
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRole, int(role));
}

} // namespace AccessibleRole
