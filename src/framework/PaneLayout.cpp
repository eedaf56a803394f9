#include "framework/PaneLayout.h"

#include "framework/NumberFunctions.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace {

// One idle step lays out paragraphs for this long, so a key pressed meanwhile
// waits at most that much (and the paragraph in hand); between two steps the
// window system's events come first. Shorter steps cost nothing measurable.
constexpr qint64 kIdleStepNs = 250'000;
// While the rest is laid out, its size is reported at most this often, so
// that the scroll bar does not repaint at every step.
constexpr qint64 kSizeReportMs = 250;
// A change of up to this many characters is laid out at once; a larger one
// only where it is in view, the rest while idle.
constexpr int kAtOnceChars = 20000;
// The line width of a page without a width: lines end at line breaks only.
constexpr qreal kUnbounded = qreal(INT_MAX / 256);
constexpr qreal kEverything = 1e9;
// A line whose first chance to end is further off than this many characters
// is broken anywhere: the text engine measures up to that chance for every
// line, which would make a long word take time in the square of its length.
constexpr qsizetype kLongestWord = 1000;

bool sameOption(const QTextOption& a, const QTextOption& b)
{
    return a.wrapMode() == b.wrapMode() && a.alignment() == b.alignment() &&
           a.flags() == b.flags() && a.tabStopDistance() == b.tabStopDistance() &&
           a.tabs() == b.tabs() && a.textDirection() == b.textDirection() &&
           a.useDesignMetrics() == b.useDesignMetrics();
}

bool isTooLong(const QTextBlock& block)
{
    return block.length() - 1 > PaneLayout::kLongestParagraph;
}

// Tells, for the lines of one paragraph in their order, which start inside a
// word longer than kLongestWord. The stretch known to hold no place to break
// is remembered, so that each character is looked at about once.
class LongWords
{
public:
    explicit LongWords(QStringView text) : m_text(text) {}

    bool startsLine(qsizetype start)
    {
        if (start < m_from || start > m_to || (m_found && start == m_to)) {
            m_from = m_to = start;
            m_found = false;
        }
        if (!m_found) {
            const qsizetype limit = qMin(m_text.size(), start + kLongestWord + 1);
            m_to = firstBreak(qMax(m_to, start + 1), limit);
            m_found = m_to < limit || limit == m_text.size();
        }
        return m_to - start > kLongestWord;
    }

private:
    // The first position in [from, limit) where a line may start, or limit.
    qsizetype firstBreak(qsizetype from, qsizetype limit) const
    {
        if (from >= limit)
            return limit;
        // After a space lines nearly always may break; other places (after a
        // hyphen, between ideographs) need the rules of line breaking.
        const QStringView before = m_text.sliced(from - 1, limit - from);
        const qsizetype space = before.indexOf(u' ');
        if (space >= 0)
            return from + space;
        const QStringView piece = m_text.sliced(from - 1, limit - from + 1);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, piece.data(), piece.size());
        const qsizetype next = finder.toNextBoundary();
        return next > 0 && next < piece.size() ? from - 1 + next : limit;
    }

    QStringView m_text;
    qsizetype m_from = 0; // [m_from, m_to) holds no place to break
    qsizetype m_to = 0;
    bool m_found = false; // a line may start at m_to
};

} // namespace

PaneLayout::PaneLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document)
{
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(0);
    connect(&m_noticeTimer, &QTimer::timeout, this, &PaneLayout::report);
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &PaneLayout::layOutIdle);
    // The document reports edits here before it tells the layout; a change of
    // the page, font or options reaches the layout alone.
    connect(document, &QTextDocument::contentsChange, this, [this] { m_edited = true; });
}

qreal PaneLayout::availableWidth() const
{
    const QSizeF page = document()->pageSize();
    if (page.width() <= 0)
        return -1;
    return qMax<qreal>(0, page.width() - 2 * document()->documentMargin());
}

int PaneLayout::estimatedLines(const QTextBlock& block) const
{
    if (m_width <= 0 || isTooLong(block))
        return 1;
    return qMax(1, qCeil((block.length() - 1) * m_charWidth / m_width));
}

