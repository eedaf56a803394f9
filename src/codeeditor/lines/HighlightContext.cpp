/*
 * Splits text into styled segments with a tree of contexts, and reads and writes that tree as XML.
 * A parent joins its children's patterns into one alternation, searches its own stretch of text
 * with it, and hands each match to the child that the alternation names. The child appends its
 * segments and tells the parent where to go on through the parent's scanner. Text between matches
 * takes the parent's own style. Patterns are cached when first asked for, so a context has to be
 * filled before it is added to a parent.
 */
#include "codeeditor/lines/HighlightContext.h"

#include "codeeditor/syntax/CharCount.h"
#include "codeeditor/syntax/SyntaxXml.h"
#include "framework/TextFunctions.h"

#include <QDomDocument>

std::shared_ptr<HighlightContext> HighlightContext::makeWhitespaceContext()
{
    // The second false matters: a whitespace context with one of its own would call this method
    // without end.
    auto whitespace = std::make_shared<HighlightContext>(false, false);
    // Matches one space, tab or line end at a time, with CR LF taken as a single line end.
    whitespace->EntryRegEx = QStringLiteral("([ ]|\\t|\\x0A|(?:\\x0D\\x0A?))");
    whitespace->Name = WhitespaceName;
    return whitespace;
}

HighlightContext::HighlightContext(bool caseSensitive, bool withWhitespaceContext)
    : scanner(caseSensitive, true)
{
    // Added before anything else, so it stands at the front, where setBackgroundColor looks for
    // it.
    if (withWhitespaceContext)
        addSubContext(makeWhitespaceContext());
}

bool HighlightContext::IsWhitespaceContext() const
{
    // Decided by the name alone.
    return TextEquals(Name, WhitespaceName);
}

void HighlightContext::setBackgroundColor(quint32 colour)
{
    mBackgroundcolor = colour;
    // The whitespace child gets the same colour, so blanks inside the context do not break its
    // background. Other children keep theirs.
    if (!subContexts.empty() && subContexts.front()->IsWhitespaceContext())
        subContexts.front()->setBackgroundColor(colour);
    // Colour 0 counts as no background and is then left out of the XML.
    mHasbackgroundcolor = colour != 0;
}

void HighlightContext::addSubContext(const std::shared_ptr<HighlightContext>& context)
{
    if (!context)
        return;
    // Both lists must grow together: the index the alternation resolves to is used directly in
    // subContexts.
    subContexts.push_back(context);
    alternation.add(context->contextRegEx());
}

void HighlightContext::addKeyword(const QString& keyword)
{
    if (!keyword.isEmpty())
        keywords.append(keyword);
}

void HighlightContext::addRegEx(const QString& pattern)
{
    if (!pattern.isEmpty())
        regexes.append(pattern);
}

// The first source that is filled wins: start pattern, entry pattern, cached result, keywords,
// plain patterns, then the children's patterns. With keywords "if" and "else" the result is
// \b(if|else)\b, and plain patterns of the same context are not part of it.
QString HighlightContext::contextRegEx()
{
    if (!StartRegEx.isEmpty())
        return StartRegEx;
    if (!EntryRegEx.isEmpty())
        return EntryRegEx;
    if (!_contextRegEx.isEmpty())
        return _contextRegEx;
    if (!keywords.isEmpty())
        _contextRegEx = QStringLiteral("\\b(") + keywords.join(u'|') + QStringLiteral(")\\b");
    else if (!regexes.isEmpty())
        _contextRegEx = u'(' + regexes.join(u'|') + u')';
    else
        _contextRegEx = subContextRegEx();
    return _contextRegEx;
}

QString HighlightContext::subContextRegEx()
{
    if (!_subContextRegEx.isEmpty() || subContexts.empty())
        return _subContextRegEx;
    QStringList patterns;
    for (const auto& context : subContexts)
        patterns.append(context->contextRegEx());
    _subContextRegEx = u'(' + patterns.join(u'|') + u')';
    return _subContextRegEx;
}

bool HighlightContext::isBlockContext() const
{
    return !StartRegEx.trimmed().isEmpty() && !EndRegEx.isEmpty();
}

void HighlightContext::appendStyled(std::vector<TextSegment>& segments, int offset,
                                    int length) const
{
    if (length > 0)
        segments.emplace_back(offset, length, TextSegment::TypeText, HighlightColor,
                              mBackgroundcolor, Bold, Italic, Underline);
}

