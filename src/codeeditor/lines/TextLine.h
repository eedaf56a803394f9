#pragma once

#include "codeeditor/text/TextSegment.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class CharSelection;
class EditGraphics;
class GapBuffer;
class HighlightContext;
class HighlightDefinition;

// One line of the editor's text (its delimiter included), cut into runs that
// measure and paint themselves, with the per-line state of the control.
class TextLine : public TextSegment
{
public:
    TextLine(int offset, int length, int delimiterLength, int tabWidth);

    void ParseLine(const GapBuffer& buffer, quint32 colour);
    std::shared_ptr<HighlightContext>
    Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
              const std::shared_ptr<HighlightContext>& startContext, quint32 colour);
    QString CharToDisplayAt(const GapBuffer& buffer, int index, bool showInvisibles) const;
    void Paint(const GapBuffer& buffer, EditGraphics& g, double x, double y, quint32 defaultColor,
               bool showInvisibles, bool drawLeadingBlanks);
    int PrinterPaint(const GapBuffer& buffer, EditGraphics& g, double x, double y, int maxWidth,
                     quint32 defaultColor, bool showInvisibles, bool wrap);
    // Gives every run its width for the font of g, as a paint would.
    void MeasureRuns(const GapBuffer& buffer, EditGraphics& g, bool showInvisibles);
    // The run under x, the last run beyond the line, null without runs; the
    // runs must be measured.
    const TextSegment* LocalSegmentForXPos(int x) const;
    void setTabWidth(int tabWidth);
    // Keep the runs on the line's text through a one-character edit at index
    // (from the line's start), until the line is cut again.
    void CharInserted(int index, char32_t c);
    void CharRemoved(int index);
    int TotalWidth() const { return int(width); }
    int ScreenWidth() const { return int(width); }
    float TextWidth(const GapBuffer& buffer, EditGraphics& g, bool showInvisibles, int count);
    void AppendHighlightedWords(QList<CharSelection>& list, int lineIndex) const;

    int delimiterLength = 0;
    std::vector<TextSegment> words;
    std::shared_ptr<HighlightContext> Context;
    QImage icon;
    bool showInvisible = false;
    bool highlighted = false;
    QString TABCHAR;
    bool isBlockStart = false;
    bool isBlockEnd = false;
    bool folded = false;
    bool visible = true;
    QHash<QString, QVariant> LineSymbols;
    bool isDirty = false;

protected:
    void LengthChanged() override { isDirty = true; }

private:
    void addWord(std::vector<TextSegment>& into, const TextSegment& segment) const;
    QString runText(const GapBuffer& buffer, const TextSegment& run, bool showInvisibles) const;
    void measureRun(EditGraphics& g, TextSegment& run, const QString& text, bool showInvisibles);
    static bool runIsDrawn(EditGraphics& g, const TextSegment& run, double x, double y,
                           bool showInvisibles);
    static void drawRun(EditGraphics& g, const TextSegment& run, QString text, double x, double y);
    void placeRun(EditGraphics& g, TextSegment& run, const QString& text, double& x, double y,
                  bool showInvisibles);
    void setStyle(EditGraphics& g, const TextSegment& run) const;
};

Q_DECLARE_METATYPE(std::shared_ptr<TextLine>)
