/*
 * Keeps a text together with its style runs and paragraph alignments, and carries all three into a
 * QTextDocument and back. Text enters through appendRun, which keeps the runs adjoining, in order
 * and free of empty ones; styleAt and the conversion to a document rely on that. charFormat and
 * styleOf translate one run's style in each direction. Paragraphs are numbered from 0 by the CRs
 * before them, which matches the document's block numbers.
 */
#include "framework/StyledText.h"

#include <QPen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

StyledText::StyledText(const QString& plain, const TextStyle& style)
{
    setText(plain, style);
}

void StyledText::setText(const QString& plain, const TextStyle& style)
{
    clear();
    appendRun(plain, style);
}

QString StyledText::runText(int index) const
{
    const StyleRun& run = m_runs.at(index);
    return m_text.mid(run.start, run.length);
}

// Appending "ab" and then "c" in the same style gives one run {0, 3}; in different styles it gives
// {0, 2} and {2, 1}. A new run takes its start from the size of m_text, so the text has to be
// added last.
void StyledText::appendRun(const QString& text, const TextStyle& style)
{
    if (text.isEmpty())
        return;
    if (!m_runs.isEmpty() && m_runs.last().style == style) {
        m_runs.last().length += int(text.size());
    } else {
        m_runs.append(StyleRun{int(m_text.size()), int(text.size()), style});
    }
    m_text += text;
}

TextStyle StyledText::styleAt(int position) const
{
    if (m_runs.isEmpty())
        return TextStyle();
    // Finds the first run that starts after the position; the one before it holds the position.
    // With runs starting at 0 and 5, position 4 gives the first and position 5 the second. A
    // negative position falls back to the first run.
    auto it = std::upper_bound(m_runs.cbegin(), m_runs.cend(), position,
                               [](int pos, const StyleRun& run) { return pos < run.start; });
    if (it == m_runs.cbegin())
        return m_runs.first().style;
    return (it - 1)->style;
}

void StyledText::setAlignment(int paragraph, Qt::Alignment alignment)
{
    // The old entry goes first, so a paragraph has at most one; left alignment is stored as no
    // entry at all.
    m_alignments.removeIf([paragraph](const QPair<int, int>& a) { return a.first == paragraph; });
    if (alignment != Qt::AlignLeft)
        m_alignments.append({paragraph, int(alignment)});
}

Qt::Alignment StyledText::alignment(int paragraph) const
{
    for (const auto& a : m_alignments)
        if (a.first == paragraph)
            return Qt::Alignment(a.second);
    return Qt::AlignLeft;
}

void StyledText::clear()
{
    m_text.clear();
    m_runs.clear();
    m_alignments.clear();
}

namespace {

// Qt draws no shadowed letters; the attribute rides along with the text so
// that it survives into the program's other outputs.
constexpr int kShadowProperty = QTextFormat::UserProperty + 1;

QTextCharFormat charFormat(const TextStyle& style, const TextStyle& defaults)
{
    QTextCharFormat format;
    const QString family = style.font.isEmpty() ? defaults.font : style.font;
    if (!family.isEmpty())
        format.setFontFamilies({family});
    const double size = style.size > 0 ? style.size : defaults.size;
    if (size > 0)
        format.setFontPointSize(size);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    if (style.outline) {
        // Hollow letters drawn in the run's colour.
        format.setTextOutline(QPen(style.color, 0.6));
        // The fill is transparent, so that just the outline shows. styleOf therefore reads an
        // outlined run's colour from the pen and not from the foreground.
        format.setForeground(Qt::transparent);
    } else {
        format.setForeground(style.color);
    }
    if (style.shadow)
        format.setProperty(kShadowProperty, true);
    if (style.spacing != 0) {
        // Without this type the value would be taken as a percentage of the normal spacing.
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(style.spacing);
    }
    return format;
}

TextStyle styleOf(const QTextCharFormat& format)
{
    TextStyle style;
    const QStringList families = format.fontFamilies().toStringList();
    style.font = families.isEmpty() ? QString() : families.first();
    style.size = format.fontPointSize();
    style.bold = format.fontWeight() >= QFont::Bold;
    style.italic = format.fontItalic();
    style.underline = format.fontUnderline();
    style.outline = format.textOutline().style() != Qt::NoPen;
    if (style.outline)
        style.color = format.textOutline().color();
    else
        style.color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                 : format.foreground().color();
    style.shadow = format.boolProperty(kShadowProperty);
    const qreal spacing =
        format.fontLetterSpacingType() == QFont::AbsoluteSpacing ? format.fontLetterSpacing() : 0;
    // Just the direction is kept: an absolute spacing of 2.5 becomes 1, and one of -0.5 becomes
    // -1.
    style.spacing = spacing > 0 ? 1 : spacing < 0 ? -1 : 0;
    return style;
}

} // namespace

void StyledText::toTextDocument(QTextDocument& document, const TextStyle& defaults) const
{
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const StyleRun& run : m_runs) {
        const QTextCharFormat format = charFormat(run.style, defaults);
        const QStringList paragraphs = m_text.mid(run.start, run.length).split(u'\r');
        for (int i = 0; i < paragraphs.size(); ++i) {
            // Each CR starts a new block. A run "a\r" splits into "a" and an empty piece, so the
            // block is opened here and the next run continues in it. The fresh block format keeps
            // the new paragraph from taking over the previous one's.
            if (i > 0)
                cursor.insertBlock(QTextBlockFormat(), format);
            // An LF stays inside its paragraph as a line separator.
            cursor.insertText(QString(paragraphs[i]).replace(u'\n', QChar::LineSeparator), format);
        }
    }
    // Alignments wait until the whole text is in, since their blocks are looked up by number. An
    // entry for a paragraph that the text does not have is skipped.
    for (const auto& a : m_alignments) {
        QTextBlock block = document.findBlockByNumber(a.first);
        if (!block.isValid())
            continue;
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(Qt::Alignment(a.second));
        at.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

StyledText StyledText::fromTextDocument(const QTextDocument& document)
{
    StyledText result;
    int paragraph = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++paragraph) {
        // The CR takes the style of the character before it and so joins that run instead of
        // starting its own. If the text is still empty, as after an empty first paragraph, styleAt
        // gives the default style.
        if (paragraph > 0)
            result.appendRun(QStringLiteral("\r"), result.styleAt(int(result.m_text.size()) - 1));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                result.appendRun(fragment.text().replace(QChar::LineSeparator, u'\n'),
                                 styleOf(fragment.charFormat()));
        }
        const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (align != Qt::AlignLeft && align != Qt::AlignLeading && align != 0)
            result.setAlignment(paragraph, align);
    }
    return result;
}
