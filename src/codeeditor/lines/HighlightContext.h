#pragma once

#include "codeeditor/syntax/Alternation.h"
#include "codeeditor/syntax/RegEx.h"
#include "codeeditor/text/TextSegment.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

// One context of a syntax definition: its colours and style, the patterns or
// keywords that find it, and the contexts nested inside it.
class HighlightContext
{
public:
    static inline const QString WhitespaceName = QStringLiteral("fieldwhitespace");
    static std::shared_ptr<HighlightContext> makeWhitespaceContext();

    explicit HighlightContext(bool caseSensitive = false, bool withWhitespaceContext = false);
    virtual ~HighlightContext() = default;

    void addSubContext(const std::shared_ptr<HighlightContext>& context);
    void addKeyword(const QString& keyword);
    void addRegEx(const QString& pattern);
    QString contextRegEx();
    bool isBlockContext() const;

    // Appends the segments of this context's own text, which starts at position
    // (a UTF-16 index into text) and at lineOffset characters into the line; the
    // parent's scanner is left just after it. True when a block's end is missing.
    bool highlight(const QString& text, const QString& match, int lineOffset, int position,
                   RegEx& parentScanner, std::vector<TextSegment>& segments);

    std::vector<std::shared_ptr<HighlightContext>> Contexts() const;
    void ListKeywords(QStringList& list) const;

    // Reads a highlightContext element; false on damage. depth guards the nesting.
    bool loadFromXmlNode(const QDomElement& node, int depth);
    void appendToXMLNode(QXmlStreamWriter& writer, int level) const;

    quint32 BackgroundColor() const { return mBackgroundcolor; }
    void setBackgroundColor(quint32 colour);
    bool HasBackgroundColor() const { return mHasbackgroundcolor; }
    bool IsWhitespaceContext() const;

    QString Name;
    quint32 HighlightColor = 0;
    QString StartRegEx;
    QString EndRegEx;
    QString EntryRegEx;
    QStringList keywords;
    QStringList regexes;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    std::vector<std::shared_ptr<HighlightContext>> subContexts;
    Alternation alternation;
    RegEx scanner;

private:
    QString subContextRegEx();
    void appendStyled(std::vector<TextSegment>& segments, int offset, int length) const;
    void appendLeaf(std::vector<TextSegment>& segments, int offset, const QString& own) const;

    QString _contextRegEx;
    QString _subContextRegEx;
    quint32 mBackgroundcolor = 0;
    bool mHasbackgroundcolor = false;
};
