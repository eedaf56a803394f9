#pragma once

#include <QString>

#include <array>
#include <functional>

// The hidden four-in-a-row game: a 7 x 7 board, the human (1, black) moves
// first, the computer (0, white) answers every move inside the same call.
namespace C4Module {

inline constexpr int empty = -5;
inline constexpr int human = 1;
inline constexpr int computer = 0;
inline constexpr int fullColumn = -50000;

// What the game window does for the module; an unset member does nothing.
struct Display
{
    std::function<void()> repaintBoard;
    // Repaints one cell at once (during the falling animation too).
    std::function<void(int column, int row)> repaintCell;
    std::function<void(int column, int row, int endColumn, int endRow)> drawWin;
    std::function<void(const QString&)> message;
    std::function<void()> click;
    // Waits out one frame of the falling piece.
    std::function<void()> frameWait;
};

inline Display display;
inline std::array<std::array<qint32, 7>, 7> c4Board{}; // [column][row], row 0 on top
inline std::array<qint32, 51> c4GameHistory{};
inline std::array<qint32, 7> c4Weights{};
inline qint32 c4TurnCount = 0;
inline qint32 c4TurnColor = human;
inline bool c4GameInProgress = false;

void c4initGame();
void c4PlayPiece(int column);
int c4TopPiece(int column);
int c4Check(int column, int row);
int c4CheckRow(int side, int column, int row, int columnStep, int rowStep);
int c4CheckSeq(int start, int side, int column, int row);
int c4CheckAllDirections(int side, int column, int row);
void c4BuildWeights(int side);
int c4PickMove(int side);
void c4MacPlay();
void c4NextPlayer();
void c4CheckWin2(int side, int column, int row);
// A column the human may drop into now.
bool canPlay(int column);
// Takes back the last moves so that the human is to move again.
void takeBack();

} // namespace C4Module
