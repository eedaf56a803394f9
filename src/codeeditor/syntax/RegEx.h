#pragma once

#include <QRegularExpression>
#include <QString>

#include <vector>

// A pattern object that keeps its pattern, its options and the position from
// which a continued search starts. Positions are UTF-16 indexes into the text
// searched; callers turn them into character offsets where they hand them out.
class RegEx
{
public:
    explicit RegEx(bool caseSensitive = false, bool dotMatchAll = false);

    QString SearchPattern;
    int SearchStartPosition = 0;
    bool CaseSensitive = false;
    bool DotMatchAll = false;

    // Searches text from position (SearchStartPosition afterwards: just after
    // the match). An invalid pattern finds nothing.
    QRegularExpressionMatch search(const QString& text, int position);

    // The capturing groups a pattern holds, counting only a plain "(" outside
    // bracket classes and escapes.
    static int countGroups(const QString& pattern);

private:
    const QRegularExpression& compiled();

    // The few patterns a scanner switches between, compiled once each.
    struct Compiled
    {
        QString pattern;
        QRegularExpression::PatternOptions options;
        QRegularExpression expression;
    };
    std::vector<Compiled> cache;
};
