#pragma once

#include "printing/PrintLineBreaks.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Lays the print text out ahead of the print layout on worker threads, each
// stretch of paragraphs as from the start of a line, in the fonts of its
// runs, only to learn the widths the layout will ask for. The layout takes a
// width from here when there is one for its font and text and measures it
// itself otherwise, so its lines are the same either way.
class PrintRehearsal
{
public:
    struct Plan
    {
        QString text;
        QList<PrintLineBreaks::Segment> segments;
        QList<QFont> fonts;  // the distinct fonts of the runs, as the layout's painter has them
        QList<int> runFonts; // per run (1-based): its index into fonts
        int lineStart = 0;   // the pen at the start of a line
        int lineEnd = 0;     // the right end of every line
    };

    explicit PrintRehearsal(Plan plan);
    // Stops the workers and waits for those still running.
    ~PrintRehearsal();

    // The layout is at this segment: the widths of segments passed are
    // dropped, and the workers move on.
    void reach(int segment);
    // The width of text in the font, when a worker measured it for the
    // segment reached.
    std::optional<int> widthOf(const QFont& font, QStringView text);

private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    QHash<QFont, int> m_fontIndex;
    QFont m_lastFont;
    int m_lastIndex = -1;
    int m_current = -1; // the chunk of the segment reached
};