void PaneLayout::estimateAll(bool sameBlocks) const
{
    QTextDocument* doc = document();
    const qreal oldWidth = m_width;
    const QFont oldFont = m_font;
    m_width = availableWidth();
    m_font = doc->defaultFont();
    m_option = doc->defaultTextOption();
    const QFontMetricsF metrics(m_font);
    m_lineHeight = qCeil(metrics.height());
    m_charWidth = metrics.averageCharWidth();
    // When only the width changed, a laid-out paragraph's lines scale with
    // it, which also counts the room its line breaks leave.
    const bool scale = sameBlocks && oldFont == m_font && oldWidth > 0 && m_width > 0 &&
                       m_heights.size() == doc->blockCount();
    std::vector<qreal> heights;
    heights.reserve(size_t(doc->blockCount()));
    int number = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++number) {
        const int oldLines = block.lineCount();
        if (scale && m_exact[size_t(number)] && oldLines > 0) {
            const int lines = qMax(1, qRound(oldLines * oldWidth / m_width));
            block.setLineCount(lines);
            heights.push_back(m_heights.at(number) / oldLines * lines);
            continue;
        }
        const int lines = estimatedLines(block);
        block.setLineCount(lines);
        heights.push_back(lines * m_lineHeight);
    }
    m_heights.splice(0, m_heights.size(), heights);
    m_exact.assign(heights.size(), false);
    m_pending = int(heights.size());
    m_exactBefore = 0;
    m_widest = 0;
}

bool PaneLayout::syncBlockCount() const
{
    // Someone asked between a change and its report: start from estimates.
    if (m_heights.size() == document()->blockCount())
        return false;
    estimateAll();
    return true;
}

bool PaneLayout::sameParameters() const
{
    const QTextDocument* doc = document();
    return m_width == availableWidth() && m_font == doc->defaultFont() &&
           sameOption(m_option, doc->defaultTextOption());
}

void PaneLayout::replaceBlocks(int first, int removed, int inserted)
{
    for (int i = first; i < first + removed; ++i)
        m_pending -= m_exact[size_t(i)] ? 0 : 1;
    if (removed != inserted) {
        std::vector<qreal> heights(size_t(inserted), m_lineHeight);
        m_heights.splice(first, removed, heights);
        const auto at = m_exact.begin() + first;
        m_exact.erase(at, at + removed);
        m_exact.insert(m_exact.begin() + first, size_t(inserted), false);
        if (m_viewBlock >= first + removed)
            m_viewBlock += inserted - removed;
        else if (m_viewBlock > first)
            m_viewBlock = first;
    }
    QTextBlock block = document()->findBlockByNumber(first);
    for (int i = first; i < first + inserted; ++i, block = block.next()) {
        m_exact[size_t(i)] = false;
        m_heights.set(i, estimatedLines(block) * m_lineHeight);
    }
    m_pending += inserted;
    m_exactBefore = qMin(m_exactBefore, first);
}

qreal PaneLayout::layOut(int number, const QTextBlock& block) const
{
    QTextLayout* layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = m_option;
    const Qt::LayoutDirection direction = block.textDirection();
    option.setTextDirection(direction);
    const Qt::Alignment alignment =
        format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    if (!format.tabPositions().isEmpty())
        option.setTabs(format.tabPositions());
    if (m_width < 0 || format.nonBreakableLines())
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);

    qreal height = m_lineHeight;
    if (isTooLong(block))
        layout->clearLayout(); // its note takes one line
    else
        height = layOutLines(layout, block);
    QTextBlock(block).setLineCount(qMax(1, layout->lineCount()));

    const qreal before = m_heights.at(number);
    m_heights.set(number, height);
    if (!m_exact[size_t(number)]) {
        m_exact[size_t(number)] = true;
        --m_pending;
    }
    return height - before;
}

