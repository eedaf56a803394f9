#include "dialogs/undoEditFieldClass.h"

#include "framework/MenuBar.h"

#include <QKeyEvent>

undoEditFieldClass::undoEditFieldClass(QWidget* parent) : EditField(parent)
{
    // The field keeps its own history; the document's would undo by program
    // changes too.
    setUndoRedoEnabled(false);
    AddMenuHandler(QStringLiteral("EditUndo"), [this] { return _EditUndo_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

QString undoEditFieldClass::undoCaption() const
{
    const qsizetype steps = undoString.size() - 1;
    return steps >= 1 ? QStringLiteral("Undo Typing %1").arg(steps) : QStringLiteral("No Undo");
}

bool undoEditFieldClass::Event_KeyDown(const QString& key)
{
    undoString.append(Text());
    return KeyDown ? KeyDown(key) : false;
}

void undoEditFieldClass::keyPressEvent(QKeyEvent* event)
{
    // Undo and Select All arrive as menu commands when a menu bar carries
    // them; without one the same keys reach the field here.
    if (event->matches(QKeySequence::Undo)) {
        if (canUndo())
            _EditUndo_Action();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        _EditSelectAll_Action();
        return;
    }
    const int key = event->key();
    const bool modifierOnly =
        key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
    // Command keys are menu commands (a paste, a copy), not typing.
    if (modifierOnly || (event->modifiers() & Qt::ControlModifier)) {
        EditField::keyPressEvent(event);
        return;
    }
    if (Event_KeyDown(event->text()))
        return;
    EditField::keyPressEvent(event);
}

bool undoEditFieldClass::_EditUndo_Action()
{
    if (!canUndo())
        return true;
    setText(undoString.takeLast());
    setSelStart(Length());
    return true;
}

bool undoEditFieldClass::_EditSelectAll_Action()
{
    setSelStart(0);
    setSelLength(Length());
    return true;
}

void undoEditFieldClass::clear()
{
    setText(QString());
    undoString = {QString()};
}

void undoEditFieldClass::EnableMenuItems()
{
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    if (MenuItem* undo = bar->Lookup(QStringLiteral("EditUndo"))) {
        undo->setCaption(undoCaption());
        undo->setEnabled(canUndo());
    }
    if (MenuItem* selectAll = bar->Lookup(QStringLiteral("EditSelectAll")))
        if (SelLength() != Length())
            selectAll->setEnabled(true);
}
