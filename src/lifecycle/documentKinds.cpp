#include "lifecycle/documentKinds.h"

#include "formats/XmlDocument.h"
#include "formats/XmlDocumentReader.h"
#include "framework/BoundedFile.h"
#include "framework/FileSystem.h"
#include "framework/ResourceFork.h"

#include <QFileInfo>

#include <new>

namespace documentKinds {

namespace {

constexpr qint64 sniffLength = 1 << 20;

// A classic document copied without its Finder information: the file is the
// fork itself, holding the sections as text resources.
bool isBareClassicFork(const QString& path)
{
    const std::unique_ptr<ResourceFork> fork = ResourceFork::OpenBareFork(path);
    return fork && fork->ResourceCount("TEXT") > 0;
}

} // namespace

QString sniffProduct(const QString& path)
{
    const QByteArray head = BoundedFile::head(path, sniffLength).bytes;
    XmlDocument document;
    try {
        // The head may end anywhere: what it holds so far is enough.
        XmlDocumentReader reader(document);
        if (!reader.feed(head, false))
            return QString();
    } catch (const std::bad_alloc&) {
        return QString();
    }
    for (XmlNode child = document.documentElement().firstChild(); !child.isNull();
         child = child.nextSibling())
        if (child.isElement() &&
            child.nodeName().compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0)
            return child.toElement().attribute(QStringLiteral("product"));
    return QString();
}

Kind kindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("qlx"), Qt::CaseInsensitive) == 0)
        return Kind::OlderDocument;
    if (suffix.compare(QLatin1String("qll"), Qt::CaseInsensitive) == 0)
        return Kind::LightDocument;
    if (ResourceFork::FinderType(path) == "Qart" || isBareClassicFork(path))
        return Kind::Classic;
    if (suffix.compare(QLatin1String("qsc"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("qls"), Qt::CaseInsensitive) == 0)
        return Kind::Script;
    // A document saved under a name with a dot of its own ("Draft v1.2") is
    // told by what it holds.
    const QString product = sniffProduct(path);
    if (product.isEmpty())
        return Kind::Foreign;
    return product.compare(QLatin1String("Quillet Light"), Qt::CaseInsensitive) == 0
               ? Kind::LightDocument
               : Kind::OlderDocument;
}

bool isSameFile(const QString& one, const QString& other)
{
    if (FileSystem::absolute(one) == FileSystem::absolute(other))
        return true;
    return FileSystem::status(one).isSameFile(FileSystem::status(other));
}

} // namespace documentKinds
