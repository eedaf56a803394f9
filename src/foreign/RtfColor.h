#pragma once

#include <QColor>
#include <QList>
#include <QString>

class RtfInput;

// The colour table of an RTF stream: index 0 is the automatic colour, the
// colour numbers of \cf and \cb are indexes 1 to count().
class RtfColor
{
public:
    RtfColor() : m_colors{QColor(0, 0, 0)} {}

    // Reads the content of a "colortbl" destination through its closing brace.
    bool parse(RtfInput& input);
    int count() const { return int(m_colors.size()) - 1; }
    // The colour of a number; black for any number outside 1 to count().
    QColor getcolor(int index) const;

    // The writing side: the first number that holds exactly that colour (0
    // when none), a new entry numbered count() + 1, and the table as RTF.
    int getid(const QColor& color) const;
    void addcolor(const QColor& color) { m_colors.append(color); }
    QString getstring() const;

private:
    QList<QColor> m_colors;
};
