#include "window/PaneUndo.h"
#include "document/TextClass.h"
#include "framework/EditField.h"
#include "framework/ReplacedMatches.h"
#include "window/PaneDocumentCache.h"
#include "window/PaneText.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// An editing pane with its text reader and undo, as a document window holds
// them, without the window.
struct Pane
{
    QObject owner;
    EditField field;
    PaneDocumentCache documents{&owner};
    PaneText text{field, documents};
    PaneUndo undo{field, text, &owner};

    explicit Pane(const QString& shown) { field.setText(shown); }
    void select(int start, int length)
    {
        field.setSelStart(start);
        field.setSelLength(length);
    }
    QString selection() const
    {
        return QString::number(field.SelStart()) + u'+' + QString::number(field.SelLength());
    }
};

// Replaces every occurrence of find in the pane, as Replace All does in the
// section shown, and answers what it took out.
ReplacedMatches replaceAll(EditField& field, const QString& find, const QString& with)
{
    const QString before = field.Text();
    QList<qsizetype> hits;
    for (qsizetype at = before.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
         at = before.indexOf(find, at + find.size(), Qt::CaseInsensitive))
        hits.append(at);
    const ReplacedMatches taken(before, hits, find.size(), with.size());
    QString after = before;
    after.replace(find, with, Qt::CaseInsensitive);
    field.setText(after);
    return taken;
}

} // namespace

// The pane's one-level undo and the pane's text read once per change, with
// no window around them.
class PaneUndoTest : public QObject
{
    Q_OBJECT

private slots:
    // Undo swaps pane and snapshot, selections included, so a second Undo
    // brings back what the first took away, wherever the edit was.
    void undoSwapsThePaneWithTheSnapshot_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("typed at the end") << 24 << 24 << "!";
        QTest::newRow("deleted in the middle") << 4 << 10 << "";
        QTest::newRow("a paragraph pasted at the start") << 0 << 0 << "New.\r";
        QTest::newRow("everything replaced") << 0 << 24 << "x";
    }
    void undoSwapsThePaneWithTheSnapshot()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, inserted);
        const QString original = QStringLiteral("One two\rthree four five");
        Pane pane(original);
        pane.select(2, 3);
        QVERIFY(pane.undo.save());
        QVERIFY(pane.undo.canUndo());
        pane.field.replaceText(from, to, inserted);
        const QString edited = pane.field.Text();
        pane.select(1, 0);

        pane.undo.undo();
        QCOMPARE(pane.field.Text(), original);
        QCOMPARE(pane.selection(), QStringLiteral("2+3"));
        QCOMPARE(pane.text.text(), original);
        QVERIFY(!pane.undo.doingUndo);
        pane.undo.undo();
        QCOMPARE(pane.field.Text(), edited);
        QCOMPARE(pane.selection(), QStringLiteral("1+0"));
        QCOMPARE(pane.undo.undoText, original);
    }

    // While held, the snapshot stays the one taken before; released, there
    // is none.
    void aHeldSnapshotStaysAndAReleasedOneIsGone()
    {
        Pane pane(QStringLiteral("before"));
        pane.undo.save();
        pane.undo.doingUndo = true;
        pane.field.setText(QStringLiteral("after"));
        QVERIFY(!pane.undo.save());
        QCOMPARE(pane.undo.undoText, QStringLiteral("before"));
        const PaneUndo::Kept kept = pane.undo.keep();
        pane.undo.doingUndo = false;
        pane.undo.save();
        pane.undo.restore(kept);
        QCOMPARE(pane.undo.undoText, QStringLiteral("before"));

        pane.undo.release();
        QVERIFY(!pane.undo.canUndo());
    }

    // A Replace All's record undoes and redoes the replacements in place, a
    // case-blind match keeping its own spelling, also after the pane was read
    // again between.
    void aReplaceAllsRecordUndoesAndRedoesInPlace()
    {
        const QString original = QStringLiteral("Cat and cat\rand CAT.");
        Pane pane(original);
        pane.undo.save();
        pane.undo.release();
        const ReplacedMatches taken = replaceAll(pane.field, QStringLiteral("cat"), "dog");
        QCOMPARE(pane.field.Text(), QStringLiteral("dog and dog\rand dog."));
        pane.undo.saveReplaced(taken);
        QVERIFY(pane.undo.canUndo());
        QVERIFY(pane.undo.undoText.isEmpty());
        const QTextDocument* shown = pane.field.document();

        pane.undo.undo();
        QCOMPARE(pane.field.Text(), original);
        QCOMPARE(pane.field.document(), shown);
        QCOMPARE(pane.text.text(), original);
        pane.undo.undo();
        QCOMPARE(pane.field.Text(), QStringLiteral("dog and dog\rand dog."));
        pane.text.forget();
        pane.undo.undo();
        QCOMPARE(pane.field.Text(), original);
    }

    // A record made on a text the pane no longer shows rebuilds the snapshot
    // from the text it was made on and swaps it whole.
    void aReplaceAllsRecordOfAnEditedPaneIsRebuilt()
    {
        Pane pane(QStringLiteral("a-b-c"));
        const ReplacedMatches taken = replaceAll(pane.field, QStringLiteral("-"), "+");
        pane.undo.saveReplaced(taken);
        pane.field.replaceText(0, 0, QStringLiteral("typed "));
        pane.undo.undo();
        QCOMPARE(pane.field.Text(), QStringLiteral("a-b-c"));
        pane.undo.undo();
        QCOMPARE(pane.field.Text(), QStringLiteral("typed a+b+c"));
    }

    // The pane's text is the section's stored text, shared, while the pane
    // shows the section's kept document unchanged; after an edit it is read
    // from the pane, and its counts follow.
    void thePaneTextIsSharedUntilThePaneChanges()
    {
        Pane pane{QString()};
        auto section = std::make_shared<TextClass>();
        section->text = QStringLiteral("one\rtwo\nthree");
        QTextDocument* kept = pane.documents.make(section, nullptr);
        pane.field.setDocument(kept);
        pane.field.setText(section->text);
        pane.documents.remember(section, kept);

        QCOMPARE(pane.text.text().constData(), section->text.constData());
        QVERIFY(pane.text.kept());
        QVERIFY(pane.text.hasLineFeed());
        const int characters = pane.text.characters();
        pane.field.replaceText(3, 7, QString());
        QVERIFY(!pane.text.kept());
        QCOMPARE(pane.text.text(), QStringLiteral("one\nthree"));
        QVERIFY(pane.text.characters() < characters);
        pane.field.replaceText(3, 4, QStringLiteral(" "));
        QVERIFY(!pane.text.hasLineFeed());
    }
};

QTEST_MAIN(PaneUndoTest)
#include "PaneUndoTest.moc"
