/*
 * Runs searches for the current pattern through a small cache of compiled expressions, and counts
 * the capturing groups of a pattern. A search compiles on demand, and a match moves
 * SearchStartPosition to its end.
 */
#include "codeeditor/syntax/RegEx.h"

RegEx::RegEx(bool caseSensitive, bool dotMatchAll)
    : CaseSensitive(caseSensitive), DotMatchAll(dotMatchAll)
{
}

const QRegularExpression& RegEx::compiled()
{
    QRegularExpression::PatternOptions options;
    if (!CaseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    if (DotMatchAll)
        options |= QRegularExpression::DotMatchesEverythingOption;
    // Callers hand the same shared string again and again: compare its data first.
    for (const Compiled& entry : cache) {
        // The entry's own copy keeps its characters alive, so an equal address and size prove the
        // same pattern without comparing text.
        if (entry.options == options && entry.pattern.constData() == SearchPattern.constData() &&
            entry.pattern.size() == SearchPattern.size())
            return entry.expression;
    }
    for (Compiled& entry : cache) {
        if (entry.options == options && entry.pattern == SearchPattern) {
            // Taking over the caller's string lets the quick address test succeed next time.
            entry.pattern = SearchPattern;
            return entry.expression;
        }
    }
    // At eight entries the one at the front, added first, makes room.
    if (cache.size() >= 8)
        cache.erase(cache.begin());
    QRegularExpression expression(SearchPattern, options);
    expression.optimize();
    cache.push_back({SearchPattern, options, expression});
    return cache.back().expression;
}

QRegularExpressionMatch RegEx::search(const QString& text, int position)
{
    // An empty pattern yields no match here, although the engine would match it at every position.
    if (position < 0 || position > text.size() || SearchPattern.isEmpty())
        return {};
    const QRegularExpression& re = compiled();
    if (!re.isValid())
        return {};
    QRegularExpressionMatch match = re.match(text, position);
    // A failed search leaves the earlier position in place.
    if (match.hasMatch())
        SearchStartPosition = int(match.capturedEnd(0));
    return match;
}

// Counts each "(" that is not escaped, not in a character class and not followed by "?":
// "(a)(?:b)[(]" gives 1. Alternation numbers its wrapping groups by this count.
int RegEx::countGroups(const QString& pattern)
{
    int count = 0;
    bool escaped = false;
    bool inClass = false;
    bool classJustOpened = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (escaped) {
            escaped = false;
            classJustOpened = false;
        } else if (c == u'\\') {
            escaped = true;
            classJustOpened = false;
        } else if (c == u'(') {
            if (!inClass && (i + 1 >= pattern.size() || pattern.at(i + 1) != u'?'))
                ++count;
            classJustOpened = false;
        } else if (c == u'[') {
            if (!inClass) {
                inClass = true;
                classJustOpened = true;
            } else {
                classJustOpened = false;
            }
        } else if (c == u']') {
            // A "]" right after the opening "[" is a literal member, so the class stays open: the
            // "(" in "[](]" is not counted.
            if (!classJustOpened)
                inClass = false;
            classJustOpened = false;
        } else {
            classJustOpened = false;
        }
    }
    return count;
}
