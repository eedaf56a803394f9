#pragma once

#include "codeeditor/syntax/Alternation.h"
#include "codeeditor/syntax/RegEx.h"
#include "codeeditor/syntax/SymbolsDefinition.h"
#include "codeeditor/text/TextSegment.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class HighlightContext;

// A syntax definition: the contexts that colour one language, its block markers
// and its symbol kinds, read from and written to XML.
class HighlightDefinition
{
public:
    HighlightDefinition();
    virtual ~HighlightDefinition() = default;

    void addContext(const std::shared_ptr<HighlightContext>& context);
    void addSymbol(const SymbolsDefinition& symbol);

    // Appends runs covering text (spaces, tabs and line ends as runs of their own)
    // and returns the top-level block context still open at its end.
    virtual std::shared_ptr<HighlightContext>
    highlight(const QString& text, std::vector<TextSegment>& words,
              const std::shared_ptr<HighlightContext>& startContext);
    // The indent amount of the block start marker when text matches it, else 0.
    virtual int isBlockStart(const QString& text);
    virtual bool isBlockEnd(const QString& text);
    // The symbols found in text, keyed by name (DocumentSymbol values).
    virtual QHash<QString, QVariant> ScanSymbols(const QString& text);
    bool SupportsCodeBlocks() const;

    std::vector<std::shared_ptr<HighlightContext>> Contexts() const;
    QStringList Keywords() const;

    // False for damaged or unsupported XML; what was read before stays.
    bool loadFromXml(const QString& text);
    bool loadFromXmlFile(const QString& path);
    QString toXml() const;
    bool saveAsXml(const QString& path) const;

    static QString bool2YN(bool value);
    static bool YN2Bool(const QString& text);

    QString Name;
    quint32 DefaultColor = 0;
    bool CaseSensitive() const { return _caseSensitive; }
    void setCaseSensitive(bool on);

    std::vector<std::shared_ptr<HighlightContext>> subContexts;
    Alternation alternation;
    // Marker text and indent amount, in the order read; a repeated text replaces.
    QList<QPair<QString, int>> blockStartDef;
    QStringList blockEndDef;
    QList<SymbolsDefinition> Symbols;
    Alternation symbols;
    RegEx scanner;

private:
    bool readRoot(const class QDomElement& root);

    bool _caseSensitive = false;
    RegEx blockStartScanner;
    RegEx blockEndScanner;
    RegEx symbolScanner;
};
