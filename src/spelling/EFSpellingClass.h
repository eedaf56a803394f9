#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

#include "framework/EditField.h"
class QAction;
class QMenu;
class PaneEventSink;

// The editing pane's own behaviour over a plain edit field: it hands keys,
// clicks, the mouse entering and dropped files to its owner, and builds the
// contextual menu with the spelling items first and the owner's items after
// them. The owner outlives the pane.
class EFSpellingClass : public QObject
{
    Q_OBJECT
public:
    EFSpellingClass(EditField* pane, PaneEventSink& owner);

    // Modifier keys of the key being handled: from the key event when one is
    // being passed on, otherwise the keyboard state.
    static bool optionKey();
    static bool commandKey();
    static bool shiftKey();
    static bool controlKey();

    // The one-character key text the window's key handler reads, or empty
    // for keys it never sees (modifiers alone).
    static QString keyText(int qtKey, const QString& text);

    // Appends the spelling items for the word at the insertion point, then
    // the window's items.
    void ConstructContextualMenu(QMenu* menu);
    // Carries out a chosen item; true when it was a spelling item.
    bool ContextualMenuAction(QAction* item);

    EditField* pane() const { return m_pane; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(class QKeyEvent* event);
    void showContextualMenu(const QPoint& globalPosition);
    void placeCaretAt(const QPoint& globalPosition);

    QPointer<EditField> m_pane;
    PaneEventSink& w;
    static std::optional<int> s_eventModifiers;
};
