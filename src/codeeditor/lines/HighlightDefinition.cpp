/*
 * Splits text into coloured runs by the rules of one language, and reads and writes those rules as
 * XML. Adding a context or a symbol kind also adds its pattern to a joined pattern; a search with
 * that pattern finds the next match, and resolving the match gives the index of the entry behind
 * it. The highlighting loop shares its scanner with the contexts it calls, and the scanner's
 * position tells the loop where to go on. A block still open at the end is returned, so that the
 * caller can pass it in with the text that follows.
 */
#include "codeeditor/lines/HighlightDefinition.h"

#include "codeeditor/lines/HighlightContext.h"
#include "codeeditor/syntax/CharCount.h"
#include "codeeditor/syntax/DocumentSymbol.h"
#include "codeeditor/syntax/SyntaxXml.h"
#include "framework/FileWriting.h"
#include "framework/NumberFunctions.h"
#include "framework/TextFunctions.h"

#include <QDomDocument>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

HighlightDefinition::HighlightDefinition() : scanner(false, true)
{
    // Every new definition gets its own whitespace context at index 0, which is why Contexts() and
    // toXml() pass over it.
    addContext(HighlightContext::makeWhitespaceContext());
}

void HighlightDefinition::setCaseSensitive(bool on)
{
    _caseSensitive = on;
    // The scanner holds its own copy of the flag. Contexts take the flag when they are
    // constructed, so a change here does not reach those already added.
    scanner.CaseSensitive = on;
}

void HighlightDefinition::addContext(const std::shared_ptr<HighlightContext>& context)
{
    if (!context)
        return;
    subContexts.push_back(context);
    // Both lists must grow in the same order, because highlight() uses the index from resolve() to
    // pick from subContexts.
    alternation.add(context->contextRegEx());
}

void HighlightDefinition::addSymbol(const SymbolsDefinition& symbol)
{
    Symbols.append(symbol);
    // Kept in step with Symbols, as ScanSymbols() looks up the kind by the index of the pattern
    // that matched.
    symbols.add(symbol.EntryRegex);
}

std::shared_ptr<HighlightContext>
HighlightDefinition::highlight(const QString& text, std::vector<TextSegment>& words,
                               const std::shared_ptr<HighlightContext>& startContext)
{
    // A context carried over from earlier text runs first, at position 0 and with an empty match,
    // and the first search waits until it has returned.
    std::shared_ptr<HighlightContext> pending = startContext;
    std::shared_ptr<HighlightContext> endContext;
    QRegularExpressionMatch match;
    scanner.SearchPattern = alternation.searchPattern;
    if (!pending)
        match = scanner.search(text, 0);
    // The UTF-16 index up to which runs have been appended. Segments count characters instead, so
    // indexes go through charCount() on their way into words.
    int covered = 0;
    const auto appendDefault = [&](int from, int to) {
        if (to > from)
            words.emplace_back(charCount(text, 0, from), charCount(text, from, to),
                               TextSegment::TypeText, DefaultColor, 0, false, false, false);
    };
    while (pending || match.hasMatch()) {
        std::shared_ptr<HighlightContext> context;
        QString matched;
        int at = 0;
        if (pending) {
            context = std::move(pending);
            pending.reset();
        } else {
            at = int(match.capturedStart(0));
            // In "ab", an empty match at 1 leads to a search from 2, and one at 2 ends the loop
            // because 3 is past the end. The character stepped over stays uncovered and comes out
            // later as default text.
            if (match.capturedLength(0) == 0) {
                // An empty match would be found again at once: step past it.
                if (at + 1 > text.size())
                    break;
                match = scanner.search(text, at + 1);
                continue;
            }
            const int index = alternation.resolve(match);
            if (index < 0)
                break;
            context = subContexts[size_t(index)];
            matched = match.captured(0);
        }
        appendDefault(covered, at);
        covered = std::max(covered, at);
        if (context->highlight(text, matched, charCount(text, 0, at), at, scanner, words))
            endContext = context;
        // A context may reach far beyond the match that opened it, so the scanner's position, not
        // the length of the match, says where to go on. The maximum keeps covered from moving
        // back.
        covered = std::max(covered, scanner.SearchStartPosition);
        // The scanner was lent to the context, so the top-level pattern is put in again before the
        // next search.
        scanner.SearchPattern = alternation.searchPattern;
        match = scanner.search(text, covered);
    }
    appendDefault(covered, int(text.size()));
    return endContext;
}

