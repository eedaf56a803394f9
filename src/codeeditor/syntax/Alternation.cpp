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
    const QString whole = match.captured(0);
    if (whole.isEmpty())
        return subExpressionIndex.isEmpty() ? -1 : 0;
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
        if (match.captured(group) == whole)
            return int(subExpressionIndex.indexOf(group));
    }
    return -1;
}
