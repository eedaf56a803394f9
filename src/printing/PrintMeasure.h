#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringView>

#include <array>

// Widths of text in one font as the print layout counts them: whole points
// of the shaped text, a little more for bold and italic, a line end taking
// no room, a tab reaching the next tab stop; and a cheap first guess at
// where a line overflows.
class PrintMeasure
{
public:
    // Tab stops stand this many points apart from the start of a run, on
    // screen and on paper alike: the painter's own tabs follow the device's
    // resolution, which puts them off the page on a printer.
    static constexpr int kTabStop = 80;

    explicit PrintMeasure(const QFont& font);

    // The measure of the calling thread's painters, made anew only when the
    // font changes: making the metrics for every measurement costs more than
    // the measuring.
    static PrintMeasure& forFont(const QFont& font);

    const QFont& font() const { return m_font; }
    int width(QStringView s) const;
    // Calls f(stretch, offset) for each stretch of s between tabs, with its
    // offset in points from the start of s: how a run is drawn.
    template <typename F> void forEachStretch(QStringView s, F&& f) const
    {
        int at = 0;
        for (;;) {
            const qsizetype tab = s.indexOf(kTab);
            const QStringView stretch = tab < 0 ? s : s.left(tab);
            f(stretch, at);
            if (tab < 0)
                return;
            at = nextTabStop(at + stretchWidth(stretch));
            s = s.mid(tab + 1);
        }
    }
    // s, or as much of it as the room holds followed by an ellipsis; empty
    // when not even the ellipsis fits.
    QString elided(const QString& s, int room) const;
    // How many characters of s the sum of their own advances puts at or
    // beyond the room, at least one: it shapes nothing.
    qsizetype estimatedOverflow(QStringView s, int room);

private:
    static constexpr QChar kTab = QChar(9);
    static int nextTabStop(double at) { return (int(at) / kTabStop + 1) * kTabStop; }
    int stretchWidth(QStringView s) const;
    double advance(QChar c);

    QFont m_font;
    QFontMetrics m_whole;
    QFontMetricsF m_fractional;
    bool m_wider; // bold and italic text is taken for a little wider than the font says
    std::array<double, 256> m_latin; // advances of the first 256 characters, -1 until asked
};
