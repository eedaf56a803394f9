#pragma once

#include <QString>

class QWidget;
class RtfTarget;

// The import of one RTF file as the program's commands run it: under the RTF
// progress window and the user's stop request.
namespace RtfImport {

struct Result
{
    bool opened = false; // false: nothing could be read from the file
    QString message;     // for the user; empty when all went well
};

// Reads the file into the receiver. The text read is in the receiver even
// when the file is damaged or the user stopped the import.
Result importFile(const QString& path, RtfTarget& target, QWidget* behind = nullptr);

// True for the file names the RTF reader takes (".rtf", ".rtfd").
bool isRtfName(const QString& fileName);

} // namespace RtfImport
