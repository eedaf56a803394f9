#include "stats/TextCounter.h"

#include <limits>

namespace TextCounter {
namespace {

constexpr QChar kCR = u'\r';
constexpr QChar kLF = u'\n';
constexpr QChar kBlank = u' ';

bool isTrimmed(QChar c)
{
    return c == kBlank || c == u'\t' || c == kCR || c == kLF;
}

int clampToInt(qsizetype n)
{
    return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(n);
}

// Blanks collapsed to one per run and runs of CRs shortened by three halving
// passes (a run of k becomes ceil(k / 8)); the count of words rests on this.
QString collapsedForWords(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == kBlank || c == kCR) {
            qsizetype run = 0;
            while (i < n && text.at(i) == c) {
                ++run;
                ++i;
            }
            const qsizetype kept = c == kBlank ? 1 : (run + 7) / 8;
            for (qsizetype k = 0; k < kept; ++k)
                out.append(c);
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

int countWords(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QString collapsed = collapsedForWords(text);
    qsizetype blanks = collapsed.count(kBlank);
    const qsizetype lineEnds = collapsed.count(kCR);
    // Each " - " becomes " ": one blank fewer, found left to right without overlap.
    const QString spacedHyphen = QStringLiteral(" - ");
    for (qsizetype at = collapsed.indexOf(spacedHyphen); at >= 0;
         at = collapsed.indexOf(spacedHyphen, at + spacedHyphen.size()))
        --blanks;
    // Field count by blank plus field count by line end, less one.
    return clampToInt(blanks + lineEnds + 1);
}

int countSentences(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QString s = text;
    s.replace(u'?', u'.');
    s.replace(u'!', u'.');
    s.replace(QStringLiteral(". . ."), QStringLiteral("."));
    for (int pass = 0; pass < 3; ++pass)
        s.replace(QStringLiteral("..."), QStringLiteral("."));
    return clampToInt(s.count(u'.') + 1);
}

} // namespace

QString prepared(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text.at(first)))
        ++first;
    while (last > first && isTrimmed(text.at(last - 1)))
        --last;
    const QStringView body = QStringView(text).mid(first, last - first);
    if (!body.contains(kLF))
        return body.toString();
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == kCR && i + 1 < body.size() && body.at(i + 1) == kLF) {
            out.append(kCR);
            ++i;
        } else {
            out.append(c == kLF ? kCR : c);
        }
    }
    return out;
}

int countEm(const QString& kind, const QString& text)
{
    const QString k = kind.toUpper();
    if (k == u"QW")
        return clampToInt(text.size() / 6);
    if (k != u"C" && k != u"L" && k != u"W" && k != u"S")
        return 0;
    const QString p = prepared(text);
    if (k == u"C")
        return clampToInt(p.size());
    if (k == u"L")
        return p.isEmpty() ? 0 : clampToInt(p.count(kCR) + 1);
    if (k == u"W")
        return countWords(p);
    return countSentences(p);
}

} // namespace TextCounter
