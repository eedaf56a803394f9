#pragma once

class QMenu;
class QMimeData;
class QString;

// Where the editing pane hands on what is not its own to handle: keys, clicks,
// the mouse entering, dropped files and the window's contextual-menu items.
class PaneEventSink
{
public:
    virtual bool wpText_KeyDown(const QString& key) = 0;
    virtual bool wpText_MouseDown(int x, int y) = 0;
    virtual void wpText_MouseEnter() = 0;
    virtual void wpText_DropObject(const QMimeData* data) = 0;
    virtual void wpText_ConstructContextualMenu(QMenu* menu) = 0;
    virtual bool wpText_ContextualMenuAction(const QString& caption) = 0;

protected:
    ~PaneEventSink() = default;
};