qreal PaneLayout::layOutLines(QTextLayout* layout, const QTextBlock& block) const
{
    QTextOption option = layout->textOption();
    const QTextOption::WrapMode wrap = option.wrapMode();
    const bool breakWords =
        wrap == QTextOption::WrapAtWordBoundaryOrAnywhere && block.length() > kLongestWord;
    const QString text = breakWords ? block.text() : QString();
    LongWords longWords(text);
    qreal height = 0;
    layout->beginLayout();
    for (qsizetype start = 0;;) {
        if (breakWords) {
            option.setWrapMode(longWords.startsLine(start) ? QTextOption::WrapAnywhere : wrap);
            layout->setTextOption(option);
        }
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(m_width < 0 ? kUnbounded : m_width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        m_widest = qMax(m_widest, line.naturalTextWidth());
        start = line.textStart() + line.textLength();
    }
    layout->endLayout();
    return height;
}

void PaneLayout::layOutLazily(int number, const QTextBlock& block) const
{
    if (m_exact[size_t(number)])
        return;
    const qreal grown = layOut(number, block);
    if (grown == 0)
        return;
    // The text in view stays put only if the view follows: it then shows the
    // same text where it was and needs no painting.
    if (number < m_viewBlock)
        m_shift += grown;
    if (!m_inIdleStep)
        notice();
}

void PaneLayout::advanceExact() const
{
    const int count = m_heights.size();
    while (m_exactBefore < count && m_exact[size_t(m_exactBefore)])
        ++m_exactBefore;
}

void PaneLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* doc = document();
    const int length = doc->characterCount();
    // The page, the default font or the text options changed: the same
    // paragraphs, laid out anew, unless what they are laid out with is the same.
    const bool relayout = !m_edited && charsRemoved == 0 && charsAdded == length;
    m_edited = false;
    if (relayout && m_heights.size() == doc->blockCount() && sameParameters())
        return;
    const qreal heightBefore = m_heights.total();
    const int countBefore = m_heights.size();
    QTextBlock first = doc->findBlock(qBound(0, from, length - 1));
    QTextBlock last = doc->findBlock(qBound(0, from + charsAdded, length - 1));
    const int grownBlocks = doc->blockCount() - countBefore;
    const int replaced = last.blockNumber() - first.blockNumber() + 1 - grownBlocks;
    if (relayout || (from == 0 && charsAdded >= length - 1) || replaced < 1 ||
        first.blockNumber() + replaced > countBefore) {
        const bool sameBlocks = relayout && grownBlocks == 0;
        const qreal viewBefore = m_heights.prefix(qMin(m_viewBlock, countBefore));
        estimateAll(sameBlocks);
        // Keeps the paragraph at the top of the view there, as far as the
        // estimates go.
        if (sameBlocks && m_viewBlock > 0) {
            m_shift += m_heights.prefix(m_viewBlock) - viewBefore;
            m_repaint = true;
        } else {
            m_viewBlock = 0;
            m_shift = 0;
        }
        first = doc->begin();
        last = doc->lastBlock();
    } else {
        replaceBlocks(first.blockNumber(), replaced, last.blockNumber() - first.blockNumber() + 1);
    }

    const int firstNumber = first.blockNumber();
    const int chars = last.position() + last.length() - first.position();
    if (chars <= kAtOnceChars) {
        int number = firstNumber;
        for (QTextBlock block = first; block.isValid(); block = block.next(), ++number) {
            layOut(number, block);
            if (block == last)
                break;
        }
    } else {
        layOutView();
    }
    advanceExact();

    reportSize();
    const qreal top = doc->documentMargin() + m_heights.prefix(firstNumber);
    if (m_heights.total() == heightBefore && grownBlocks == 0) {
        const qreal bottom = doc->documentMargin() + m_heights.prefix(last.blockNumber() + 1);
        emit update(QRectF(0, top, kEverything, bottom - top));
    } else {
        emit update(QRectF(0, top, kEverything, kEverything));
    }
    if (m_shift != 0)
        notice();
    setLaidOutWhileIdle(m_whileIdle);
}

