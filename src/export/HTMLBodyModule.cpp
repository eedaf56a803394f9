#include "export/HTMLBodyModule.h"

#include "export/HTMLPageStream.h"
#include "export/exportModule.h"
#include "framework/TextSearch.h"

namespace HTMLBodyModule {

namespace {

constexpr auto ci = Qt::CaseInsensitive;
const QString kOpenMark = QStringLiteral("&lt;h&gt;");
const QString kCloseMark = QStringLiteral("&lt;/h&gt;");
const QChar kLineEnd = QChar(13);

// Rewrites each region of the text that starts with opening, as a loop does
// that searches the rewritten text again from its start after each region, but
// in one pass. regionEnd gives the end of the region that starts at a place,
// or -1 to stop there; rewrite gives what a region becomes. Should a rewritten
// region make a new opening with what stands around it, the loop itself takes
// over from there, so that the result is the same in every case.
template <typename RegionEnd, typename Rewrite>
QString rewriteRegions(const QString& text, const TextSearch& opening, RegionEnd regionEnd,
                       Rewrite rewrite, QString (*loop)(QString))
{
    const qsizetype reach = opening.size() - 1;
    QString out;
    qsizetype from = 0; // the text is out + text from here
    for (;;) {
        const qsizetype start = opening.indexIn(text, from);
        const qsizetype end = start < 0 ? -1 : regionEnd(text, start);
        if (end < 0)
            break;
        if (from == 0)
            out.reserve(text.size());
        out.append(QStringView(text).sliced(from, start - from));
        const QString region = rewrite(QStringView(text).sliced(start, end - start));
        const qsizetype before = qMin(reach, out.size());
        QString around = out.right(before);
        around.append(region).append(
            QStringView(text).sliced(end).first(qMin(reach, text.size() - end)));
        const qsizetype again = opening.indexIn(around);
        out.append(region);
        from = end;
        if (again >= 0 && again < before + region.size())
            return loop(out.append(QStringView(text).sliced(from)));
    }
    if (from == 0)
        return text;
    return out.append(QStringView(text).sliced(from));
}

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
    QString result = text;
    replaceEvery(result, QStringLiteral("<C>"), QStringLiteral("<CENTER>"), ci);
    replaceEvery(result, QStringLiteral("<N>"), QStringLiteral("<HR>"), ci);
    return result;
}

QString convertBody(const QString& text, bool lcase)
{
    return convertEscaped(exportModule::HTMLReplaceSpecialCharsTable(HTMLChangeCtoCenter(text)),
                          lcase);
}

namespace {

// The steps of convertEscaped before its closing line end.
QString convertLines(QString body, bool lcase)
{
    // Each step takes the body's place, so that a piece is held about twice
    // at most, not once per step.
    replaceEvery(body, QString(kLineEnd) + kLineEnd, QStringLiteral("<p>"), Qt::CaseSensitive);
    replaceEvery(body, QString(kLineEnd), QStringLiteral("<br>"), Qt::CaseSensitive);
    body = HTMLMakeMarkedLinksHot(body, lcase);
    body = HTMLConvertBookmarks(body, lcase);
    body = HTMLConvertCentertags(body, lcase);
    body = HTMLUnconvertMarkedHTML(body);
    return body;
}

} // namespace

QString convertEscaped(QString body, bool lcase)
{
    return convertLines(std::move(body), lcase) + kLineEnd;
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

namespace {

struct BookmarkTags
{
    QString open;
    QString close;
    bool lcase;
};

BookmarkTags bookmarkTags(bool lcase)
{
    // The bullet arrives as the character table escaped it.
    const QString bullet = exportModule::HTMLSpecialChar(QString(QChar(0x2022)));
    return {QStringLiteral("&lt;") + bullet,
            QStringLiteral("&lt;/") + bullet + QStringLiteral("&gt;"), lcase};
}

QString bookmarkElement(QString element, const BookmarkTags& tags)
{
    const QString bullet = tags.open.mid(4);
    element.replace(QStringLiteral("&lt;"), QStringLiteral("<"), ci)
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"), ci);
    element.replace(bullet, tags.lcase ? QStringLiteral("a") : QStringLiteral("A"));
    element.replace(QStringLiteral("href"),
                    tags.lcase ? QStringLiteral("href") : QStringLiteral("HREF"), ci);
    return element;
}

// Each element from the first opening to the first closing after it, the
// search starting again at the text's start after each.
template <bool lcase> QString convertBookmarksLoop(QString result)
{
    const BookmarkTags tags = bookmarkTags(lcase);
    for (;;) {
        const qsizetype start = result.indexOf(tags.open, 0, ci);
        if (start < 0)
            return result;
        const qsizetype end = result.indexOf(tags.close, start + tags.open.size(), ci);
        if (end < 0)
            return result;
        const qsizetype length = end + tags.close.size() - start;
        result.replace(start, length, bookmarkElement(result.mid(start, length), tags));
    }
}

} // namespace

QString HTMLConvertBookmarks(const QString& text, bool lcase)
{
    const BookmarkTags tags = bookmarkTags(lcase);
    const TextSearch close(tags.close, ci);
    return rewriteRegions(
        text, TextSearch(tags.open, ci),
        [&](const QString& in, qsizetype start) {
            const qsizetype end = close.indexIn(in, start + tags.open.size());
            return end < 0 ? -1 : end + close.size();
        },
        [&](QStringView element) { return bookmarkElement(element.toString(), tags); },
        lcase ? &convertBookmarksLoop<true> : &convertBookmarksLoop<false>);
}

namespace {

// Where the first code stands that pairs with something after it, possibly
// lines further on: a marked passage, a bookmark element or a centring
// marker; the text's size when there is none.
qsizetype firstPairedCode(const QString& body, bool lcase)
{
    static const TextSearch marked(kOpenMark, ci);
    static const TextSearch centring(QStringLiteral("&lt;center&gt;"), ci);
    const TextSearch bookmark(bookmarkTags(lcase).open, ci);
    qsizetype first = body.size();
    for (const TextSearch* code : {&marked, &centring, &bookmark}) {
        const qsizetype at = code->indexIn(body);
        if (at >= 0)
            first = qMin(first, at);
    }
    return first;
}

} // namespace

void writeEscaped(const QString& body, bool lcase, HTMLPageStream& out)
{
    // Every step but the paired codes works within a line, and a run of line
    // ends becomes tags that no step looks past; so pieces cut after such a
    // run convert as the whole does. From the first paired code on, the rest
    // goes as one piece.
    constexpr qsizetype kPiece = 1 << 16;
    const qsizetype paired = firstPairedCode(body, lcase);
    qsizetype from = 0;
    while (from < body.size()) {
        qsizetype end = body.indexOf(kLineEnd, qMin(from + kPiece, body.size()));
        while (end >= 0 && end < body.size() && body.at(end) == kLineEnd)
            ++end;
        if (end < 0 || end > paired)
            end = body.size();
        out.append(convertLines(body.sliced(from, end - from), lcase));
        from = end;
    }
    out.append(QStringView(&kLineEnd, 1));
}

QString HTMLConvertCentertags(const QString& text, bool lcase)
{
    // Each marker becomes an opening tag, and the first line break after it
    // gets a closing tag before it. Neither tag can make or break a marker or a
    // line break, so both are found in the text as it stands, in one pass.
    static const TextSearch marker(QStringLiteral("&lt;center&gt;"), ci);
    const QString lineBreak = QStringLiteral("<br>");
    const QString open = lcase ? QStringLiteral("<center>") : QStringLiteral("<CENTER>");
    const QString close = lcase ? QStringLiteral("</center>") : QStringLiteral("</CENTER>");
    QString result;
    qsizetype from = 0;     // the text before this is in result
    qsizetype closeAt = -1; // the line break the waiting closing tags go before
    int closing = 0;        // how many wait there
    bool breaksLeft = true; // whether a line break follows
    const auto writeClosing = [&] {
        result.append(QStringView(text).sliced(from, closeAt - from));
        for (; closing > 0; --closing)
            result.append(close);
        from = closeAt;
    };
    for (qsizetype at = marker.indexIn(text); at >= 0;
         at = marker.indexIn(text, at + marker.size())) {
        if (closing > 0 && closeAt < at)
            writeClosing();
        if (result.isEmpty())
            result.reserve(text.size() + text.size() / 16);
        result.append(QStringView(text).sliced(from, at - from)).append(open);
        from = at + marker.size();
        if (closing == 0 && breaksLeft) {
            closeAt = text.indexOf(lineBreak, from);
            breaksLeft = closeAt >= 0;
        }
        if (breaksLeft)
            ++closing;
    }
    if (closing > 0)
        writeClosing();
    if (from == 0)
        result = text;
    else
        result.append(QStringView(text).sliced(from));
    replaceEvery(result, QStringLiteral("&lt;HR&gt;"),
                 lcase ? QStringLiteral("<hr>") : QStringLiteral("<HR>"), ci);
    return result;
}

namespace {

QString unmarked(QString part)
{
    part.remove(kOpenMark, ci).remove(kCloseMark, ci);
    part.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return part;
}

// Each marked part up to its closing mark, or to the end without one, the
// search starting again at the text's start after each.
QString unconvertMarkedLoop(QString result)
{
    for (;;) {
        const qsizetype start = result.indexOf(kOpenMark, 0, ci);
        if (start < 0)
            return result;
        const qsizetype close = result.indexOf(kCloseMark, start + kOpenMark.size(), ci);
        const qsizetype end = close < 0 ? result.size() : close + kCloseMark.size();
        result.replace(start, end - start, unmarked(result.mid(start, end - start)));
    }
}

} // namespace

QString HTMLUnconvertMarkedHTML(const QString& text)
{
    static const TextSearch open(kOpenMark, ci);
    static const TextSearch close(kCloseMark, ci);
    return rewriteRegions(
        text, open,
        [](const QString& in, qsizetype start) {
            const qsizetype end = close.indexIn(in, start + kOpenMark.size());
            return end < 0 ? in.size() : end + kCloseMark.size();
        },
        [](QStringView part) { return unmarked(part.toString()); }, &unconvertMarkedLoop);
}

QString HTMLstripBlankHREF(const QString& text)
{
    return HTMLPageStream::withoutBlankLinks(text);
}

} // namespace HTMLBodyModule
