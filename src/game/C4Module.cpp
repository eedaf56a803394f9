/*
 * Plays four-in-a-row on board state shared through the header's variables, and calls the display
 * hooks to show what changed. A move enters at c4PlayPiece, which drops the piece and hands its
 * landing cell to c4CheckWin2; that either ends the game or passes the turn, and the computer's
 * answer runs through the same functions before the first call returns. The computer picks its
 * column by the runs that meet at each landing cell. c4initGame has to come first, since a zeroed
 * board reads as full of computer pieces.
 */
#include "game/C4Module.h"

namespace C4Module {

namespace {

// Opposite steps stand side by side, so every second entry gives each axis once; c4CheckWin2
// relies on this order.
constexpr std::array<std::array<int, 2>, 8> directions{
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};

bool onBoard(int column, int row)
{
    return column >= 0 && column <= 6 && row >= 0 && row <= 6;
}

int otherSide(int side)
{
    return side == 0 ? 1 : 0;
}

// Pieces of the side in a row beyond the cell, at most three.
int runLength(int side, int column, int row, int columnStep, int rowStep)
{
    // Cells off the board read as empty, which is neither side's value, so a run ends at the edge.
    int length = 0;
    while (length < 3 &&
           c4Check(column + (length + 1) * columnStep, row + (length + 1) * rowStep) == side)
        ++length;
    return length;
}

void setCell(int column, int row, int value)
{
    c4Board[column][row] = value;
    if (display.repaintCell)
        display.repaintCell(column, row);
}

} // namespace

void c4initGame()
{
    c4TurnCount = 0;
    c4TurnColor = human;
    c4GameInProgress = true;
    for (auto& column : c4Board)
        column.fill(empty);
    c4GameHistory.fill(empty);
    if (display.repaintBoard)
        display.repaintBoard();
}

int c4Check(int column, int row)
{
    return onBoard(column, row) ? c4Board[column][row] : empty;
}

int c4TopPiece(int column)
{
    if (column < 0 || column > 6)
        return -1;
    // The search climbs from the bottom: an empty column gives 6, a full one -1.
    int row = 6;
    while (row >= 0 && c4Board[column][row] != empty)
        --row;
    return row;
}

bool canPlay(int column)
{
    return c4GameInProgress && c4TurnColor == human && c4Check(column, 0) == empty;
}

int c4CheckRow(int side, int column, int row, int columnStep, int rowStep)
{
    // One longer run outweighs eight that are a piece shorter: 110 against 80, 1110 against 880.
    static constexpr std::array<int, 4> scores{0, 10, 110, 1110};
    return scores[runLength(side, column, row, columnStep, rowStep)];
}

int c4CheckSeq(int start, int side, int column, int row)
{
    int total = start;
    for (const auto& [columnStep, rowStep] : directions)
        total += c4CheckRow(side, column, row, columnStep, rowStep);
    return total;
}

int c4CheckAllDirections(int side, int column, int row)
{
    // Blocking the opponent's three scores 1110, as much as completing a four.
    return c4CheckSeq(c4CheckSeq(0, side, column, row), otherSide(side), column, row);
}

void c4BuildWeights(int side)
{
    for (int column = 0; column < 7; ++column) {
        const int row = c4TopPiece(column);
        c4Weights[column] = row >= 0 ? c4CheckAllDirections(side, column, row) : fullColumn;
    }
}

int c4PickMove(int side)
{
    c4BuildWeights(side);
    // Ties go to the leftmost column. A full column 0 loses to any open one, as open columns score
    // at least 0.
    int best = 0;
    for (int column = 1; column < 7; ++column) {
        if (c4Weights[column] > c4Weights[best])
            best = column;
    }
    return best;
}

void c4PlayPiece(int column)
{
    if (c4TopPiece(column) < 0 || c4TurnCount >= 49)
        return;
    if (display.click)
        display.click();
    // The piece is shown in each free cell from the top down and removed again; the last of them
    // is where it lands.
    int landing = -1;
    for (int row = 0; row <= 6; ++row) {
        if (c4Board[column][row] != empty)
            continue;
        setCell(column, row, c4TurnColor);
        if (display.frameWait)
            display.frameWait();
        setCell(column, row, empty);
        landing = row;
    }
    ++c4TurnCount;
    c4GameHistory[c4TurnCount] = column;
    setCell(column, landing, c4TurnColor);
    c4CheckWin2(c4TurnColor, column, landing);
}

void c4CheckWin2(int side, int column, int row)
{
    // A line counts through the new piece on each axis, so filling the gap in
    // the middle of a line wins as well as extending it at an end.
    bool won = false;
    for (int axis = 0; axis < 8 && !won; axis += 2) {
        const auto [columnStep, rowStep] = directions[axis];
        const int forward = runLength(side, column, row, columnStep, rowStep);
        const int backward = runLength(side, column, row, -columnStep, -rowStep);
        if (forward + backward + 1 < 4)
            continue;
        won = true;
        if (display.drawWin)
            display.drawWin(column - backward * columnStep, row - backward * rowStep,
                            column + forward * columnStep, row + forward * rowStep);
    }
    if (!won && c4TurnCount >= 49 && display.message)
        display.message(QStringLiteral("No moves left!\r\rSorry, no winner."));
    // The game is closed before the turn could pass, or the computer would answer a finished game.
    if (won || c4TurnCount >= 49) {
        c4GameInProgress = false;
        return;
    }
    c4NextPlayer();
}

void c4NextPlayer()
{
    if (c4TurnColor == human) {
        c4TurnColor = computer;
        c4MacPlay();
    } else {
        c4TurnColor = human;
    }
}

void c4MacPlay()
{
    c4PlayPiece(c4PickMove(computer));
}

void takeBack()
{
    if (c4TurnCount <= 0)
        return;
    // Stops at an even count, where the human is to move: from 4 moves two are undone, from 3,
    // after a winning human move, just one.
    do {
        const int column = c4GameHistory[c4TurnCount];
        const int row = c4TopPiece(column) + 1;
        if (onBoard(column, row))
            c4Board[column][row] = empty;
        c4GameHistory[c4TurnCount] = empty;
        --c4TurnCount;
    } while (c4TurnCount > 0 && c4TurnCount % 2 != 0);
    c4TurnColor = human;
    c4GameInProgress = true;
    if (display.repaintBoard)
        display.repaintBoard();
}

} // namespace C4Module
