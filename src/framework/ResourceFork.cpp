/*
 * Finds the resource fork that belongs to a file and answers lookups in it by type, index and
 * name. Each way of opening ends in fromFork(), which hands out an object only once readMap() has
 * accepted the map. readMap() turns the map into one flat list of resources with two indexes into
 * it, while the data itself stays in the kept fork bytes and is cut out when asked for.
 */
#include "framework/ResourceFork.h"

#include "framework/BoundedFile.h"
#include "framework/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr quint32 kAppleSingle = 0x00051600;
constexpr quint32 kAppleDouble = 0x00051607;
constexpr quint32 kResourceForkEntry = 2;
constexpr quint32 kFinderInfoEntry = 9;
constexpr qsizetype kContainerHeader = 26;
constexpr qsizetype kContainerEntry = 12;
constexpr qsizetype kForkHeader = 16;
constexpr qsizetype kMapHeader = 28;
constexpr qsizetype kReference = 12;
// Larger files are neither sidecars nor forks of documents.
constexpr qint64 kLargestFile = qint64(256) << 20;

// Big-endian reads; the caller has checked that the bytes are there.
quint32 be16(const QByteArray& d, qsizetype at)
{
    // Through uchar, because a plain char may be signed and a byte from 0x80 up would then fill
    // the high bits: 0x01 0x80 must give 384.
    return quint32(uchar(d.at(at))) << 8 | uchar(d.at(at + 1));
}

quint32 be24(const QByteArray& d, qsizetype at)
{
    return quint32(uchar(d.at(at))) << 16 | be16(d, at + 1);
}

quint32 be32(const QByteArray& d, qsizetype at)
{
    return be16(d, at) << 16 | be16(d, at + 2);
}

// Whether [start, start + length) lies inside [0, size).
bool inside(qint64 start, qint64 length, qint64 size)
{
    // Compares with size - start instead of adding start and length, so the sum cannot overflow.
    // With size 100 and start 90, a length of 10 passes and 11 does not; an empty stretch at the
    // very end passes.
    return start >= 0 && length >= 0 && start <= size && length <= size - start;
}

// An entry of an AppleSingle or AppleDouble file; "" when there is none.
QByteArray containerEntry(const QByteArray& data, quint32 wanted, bool* isContainer = nullptr)
{
    if (isContainer)
        *isContainer = false;
    if (data.size() < kContainerHeader)
        return QByteArray();
    const quint32 magic = be32(data, 0);
    if (magic != kAppleSingle && magic != kAppleDouble)
        return QByteArray();
    const qsizetype entries = be16(data, 24);
    if (!inside(kContainerHeader, entries * kContainerEntry, data.size()))
        return QByteArray();
    // Set before the search, so a sound container that lacks the wanted entry can be told from
    // data that is no container at all.
    if (isContainer)
        *isContainer = true;
    for (qsizetype i = 0; i < entries; ++i) {
        const qsizetype at = kContainerHeader + i * kContainerEntry;
        if (be32(data, at) != wanted)
            continue;
        const qint64 offset = be32(data, at + 4);
        const qint64 length = be32(data, at + 8);
        // The first entry of the wanted kind decides: when its range leaves the file, no later one
        // is tried.
        if (!inside(offset, length, data.size()))
            return QByteArray();
        return data.mid(offset, length);
    }
    return QByteArray();
}

QByteArray readSmallFile(const QString& path)
{
    return BoundedFile::read(path, kLargestFile).bytes;
}

QString sidecarPath(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QStringLiteral("._") + info.fileName());
}

} // namespace

std::unique_ptr<ResourceFork> ResourceFork::OpenResourceFork(const QString& path)
{
    const QString sidecar = sidecarPath(path);
    if (FileSystem::exists(sidecar)) {
        const QByteArray fork = containerEntry(readSmallFile(sidecar), kResourceForkEntry);
        // An empty or damaged fork in the sidecar yields null here, and the file itself is then
        // tried.
        if (auto opened = fromFork(fork))
            return opened;
    }
    return fromFileData(readSmallFile(path));
}

std::unique_ptr<ResourceFork> ResourceFork::OpenBareFork(const QString& path)
{
    // A fork begins with the offsets of its data and map; anything else is
    // turned away on its first bytes, before the file is read.
    const QByteArray head = BoundedFile::head(path, kForkHeader).bytes;
    if (head.size() < kForkHeader)
        return nullptr;
    const qint64 dataOffset = be32(head, 0);
    const qint64 mapOffset = be32(head, 4);
    // Neither part may start inside the 16-byte header. Plain text fails the upper bound: a file
    // beginning "Text" reads as offset 1415936116, far above the limit of 268435456.
    if (dataOffset < kForkHeader || mapOffset < kForkHeader || dataOffset > kLargestFile ||
        mapOffset > kLargestFile)
        return nullptr;
    return fromFork(readSmallFile(path));
}

std::unique_ptr<ResourceFork> ResourceFork::fromFileData(const QByteArray& data)
{
    bool isContainer = false;
    const QByteArray fork = containerEntry(data, kResourceForkEntry, &isContainer);
    // A container without a fork passes on empty bytes, which fromFork() refuses, so that the
    // container's own header is never parsed as a fork.
    return fromFork(isContainer ? fork : data);
}

