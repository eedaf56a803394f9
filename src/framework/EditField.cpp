#include "framework/EditField.h"

#include "framework/PaneLayout.h"
#include "framework/PaneScrollBar.h"
#include "framework/TextContrast.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTextLayout>

#include <algorithm>

EditField::EditField(QWidget* parent) : QTextEdit(parent)
{
    // Pasted and dropped text comes in plain, so that no table or image
    // breaks the one-for-one offsets; styles arrive through setStyledText.
    setAcceptRichText(false);
    setVerticalScrollBar(new PaneScrollBar(Qt::Vertical, this));
    setDocument(document());
    connect(this, &QTextEdit::textChanged, this, &EditField::TextChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &EditField::emitSelChangeIfMoved);
    connect(this, &QTextEdit::selectionChanged, this, &EditField::emitSelChangeIfMoved);
}

namespace {

// Line ends are rare next to the other characters: each is found with the
// vectorised search rather than by looking at every character.
void replaceEach(QString& text, QChar from, QChar to)
{
    for (qsizetype at = text.indexOf(from); at >= 0; at = text.indexOf(from, at + 1))
        text[at] = to;
}

// How much of a text with line breaks setText converts at a time.
constexpr qsizetype kLoadPiece = qsizetype(1) << 16;

} // namespace

qsizetype EditField::longestParagraph(QStringView text)
{
    // A paragraph separator in the text ends a paragraph as a CR does.
    const bool separators = text.contains(QChar::ParagraphSeparator);
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\r', start);
        if (end < 0)
            end = text.size();
        if (separators) {
            const qsizetype separator =
                text.sliced(start, end - start).indexOf(QChar::ParagraphSeparator);
            if (separator >= 0)
                end = start + separator;
        }
        longest = qMax(longest, end - start);
        start = end + 1;
    }
    return longest;
}

namespace {

// Occurrences closer together than this are replaced by one edit of the
// stretch that holds them: an edit costs about as much as writing this many
// characters into the document (measured on a Replace All of 63,000
// occurrences in a 1M-word section, which takes half the time it took with 64).
constexpr qsizetype kJoinedGap = 1024;

} // namespace

void EditField::replaceStretches(QTextDocument& document, const QList<qsizetype>& starts,
                                 qsizetype length,
                                 const std::function<QString(qsizetype, qsizetype)>& text)
{
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (qsizetype last = starts.size() - 1; last >= 0;) {
        qsizetype first = last;
        while (first > 0 && starts[first] - (starts[first - 1] + length) < kJoinedGap)
            --first;
        cursor.setPosition(int(starts[first]));
        cursor.setPosition(int(starts[last] + length), QTextCursor::KeepAnchor);
        cursor.insertText(toDocumentText(text(first, last)));
        last = first - 1;
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(true);
}

QString EditField::toDocumentText(QString text)
{
    replaceEach(text, u'\r', QChar::ParagraphSeparator);
    replaceEach(text, u'\n', QChar::LineSeparator);
    return text;
}

QString EditField::fromDocumentText(QString text)
{
    replaceEach(text, QChar::ParagraphSeparator, u'\r');
    replaceEach(text, QChar::LineSeparator, u'\n');
    return text;
}

bool EditField::givesBack(QStringView text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
               c == QChar(0xFDD1);
    });
}

void EditField::copyText(const QString& text)
{
    QTextDocument document;
    document.setPlainText(toDocumentText(text));
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    const QTextDocumentFragment fragment(all);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/html"), fragment.toHtml().toUtf8());
    QBuffer odf;
    QTextDocumentWriter writer(&odf, "ODF");
    if (writer.write(fragment))
        data->setData(QStringLiteral("application/vnd.oasis.opendocument.text"), odf.data());
    data->setText(fragment.toPlainText());
    QGuiApplication::clipboard()->setMimeData(data);
}

QString EditField::Text() const
{
    return fromDocumentText(document()->toRawText());
}

QString EditField::TextBetween(int start, int end) const
{
    QTextCursor cursor(document());
    cursor.setPosition(clamp(start));
    cursor.setPosition(clamp(qMax(start, end)), QTextCursor::KeepAnchor);
    return fromDocumentText(cursor.selectedText());
}

void EditField::setText(const QString& text)
{
    m_pendingScroll = -1;
    m_pendingScrollOf = -1;
    // Plain text takes the editor's typing format; what the caret stood in
    // before (another section's style) is none of the new text's.
    setCurrentCharFormat(QTextCharFormat());
    // The document ends a paragraph at a CR itself: only line breaks need
    // converting, a piece at a time, so that a long text is never copied
    // whole on its way in.
    if (!text.contains(u'\n')) {
        setPlainText(text);
        return;
    }
    const QStringView all(text);
    const auto piece = [&all](qsizetype at) {
        return toDocumentText(all.sliced(at, qMin(kLoadPiece, all.size() - at)).toString());
    };
    setPlainText(piece(0));
    if (all.size() <= kLoadPiece)
        return;
    QTextDocument* shown = document();
    const bool undo = shown->isUndoRedoEnabled();
    shown->setUndoRedoEnabled(false);
    QTextCursor end(shown);
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    for (qsizetype at = kLoadPiece; at < all.size(); at += kLoadPiece)
        end.insertText(piece(at));
    end.endEditBlock();
    shown->setUndoRedoEnabled(undo);
    shown->setModified(false);
}

