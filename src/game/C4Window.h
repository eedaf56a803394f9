#pragma once

#include "framework/MenuTarget.h"

#include <QDialog>
#include <QList>

class QMenuBar;
class QToolButton;

// The hidden game's window: the board on a canvas, New Game and close
// buttons, digit keys and Undo. It carries out the game module's display
// requests.
class C4Window : public QDialog, public MenuTarget
{
    Q_OBJECT
public:
    explicit C4Window(QWidget* parent = nullptr);
    ~C4Window() override;

    QWidget* GameCanvas = nullptr;
    QList<QToolButton*> Button; // 0 New Game, 1 close

    bool GameCanvas_MouseDown(int x, int y);
    bool Event_KeyDown(const QString& key);
    void Button_Action(int index);
    bool _EditUndo_Action();
    // Undo is offered while a move has been made.
    bool undoAvailable() const;
    void EnableMenuItems() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void paintBoard();
    void repaintCellNow(int column, int row);
    QRect cellRect(int column, int row) const;

    QMenuBar* m_menuBar = nullptr;
    QLine m_winLine;
    bool m_showWin = false;
};

// The one game window, made when none exists. The accessor shares the
// class's name, so code outside the class names the type "class C4Window".
C4Window* C4Window();

// The window's drawing geometry, from the canvas width.
namespace C4Module {

inline qint32 c4CellSize = 0;
inline qint32 c4BoardSize = 0;
inline qint32 c4Offset = 0;

void c4CalcCellSize(int canvasWidth);
// The column under x with room in it, or -5.
int c4ColumnClick(int x, int y);

} // namespace C4Module
