#pragma once

#include <QString>

class SectionPane;

// The Convert submenu on the pane: paragraph, line-end, space, indent,
// e-mail quote and HTML conversions, and the two quote conversions.
namespace ConversionCommands {

// Runs the conversion named by keyword (see TextConversions::convert).
void conversionFunctions(SectionPane& pane, const QString& keyword);
// Straight quotes to curly ones (smart) or back, in the selection or the text.
void convertQuotes(SectionPane& pane, bool smart);

} // namespace ConversionCommands
