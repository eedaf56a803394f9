#pragma once

#include <QString>

class StyledText;

// The RTF writer: styled text becomes RTF with a font and a colour table and
// one group per style run, as the clipboard carries it to other programs.
namespace RTFexporter {

// The RTF of the styled text. Characters outside Mac Roman are written as
// Unicode escapes; every paragraph break becomes \par. Run sizes are written
// as they are: the print size adjustment has no place on the clipboard.
QString convertToRTF(const StyledText& styled);

} // namespace RTFexporter
