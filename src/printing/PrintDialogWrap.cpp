#include "printing/PrintDialog.h"

#include <QPainter>

namespace {

const QString kTrailing = QStringLiteral(".,?!\u201A')]} \u201C\u201D\u2018\u2019\"");
const QString kContinuation = QStringLiteral(". -");
const QString kBreak = QStringLiteral(".,!?_- \r");
const QChar kLineEnd = QChar(13);

} // namespace

// The part of s that goes on the current line, followed by a line end.
QString PrintDialog::wrapText(const QPainter& g, const QString& s) const
{
    const int room = leftMargin + pageWidth - x;
    qsizetype k = 0;
    while (k < s.size()) {
        ++k;
        if (myStringWidth(g, s.left(k)) >= room)
            break;
    }
    QString q = s.left(k);
    if (k < s.size() && kTrailing.contains(s.at(k))) {
        q += s.at(k);
        for (qsizetype i = k + 1; i < s.size() && kContinuation.contains(s.at(i)); ++i)
            q += s.at(i);
    }
    for (qsizetype i = q.size() - 1; i >= 0; --i) {
        if (!kBreak.contains(q.at(i)))
            continue;
        if (q.at(i) == kLineEnd)
            return q.left(i + 1);
        return q.left(i + 1) + kLineEnd;
    }
    if (q.size() >= 10)
        return q.left(q.size() - 1) + kLineEnd;
    return QString(kLineEnd);
}

// The same question with the pen at w and a simpler break rule.
QString PrintDialog::wrapText2(const QPainter& g, const QString& s, int w) const
{
    const int room = leftMargin + pageWidth - w;
    qsizetype k = 0;
    while (k < s.size()) {
        ++k;
        if (myStringWidth(g, s.left(k)) >= room)
            break;
    }
    const QString q = s.left(k);
    if (k < s.size()) {
        for (qsizetype i = q.size() - 1; i >= 0; --i)
            if (q.at(i) == u' ' || q.at(i) == u'-' || q.at(i) == kLineEnd)
                return q.left(i + 1) + kLineEnd;
    }
    return q.left(q.size() - 1) + kLineEnd;
}

// The longest prefix of t narrower than the room, at least one character:
// what an empty line takes of a word that no line could hold.
QString PrintDialog::forcedCut(const QPainter& g, const QString& t) const
{
    const int room = leftMargin + pageWidth - x;
    qsizetype k = 1;
    while (k < t.size() && myStringWidth(g, t.left(k + 1)) < room)
        ++k;
    return t.left(k);
}
