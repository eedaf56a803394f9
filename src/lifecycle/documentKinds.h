#pragma once

#include <QString>

// Which road a file takes when it is opened.
namespace documentKinds {

enum class Kind {
    LightDocument, // ".qll", or no extension with a Light Version element
    OlderDocument, // ".qlx", or no extension with another Version element
    Classic,       // Mac type "Qart": sections in the resource fork
    Script,        // ".qsc" or ".qls": opened in the script editor
    Foreign,       // anything else: imported into a new document
};

Kind kindOf(const QString& path);
// Whether two paths name one file: the same path, letter case included as
// the file system has it, or links that lead to one file.
bool isSameFile(const QString& one, const QString& other);
// Product of the Version element among the root's children, or empty when
// the file's start is no XML with one.
QString sniffProduct(const QString& path);

} // namespace documentKinds
