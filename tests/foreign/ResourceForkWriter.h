/*
 * Lays out big-endian structures as byte arrays: fork() writes a data area followed by the map
 * that indexes it, and container() puts such a fork behind a table of entries. Offsets are worked
 * out from the sizes of pieces not yet joined, so the pieces must be joined in the order the sums
 * assume. The helpers be32() and set16() let a test find and overwrite a field afterwards.
 */
#pragma once

#include <QByteArray>
#include <QList>

// Builds classic resource forks and their AppleDouble and AppleSingle
// containers from the published layouts, for the tests.
namespace ResourceForkWriter {

struct Resource
{
    // Must be four bytes long, because the type list is built from eight-byte entries without
    // padding.
    QByteArray type;
    int id = 128;
    // Null means no name; an empty name that is not null is stored with length 0. The length has
    // one byte, so 255 is the limit.
    QByteArray name;
    QByteArray data;
};

inline void put16(QByteArray& out, quint32 value)
{
    out.append(char(value >> 8)).append(char(value));
}

inline void put32(QByteArray& out, quint32 value)
{
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// The casts to uchar keep bytes from 0x80 up from being sign-extended into the higher bits. The
// four bytes from at must exist.
inline quint32 be32(const QByteArray& d, qsizetype at)
{
    return quint32(uchar(d.at(at))) << 24 | quint32(uchar(d.at(at + 1))) << 16 |
           quint32(uchar(d.at(at + 2))) << 8 | uchar(d.at(at + 3));
}

inline void set16(QByteArray& out, qsizetype at, quint32 value)
{
    out[at] = char(value >> 8);
    out[at + 1] = char(value);
}

inline QByteArray fork(const QList<Resource>& resources)
{
    QList<QByteArray> types;
    for (const Resource& r : resources)
        if (!types.contains(r.type))
            types.append(r.type);

    QByteArray data;
    QList<quint32> dataOffsets;
    // Each block is a four-byte length and its data, so after a first resource of 10 bytes the
    // second starts at 14.
    for (const Resource& r : resources) {
        dataOffsets.append(quint32(data.size()));
        put32(data, quint32(r.data.size()));
        data += r.data;
    }

    QByteArray names;
    QByteArray typeList;
    QByteArray references;
    // Counts are stored less one, here and for the references of each type.
    put16(typeList, quint32(types.size() - 1));
    const qsizetype typeListSize = 2 + types.size() * 8;
    for (const QByteArray& type : types) {
        int count = 0;
        // Reference lists are located from the start of the type list. With three types that list
        // takes 26 bytes; if the first type has five references of 12 bytes, the second list
        // starts at 86.
        const qsizetype listStart = typeListSize + references.size();
        for (int i = 0; i < resources.size(); ++i) {
            const Resource& r = resources.at(i);
            if (r.type != type)
                continue;
            ++count;
            put16(references, quint32(quint16(r.id)));
            if (r.name.isNull()) {
                put16(references, 0xFFFF);
            } else {
                put16(references, quint32(names.size()));
                names.append(char(r.name.size())).append(r.name);
            }
            references.append(char(0));
            // The data offset has three bytes, which limits the data area to 16 MB.
            references.append(char(dataOffsets.at(i) >> 16))
                .append(char(dataOffsets.at(i) >> 8))
                .append(char(dataOffsets.at(i)));
            put32(references, 0);
        }
        typeList += type;
        put16(typeList, quint32(count - 1));
        put16(typeList, quint32(listStart));
    }

    QByteArray map(28, '\0');
    set16(map, 24, 28);
    // The name list is located from the start of the map, unlike the reference lists.
    set16(map, 26, quint32(28 + typeList.size() + references.size()));
    map += typeList + references + names;

    QByteArray out;
    put32(out, 16);
    put32(out, quint32(16 + data.size()));
    put32(out, quint32(data.size()));
    put32(out, quint32(map.size()));
    return out + data + map;
}

// entries: id and data, written in order after the header.
inline QByteArray container(quint32 magic, const QList<QPair<quint32, QByteArray>>& entries)
{
    QByteArray out;
    put32(out, magic);
    put32(out, 0x00020000);
    out.append(QByteArray(16, '\0'));
    put16(out, quint32(entries.size()));
    // 26 bytes of fixed header and 12 for each entry come before the first data.
    quint32 offset = quint32(26 + entries.size() * 12);
    for (const auto& [id, bytes] : entries) {
        put32(out, id);
        put32(out, offset);
        put32(out, quint32(bytes.size()));
        offset += quint32(bytes.size());
    }
    for (const auto& entry : entries)
        out += entry.second;
    return out;
}

inline QByteArray finderInfo(const QByteArray& type)
{
    return type + QByteArray("QUIL") + QByteArray(24, '\0');
}

inline QByteArray appleDouble(const QByteArray& forkData, const QByteArray& type = "Qart")
{
    return container(0x00051607, {{9, finderInfo(type)}, {2, forkData}});
}

inline QByteArray appleSingle(const QByteArray& forkData, const QByteArray& type = "Qart")
{
    return container(0x00051600,
                     {{1, QByteArray("data fork")}, {9, finderInfo(type)}, {2, forkData}});
}

} // namespace ResourceForkWriter
