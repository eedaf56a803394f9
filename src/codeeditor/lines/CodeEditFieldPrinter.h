#pragma once

#include "codeeditor/text/DataRange.h"

#include <QtGlobal>

#include <optional>

class EditGraphics;
class GapBuffer;
class LineManager;

// Prints the editor's lines into a rectangle of a page, wrapped or cut, with
// optional line numbers; answers the last line printed so a caller can go on.
class CodeEditFieldPrinter
{
public:
    CodeEditFieldPrinter(EditGraphics* g, const GapBuffer* buffer, LineManager* lines,
                         quint32 defaultColor, bool displayInvisible);

    // range names lines: offset is the first, offset + length the last (inclusive).
    int DrawBlock(int x, int y, int width, int height, std::optional<DataRange> range, bool wrap,
                  bool lineNumbers);

private:
    const GapBuffer* TextStorage;
    LineManager* lines;
    EditGraphics* g;
    quint32 defaultColor;
    bool displayInvisible;
};
