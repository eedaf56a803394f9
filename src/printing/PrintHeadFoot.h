#pragma once

#include <QString>

class PrintLayout;
class QPainter;
class QPoint;

// The header in the top margin and the footer in the bottom margin of a
// printed page: up to three TAB fields (left, centred, right) of the job's
// records, their codes replaced, with a rule when the record asks for one.
class PrintHeadFoot
{
public:
    // Reads the layout's page geometry and page count.
    explicit PrintHeadFoot(const PrintLayout& layout);

    // The text of the job's header (0) or footer (1); empty for none.
    static QString textOf(int index);

    // Each names `section` for its code and leaves the pen at the left
    // margin, on the fields' base line. Read only: the parts of a PDF print
    // draw their pages at once.
    void drawHeader(QPainter& g, int page, const QString& section, QPoint& pen) const;
    void drawFooter(QPainter& g, int page, const QString& section, QPoint& pen) const;

private:
    void drawHeadFoot(QPainter& g, int page, bool header, const QString& section,
                      QPoint& pen) const;

    const PrintLayout& m_layout;
};
