#pragma once

#include <QByteArray>
#include <QString>

// The reader of Palm DOC e-texts: a Palm database of type "TEXt" whose first
// record describes the text and whose next records hold it, plain or
// compressed with the PalmDOC scheme.
namespace DOCModule {

// The text of a Palm DOC file's bytes with CR line ends, or "" when they are
// no Palm DOC e-text (so callers can read them another way).
QString readDocData(const QByteArray& data);
// Whether the bytes begin like a Palm DOC e-text (its database header).
bool isTextDatabase(const QByteArray& header);
// Undoes the PalmDOC compression of one record.
QByteArray decompress(const QByteArray& record);

} // namespace DOCModule
