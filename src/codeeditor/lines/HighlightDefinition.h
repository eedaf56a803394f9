#pragma once

#include "codeeditor/text/TextSegment.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class HighlightContext;

// What the line model asks of a syntax definition; the definitions themselves
// are read with syntax highlighting.
class HighlightDefinition
{
public:
    virtual ~HighlightDefinition() = default;
    // Appends runs covering text (spaces, tabs and line ends as runs of their own)
    // and returns the context still open at its end.
    virtual std::shared_ptr<HighlightContext>
    highlight(const QString& text, std::vector<TextSegment>& words,
              const std::shared_ptr<HighlightContext>& startContext) = 0;
    virtual int isBlockStart(const QString& text) = 0;
    virtual bool isBlockEnd(const QString& text) = 0;
    // The symbols found in text, keyed by name.
    virtual QHash<QString, QVariant> ScanSymbols(const QString& text) = 0;
};