int HighlightDefinition::isBlockStart(const QString& text)
{
    if (blockStartDef.isEmpty())
        return 0;
    // The first marker in the list is the one tested. If its indent is 0, a match returns the same
    // value as no match.
    blockStartScanner.SearchPattern = blockStartDef.first().first;
    return blockStartScanner.search(text, 0).hasMatch() ? blockStartDef.first().second : 0;
}

bool HighlightDefinition::isBlockEnd(const QString& text)
{
    if (blockEndDef.isEmpty())
        return false;
    blockEndScanner.SearchPattern = blockEndDef.first();
    return blockEndScanner.search(text, 0).hasMatch();
}

bool HighlightDefinition::SupportsCodeBlocks() const
{
    return !blockStartDef.isEmpty() && !blockEndDef.isEmpty();
}

// Each search starts at the end of the match before it, so symbols do not overlap. The name is the
// key, so one that occurs twice keeps its last position.
QHash<QString, QVariant> HighlightDefinition::ScanSymbols(const QString& text)
{
    QHash<QString, QVariant> found;
    if (symbols.searchPattern.isEmpty())
        return found;
    symbolScanner.SearchPattern = symbols.searchPattern;
    int from = 0;
    QRegularExpressionMatch match = symbolScanner.search(text, from);
    while (match.hasMatch()) {
        const int at = int(match.capturedStart(0));
        if (match.capturedLength(0) == 0) {
            // Without this step the same empty match would be found for ever.
            from = at + 1;
        } else {
            const int index = symbols.resolve(match);
            if (index < 0)
                break;
            // Only the name is trimmed: if the match "  foo" starts at 0, the symbol's position is
            // 0, not 2.
            const QString name = match.captured(0).trimmed();
            if (!name.isEmpty())
                found.insert(name, QVariant::fromValue(DocumentSymbol(name, charCount(text, 0, at),
                                                                      Symbols.at(index).Type)));
            from = int(match.capturedEnd(0));
        }
        if (from > text.size())
            break;
        match = symbolScanner.search(text, from);
    }
    return found;
}

std::vector<std::shared_ptr<HighlightContext>> HighlightDefinition::Contexts() const
{
    std::vector<std::shared_ptr<HighlightContext>> list;
    for (const auto& context : subContexts) {
        if (!context->IsWhitespaceContext())
            list.push_back(context);
    }
    return list;
}

QStringList HighlightDefinition::Keywords() const
{
    QStringList list;
    for (const auto& context : subContexts)
        context->ListKeywords(list);
    // The stable sort keeps words that TextCompare() calls equal in the order in which the
    // contexts listed them.
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return TextCompare(a, b) < 0; });
    return list;
}

