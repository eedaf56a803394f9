#pragma once

#include <QString>

class HTMLPageStream;

// The conversion of section text into an HTML page body: the program's own
// codes become tags, the text is escaped, line ends become paragraph and line
// breaks, addresses become links, and marked passages pass through as HTML.
// Line ends are CR.
namespace HTMLBodyModule {

// "<C>" becomes "<CENTER>", then "<N>" becomes "<HR>", any case found.
QString HTMLChangeCtoCenter(const QString& text);
// Escapes, breaks lines and converts; the text has its codes removed already.
QString convertBody(const QString& text, bool lcase);
// The steps after escaping: paragraph and line breaks, links, bullet-marked
// elements, centring and rules, marked HTML, and the closing line end.
QString convertEscaped(QString text, bool lcase);
// The same written to the page a piece at a time, so that a long text is
// never held converted whole.
void writeEscaped(const QString& text, bool lcase, HTMLPageStream& out);
// A link, or the bold current entry of a section list, in the chosen tag case.
QString anchor(const QString& target, const QString& label, bool lcase);
QString bold(const QString& label, bool lcase);
QString HTMLMakeLinksHot(const QString& text, bool lcase);
QString HTMLMakeMarkedLinksHot(const QString& text, bool lcase);
QString HTMLConvertBookmarks(const QString& text, bool lcase);
QString HTMLConvertCentertags(const QString& text, bool lcase);
QString HTMLUnconvertMarkedHTML(const QString& text);
QString HTMLstripBlankHREF(const QString& text);

} // namespace HTMLBodyModule