void HighlightContext::appendLeaf(std::vector<TextSegment>& segments, int offset,
                                  const QString& own) const
{
    // Exactly one blank or line end gets its own segment type and no font styles; other text
    // becomes a styled run. A line end keeps its length, so CR LF counts 2.
    int type = -1;
    if (own == u" ")
        type = TextSegment::TypeSpace;
    else if (own == u"\t")
        type = TextSegment::TypeTab;
    else if (own == u"\n" || own == u"\r" || own == u"\r\n")
        type = TextSegment::TypeLineEnd;
    if (type >= 0) {
        segments.emplace_back(offset, type == TextSegment::TypeLineEnd ? int(own.size()) : 1, type,
                              HighlightColor, mBackgroundcolor, false, false, false);
        return;
    }
    appendStyled(segments, offset, charCount(own, 0, int(own.size())));
}

// Handles one match that starts at position in text. lineOffset is the same place in the units of
// charCount, which segments use, while position counts QString units. The answer is true when this
// context is a block whose end was not found, so the text after it still belongs to it.
bool HighlightContext::highlight(const QString& text, const QString& match, int lineOffset,
                                 int position, RegEx& parentScanner,
                                 std::vector<TextSegment>& segments)
{
    QString own = match;
    bool open = false;
    if (isBlockContext()) {
        const QString remembered = parentScanner.SearchPattern;
        // The parent's scanner is borrowed to find the end, so its pattern is put back afterwards.
        // The search begins after the start match, or a quote would close itself: in a "b" c the
        // match at 2 is searched from 3, the end lies at 4, and own becomes the three characters
        // "b" with both quotes.
        parentScanner.SearchPattern = EndRegEx;
        const QRegularExpressionMatch end =
            parentScanner.search(text, position + int(match.size()));
        parentScanner.SearchPattern = remembered;
        if (end.hasMatch()) {
            own = text.mid(position, end.capturedEnd(0) - position);
        } else {
            own = text.mid(position);
            parentScanner.SearchStartPosition = int(text.size());
            open = true;
        }
    } else {
        // The parent continues from this position, here directly behind the match.
        parentScanner.SearchStartPosition = position + int(match.size());
    }

    // Without children there is nothing to split, so the stretch becomes one segment.
    if (alternation.searchPattern.isEmpty()) {
        appendLeaf(segments, lineOffset, own);
        return open;
    }

    scanner.SearchPattern = alternation.searchPattern;
    // covered marks how much of own already has segments. For a quoted "a b" at lineOffset 10 with
    // just the whitespace child, the blank at 2 yields a run at 10 of length 2 and a space at 12.
    // covered is then 3, and the tail is a run at 13 of length 2.
    int covered = 0;
    int searchFrom = 0;
    QRegularExpressionMatch found = scanner.search(own, searchFrom);
    while (found.hasMatch()) {
        const int at = int(found.capturedStart(0));
        if (found.capturedLength(0) == 0) {
            // An empty match would be found again at once: step past it.
            searchFrom = at + 1;
            if (searchFrom > own.size())
                break;
            found = scanner.search(own, searchFrom);
            continue;
        }
        const int index = alternation.resolve(found);
        // No child claims the match, so the loop ends and the rest takes this context's style
        // below.
        if (index < 0)
            break;
        appendStyled(segments, lineOffset + charCount(own, 0, covered),
                     charCount(own, covered, at));
        if (at > covered)
            covered = at;
        subContexts[size_t(index)]->highlight(
            own, found.captured(0), lineOffset + charCount(own, 0, at), at, scanner, segments);
        // The child has moved the scanner past what it used, which for a block reaches beyond the
        // match itself. The maximum keeps covered from going backwards.
        covered = std::max(covered, scanner.SearchStartPosition);
        searchFrom = covered;
        scanner.SearchPattern = alternation.searchPattern;
        found = scanner.search(own, searchFrom);
    }
    if (covered < own.size())
        appendStyled(segments, lineOffset + charCount(own, 0, covered),
                     charCount(own, covered, int(own.size())));
    return open;
}

std::vector<std::shared_ptr<HighlightContext>> HighlightContext::Contexts() const
{
    std::vector<std::shared_ptr<HighlightContext>> list;
    for (const auto& context : subContexts) {
        if (!context->IsWhitespaceContext())
            list.push_back(context);
    }
    return list;
}

void HighlightContext::ListKeywords(QStringList& list) const
{
    // Own keywords come before those of the children, depth first; duplicates stay in the list.
    list.append(keywords);
    for (const auto& context : subContexts)
        context->ListKeywords(list);
}