QString HighlightDefinition::bool2YN(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

bool HighlightDefinition::YN2Bool(const QString& text)
{
    // Anything but yes counts as no, including a missing attribute, which reads as an empty
    // string.
    return TextEquals(text, QStringLiteral("yes"));
}

namespace {

// The DOM builds and frees its tree recursively; refuse deep nesting first.
bool nestingIsBounded(const QString& text)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The depth rises on start elements only, because the right side of && is then evaluated.
        // Level 4 * MaxDepth still passes; one level more is refused.
        if (token == QXmlStreamReader::StartElement && ++depth > 4 * SyntaxXml::MaxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // Malformed XML ends the loop too, so the error has to be asked for separately.
    return !reader.hasError();
}

// The first node of the document, passing over the XML declaration.
QDomNode firstNode(const QDomDocument& document)
{
    QDomNode node = document.firstChild();
    // A comment ahead of the root element is not passed over; loadFromXml() then refuses the text,
    // as the node is no element.
    if (node.isProcessingInstruction() && TextEquals(node.nodeName(), QStringLiteral("xml")))
        node = node.nextSibling();
    return node;
}

} // namespace

// Nothing is reset first: contexts, symbols and markers are added to those already held.
bool HighlightDefinition::loadFromXml(const QString& text)
{
    if (!nestingIsBounded(text))
        return false;
    QDomDocument document;
    if (!document.setContent(text))
        return false;
    const QDomNode root = firstNode(document);
    if (!root.isElement() || !SyntaxXml::nameIs(root, QStringLiteral("highlightDefinition")))
        return false;
    return readRoot(root.toElement());
}

bool HighlightDefinition::readRoot(const QDomElement& root)
{
    using SyntaxXml::nameIs;
    if (Val(root.attribute(QStringLiteral("version"))) > 1.2)
        return false;
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        QString text;
        if (nameIs(child, QStringLiteral("name"))) {
            if (!SyntaxXml::elementText(child, Name))
                return false;
        } else if (nameIs(child, QStringLiteral("blockStartMarker"))) {
            if (!SyntaxXml::elementText(child, text))
                return false;
            const int indent =
                SyntaxXml::readInteger(child.toElement().attribute(QStringLiteral("indent")));
            // A repeated marker text takes the new indent but keeps its place, which matters
            // because isBlockStart() uses the first entry.
            const auto same =
                std::find_if(blockStartDef.begin(), blockStartDef.end(),
                             [&](const auto& m) { return TextEquals(m.first, text); });
            if (same != blockStartDef.end())
                same->second = indent;
            else
                blockStartDef.append({text, indent});
        } else if (nameIs(child, QStringLiteral("blockEndMarker"))) {
            if (!SyntaxXml::elementText(child, text))
                return false;
            if (!std::any_of(blockEndDef.cbegin(), blockEndDef.cend(),
                             [&](const QString& m) { return TextEquals(m, text); }))
                blockEndDef.append(text);
        } else if (nameIs(child, QStringLiteral("Symbols"))) {
            for (QDomNode node = child.firstChild(); !node.isNull(); node = node.nextSibling()) {
                SymbolsDefinition symbol;
                if (!symbol.loadFromXmlNode(node))
                    return false;
                addSymbol(symbol);
            }
        } else if (nameIs(child, QStringLiteral("contexts"))) {
            const QDomElement contexts = child.toElement();
            DefaultColor =
                SyntaxXml::readColour(contexts.attribute(QStringLiteral("defaultColor")));
            // Must come before the loop below, where each context gets the flag through its
            // constructor.
            setCaseSensitive(YN2Bool(contexts.attribute(QStringLiteral("caseSensitive"))));
            for (QDomNode node = child.firstChild(); !node.isNull(); node = node.nextSibling()) {
                auto context = std::make_shared<HighlightContext>(_caseSensitive, true);
                if (!context->loadFromXmlNode(node.toElement(), 1))
                    return false;
                // Added only once it is fully read, since addContext() asks it for its pattern
                // straight away.
                addContext(context);
            }
        }
    }
    return true;
}

bool HighlightDefinition::loadFromXmlFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The bytes are decoded as UTF-8 whatever encoding the XML declaration names; saveAsXml()
    // writes UTF-8 as well.
    return loadFromXml(QString::fromUtf8(file.readAll()));
}

QString HighlightDefinition::toXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("highlightDefinition"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    SyntaxXml::textElement(writer, QStringLiteral("name"), Name, 1);
    // One pair of markers is written, and the end marker only along with a start marker. If there
    // is no end marker, value(0) gives an empty string.
    if (!blockStartDef.isEmpty()) {
        SyntaxXml::startElement(writer, QStringLiteral("blockStartMarker"), 1);
        writer.writeAttribute(QStringLiteral("indent"),
                              QString::number(blockStartDef.first().second));
        writer.writeCharacters(blockStartDef.first().first);
        writer.writeEndElement();
        SyntaxXml::textElement(writer, QStringLiteral("blockEndMarker"), blockEndDef.value(0), 1);
    }
    SyntaxXml::startElement(writer, QStringLiteral("symbols"), 1);
    for (const SymbolsDefinition& symbol : Symbols)
        symbol.appendToXMLNode(writer, 2);
    SyntaxXml::endElement(writer, 1);
    SyntaxXml::startElement(writer, QStringLiteral("contexts"), 1);
    writer.writeAttribute(QStringLiteral("defaultColor"), SyntaxXml::colourText(DefaultColor));
    writer.writeAttribute(QStringLiteral("caseSensitive"), bool2YN(_caseSensitive));
    for (const auto& context : subContexts) {
        if (!context->IsWhitespaceContext())
            context->appendToXMLNode(writer, 2);
    }
    SyntaxXml::endElement(writer, 1);
    SyntaxXml::endElement(writer, 0);
    return text + u'\n';
}

bool HighlightDefinition::saveAsXml(const QString& path) const
{
    // An empty answer from replaceFile() counts as success.
    return !path.isEmpty() && FileWriting::replaceFile(path, toXml().toUtf8()).isEmpty();
}