QByteArray ResourceFork::FinderType(const QString& path)
{
    const QString sidecar = sidecarPath(path);
    QByteArray info;
    if (FileSystem::exists(sidecar))
        info = containerEntry(readSmallFile(sidecar), kFinderInfoEntry);
    if (info.isEmpty()) {
        // Only the first 26 bytes are looked at until the magic number fits, which spares reading
        // an ordinary file whole just to learn its type.
        const QByteArray head = BoundedFile::head(path, kContainerHeader).bytes;
        if (head.size() == kContainerHeader &&
            (be32(head, 0) == kAppleSingle || be32(head, 0) == kAppleDouble))
            info = containerEntry(readSmallFile(path), kFinderInfoEntry);
    }
    return info.size() >= 4 ? info.left(4) : QByteArray();
}

std::unique_ptr<ResourceFork> ResourceFork::fromFork(const QByteArray& fork)
{
    auto result = std::unique_ptr<ResourceFork>(new ResourceFork);
    result->m_fork = fork;
    if (!result->readMap())
        return nullptr;
    return result;
}

bool ResourceFork::readMap()
{
    const QByteArray& d = m_fork;
    if (d.size() < 16)
        return false;
    const qint64 dataOffset = be32(d, 0);
    const qint64 mapOffset = be32(d, 4);
    const qint64 dataLength = be32(d, 8);
    const qint64 mapLength = be32(d, 12);
    if (!inside(dataOffset, dataLength, d.size()) || !inside(mapOffset, mapLength, d.size()) ||
        mapLength < kMapHeader)
        return false;
    // Both list offsets count from the start of the map. The check for at least 28 bytes of map
    // above is what makes reading them at 24 and 26 possible.
    const qint64 typeList = mapOffset + be16(d, mapOffset + 24);
    const qint64 nameList = mapOffset + be16(d, mapOffset + 26);
    const qint64 mapEnd = mapOffset + mapLength;
    if (!inside(typeList, 2, mapEnd))
        return false;
    // Counts are stored less one: 0 means one type, and 0xFFFF wraps to none. The reference counts
    // below work the same way.
    const qint64 types = (be16(d, typeList) + 1) & 0xFFFF;
    if (!inside(typeList + 2, types * 8, mapEnd))
        return false;
    // Reference lists never overlap in a sound fork, so they cannot hold more
    // references than the map has room for.
    const qint64 mostReferences = mapLength / kReference;
    for (qint64 t = 0; t < types; ++t) {
        const qint64 entry = typeList + 2 + t * 8;
        const QByteArray type = d.mid(entry, 4);
        const qint64 count = (be16(d, entry + 4) + 1) & 0xFFFF;
        // Counted from the start of the type list, not from the map.
        const qint64 references = typeList + be16(d, entry + 6);
        // The running total keeps a damaged fork from pointing many types at one long list and
        // swelling the result: a map of 100 bytes allows 8 references in all.
        if (!inside(references, count * kReference, mapEnd) ||
            m_resources.size() + count > mostReferences)
            return false;
        for (qint64 r = 0; r < count; ++r) {
            const qint64 at = references + r * kReference;
            Resource resource;
            resource.type = type;
            // Ids are signed, so a stored 0xFFFF becomes -1.
            resource.id = qint16(be16(d, at));
            const quint32 nameOffset = be16(d, at + 2);
            // 0xFFFF marks a resource without a name. Otherwise a length byte comes before the
            // characters, and it is checked before it is used; a name that runs out of the map is
            // left empty.
            if (nameOffset != 0xFFFF) {
                const qint64 name = nameList + nameOffset;
                if (inside(name, 1, mapEnd) && inside(name + 1, uchar(d.at(name)), mapEnd))
                    resource.name = d.mid(name + 1, uchar(d.at(name)));
            }
            const qint64 data = dataOffset + be24(d, at + 5);
            const qint64 dataEnd = dataOffset + dataLength;
            // The data begins with its own four-byte length. If either part leaves the data area,
            // the resource keeps a zero length but stays in the list, so the counts and indexes of
            // the others hold.
            if (inside(data, 4, dataEnd) && inside(data + 4, be32(d, data), dataEnd)) {
                resource.dataStart = data + 4;
                resource.dataLength = be32(d, data);
            }
            // The size before the append below is the index the new resource will get.
            m_byType[type].append(m_resources.size());
            // The type is exactly four bytes here, so type and name can be joined without a
            // separator and two different pairs never share a key.
            const QByteArray key = type + resource.name;
            // QHash::insert would overwrite; the test keeps the first resource of a repeated name.
            if (!m_byName.contains(key))
                m_byName.insert(key, m_resources.size());
            m_resources.append(resource);
        }
    }
    return true;
}

QByteArray ResourceFork::typeCode(const QByteArray& type)
{
    // Pads short types with spaces to match the four-byte keys from the map: "snd" becomes "snd ".
    return type.left(4).leftJustified(4, ' ');
}

int ResourceFork::ResourceCount(const QByteArray& type) const
{
    return int(m_byType.value(typeCode(type)).size());
}

QByteArray ResourceFork::ResourceName(const QByteArray& type, int index) const
{
    const QList<qsizetype> indexes = m_byType.value(typeCode(type));
    if (index < 0 || index >= indexes.size())
        return QByteArray();
    return m_resources.at(indexes.at(index)).name;
}

QByteArray ResourceFork::GetNamedResource(const QByteArray& type, const QByteArray& name) const
{
    const qsizetype index = m_byName.value(typeCode(type) + name, -1);
    if (index < 0)
        return QByteArray();
    const Resource& resource = m_resources.at(index);
    return m_fork.mid(resource.dataStart, resource.dataLength);
}

// The object stays usable, but lookups then find nothing.
void ResourceFork::Close()
{
    m_fork.clear();
    m_resources.clear();
    m_byType.clear();
    m_byName.clear();
}
