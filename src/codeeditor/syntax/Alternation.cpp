#include "codeeditor/syntax/Alternation.h"

#include "codeeditor/syntax/RegEx.h"

void Alternation::add(const QString& memberPattern)
{
    ++subExpressionCount;
    subExpressionIndex.append(subExpressionCount);
    if (!searchPattern.isEmpty())
        searchPattern += u'|';
    searchPattern += u'(' + memberPattern + u')';
    subExpressionCount += RegEx::countGroups(memberPattern);
}

int Alternation::resolve(const QRegularExpressionMatch& match) const
{
    // The wrapping group of the alternative that matched spans the whole match;
    // positions are compared rather than texts, which is the same test.
    const qsizetype start = match.capturedStart(0);
    const qsizetype length = match.capturedLength(0);
    if (length == 0)
        return subExpressionIndex.isEmpty() ? -1 : 0;
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
        if (match.capturedLength(group) == length && match.capturedStart(group) == start)
            return int(subExpressionIndex.indexOf(group));
    }
    return -1;
}