namespace {

bool readFlag(const QDomElement& node, const QString& name, bool& flag)
{
    const QString value = node.attribute(name);
    // A missing or empty attribute leaves the flag as it was; a value that does not equal "true"
    // clears it.
    if (!value.isEmpty())
        flag = TextEquals(value, QStringLiteral("true"));
    return true;
}

bool readStrings(const QDomElement& node, HighlightContext& context, bool keywords)
{
    // Child elements are taken whatever their name. One that cannot be read ends the load, and
    // strings added before it remain in the context.
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isComment())
            continue;
        QString text;
        if (!SyntaxXml::elementText(child, text))
            return false;
        if (keywords)
            context.addKeyword(text);
        else
            context.addRegEx(text);
    }
    return true;
}

} // namespace

bool HighlightContext::loadFromXmlNode(const QDomElement& node, int depth)
{
    // Bounds the recursion on deeply nested input. After a false answer the context may be partly
    // filled.
    if (depth > SyntaxXml::MaxDepth)
        return false;
    Name = node.attribute(QStringLiteral("name"));
    HighlightColor = SyntaxXml::readColour(node.attribute(QStringLiteral("highlightColor")));
    const QString background = node.attribute(QStringLiteral("backgroundColor"));
    if (!background.isEmpty())
        setBackgroundColor(SyntaxXml::readColour(background));
    readFlag(node, QStringLiteral("bold"), Bold);
    readFlag(node, QStringLiteral("italic"), Italic);
    readFlag(node, QStringLiteral("underline"), Underline);
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        using SyntaxXml::nameIs;
        // Picks the field that receives the element's text; null means a list, a nested context or
        // an unknown element, which is skipped.
        QString* target = nameIs(child, QStringLiteral("startRegEx"))   ? &StartRegEx
                          : nameIs(child, QStringLiteral("endRegEx"))   ? &EndRegEx
                          : nameIs(child, QStringLiteral("entryRegEx")) ? &EntryRegEx
                                                                        : nullptr;
        if (target) {
            if (!SyntaxXml::elementText(child, *target))
                return false;
        } else if (nameIs(child, QStringLiteral("keywords"))) {
            if (!readStrings(child.toElement(), *this, true))
                return false;
        } else if (nameIs(child, QStringLiteral("regExes"))) {
            if (!readStrings(child.toElement(), *this, false))
                return false;
        } else if (nameIs(child, QStringLiteral("highlightContext"))) {
            auto nested = std::make_shared<HighlightContext>(scanner.CaseSensitive, true);
            // Loading comes before adding, because addSubContext takes the child's pattern at that
            // moment.
            if (!nested->loadFromXmlNode(child.toElement(), depth + 1))
                return false;
            addSubContext(nested);
        }
    }
    return true;
}

// Writes the names that loadFromXmlNode reads. Attributes must come before child elements, as the
// stream writer accepts them just after the start tag.
void HighlightContext::appendToXMLNode(QXmlStreamWriter& writer, int level) const
{
    SyntaxXml::startElement(writer, QStringLiteral("highlightContext"), level);
    writer.writeAttribute(QStringLiteral("name"), Name);
    writer.writeAttribute(QStringLiteral("highlightColor"), SyntaxXml::colourText(HighlightColor));
    if (mHasbackgroundcolor)
        writer.writeAttribute(QStringLiteral("backgroundColor"),
                              SyntaxXml::colourText(mBackgroundcolor));
    if (Bold)
        writer.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
    if (Italic)
        writer.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
    if (Underline)
        writer.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
    if (!StartRegEx.isEmpty())
        SyntaxXml::textElement(writer, QStringLiteral("startRegEx"), StartRegEx, level + 1);
    if (!EndRegEx.isEmpty())
        SyntaxXml::textElement(writer, QStringLiteral("endRegEx"), EndRegEx, level + 1);
    if (!EntryRegEx.isEmpty())
        SyntaxXml::textElement(writer, QStringLiteral("entryRegEx"), EntryRegEx, level + 1);
    const auto writeList = [&](const QString& name, const QStringList& items) {
        if (items.isEmpty())
            return;
        SyntaxXml::startElement(writer, name, level + 1);
        for (const QString& item : items)
            SyntaxXml::textElement(writer, QStringLiteral("string"), item, level + 2);
        SyntaxXml::endElement(writer, level + 1);
    };
    writeList(QStringLiteral("keywords"), keywords);
    writeList(QStringLiteral("regExes"), regexes);
    for (const auto& context : subContexts) {
        // The constructor creates the whitespace child again on loading, so writing it would give
        // the context two.
        if (!context->IsWhitespaceContext())
            context->appendToXMLNode(writer, level + 1);
    }
    SyntaxXml::endElement(writer, level);
}
