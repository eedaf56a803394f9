/*
 * Tests an edit field that shows a rich text document as one flat string, with a CR between
 * paragraphs and offsets counted in UTF-16 units. Each test builds its own field, sets text,
 * selection, styles or scroll position, and reads them back, looking at the document or scroll bar
 * beneath where the getters alone would not prove enough. The class holds no state, so the tests
 * do not depend on their order. Those about scrolling and wrapping resize and show the field,
 * because line numbers there follow from the layout.
 */
#include "framework/EditField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class EditFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void textRoundTrips_data()
    {
        // In the last row 65535 letters put the halves of the emoji at offsets 65535 and 65536,
        // and the 65529 d's put the CR and LF behind them at 131071 and 131072. Both pairs lie
        // across a multiple of 65536; with other lengths the row would no longer test a join.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR paragraphs") << QStringLiteral("one\rtwo\r\rthree\r");
        QTest::newRow("LF stays LF") << QStringLiteral("a\nb\n");
        QTest::newRow("CRLF stays two characters") << QStringLiteral("a\r\nb\r\n");
        QTest::newRow("LF CR") << QStringLiteral("a\n\rb");
        QTest::newRow("non-BMP and no-break space")
            << QStringLiteral("x\U0001F600y\u00A0z\r\U0001D11E");
        QTest::newRow("tabs") << QStringLiteral("\tindent\r\t");
        QTest::newRow("line ends first and last") << QStringLiteral("\r\n\rx\n");
        // Long enough to go in by pieces: a surrogate pair across the first
        // join, a CR LF across the second.
        QTest::newRow("long, with line breaks")
            << QString(65535, u'a') + QStringLiteral("\U0001F600b\r\nc\n") + QString(65529, u'd') +
                   QStringLiteral("\r\ne\r");
    }

    void textRoundTrips()
    {
        QFETCH(QString, text);
        EditField field;
        field.setText(text);
        QCOMPARE(field.Text(), text);
        QCOMPARE(field.Length(), int(text.size()));
        // Every CR ends a paragraph of the document, not a character within one.
        QCOMPARE(field.document()->blockCount(), int(text.count(u'\r')) + 1);
        // Loading is not an edit: undo must not reach back past setText, and a freshly loaded
        // field must not count as modified.
        QVERIFY(!field.document()->isUndoAvailable());
        QVERIFY(!field.document()->isModified());
    }

    void offsetsMatchTheStringOneForOne()
    {
        EditField field;
        const QString text = QStringLiteral("ab\r\ncd\U0001F600ef\rgh");
        field.setText(text);
        // The text has 13 UTF-16 units and the loop goes one past the last: at 12 only the h is
        // left, at 13 nothing. Start 5 takes the d and the first half of the emoji, so offsets
        // must not be moved to whole characters.
        for (int start = 0; start <= text.size(); ++start) {
            field.setSelStart(start);
            field.setSelLength(2);
            QCOMPARE(field.SelText(), text.mid(start, 2));
        }
    }

    void selectionSetters()
    {
        EditField field;
        field.setText(QStringLiteral("Hello\rworld"));
        field.setSelStart(6);
        field.setSelLength(5);
        QCOMPARE(field.SelStart(), 6);
        QCOMPARE(field.SelLength(), 5);
        QCOMPARE(field.SelText(), QStringLiteral("world"));

        // SelStart collapses the selection; out-of-range values are clamped.
        field.setSelStart(2);
        QCOMPARE(field.SelLength(), 0);
        field.setSelStart(99);
        QCOMPARE(field.SelStart(), 11);
        // Only a start clamped to 0 leaves room for all 11 characters, so the length below also
        // proves what -4 became.
        field.setSelStart(-4);
        field.setSelLength(99);
        QCOMPARE(field.SelLength(), 11);
        QCOMPARE(field.SelText(), QStringLiteral("Hello\rworld"));
    }

    void selTextReplacesAsAnUndoableEdit()
    {
        EditField field;
        field.setText(QStringLiteral("Hello world"));
        QSignalSpy changes(&field, &EditField::TextChange);
        field.setSelStart(6);
        field.setSelLength(5);
        field.setSelText(QStringLiteral("there\rnew\nline"));
        QCOMPARE(field.Text(), QStringLiteral("Hello there\rnew\nline"));
        QCOMPARE(field.SelStart(), 20);
        QCOMPARE(field.SelLength(), 0);
        QVERIFY(changes.count() >= 1);
        // One undo must take back removal and insertion together; as setText left nothing to undo,
        // it ends at the loaded text.
        field.undo();
        QCOMPARE(field.Text(), QStringLiteral("Hello world"));
    }

    void pastedRichTextComesInPlain()
    {
        EditField field;
        // The clipboard takes ownership of the mime data. Of the two forms offered the plain one
        // must win, and its LF arrives as a CR, a new paragraph, although an LF given to setText
        // stays an LF.
        auto* mime = new QMimeData;
        mime->setHtml("<table><tr><td>a</td><td>b</td></tr></table><p>c</p>");
        mime->setText("a\tb\nc");
        QGuiApplication::clipboard()->setMimeData(mime);
        field.paste();
        QCOMPARE(field.Text(), QStringLiteral("a\tb\rc"));
    }

    void selChangeFiresOnlyWhenTheSelectionMoves()
    {
        EditField field;
        field.setText(QStringLiteral("abcdef"));
        // Fixes the start before the spy is attached. Then 0 to 3 is one signal, 3 to 3 none, and
        // the selection growing to two characters the second.
        field.setSelStart(0);
        QSignalSpy moves(&field, &EditField::SelChange);
        field.setSelStart(3);
        field.setSelStart(3);
        field.setSelLength(2);
        QCOMPARE(moves.count(), 2);
    }

    void styledRunsRoundTrip()
    {
        EditField field;
        field.setTextFont(QStringLiteral("DejaVu Sans"));
        field.setTextSize(12);
        TextStyle bold;
        bold.bold = true;
        bold.color = QColor(200, 0, 0);
        TextStyle italic;
        italic.italic = true;
        italic.font = QStringLiteral("DejaVu Serif");
        italic.size = 18;
        StyledText styled;
        styled.appendRun(QStringLiteral("Plain "), TextStyle());
        styled.appendRun(QStringLiteral("bold\rstill"), bold);
        styled.appendRun(QStringLiteral(" italic\nline"), italic);
        styled.setAlignment(1, Qt::AlignHCenter);
        field.setStyledText(styled);

        QCOMPARE(field.Text(), styled.Text());
        QVERIFY(!field.document()->isUndoAvailable());
        const StyledText back = field.styledText();
        QCOMPARE(back.Text(), styled.Text());
        // The runs start at 0, 6 and 16. Offset 7 is the o of bold, 12 lies in still, behind the
        // CR at 10, and the last offset is 27, in the italic run.
        QCOMPARE(back.styleAt(0).bold, false);
        QCOMPARE(back.styleAt(7).bold, true);
        QCOMPARE(back.styleAt(7).color, QColor(200, 0, 0));
        QCOMPARE(back.styleAt(12).bold, true); // the run goes on after the CR
        const TextStyle last = back.styleAt(int(styled.Text().size()) - 1);
        QVERIFY(last.italic);
        QCOMPARE(last.font, QStringLiteral("DejaVu Serif"));
        QCOMPARE(last.size, 18.0);
        QCOMPARE(back.alignment(1), Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(back.alignment(0), Qt::Alignment(Qt::AlignLeft));
    }

    void scrollPositionIsTheFirstVisibleLine()
    {
        EditField field;
        field.setLineWrapMode(QTextEdit::NoWrap);
        field.resize(300, 200);
        field.show();
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        field.setText(lines.join(u'\r'));
        QCOMPARE(field.ScrollPosition(), 0);

        field.setScrollPosition(50);
        QCOMPARE(field.ScrollPosition(), 50);
        QVERIFY(field.verticalScrollBar()->value() > 0);
        QCOMPARE(field.LineNumAtCharPos(field.CharPosAtLineNum(120)), 120);
        QCOMPARE(field.CharPosAtLineNum(2), int(QStringLiteral("line 0\rline 1\r").size()));

        field.setScrollPosition(0);
        QCOMPARE(field.verticalScrollBar()->value(), 0);
    }

    void scrollPositionSetWhileHiddenHoldsWhenShown()
    {
        QWidget window;
        auto* field = new EditField(&window);
        field->setLineWrapMode(QTextEdit::NoWrap);
        field->resize(300, 200);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1").arg(i);
        field->setText(lines.join(u'\r'));
        // Set before the first show, the position must read back at once and also survive the
        // layout that showing brings.
        field->setScrollPosition(40);
        QCOMPARE(field->ScrollPosition(), 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field->ScrollPosition(), 40);
    }

    // The line of a position set while hidden is taken in the shown width:
    // a narrow hidden field wraps the same paragraph onto a later line.
    void lineOfAPositionSetWhileHiddenIsTakenWhenShown()
    {
        QWidget window;
        auto* field = new EditField(&window);
        field->resize(120, 200);
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("paragraph %1 with words enough to wrap in a narrow field")
                         .arg(i);
        field->setText(lines.join(u'\r'));
        // The 120 joined paragraphs hold 119 CRs; the 1 steps over the CR behind them, onto the
        // first character of paragraph 120, counted from 0.
        const int position = int(lines.mid(0, 120).join(u'\r').size()) + 1;
        field->setSelStart(position);
        field->scrollToLineOf(position);
        // Widened only now, so a line number fixed at width 120 would point too far down, since
        // the paragraphs take fewer lines at 900.
        field->resize(900, 400);
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(field->ScrollPosition(), field->LineNumAtCharPos(position));
        QVERIFY(field->viewport()->rect().contains(field->cursorRect()));
    }

    void wrappedLinesCountAsLines()
    {
        EditField field;
        field.resize(200, 200);
        field.show();
        // Makes 80 words of four letters and a space, so the 400 characters can wrap. The CR is at
        // 400 and the last line starts at 401, which is Length() - 3.
        field.setText(QString(400, u'x').replace(QStringLiteral("xxxxx"), QStringLiteral("xxxx ")) +
                      QStringLiteral("\rend"));
        const int endLine = field.LineNumAtCharPos(field.Length());
        QVERIFY(endLine > 1);
        QCOMPARE(field.LineNumAtCharPos(field.Length() - 3), endLine);
        QCOMPARE(field.CharPosAtLineNum(endLine), field.Length() - 3);
        const int second = field.CharPosAtLineNum(1);
        QVERIFY(second > 0 && second < 400);
        QCOMPARE(field.LineNumAtCharPos(second), 1);
    }

    void fontSizeAndBackground()
    {
        EditField field;
        field.setTextFont(QStringLiteral("DejaVu Sans Mono"));
        field.setTextSize(14);
        field.setBackColor(QColor(250, 240, 200));
        QCOMPARE(field.TextFont(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(field.TextSize(), 14.0);
        QCOMPARE(field.BackColor(), QColor(250, 240, 200));
        field.setTextSize(0); // ignored: a size of 0 would hide the text
        QCOMPARE(field.TextSize(), 14.0);
    }
};

QTEST_MAIN(EditFieldTest)
#include "EditFieldTest.moc"
