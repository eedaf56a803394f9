#include "export/HTMLBodyModule.h"

#include "export/HTMLPageStream.h"
#include "export/exportModule.h"

namespace HTMLBodyModule {

namespace {

constexpr auto ci = Qt::CaseInsensitive;
const QString kOpenMark = QStringLiteral("&lt;h&gt;");
const QString kCloseMark = QStringLiteral("&lt;/h&gt;");
const QChar kLineEnd = QChar(13);

// Turns each word around an occurrence of key (at the given offset in it) into
// a link. The text is built as it goes: a search resumes after the link just
// made, whose closing ">" also bounds the next word.
QString linkWords(const QString& text, const QString& key, int offset, bool mail, bool lcase)
{
    QString result;
    qsizetype copied = 0; // text before this is in result
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = text.indexOf(key, from, ci);
        if (found < 0)
            return copied == 0 ? text : result.append(QStringView(text).sliced(copied));
        const qsizetype at = qMin(found + offset, text.size() - 1);
        qsizetype start = at;
        while (start > copied && !QStringLiteral(" \r>").contains(text.at(start - 1)))
            --start;
        qsizetype end = at;
        while (end < text.size() && !QStringLiteral(" \r<").contains(text.at(end)))
            ++end;
        if (mail && (found - start < 2 || end - found - 1 < 1)) {
            from = found + 2;
            continue;
        }
        QString word = text.mid(start, end - start);
        if (word.size() >= 8 && word.startsWith(QStringLiteral("&lt;")) &&
            word.endsWith(QStringLiteral("&gt;")))
            word = word.mid(4, word.size() - 8);
        QString prefix;
        if (mail && !word.contains(QStringLiteral("mailto:"), ci))
            prefix = lcase ? QStringLiteral("mailto:") : QStringLiteral("MAILTO:");
        if (copied == 0)
            result.reserve(text.size() + text.size() / 16);
        result.append(QStringView(text).sliced(copied, start - copied))
            .append(anchor(prefix + word, word, lcase));
        copied = end;
        from = end;
    }
}

} // namespace

QString anchor(const QString& target, const QString& label, bool lcase)
{
    return (lcase ? QStringLiteral("<a href=\"") : QStringLiteral("<A HREF=\"")) + target +
           QStringLiteral("\">") + label +
           (lcase ? QStringLiteral("</a>") : QStringLiteral("</A>"));
}

QString bold(const QString& label, bool lcase)
{
    return (lcase ? QStringLiteral("<b>") : QStringLiteral("<B>")) + label +
           (lcase ? QStringLiteral("</b>") : QStringLiteral("</B>"));
}

QString HTMLChangeCtoCenter(const QString& text)
{
    return QString(text)
        .replace(QStringLiteral("<C>"), QStringLiteral("<CENTER>"), ci)
        .replace(QStringLiteral("<N>"), QStringLiteral("<HR>"), ci);
}

QString convertBody(const QString& text, bool lcase)
{
    return convertEscaped(exportModule::HTMLReplaceSpecialCharsTable(HTMLChangeCtoCenter(text)),
                          lcase);
}

QString convertEscaped(QString body, bool lcase)
{
    // Each step takes the body's place, so that a long section is held about
    // twice at most, not once per step.
    body.replace(QString(kLineEnd) + kLineEnd, QStringLiteral("<p>"));
    body.replace(kLineEnd, QStringLiteral("<br>"));
    body = HTMLMakeMarkedLinksHot(body, lcase);
    body = HTMLConvertBookmarks(body, lcase);
    body = HTMLConvertCentertags(body, lcase);
    body = HTMLUnconvertMarkedHTML(body);
    return body + kLineEnd;
}

QString HTMLMakeLinksHot(const QString& text, bool lcase)
{
    QString result = linkWords(text, QStringLiteral("@"), 0, true, lcase);
    result = linkWords(result, QStringLiteral("http://"), 5, false, lcase);
    return linkWords(result, QStringLiteral("ftp://"), 5, false, lcase);
}

QString HTMLMakeMarkedLinksHot(const QString& text, bool lcase)
{
    if (!text.contains(kOpenMark, ci))
        return HTMLMakeLinksHot(text, lcase);
    QString result;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(kOpenMark, from, ci);
        const qsizetype stretchEnd = open < 0 ? text.size() : open;
        result += HTMLMakeLinksHot(text.mid(from, stretchEnd - from), lcase);
        if (open < 0)
            return result;
        const qsizetype close = text.indexOf(kCloseMark, open + kOpenMark.size(), ci);
        const qsizetype markedEnd = close < 0 ? text.size() : close + kCloseMark.size();
        result += text.mid(open, markedEnd - open);
        from = markedEnd;
    }
    return result;
}

QString HTMLConvertBookmarks(const QString& text, bool lcase)
{
    // The bullet arrives as the character table escaped it.
    const QString bullet = exportModule::HTMLSpecialChar(QString(QChar(0x2022)));
    const QString open = QStringLiteral("&lt;") + bullet;
    const QString close = QStringLiteral("&lt;/") + bullet + QStringLiteral("&gt;");
    QString result = text;
    for (;;) {
        const qsizetype start = result.indexOf(open, 0, ci);
        if (start < 0)
            return result;
        const qsizetype end = result.indexOf(close, start + open.size(), ci);
        if (end < 0)
            return result;
        const qsizetype length = end + close.size() - start;
        QString element = result.mid(start, length);
        element.replace(QStringLiteral("&lt;"), QStringLiteral("<"), ci)
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"), ci);
        element.replace(bullet, lcase ? QStringLiteral("a") : QStringLiteral("A"));
        element.replace(QStringLiteral("href"),
                        lcase ? QStringLiteral("href") : QStringLiteral("HREF"), ci);
        result.replace(start, length, element);
    }
}

QString HTMLConvertCentertags(const QString& text, bool lcase)
{
    const QString marker = QStringLiteral("&lt;center&gt;");
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(marker, from, ci);
        if (at < 0)
            break;
        result.replace(at, marker.size(),
                       lcase ? QStringLiteral("<center>") : QStringLiteral("<CENTER>"));
        from = at + 8;
        const qsizetype lineBreak = result.indexOf(QStringLiteral("<br>"), at);
        if (lineBreak >= 0)
            result.insert(lineBreak,
                          lcase ? QStringLiteral("</center>") : QStringLiteral("</CENTER>"));
    }
    return result.replace(QStringLiteral("&lt;HR&gt;"),
                          lcase ? QStringLiteral("<hr>") : QStringLiteral("<HR>"), ci);
}

QString HTMLUnconvertMarkedHTML(const QString& text)
{
    QString result = text;
    for (;;) {
        const qsizetype start = result.indexOf(kOpenMark, 0, ci);
        if (start < 0)
            return result;
        const qsizetype close = result.indexOf(kCloseMark, start + kOpenMark.size(), ci);
        const qsizetype end = close < 0 ? result.size() : close + kCloseMark.size();
        QString part = result.mid(start, end - start);
        part.remove(kOpenMark, ci).remove(kCloseMark, ci);
        part.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        result.replace(start, end - start, part);
    }
}

QString HTMLstripBlankHREF(const QString& text)
{
    return HTMLPageStream::withoutBlankLinks(text);
}

} // namespace HTMLBodyModule