PaneLayout* EditField::paneLayout(QTextDocument* document)
{
    if (auto* layout = qobject_cast<PaneLayout*>(document->documentLayout()))
        return layout;
    auto* layout = new PaneLayout(document);
    document->setDocumentLayout(layout);
    return layout;
}

PaneLayout* EditField::paneLayout() const
{
    return paneLayout(document());
}

void EditField::setDocument(QTextDocument* document)
{
    PaneLayout* layout = paneLayout(document);
    connect(layout, &PaneLayout::contentShifted, this, &EditField::followShift,
            Qt::UniqueConnection);
    if (document == this->document())
        return;
    // A document kept for later is laid out when it is shown again.
    paneLayout()->setLaidOutWhileIdle(false);
    QTextEdit::setDocument(document);
    // The editor would go on typing in the style the caret had in the
    // document shown before.
    setCurrentCharFormat(QTextCursor(document).charFormat());
    layout->setLaidOutWhileIdle(true);
}

void EditField::followShift(qreal viewTop, qreal dy)
{
    // Only a view that has not moved since the layout's last paint follows,
    // showing the same text where it was, so the scroll moves no pixels. One
    // that a shorter estimate of the text pushed back from its end follows
    // too, and paints, as does one that moved meanwhile.
    if (sender() != document()->documentLayout())
        return;
    QScrollBar* bar = verticalScrollBar();
    if (qAbs(bar->value() - viewTop) < 0.5) {
        m_followingShift = true;
        bar->setValue(qRound(viewTop + dy));
        m_followingShift = false;
        return;
    }
    if (bar->value() == bar->maximum() && viewTop > bar->maximum())
        bar->setValue(qRound(viewTop + dy));
    viewport()->update();
}

void EditField::scrollContentsBy(int dx, int dy)
{
    if (m_followingShift)
        return;
    QTextEdit::scrollContentsBy(dx, dy);
}

int EditField::Length() const
{
    return document()->characterCount() - 1;
}

int EditField::clamp(int position) const
{
    return qBound(0, position, Length());
}

int EditField::SelStart() const
{
    return textCursor().selectionStart();
}

int EditField::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

QString EditField::SelText() const
{
    return fromDocumentText(textCursor().selectedText());
}

void EditField::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(clamp(start));
    setTextCursor(cursor);
}

