#pragma once

#include <QString>

class SectionPane;

// Where an export may go.
namespace ExportTarget {

// The chosen file, or empty when none was chosen or it is the file of a
// document open in a window: that window would then close unchanged without
// asking and lose the document. A refusal is told with a beep and a message.
// The temporary files that exports cut short left in the file's folder go.
QString allowed(SectionPane& pane, const QString& chosen);

} // namespace ExportTarget
