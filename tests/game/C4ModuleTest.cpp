/*
 * Plays Connect Four on the module's global board and checks the computer's choice of column, the
 * end of a game and taking moves back. The board is indexed by column, then row, with row 6 at the
 * bottom, so pieces pile up towards row 0. Most positions are written straight into the board, and
 * then c4PlayPiece drops a piece for the side to move. Board, turn count, history and display
 * callbacks are shared by all tests, so init resets them before each one.
 */
#include "game/C4Module.h"

#include <QTest>

using namespace C4Module;

namespace {

// Writes only the board. The turn count, the side to move and the history stay as they were, so
// tests that depend on them set them by hand.
void place(int column, int row, int side)
{
    c4Board[column][row] = side;
}

QList<int> weights()
{
    return QList<int>(c4Weights.begin(), c4Weights.end());
}

} // namespace

class C4ModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Some tests install callbacks that capture their local variables by reference. A fresh
        // Display drops them before the new game starts, when those locals are gone.
        display = C4Module::Display();
        c4initGame();
    }

    void emptyBoardAnswersColumnZero()
    {
        // All weights are equal here, and the leftmost column wins the tie.
        QCOMPARE(c4PickMove(computer), 0);
        QCOMPARE(weights(), QList<int>(7, 0));
        QCOMPARE(c4TopPiece(3), 6);
        QCOMPARE(c4Check(7, 0), empty);
        QCOMPARE(c4Check(-1, 0), empty);
        QCOMPARE(c4Check(0, 7), empty);
    }

    void firstMoveIsAnsweredBeside()
    {
        // One call plays the human's piece and the computer's answer, so the count rises by two
        // and it is the human's turn again. Columns 2, 3 and 4 tie at 10, and the leftmost is
        // taken.
        c4PlayPiece(3);
        QCOMPARE(c4TurnCount, 2);
        QCOMPARE(c4Board[2][6], computer);
        QCOMPARE(c4TurnColor, human);
        c4initGame();
        c4PlayPiece(0);
        QCOMPARE(c4Board[0][5], computer);
    }

    void weightsAfterFirstPieceInMiddle()
    {
        place(3, 6, human);
        c4BuildWeights(computer);
        QCOMPARE(weights(), QList<int>({0, 0, 10, 10, 10, 0, 0}));
    }

    void computerBlocksThree()
    {
        place(0, 6, human);
        place(1, 6, human);
        place(2, 6, human);
        place(0, 5, computer);
        place(1, 5, computer);
        // The human's three touch the left edge, so column 3 is the only place to stop them, and
        // its weight of 1110 far exceeds the 130 of column 2.
        QCOMPARE(c4PickMove(computer), 3);
        QCOMPARE(weights(), QList<int>({20, 20, 130, 1110, 0, 0, 0}));
    }

    void fullColumnIsNeverChosen()
    {
        for (int row = 0; row < 7; ++row)
            place(0, row, row % 2);
        // c4TopPiece gives the row where a dropped piece would land, and -1 when the column has no
        // room.
        QCOMPARE(c4TopPiece(0), -1);
        c4BuildWeights(computer);
        QCOMPARE(c4Weights[0], fullColumn);
        QVERIFY(c4PickMove(computer) != 0);
    }

    void wins_data()
    {
        QTest::addColumn<QList<int>>("humanColumns");
        QTest::addColumn<int>("drop");
        QTest::addColumn<QList<int>>("line");
        // The line holds the start column and row, then the end column and row. It runs from left
        // to right wherever the last piece fell.
        QTest::newRow("end of the row") << QList<int>{0, 1, 2} << 3 << QList<int>{0, 6, 3, 6};
        QTest::newRow("gap in the middle") << QList<int>{0, 1, 3} << 2 << QList<int>{0, 6, 3, 6};
        QTest::newRow("start of the row") << QList<int>{4, 5, 6} << 3 << QList<int>{3, 6, 6, 6};
    }
    void wins()
    {
        QFETCH(QList<int>, humanColumns);
        QFETCH(int, drop);
        QFETCH(QList<int>, line);
        for (int column : humanColumns)
            place(column, 6, human);
        QList<int> drawn;
        display.drawWin = [&drawn](int c, int r, int ec, int er) { drawn = {c, r, ec, er}; };
        c4PlayPiece(drop);
        QVERIFY(!c4GameInProgress);
        QCOMPARE(drawn, line);
        QVERIFY(!canPlay(4));
    }

    void verticalWinOfComputer()
    {
        place(5, 6, computer);
        place(5, 5, computer);
        place(5, 4, computer);
        // The human moves first after c4initGame, so the turn is handed over for the fourth piece
        // to be the computer's.
        c4TurnColor = computer;
        c4PlayPiece(5);
        QVERIFY(!c4GameInProgress);
    }

    void fullBoardIsADraw()
    {
        // A pattern without four in a row: columns in pairs of rows swapping colours.
        for (int column = 0; column < 7; ++column)
            for (int row = 1; row < 7; ++row)
                place(column, row, ((column + (row - 1) / 2) % 2) ? human : computer);
        // Column 6 keeps its top cell free for the last move: 42 pieces below and 6 here make the
        // 48 set as the turn count.
        for (int column = 0; column < 6; ++column)
            place(column, 0, column % 2 ? human : computer);
        c4TurnCount = 48;
        QString message;
        display.message = [&message](const QString& text) { message = text; };
        c4PlayPiece(6);
        QCOMPARE(c4TurnCount, 49);
        QVERIFY(!c4GameInProgress);
        QCOMPARE(message, QString("No moves left!\r\rSorry, no winner."));
    }

    void takeBackLeavesHumanToMove()
    {
        c4PlayPiece(3);
        c4PlayPiece(3);
        QCOMPARE(c4TurnCount, 4);
        // Takes back the computer's answer together with the human's move, so 4 turns become 2 and
        // the human is to move. With no turns left it does nothing.
        takeBack();
        QCOMPARE(c4TurnCount, 2);
        QCOMPARE(c4Board[3][5], empty);
        QCOMPARE(c4Board[3][6], human);
        QCOMPARE(c4Board[2][6], computer);
        QVERIFY(canPlay(3));
        takeBack();
        QCOMPARE(c4TurnCount, 0);
        QCOMPARE(c4Board[3][6], empty);
        takeBack();
        QCOMPARE(c4TurnCount, 0);
    }

    void takeBackAfterHumanWinResumes()
    {
        place(0, 6, human);
        place(1, 6, human);
        place(2, 6, human);
        c4TurnCount = 6;
        // The history counts from 1 and holds the column of each turn: 0, 1, 2 for the human's
        // pieces, then 6 three times for the computer's.
        for (int n = 1; n <= 6; ++n)
            c4GameHistory[n] = n <= 3 ? n - 1 : 6;
        for (int row = 6; row > 3; --row)
            place(6, row, computer);
        c4PlayPiece(3);
        QVERIFY(!c4GameInProgress);
        // The winning piece ended the game before the computer could answer, so only that one turn
        // is undone, from 7 to 6.
        takeBack();
        QCOMPARE(c4TurnCount, 6);
        QCOMPARE(c4Board[3][6], empty);
        QVERIFY(canPlay(3));
    }
};

QTEST_GUILESS_MAIN(C4ModuleTest)
#include "C4ModuleTest.moc"
