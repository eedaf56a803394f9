/*
 * Writes styled text as one RTF string in two passes over the style runs. The first collects fonts
 * and colours, because their tables must stand before the text that refers to them by number; the
 * second writes a group for each run with its style and escaped characters. Text without runs
 * skips the groups and follows the tables directly.
 */
#include "foreign/RTFexporter.h"

#include "foreign/RtfColor.h"
#include "foreign/RtfFont.h"
#include "framework/StyledText.h"

#include <QHash>
#include <QStringDecoder>

namespace RTFexporter {

namespace {

// Unicode characters of the upper half of Mac Roman and their codes.
const QHash<char16_t, uchar>& macRomanCodes()
{
    // Built on the first call and shared afterwards. The lower half is left out because
    // appendEscaped writes ASCII before it looks here.
    static const QHash<char16_t, uchar> codes = [] {
        QHash<char16_t, uchar> table;
        QStringDecoder decoder("macintosh");
        for (int code = 0x80; code <= 0xFF; ++code) {
            const char byte = char(code);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            // A byte that does not decode to exactly one UTF-16 unit gets no entry, so no
            // character is written with its code.
            if (decoded.size() == 1)
                table.insert(decoded.at(0).unicode(), uchar(code));
        }
        return table;
    }();
    return codes;
}

// An empty font is the receiving field's default font.
QString fontName(const TextStyle& style)
{
    // Both passes must name fonts through this function; a lookup by the bare empty name would
    // miss the entry added as "System".
    return style.font.isEmpty() ? QStringLiteral("System") : style.font;
}

bool isBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

void appendEscaped(QString& out, QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (isBreak(c)) {
            // CR LF is one break, so its line feed is skipped; otherwise it would give a second,
            // empty paragraph.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("\\par ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += QChar(c);
        } else if (c < 0x80) {
            out += QChar(c);
        } else if (const auto code = macRomanCodes().constFind(c); code != macRomanCodes().cend()) {
            // Two hex digits of the Mac Roman code, matching the \mac header: é has code 0x8E and
            // becomes \'8e. A character without a code goes on to the signed escape below, where
            // U+FF01, 65281, is written as -255.
            out += QLatin1String("\\'");
            out += QLatin1Char(hex[*code >> 4]);
            out += QLatin1Char(hex[*code & 0xF]);
        } else {
            // Signed 16 bits, one escape per UTF-16 unit, a question mark for
            // readers without Unicode.
            out += QLatin1String("\\u") + QString::number(qint16(c)) + QLatin1String("\\'3f");
        }
    }
}

} // namespace

QString convertToRTF(const StyledText& styled)
{
    const QString& text = styled.Text();
    const QList<StyleRun>& runs = styled.runs();

    RtfFont fonts;
    RtfColor colors;
    for (const StyleRun& run : runs) {
        // An id of 0 means not in the table yet, so a font or colour shared by several runs is
        // added once.
        if (fonts.getid(fontName(run.style)) == 0)
            fonts.addfont(fontName(run.style));
        if (colors.getid(run.style.color) == 0)
            colors.addcolor(run.style.color);
    }

    QString out = QStringLiteral("{\\rtf0\\mac\\deff21") + fonts.getstring();
    out += u'\r' + colors.getstring();
    out += QStringLiteral("\r{\\stylesheet{\\sbasedon222\\snext Normal;}}\r");
    out += QStringLiteral("\\paperw12240\\paperh15840\\margt1160\\margb1160\\"
                          "margl1160\\margr1160\\widowctrl\\ftnbj\\ftnrestart\\ftnstart1\\pgnstart1"
                          "\\deftab720\\sectd\\linemod0\\linex0\\cols1\\colsx0\r");
    out += QStringLiteral("\\pard\\plain");
    if (runs.isEmpty()) {
        if (!text.isEmpty()) {
            out += u' ';
            appendEscaped(out, text);
        }
        out += QStringLiteral("\r}");
        return out;
    }
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const StyleRun& run = runs.at(r);
        const TextStyle& style = run.style;
        const double size = style.size > 0 ? style.size : 12.0;
        // \fs counts half points: size 12 is written as 24 and 10.5 as 21. A size of 0 or less has
        // already become 12.
        out += QStringLiteral("\\pard\\ql{\\plain\\f%1\\fs%2\\cf%3")
                   .arg(fonts.getid(fontName(style)))
                   .arg(qRound(size * 2))
                   .arg(colors.getid(style.color));
        if (style.bold)
            out += QLatin1String("\\b");
        if (style.italic)
            out += QLatin1String("\\i");
        if (style.underline)
            out += QLatin1String("\\ul");
        if (style.outline)
            out += QLatin1String("\\outl");
        if (style.shadow)
            out += QLatin1String("\\shad");
        // One point wider or narrower, in quarter points and in twips.
        if (style.spacing > 0)
            out += QLatin1String("\\expnd4\\expndtw20");
        else if (style.spacing < 0)
            out += QLatin1String("\\expnd-4\\expndtw-20");
        // Ends the last control word and is swallowed by the reader. Without it, text starting
        // with "2" after \cf3 would be read as \cf32.
        out += u' ';
        const qsizetype start = qBound(qsizetype(0), qsizetype(run.start), text.size());
        // A run lasts until the next one starts: with starts 0 and 5 in 12 characters, the pieces
        // are 0 to 5 and 5 to 12. Using start as the lower bound keeps the length from going
        // negative.
        const qsizetype end = r + 1 < runs.size()
                                  ? qBound(start, qsizetype(runs.at(r + 1).start), text.size())
                                  : text.size();
        appendEscaped(out, QStringView(text).mid(start, end - start));
        if (r + 1 < runs.size())
            out += u'}';
        out += u'\r';
    }
    // The loop leaves the last run's group open, so the first brace closes that group and the
    // second the document.
    out += QStringLiteral("}}");
    return out;
}

} // namespace RTFexporter
