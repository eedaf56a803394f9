/*
 * Shows the four-in-a-row board in a dialog and turns clicks, keys, buttons and Undo into calls on
 * the game module. The constructor fills the module's display hooks with functions that draw on
 * the canvas, then starts a game; the destructor empties them again. The canvas is a plain widget,
 * so its paint and mouse events are caught by the dialog's event filter. Painting and hit testing
 * share the cell size and offset that c4CalcCellSize works out, which must therefore run before
 * either.
 */
#include "game/C4Window.h"

#include "appvalues/Resources.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "game/C4Module.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is deleted on closing, so the accessor then makes a new
// one.
QPointer<class C4Window> theWindow;

const QColor c4Black(0, 0, 0);
const QColor c4White(255, 255, 255);
const QColor c4DarkGray(100, 100, 100);
const QColor c4LightGray(200, 200, 200);
const QColor c4Gray(160, 160, 160);

} // namespace

namespace C4Module {

// A canvas 100 wide gives cells of 100 / 7 - 1 = 13, a board of 91 and an offset of 4, which
// centres the board.
void c4CalcCellSize(int canvasWidth)
{
    c4CellSize = canvasWidth / 7 - 1;
    c4BoardSize = 7 * c4CellSize;
    c4Offset = (canvasWidth - c4BoardSize) / 2;
}

// Both bounds are exclusive: with cells of 13 and an offset of 4, x from 5 to 16 is column 0,
// while 17 lies on the border and hits none. The height of the click plays no part.
int c4ColumnClick(int x, int)
{
    for (int column = 0; column < 7; ++column) {
        if (column * c4CellSize + c4Offset < x && x < (column + 1) * c4CellSize + c4Offset)
            return c4Check(column, 0) == empty ? column : empty;
    }
    return empty;
}

} // namespace C4Module

using namespace C4Module;

C4Window::C4Window(QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("C4"));
    // The Edit menu's Undo takes a move back; the bar sits above the board.
    if (MenuBar* bar = MenuBar::current())
        m_menuBar = bar->createMenuBar(this);
    setMaximumSize(32000, 32000);
    // The board's cells are measured from this canvas's width.
    GameCanvas = new QWidget(this);
    GameCanvas->setObjectName(QStringLiteral("GameCanvas"));
    AccessibleRole::set(GameCanvas, QAccessible::Canvas);
    GameCanvas->setAccessibleName(QStringLiteral("Board"));
    GameCanvas->setFixedSize(100, 100);
    // Neither the canvas nor the buttons take the focus, so key presses reach the dialog's own
    // handler.
    GameCanvas->setFocusPolicy(Qt::NoFocus);
    GameCanvas->installEventFilter(this);
    const QStringList captions{QStringLiteral("&New Game"), QStringLiteral("X")};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QToolButton(this);
        button->setText(captions[index]);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(DialogLayout::smallFont());
        connect(button, &QToolButton::clicked, this, [this, index] { Button_Action(index); });
        Button.append(button);
    }
    // New Game takes what the row has beside the close button; the board
    // keeps its place at the top left.
    Button[0]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button[0]);
    buttons->addWidget(Button[1]);
    auto* layout = new QVBoxLayout(this);
    const int gap = layout->spacing() / 3;
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    layout->setMenuBar(m_menuBar);
    layout->addLayout(buttons);
    layout->addWidget(GameCanvas, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    AddMenuHandler(QStringLiteral("EditUndo"), [this] {
        _EditUndo_Action();
        return true;
    });
    // Called for a new game and after a take-back, when an earlier winning line no longer holds.
    display.repaintBoard = [this] {
        m_showWin = false;
        GameCanvas->update();
    };
    display.repaintCell = [this](int column, int row) { repaintCellNow(column, row); };
    // The line joins cell centres: with cells of 13 and an offset of 4, columns 0 and 3 give x =
    // 10 and x = 49.
    display.drawWin = [this](int c1, int r1, int c2, int r2) {
        const int half = c4CellSize / 2;
        m_winLine = QLine(c1 * c4CellSize + c4Offset + half, r1 * c4CellSize + c4Offset + half,
                          c2 * c4CellSize + c4Offset + half, r2 * c4CellSize + c4Offset + half);
        m_showWin = true;
        GameCanvas->update();
    };
    display.message = [this](const QString& text) {
        Seams::MsgBox(QString(text).replace(u'\r', u'\n'), this);
    };
    display.click = [] { Click(); };
    // Events are handled while the time runs out, so the window stays responsive during the fall.
    display.frameWait = [] {
        const qint64 start = Seams::ticks();
        while (Seams::ticks() - start < 2)
            Seams::doEvents(5);
    };
    // Comes after the hooks are set, because starting the game already asks for a repaint.
    Event_Open();
}