void PaneLayout::setLaidOutWhileIdle(bool enabled)
{
    m_whileIdle = enabled;
    if (enabled && m_pending > 0 && document()->pageSize().width() > 0)
        m_idleTimer.start();
    else
        m_idleTimer.stop();
}

void PaneLayout::layOutView()
{
    if (m_viewHeight <= 0)
        return;
    const qreal margin = document()->documentMargin();
    const qreal top = m_viewTop + m_shift;
    int number = m_heights.indexAt(top - margin);
    qreal y = margin + m_heights.prefix(number);
    for (QTextBlock block = document()->findBlockByNumber(number);
         block.isValid() && y < top + m_viewHeight; block = block.next(), ++number) {
        if (!m_exact[size_t(number)])
            layOut(number, block);
        y += m_heights.at(number);
    }
}

void PaneLayout::layOutIdle()
{
    syncBlockCount();
    QElapsedTimer clock;
    clock.start();
    const int count = m_heights.size();
    int number = m_exactBefore;
    for (QTextBlock block = document()->findBlockByNumber(number);
         block.isValid() && number < count; block = block.next(), ++number) {
        if (m_exact[size_t(number)])
            continue;
        m_inIdleStep = true;
        layOutLazily(number, block);
        m_inIdleStep = false;
        if (clock.nsecsElapsed() >= kIdleStepNs)
            break;
    }
    advanceExact();
    setLaidOutWhileIdle(m_whileIdle);
    // The text in view follows at once; the scroll bar follows the size of
    // the text below it a few times a second, and when all is laid out.
    if (m_shift != 0 || m_repaint || m_pending == 0 || !m_sizeReported.isValid() ||
        m_sizeReported.hasExpired(kSizeReportMs))
        report();
}

void PaneLayout::layOutUpTo(int blockNumber)
{
    syncBlockCount();
    const int last = qMin(blockNumber, m_heights.size() - 1);
    if (m_exactBefore <= last) {
        int number = m_exactBefore;
        for (QTextBlock block = document()->findBlockByNumber(number);
             block.isValid() && number <= last; block = block.next(), ++number)
            layOutLazily(number, block);
        advanceExact();
    }
    report();
}

int PaneLayout::blockNumberAt(qreal y) const
{
    syncBlockCount();
    return m_heights.indexAt(y - document()->documentMargin());
}

void PaneLayout::notice() const
{
    if (!m_noticeTimer.isActive())
        m_noticeTimer.start();
}

void PaneLayout::reportSize()
{
    const QSizeF size = documentSize();
    if (size == m_reportedSize)
        return;
    m_reportedSize = size;
    m_sizeReported.start();
    emit documentSizeChanged(size);
}

void PaneLayout::report()
{
    m_noticeTimer.stop();
    reportSize();
    if (m_repaint) {
        m_repaint = false;
        emit update();
    }
    if (m_shift != 0) {
        const qreal shift = m_shift;
        m_shift = 0;
        const qreal viewTop = m_viewTop;
        m_viewTop += shift;
        emit contentShifted(viewTop, shift);
    }
}

void PaneLayout::draw(QPainter* painter, const PaintContext& context)
{
    syncBlockCount();
    QTextDocument* doc = document();
    const qreal margin = doc->documentMargin();
    // A move of the text not reported yet is painted as the view will show
    // it once it follows; the view is still where the move was measured.
    const qreal shift = m_shift;
    if (shift == 0) {
        // The field paints its viewport translated by the scroll offset.
        m_viewTop = -painter->worldTransform().dy();
        m_viewHeight = painter->window().height();
        m_viewBlock = m_heights.indexAt(m_viewTop - margin);
    }
    painter->save();
    painter->translate(0, -shift);
    const QRectF clip = context.clip.isValid() ? context.clip.translated(0, shift)
                                               : QRectF(0, 0, kEverything, kEverything);
    int number = m_heights.indexAt(clip.top() - margin);
    qreal y = margin + m_heights.prefix(number);
    for (QTextBlock block = doc->findBlockByNumber(number); block.isValid() && y < clip.bottom();
         block = block.next(), ++number) {
        layOutLazily(number, block);
        drawBlock(painter, context, clip, block, QPointF(margin, y));
        y += m_heights.at(number);
    }
    painter->restore();
    advanceExact();
}