void EditField::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(clamp(start + qMax(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void EditField::setSelText(const QString& text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(toDocumentText(text));
    setTextCursor(cursor);
}

void EditField::replaceText(int start, int end, const QString& text)
{
    QTextCursor cursor(document());
    cursor.setPosition(clamp(start));
    cursor.setPosition(clamp(qMax(start, end)), QTextCursor::KeepAnchor);
    cursor.insertText(toDocumentText(text));
}

StyledText EditField::styledText() const
{
    return StyledText::fromTextDocument(*document());
}

StyledText EditField::SelStyledText() const
{
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(textCursor().selection());
    const StyledText styled = StyledText::fromTextDocument(selection);
    StyledText filled;
    for (int r = 0; r < styled.StyleRunCount(); ++r) {
        TextStyle style = styled.styleRun(r).style;
        if (style.font.isEmpty())
            style.font = TextFont();
        if (style.size <= 0)
            style.size = TextSize();
        filled.appendRun(styled.runText(r), style);
    }
    return filled;
}

void EditField::setStyledText(const StyledText& styled)
{
    // A run without a font or size of its own keeps showing in the field's,
    // and follows it when the field's font changes.
    const TextStyle defaults;
    // Like setText, new content starts a fresh undo history.
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    styled.toTextDocument(*document(), defaults);
    document()->setUndoRedoEnabled(undo);
    setSelStart(0);
}

int EditField::LineNumAtCharPos(int position) const
{
    const QTextBlock target = document()->findBlock(clamp(position));
    paneLayout()->layOutUpTo(target.blockNumber());
    const QTextLine inBlock =
        target.layout()->lineForTextPosition(clamp(position) - target.position());
    return target.firstLineNumber() + (inBlock.isValid() ? inBlock.lineNumber() : 0);
}

int EditField::CharPosAtLineNum(int line) const
{
    QTextDocument* doc = document();
    PaneLayout* layout = paneLayout();
    // The line counts after the laid-out paragraphs are estimates: lays out
    // up to the paragraph they point at until that one is exact.
    for (;;) {
        const QTextBlock block = doc->findBlockByLineNumber(qMax(0, line));
        const int number = block.isValid() ? block.blockNumber() : doc->blockCount() - 1;
        if (!layout->isLaidOutTo(number)) {
            layout->layOutUpTo(number);
            continue;
        }
        if (!block.isValid())
            return Length();
        const QTextLine inBlock = block.layout()->lineAt(qMax(0, line) - block.firstLineNumber());
        return block.position() + (inBlock.isValid() ? inBlock.textStart() : 0);
    }
}

int EditField::ScrollPosition() const
{
    if (m_pendingScroll >= 0)
        return m_pendingScroll;
    if (m_pendingScrollOf >= 0)
        return LineNumAtCharPos(m_pendingScrollOf);
    QTextDocument* doc = document();
    PaneLayout* layout = paneLayout();
    // Laying out the paragraphs above may scroll the view to keep its text.
    int number = 0;
    qreal top = 0;
    for (;;) {
        top = verticalScrollBar()->value() + doc->documentMargin();
        number = layout->blockNumberAt(top);
        if (layout->isLaidOutTo(number))
            break;
        layout->layOutUpTo(number);
    }
    const QTextBlock block = doc->findBlockByNumber(number);
    const QRectF rect = layout->blockBoundingRect(block);
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
        const QTextLine l = lines->lineAt(i);
        if (rect.top() + l.y() + l.height() > top)
            return block.firstLineNumber() + i;
    }
    return block.firstLineNumber() + qMax(0, lines->lineCount() - 1);
}

void EditField::setScrollPosition(int line)
{
    // A hidden field applies the position again once it is shown: its scroll
    // range may change with its size, and the first show scrolls to the caret.
    scrollTo(qMax(0, line));
    m_pendingScroll = isVisible() ? -1 : qMax(0, line);
    m_pendingScrollOf = -1;
}

void EditField::scrollToLineOf(int position)
{
    if (!isVisible()) {
        // Which line holds the position depends on the width the field is
        // shown at: the position waits for the show.
        m_pendingScroll = -1;
        m_pendingScrollOf = clamp(position);
        return;
    }
    // The paragraphs above count with the heights known now; the layout
    // keeps the line at the top while it lays them out.
    m_pendingScroll = -1;
    m_pendingScrollOf = -1;
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(clamp(position));
    const QRectF rect = doc->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(clamp(position) - block.position());
    verticalScrollBar()->setValue(
        qRound(rect.top() + (line.isValid() ? line.y() : 0) - doc->documentMargin()));
}

bool EditField::scrollTo(int line)
{
    QTextDocument* doc = document();
    const int position = CharPosAtLineNum(line);
    const QTextBlock block = doc->findBlock(position);
    const QRectF blockRect = doc->documentLayout()->blockBoundingRect(block);
    const QTextLine inBlock = block.layout()->lineForTextPosition(position - block.position());
    const qreal top = blockRect.top() + (inBlock.isValid() ? inBlock.y() : 0);
    const int wanted = qRound(top - doc->documentMargin());
    verticalScrollBar()->setValue(wanted);
    return verticalScrollBar()->value() == wanted;
}

void EditField::showEvent(QShowEvent* event)
{
    // The first show scrolls to the caret; a position set before wins.
    QTextEdit::showEvent(event);
    if (m_pendingScroll >= 0)
        scrollTo(m_pendingScroll);
    else if (m_pendingScrollOf >= 0)
        scrollToLineOf(m_pendingScrollOf);
    m_pendingScroll = -1;
    m_pendingScrollOf = -1;
}

QString EditField::TextFont() const
{
    return font().family();
}

void EditField::setTextFont(const QString& family)
{
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

double EditField::TextSize() const
{
    return font().pointSizeF();
}

void EditField::setTextSize(double points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

QColor EditField::BackColor() const
{
    return palette().color(QPalette::Base);
}

// A page of its own colour takes a text colour that reads on it: the
// desktop's where that reads, else black or white.
void EditField::setBackColor(const QColor& color)
{
    const QPalette desktop = QApplication::palette(this);
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = TextContrast::readableOn(color, desktop.color(group, QPalette::Text));
        p.setColor(group, QPalette::Text, text);
        QColor dimmed = text;
        dimmed.setAlphaF(0.6);
        p.setColor(group, QPalette::PlaceholderText, dimmed);
    }
    setPalette(p);
}

void EditField::emitSelChangeIfMoved()
{
    const int start = SelStart();
    const int length = SelLength();
    if (start == m_lastSelStart && length == m_lastSelLength)
        return;
    m_lastSelStart = start;
    m_lastSelLength = length;
    emit SelChange();
}