C4Window::~C4Window()
{
    // The hooks hold a pointer to this window; emptied, they leave the module playable without
    // calling into a destroyed object.
    display = Display();
}

void C4Window::Event_Open()
{
    c4CalcCellSize(GameCanvas->width());
    c4initGame();
}

QRect C4Window::cellRect(int column, int row) const
{
    return QRect(column * c4CellSize + c4Offset, row * c4CellSize + c4Offset, c4CellSize,
                 c4CellSize);
}

void C4Window::repaintCellNow(int column, int row)
{
    // The cell is painted at once rather than queued with update(), since the falling piece is put
    // in and taken out again within one call.
    if (GameCanvas->isVisible())
        GameCanvas->repaint(cellRect(column, row).adjusted(0, 0, 1, 1));
}

void C4Window::paintBoard()
{
    // A painter may open on the canvas here because the event filter calls this during the
    // canvas's own paint event.
    QPainter painter(GameCanvas);
    painter.fillRect(QRect(c4Offset, c4Offset, c4BoardSize - 1, c4BoardSize - 1), c4LightGray);
    const int s = c4CellSize;
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 7; ++row) {
            const QRect cell = cellRect(column, row);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(c4DarkGray);
            // An outline drawn with a one-pixel pen covers one pixel more than its size, so s - 1
            // ends on the cell's last pixel.
            painter.drawRect(cell.x(), cell.y(), s - 1, s - 1);
            painter.setPen(c4Gray);
            painter.drawRect(cell.x() + 1, cell.y() + 1, s - 2, s - 2);
            const int value = c4Board[column][row];
            if (value == human || value == computer) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(value == human ? c4Black : c4White);
                painter.drawEllipse(QRect(cell.x() + 2, cell.y() + 2, s - 2, s - 2));
            }
        }
    }
    if (m_showWin) {
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawLine(m_winLine);
    }
}

bool C4Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GameCanvas) {
        if (event->type() == QEvent::Paint) {
            paintBoard();
            // Returning true keeps the event from the canvas, which has nothing of its own to
            // paint.
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            GameCanvas_MouseDown(at.x(), at.y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool C4Window::GameCanvas_MouseDown(int x, int y)
{
    const int column = c4ColumnClick(x, y);
    // A full column and a click beside the columns both come back as empty; canPlay then refuses a
    // finished game or the computer's turn.
    if (column != empty && canPlay(column))
        c4PlayPiece(column);
    return false;
}

bool C4Window::Event_KeyDown(const QString& key)
{
    if (key.size() == 1 && key[0] >= u'1' && key[0] <= u'7') {
        // The keys count from 1, the columns from 0: "1" drops into column 0 and "7" into column
        // 6.
        const int column = key[0].unicode() - '1';
        if (canPlay(column))
            c4PlayPiece(column);
    }
    if (key.toUpper() == QLatin1String("N") || key == QLatin1String(" "))
        c4initGame();
    return false;
}

void C4Window::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        if (undoAvailable())
            _EditUndo_Action();
        return;
    }
    Event_KeyDown(event->text());
    // The dialog still gets the key, so that Escape keeps its usual effect.
    QDialog::keyPressEvent(event);
}

void C4Window::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The canvas has a fixed size, so resizing the dialog leaves the cell size as it was.
    c4CalcCellSize(GameCanvas->width());
}

void C4Window::Button_Action(int index)
{
    if (index == 0)
        c4initGame();
    else
        close();
}

bool C4Window::undoAvailable() const
{
    // The count survives the end of a game, so a won or drawn game can be reopened by taking back
    // its last move.
    return c4TurnCount > 0;
}

void C4Window::EnableMenuItems()
{
    if (!undoAvailable() || !MenuBar::current())
        return;
    if (MenuItem* undo = MenuBar::current()->Lookup(QStringLiteral("EditUndo")))
        undo->setEnabled(true);
}

bool C4Window::_EditUndo_Action()
{
    takeBack();
    return false;
}

class C4Window* C4Window()
{
    // The window is made without a parent and returned without being shown; the caller has to show
    // it.
    if (!theWindow)
        theWindow = new class C4Window();
    return theWindow;
}
