/*
 * Hands a fixed table of file types to the framework's registry and answers lookups from that
 * registry, not from the table. A lookup finds the program's types only once _Initialize has run.
 */
#include "appvalues/FileTypes.h"

#include "framework/FileTypeRegistry.h"

#include <QList>

namespace FileTypes {

namespace {

QList<FileType> programTypes()
{
    // The first field is the name a type is found by, so "Quillet Light" must stay spelled as
    // qll() asks for it.
    return {
        {QStringLiteral("Quillet Classic"), QString(), QStringLiteral("Qart"),
         QStringLiteral("QLVT")},
        {QStringLiteral("exporttext"), QStringLiteral("ascii;text"), QStringLiteral("TEXT"),
         QStringLiteral("ttxt")},
        {QStringLiteral("simpletext"), QStringLiteral("txt"), QStringLiteral("TEXT"),
         QStringLiteral("ttxt")},
        {QStringLiteral("dragSection"), QString(), QStringLiteral("SCTN"), QStringLiteral("QLVT")},
        {QStringLiteral("exportPalmDOC"), QStringLiteral("doc"), QStringLiteral("TEXT"),
         QStringLiteral("QLVT")},
        {QStringLiteral("binary"), QStringLiteral("bin; zip; vv"), QStringLiteral("????"),
         QStringLiteral("????")},
        {QStringLiteral("prc"), QString(), QStringLiteral("PRC "), QString()},
        {QStringLiteral("Quillet 1.5 (XML)"), QStringLiteral("qlx"), QStringLiteral("qXML"),
         QStringLiteral("QL15")},
        {QStringLiteral("Quillet Light"), QStringLiteral("qll"), QStringLiteral("qXML"),
         QStringLiteral("QLL1")},
        {QStringLiteral("folder"), QString(), QStringLiteral("fold"), QStringLiteral("????")},
    };
}

FileType registered(const QString& name)
{
    // An unregistered name gives a default-made FileType instead of an error, so a misspelt name
    // passes here without notice.
    return FileTypeRegistry::find(name).value_or(FileType());
}

} // namespace

void _Initialize()
{
    const QList<FileType> types = programTypes();
    for (const FileType& type : types)
        FileTypeRegistry::add(type);
}

FileType qll()
{
    return registered(QStringLiteral("Quillet Light"));
}

} // namespace FileTypes
