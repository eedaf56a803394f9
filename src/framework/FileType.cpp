/*
 * Parses a type's raw extension string into the forms used for matching and for file choosers. The
 * string is split afresh on each extensionList call, and both matches and patterns build on that
 * list, so a change to the public field takes effect at once.
 */
#include "framework/FileType.h"

#include <QFileInfo>

FileType::FileType(QString name, QString extensions, QString macType, QString macCreator)
    : Name(std::move(name)), Extensions(std::move(extensions)), MacType(std::move(macType)),
      MacCreator(std::move(macCreator))
{
}

QStringList FileType::extensionList() const
{
    QStringList result;
    for (const QString& part : Extensions.split(u';')) {
        QString extension = part.trimmed().toLower();
        while (extension.startsWith(u'.'))
            extension.remove(0, 1);
        if (!extension.isEmpty())
            result.append(extension);
    }
    return result;
}

bool FileType::matches(const QString& path) const
{
    const QString name = QFileInfo(path).fileName().toLower();
    // The name must be longer than the dot and extension together: for "txt", "a.txt" has 5
    // characters against 4 and matches, but a file called just ".txt" does not.
    for (const QString& extension : extensionList())
        if (name.endsWith(u'.' + extension) && name.size() > extension.size() + 1)
            return true;
    return false;
}

QStringList FileType::patterns() const
{
    QStringList result;
    for (const QString& extension : extensionList())
        result.append(QStringLiteral("*.") + extension);
    if (result.isEmpty())
        result.append(QStringLiteral("*"));
    return result;
}

QString FileType::filterEntry() const
{
    return Name + QStringLiteral(" (") + patterns().join(u' ') + u')';
}
