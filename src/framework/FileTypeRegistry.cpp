/*
 * Keeps one process-wide list of file types and answers name, path and file-chooser queries from
 * it. Registration order matters: forPath scans from the front and the first match wins, and the
 * Mac code lookups inherit that choice. The functions taking a list of type names resolve it
 * through named first, so filter shows its entries in the order the caller gave.
 */
#include "framework/FileTypeRegistry.h"

#include "framework/TextFunctions.h"

#include <QRegularExpression>

namespace FileTypeRegistry {
namespace {

QList<FileType>& registry()
{
    // Built on first use, so types can be registered even while other static objects are still
    // being constructed.
    static QList<FileType> types;
    return types;
}

// A name listed twice yields its type twice; empty parts drop out because find rejects an empty
// name.
QList<FileType> named(const QString& typeNames)
{
    QList<FileType> result;
    for (const QString& name : typeNames.split(u';'))
        if (const auto type = find(name.trimmed()))
            result.append(*type);
    return result;
}

} // namespace

void add(const FileType& type)
{
    for (FileType& existing : registry()) {
        if (TextEquals(existing.Name, type.Name)) {
            // Overwriting in place keeps the type's position, and with it its precedence in
            // forPath.
            existing = type;
            return;
        }
    }
    registry().append(type);
}

void clear()
{
    registry().clear();
}

QList<FileType> all()
{
    return registry();
}

std::optional<FileType> find(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const FileType& type : registry())
        if (TextEquals(type.Name, name))
            return type;
    return std::nullopt;
}

std::optional<FileType> forPath(const QString& path)
{
    for (const FileType& type : registry())
        if (type.matches(path))
            return type;
    return std::nullopt;
}

QString macType(const QString& path)
{
    const auto type = forPath(path);
    return type ? type->MacType : QString();
}

QString macCreator(const QString& path)
{
    const auto type = forPath(path);
    return type ? type->MacCreator : QString();
}

bool accepts(const QString& typeNames, const QString& path)
{
    for (const FileType& type : named(typeNames))
        if (type.matches(path))
            return true;
    return false;
}

QString filter(const QString& typeNames)
{
    const QList<FileType> types = named(typeNames);
    QStringList entries;
    QStringList everyPattern;
    for (const FileType& type : types) {
        entries.append(type.filterEntry());
        // Two types that both have "txt" put a single "*.txt" in the combined entry, while each
        // still shows it in its own.
        for (const QString& pattern : type.patterns())
            if (!everyPattern.contains(pattern))
                everyPattern.append(pattern);
    }
    if (types.size() > 1)
        entries.prepend(QStringLiteral("All readable files (") + everyPattern.join(u' ') + u')');
    return entries.join(QStringLiteral(";;"));
}

QString chooserFilter(const QStringList& entries)
{
    // Captures what stands inside the parentheses that end an entry: "RTF (*.rtf)" gives "*.rtf".
    static const QRegularExpression patterns(QStringLiteral("\\((.*)\\)$"));
    QStringList every;
    for (const QString& entry : entries)
        every << patterns.match(entry).captured(1);
    return QStringLiteral("All readable files (") + every.join(u' ') + QStringLiteral(");;") +
           entries.join(QStringLiteral(";;")) + QStringLiteral(";;All files (*)");
}

} // namespace FileTypeRegistry
