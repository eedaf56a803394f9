/*
 * Reads and changes the character format at the pane's cursor. Each change starts from an empty
 * format, sets just the properties concerned and goes through mergeFormat, so whatever is not set
 * keeps its value. The current format is read from a single place at the cursor, even when the
 * selection holds mixed styles. Copied attributes travel as a plain value in which an empty font
 * or a size of 0 means that the text had none of its own.
 */
#include "editing/CharacterStyles.h"

#include "framework/EditField.h"

#include <QTextCharFormat>

namespace {

void mergeFormat(EditField& pane, const QTextCharFormat& format)
{
    QTextCursor cursor = pane.textCursor();
    cursor.mergeCharFormat(format);
    pane.mergeCurrentCharFormat(format);
}

} // namespace

namespace CharacterStyles {

void applyStyle(EditField& pane, Style style)
{
    // One character's format decides for the whole selection, so mixed text ends up all bold or
    // all normal.
    const QTextCharFormat current = pane.textCursor().charFormat();
    QTextCharFormat format;
    switch (style) {
    case Plain:
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setForeground(QColor(Qt::black));
        break;
    case Bold:
        // A weight above Normal counts as bold, so demi-bold text turns normal too.
        format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case Italic:
        format.setFontItalic(!current.fontItalic());
        break;
    case Underline:
        format.setFontUnderline(!current.fontUnderline());
        break;
    }
    mergeFormat(pane, format);
}

int selectionTextSize(const EditField& pane)
{
    // Text without a size of its own shows in the pane's default font.
    const QTextCharFormat format = pane.textCursor().charFormat();
    // The cast drops fractions: 10.5 points is reported as 10.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return static_cast<int>(format.fontPointSize());
    return static_cast<int>(pane.document()->defaultFont().pointSizeF());
}

void setSize(EditField& pane, int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeFormat(pane, format);
}

AttributesClass copyAttributes(const EditField& pane)
{
    const QTextCharFormat format = pane.textCursor().charFormat();
    AttributesClass a;
    a.textColor = format.foreground().color();
    // value(0) gives an empty name when the format lists no font family, which pasting then skips.
    a.textfont = format.fontFamilies().toStringList().value(0);
    a.textsize = static_cast<int>(format.fontPointSize());
    a.bold = format.fontWeight() > QFont::Normal;
    a.italic = format.fontItalic();
    a.underline = format.fontUnderline();
    return a;
}

void pasteAttributes(EditField& pane, const AttributesClass& a)
{
    QTextCharFormat format;
    format.setForeground(a.textColor);
    // An empty font name or size 0 leaves the font or size as it is.
    if (!a.textfont.isEmpty())
        format.setFontFamilies({a.textfont});
    if (a.textsize > 0)
        format.setFontPointSize(a.textsize);
    // The three styles are set whether on or off, so pasting from plain text also removes bold,
    // italic and underline.
    format.setFontWeight(a.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(a.italic);
    format.setFontUnderline(a.underline);
    mergeFormat(pane, format);
}

} // namespace CharacterStyles
