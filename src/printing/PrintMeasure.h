#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringView>

#include <array>

// Widths of text in one font as the print layout counts them: whole points
// of the shaped text, a little more for bold and italic, a line end taking
// no room; and a cheap first guess at where a line overflows.
class PrintMeasure
{
public:
    explicit PrintMeasure(const QFont& font);

    // The measure of the GUI thread's painters, made anew only when the font
    // changes: making the metrics for every measurement costs more than the
    // measuring.
    static PrintMeasure& forFont(const QFont& font);

    const QFont& font() const { return m_font; }
    int width(QStringView s) const;
    // How many characters of s the sum of their own advances puts at or
    // beyond the room, at least one: it shapes nothing.
    qsizetype estimatedOverflow(QStringView s, int room);

private:
    double advance(QChar c);

    QFont m_font;
    QFontMetrics m_whole;
    QFontMetricsF m_fractional;
    bool m_wider; // bold and italic text is taken for a little wider than the font says
    std::array<double, 256> m_latin; // advances of the first 256 characters, -1 until asked
};