void PaneLayout::drawBlock(QPainter* painter, const PaintContext& context, const QRectF& clip,
                           const QTextBlock& block, const QPointF& origin) const
{
    if (isTooLong(block)) {
        drawTooLong(painter, context, block, origin);
        return;
    }
    QTextLayout* layout = block.layout();
    const int start = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection& selection : context.selections) {
        const int from = qMax(0, selection.cursor.selectionStart() - start);
        const int to = qMin(length, selection.cursor.selectionEnd() - start);
        if (to > from)
            selections.append({from, to - from, selection.format});
    }
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, origin, selections, clip);

    // A position below -1 is the caret inside the input method's preedit text.
    int caret = -1;
    if (context.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())
        caret = layout->preeditAreaPosition() - (context.cursorPosition + 2);
    else if (context.cursorPosition >= start && context.cursorPosition < start + length)
        caret = context.cursorPosition - start;
    if (caret >= 0)
        layout->drawCursor(painter, origin, caret, cursorWidth());
}

void PaneLayout::drawTooLong(QPainter* painter, const PaintContext& context,
                             const QTextBlock& block, const QPointF& origin) const
{
    const QString note = QStringLiteral("A paragraph of %1 characters, too long to show: the pane "
                                        "shows paragraphs of up to %2.")
                             .arg(Format(block.length() - 1, QStringLiteral("#,###")),
                                  Format(kLongestParagraph, QStringLiteral("#,###")));
    const qreal width = m_width < 0 ? kUnbounded : m_width;
    painter->setFont(m_font);
    painter->setPen(context.palette.color(QPalette::PlaceholderText));
    painter->drawText(QRectF(origin, QSizeF(width, m_lineHeight)),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetricsF(m_font).elidedText(note, Qt::ElideRight, width));
}

int PaneLayout::cursorWidth() const
{
    bool ok = false;
    const int width = property("cursorWidth").toInt(&ok);
    return ok ? width : 1;
}

int PaneLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    syncBlockCount();
    const int count = m_heights.size();
    const qreal y = point.y() - document()->documentMargin();
    int number = m_heights.indexAt(y);
    QTextBlock block = document()->findBlockByNumber(number);
    layOutLazily(number, block);
    // The paragraph's height may have shrunk from its estimate.
    while (number + 1 < count && y >= m_heights.prefix(number + 1)) {
        block = block.next();
        layOutLazily(++number, block);
    }
    const QPointF local = point - QPointF(document()->documentMargin(),
                                          document()->documentMargin() + m_heights.prefix(number));
    const QTextLayout* layout = block.layout();
    QTextLine line;
    for (int i = 0; i < layout->lineCount(); ++i) {
        line = layout->lineAt(i);
        if (local.y() < line.y() + line.height())
            break;
    }
    if (!line.isValid())
        return block.position();
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
        return -1;
    return block.position() + line.xToCursor(local.x());
}

int PaneLayout::pageCount() const
{
    const qreal pageHeight = document()->pageSize().height();
    if (pageHeight <= 0)
        return 1;
    return qMax(1, qCeil(documentSize().height() / pageHeight));
}

QSizeF PaneLayout::documentSize() const
{
    syncBlockCount();
    const qreal margin = document()->documentMargin();
    const qreal page = document()->pageSize().width();
    const qreal content = m_widest + 2 * margin;
    return QSizeF(page > 0 ? qMax(page, content) : content, m_heights.total() + 2 * margin);
}

QRectF PaneLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF PaneLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || block.document() != document())
        return QRectF();
    syncBlockCount();
    const int number = block.blockNumber();
    layOutLazily(number, block);
    const qreal margin = document()->documentMargin();
    const qreal width = m_width < 0 ? m_widest : qMax(m_width, m_widest);
    return QRectF(margin, margin + m_heights.prefix(number), width, m_heights.at(number));
}
