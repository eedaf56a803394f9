#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Joins PDF files into one: every page of each, in the order given, with the
// first file's document information (title, creator, dates). Streams pass
// through as they are, compressed or not.
namespace PdfJoin {

// Writes the joined file to `out`; answers what went wrong, or nothing.
QString join(const QStringList& files, QIODevice& out);

} // namespace PdfJoin
