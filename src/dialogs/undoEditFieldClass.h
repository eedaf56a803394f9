#pragma once

#include "framework/EditField.h"
#include "framework/MenuTarget.h"

#include <QStringList>

#include <functional>

// A multi-line text field with an undo history of its own: every key press
// first records the whole text, and Undo steps back one key press at a time.
class undoEditFieldClass : public EditField, public MenuTarget
{
    Q_OBJECT

public:
    explicit undoEditFieldClass(QWidget* parent = nullptr);

    // The history: element 0 is a placeholder, each further element the text
    // as it stood before one key press, the newest last.
    QStringList undoString{QString()};

    // The holder may see every key; true consumes it.
    std::function<bool(const QString& key)> KeyDown;

    // The Undo item's caption: "Undo Typing " and the number of steps, or
    // "No Undo" when there is none.
    QString undoCaption() const;
    bool canUndo() const { return undoString.size() > 1; }

    bool _EditUndo_Action();
    bool _EditSelectAll_Action();
    // Empties the text and the history.
    void clear();

    void EnableMenuItems() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Event_KeyDown(const QString& key);
};
