/*
 * Exercises the undo history first with bare records and then against a text owner that is just a
 * string and a caret. Records are pushed by hand, Undo and Redo move them between UndoStack and
 * RedoStack, and the owner's text and caret are compared after each move. A record describes an
 * edit already made, so the cases with an owner also set its text by hand to the state after that
 * edit.
 */
#include "codeeditor/undo/UndoManager.h"
#include "codeeditor/undo/UndoOwner.h"
#include "codeeditor/undo/UndoableDelete.h"
#include "codeeditor/undo/UndoableReplace.h"

#include <QtTest>

namespace {
// A text owner that records plain string edits.
class FakeOwner : public QObject, public UndoOwner
{
public:
    QString text;
    int caret = 0;
    UndoManager* manager = nullptr;

    void Insert(int offset, const QString& t) override { Replace(offset, 0, t, -1); }
    void Remove(int offset, int length, bool moveCaret) override
    {
        text.remove(offset, length);
        if (moveCaret)
            caret -= length;
    }
    void Replace(int offset, int length, const QString& t, int) override
    {
        // The old text has to be read before the replacement, because the record pushed below
        // carries it.
        const QString old = text.mid(offset, length);
        text.replace(offset, length, t);
        caret = offset + int(t.size());
        if (manager) // edits made by undo are offered again and must be refused
            manager->Push(std::make_shared<UndoableReplace>(this, offset, old, t, caret, 1));
    }
    void setSelStart(int offset) override { caret = offset; }
    int CaretPos() const override { return caret; }
    int TextLength() const override { return int(text.size()); }
};

// Without an owner a record changes no text, so just its event id and its place on the stacks
// matter.
std::shared_ptr<UndoableAction> record(int id)
{
    return std::make_shared<UndoableReplace>(nullptr, 0, QString(), QString(), 0, id);
}
} // namespace

class UndoModelTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyManager()
    {
        UndoManager m;
        QVERIFY(!m.CanUndo() && !m.CanRedo() && !m.isDirty());
        m.Undo();
        m.Redo();
        QCOMPARE(m.UndoValue, 0);
    }

    void groupsUndoTogetherAndZeroStandsAlone()
    {
        UndoManager m;
        m.Push(record(0));
        m.Push(record(0));
        for (int i = 0; i < 3; ++i)
            m.Push(record(500));
        // The stack holds ids 0, 0, 500, 500, 500. One Undo takes the whole run of 500s and leaves
        // two records; the next takes a single 0, since records with id 0 never group.
        m.Undo();
        QCOMPARE(m.UndoStack.size(), 2);
        QCOMPARE(m.UndoValue, 2);
        m.Undo();
        QCOMPARE(m.UndoStack.size(), 1);
        QCOMPARE(m.RedoStack.last()->EventID(), 0);
        m.Undo(7); // the top carries 0: nothing happens
        QCOMPARE(m.UndoStack.size(), 1);
        m.Push(record(9));
        QVERIFY(!m.CanRedo());
    }

    void recordsChangeTheOwnerAndTheirOwnEditsAreNotRecorded()
    {
        FakeOwner owner;
        owner.text = QStringLiteral("hello world");
        UndoManager m;
        owner.manager = &m;
        m.Push(std::make_shared<UndoableReplace>(&owner, 5, QStringLiteral(" world"), QString(), 11,
                                                 0));
        owner.text = QStringLiteral("hello");
        // Undo puts " world" back at 5, so the caret ends at 5 + 6 = 11. The fake owner offers
        // that edit to the manager while the undo runs; had it been accepted, UndoStack would not
        // be empty below.
        m.Undo();
        QCOMPARE(owner.text, QStringLiteral("hello world"));
        QCOMPARE(owner.caret, 11);
        QCOMPARE(m.RedoStack.size(), 1);
        QCOMPARE(m.UndoStack.size(), 0);
        m.Redo();
        QCOMPARE(owner.text, QStringLiteral("hello"));
        QCOMPARE(m.UndoStack.size(), 1);
    }

    void redoOfForwardDeleteKeepsTheCaret()
    {
        FakeOwner owner;
        owner.text = QStringLiteral("abcd");
        UndoManager m;
        // Delete at caret 1 removed "b"; the caret stayed at 1.
        m.Push(std::make_shared<UndoableDelete>(&owner, 1, QStringLiteral("b"), 1, 0));
        owner.text = QStringLiteral("acd");
        // Putting "b" back through the fake owner leaves its caret at 1 + 1 = 2, so the undo must
        // set the caret afterwards to reach 1.
        m.Undo();
        QCOMPARE(owner.text, QStringLiteral("abcd"));
        QCOMPARE(owner.caret, 1);
        // The fake's Remove takes the length off the caret when asked to, which would give 0 here
        // instead of 1.
        m.Redo();
        QCOMPARE(owner.text, QStringLiteral("acd"));
        QCOMPARE(owner.caret, 1);
    }

    void aClosedOwnerStillMovesRecords()
    {
        UndoManager m;
        {
            // The inner scope destroys the owner while its record is still on the stack, so Undo
            // has to manage without it.
            FakeOwner owner;
            m.Push(std::make_shared<UndoableDelete>(&owner, 0, QStringLiteral("x"), 0, 0));
        }
        m.Undo();
        QCOMPARE(m.RedoStack.size(), 1);
        QCOMPARE(m.UndoValue, 0);
    }

    void dirtyFollowsTheSavePoint()
    {
        UndoManager m;
        m.Push(record(1));
        m.ResetDirtyFlag();
        QVERIFY(!m.isDirty());
        m.Undo();
        QVERIFY(m.isDirty());
        m.Redo();
        QVERIFY(!m.isDirty());
        // Saved, undone, then a new edit: the saved state can no longer be reached.
        m.Undo();
        // One record is on the stack again, as at the save, so a plain count would give 1 and read
        // as unchanged. The value has to stay at 0 for the manager to report dirty.
        m.Push(record(2));
        QCOMPARE(m.UndoValue, 0);
        QVERIFY(m.isDirty());
        m.Reset();
        QVERIFY(!m.isDirty() && !m.isUndoing() && !m.CanUndo());
    }
};

QTEST_GUILESS_MAIN(UndoModelTest)
#include "UndoModelTest.moc"
