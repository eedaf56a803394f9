#pragma once

#include "framework/StyledText.h"

#include <QTextEdit>

#include <functional>

class PaneLayout;

// A text field with the framework's API over QTextEdit. Text goes in and out
// with CR line ends: a CR is a paragraph break of the document, and an LF stays
// a character of its own (a line separator inside the paragraph), so that
// every offset matches the program's string one for one. Selection offsets
// count from 0. Call setText and setDocument through EditField: QTextEdit's
// own setText would guess at rich text, and every document the field shows is
// laid out by a PaneLayout, so that an edit lays out only what it touched.
class EditField : public QTextEdit
{
    Q_OBJECT

public:
    explicit EditField(QWidget* parent = nullptr);

    QString Text() const;
    // The text from start up to end, read without copying the rest of the
    // text: what the key handlers look at around the caret.
    QString TextBetween(int start, int end) const;
    // Replaces the whole text; the undo history starts afresh.
    void setText(const QString& text);
    // Shows the document, giving it a PaneLayout first if it has none.
    void setDocument(QTextDocument* document);

    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    // Puts the insertion point at start, clearing the selection.
    void setSelStart(int start);
    // Extends the selection from SelStart.
    void setSelLength(int length);
    // Replaces the selection as an ordinary, undoable edit; the insertion
    // point follows the new text.
    void setSelText(const QString& text);
    // Replaces the text from start up to end as one undoable edit; the
    // selection stays, moved only as the edit moves it.
    void replaceText(int start, int end, const QString& text);
    // Length of the text in characters (UTF-16 units, as QString counts).
    int Length() const;

    StyledText styledText() const;
    void setStyledText(const StyledText& styled);
    // The selection's styled text, with the field's own font and size filled
    // in where a run leaves them to the field, so that the copy keeps them.
    StyledText SelStyledText() const;

    // Vertical scroll position: the number of the first visible line, 0 = top.
    int ScrollPosition() const;
    void setScrollPosition(int line);
    // Scrolls so that the line holding the character position is the top
    // line, as setScrollPosition with its line number does, without laying
    // out the text above it first when the field is shown.
    void scrollToLineOf(int position);
    // Visual lines counted from 0 over the whole text, wrapped lines included.
    int LineNumAtCharPos(int position) const;
    int CharPosAtLineNum(int line) const;

    QString TextFont() const;
    void setTextFont(const QString& family);
    double TextSize() const;
    void setTextSize(double points);
    QColor BackColor() const;
    void setBackColor(const QColor& color);

    // The length of the longest paragraph of a text with CR line ends, which
    // the pane shows only up to PaneLayout::kLongestParagraph.
    static qsizetype longestParagraph(QStringView text);
    // Converts between the program's CR/LF text and the document's separators;
    // a text handed over as a temporary is converted in place.
    static QString toDocumentText(QString text);
    static QString fromDocumentText(QString text);
    // Replaces the length characters at each of starts in the document, a
    // stretch of nearby ones at a time and from the last, so that the places
    // of those before stay and the layout is kept wherever nothing changed.
    // text(first, last) gives what replaces the stretch from starts[first] to
    // the end of starts[last]. The document's own undo history starts afresh.
    static void replaceStretches(QTextDocument& document, const QList<qsizetype>& starts,
                                 qsizetype length,
                                 const std::function<QString(qsizetype, qsizetype)>& text);
    // Whether Text() gives back exactly the text that setText took: it holds
    // none of the separators and frame marks the document turns into line ends.
    static bool givesBack(QStringView text);
    // Puts the text on the clipboard in the flavours a copy from a field
    // holding it gives: plain text, HTML and an OpenDocument text.
    static void copyText(const QString& text);

signals:
    // The text changed, by the user or by the program.
    void TextChange();
    // The selection or insertion point moved.
    void SelChange();

protected:
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static PaneLayout* paneLayout(QTextDocument* document);
    PaneLayout* paneLayout() const;
    void followShift(qreal viewTop, qreal dy);
    bool scrollTo(int line);
    void emitSelChangeIfMoved();
    int clamp(int position) const;

    int m_lastSelStart = 0;
    int m_lastSelLength = 0;
    int m_pendingScroll = -1;      // a line to show at the top once shown
    int m_pendingScrollOf = -1;    // a position whose line shows at the top once shown
    bool m_followingShift = false; // scrolling along with the layout's move of the text
};
