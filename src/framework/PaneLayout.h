#pragma once

#include "framework/RunningSums.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFont>
#include <QTextOption>
#include <QTimer>

#include <vector>

class QTextBlock;
class QTextLayout;

// The layout of an edit field's document: one column of paragraphs as wide as
// the page. Each paragraph's height is kept in running sums, so an edit lays
// out only the paragraphs it touched and moves every later one by arithmetic.
// Paragraphs not laid out yet count with an estimated height; those painted
// or asked for are laid out at once, the rest in short idle steps until the
// document size is exact. Line counts go to QTextBlock::setLineCount, so
// QTextBlock::firstLineNumber counts visual lines over the whole text.
// A line that starts inside a word too long to fit is broken anywhere, so that
// a long word costs time in proportion to its length.
class PaneLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT

public:
    // The longest paragraph laid out, in characters. The text engine keeps
    // some 40 bytes per character of a paragraph it lays out, counted in
    // 32-bit numbers that overflow near a hundred million characters; a tenth
    // of that keeps one paragraph's layout under 400 MB and two seconds. A
    // longer paragraph shows a note in its place and is never laid out.
    static constexpr int kLongestParagraph = 10'000'000;

    explicit PaneLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Whether every paragraph up to and including the numbered one is laid
    // out, so that heights and line numbers up to it are exact.
    bool isLaidOutTo(int blockNumber) const { return blockNumber < m_exactBefore; }
    bool isLaidOut() const { return m_pending == 0; }
    // Lays out every paragraph up to and including the numbered one, then
    // reports the document size and any move of the text in view.
    void layOutUpTo(int blockNumber);
    // The number of the paragraph at a height of the document, by the
    // heights known now.
    int blockNumberAt(qreal y) const;
    // Whether the paragraphs not laid out yet are laid out while the program
    // is idle (the default); a document out of view waits until it is shown.
    void setLaidOutWhileIdle(bool enabled);

signals:
    // Paragraphs above the one painted at the top of the view were laid out,
    // or estimated anew for a new width: a view whose top is still viewTop
    // scrolls by dy to keep showing the same text, without painting it anew;
    // a view that moved meanwhile paints.
    void contentShifted(qreal viewTop, qreal dy);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    qreal availableWidth() const;
    int estimatedLines(const QTextBlock& block) const;
    void estimateAll(bool sameBlocks = false) const;
    bool syncBlockCount() const;
    bool sameParameters() const;
    void replaceBlocks(int first, int removed, int inserted);
    qreal layOut(int number, const QTextBlock& block) const;
    qreal layOutLines(QTextLayout* layout, const QTextBlock& block) const;
    void layOutLazily(int number, const QTextBlock& block) const;
    void advanceExact() const;
    void layOutView();
    void layOutIdle();
    void notice() const;
    void reportSize();
    void report();
    void drawBlock(QPainter* painter, const PaintContext& context, const QRectF& clip,
                   const QTextBlock& block, const QPointF& origin) const;
    void drawTooLong(QPainter* painter, const PaintContext& context, const QTextBlock& block,
                     const QPointF& origin) const;
    int cursorWidth() const;

    // Paragraphs are laid out on demand, by const queries such as
    // blockBoundingRect too, so nearly all the state is mutable.
    mutable RunningSums m_heights;
    mutable std::vector<bool> m_exact; // per paragraph: laid out as the page now stands
    mutable int m_pending = 0;         // paragraphs not laid out
    mutable int m_exactBefore = 0;     // every paragraph before this one is laid out
    mutable qreal m_widest = 0;        // widest line laid out since the last full change
    // What the paragraphs were laid out with; estimates come from the font.
    mutable qreal m_width = -1;
    mutable QFont m_font;
    mutable QTextOption m_option;
    mutable qreal m_lineHeight = 1;
    mutable qreal m_charWidth = 1;
    // The view of the last paint: its top, its height, the paragraph there.
    mutable qreal m_viewTop = 0;
    mutable qreal m_viewHeight = 0;
    mutable int m_viewBlock = 0;
    mutable qreal m_shift = 0; // height gained above m_viewBlock, not yet reported
    mutable bool m_repaint = false;
    mutable bool m_inIdleStep = false; // what an idle step lays out is reported at its end
    bool m_edited = false;             // the document reported an edit not laid out yet
    bool m_whileIdle = true;
    QSizeF m_reportedSize;
    QElapsedTimer m_sizeReported;
    mutable QTimer m_noticeTimer;
    QTimer m_idleTimer;
};
