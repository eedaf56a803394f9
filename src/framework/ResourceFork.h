#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// A reader of classic resource forks (header, data area, map with its type
// list, reference lists and name list; big-endian). Linux keeps a file's fork
// in an AppleDouble file "._name" beside it, in the file itself when that is
// an AppleSingle or AppleDouble file, or as a bare fork file. Every offset and
// length is checked against the data: a damaged fork does not open, and a
// resource whose data lies outside the fork reads as empty.
class ResourceFork
{
public:
    // The fork of a file, or none when it has none or the fork is damaged.
    static std::unique_ptr<ResourceFork> OpenResourceFork(const QString& path);
    // The file itself when it is a bare fork, judged by its content.
    static std::unique_ptr<ResourceFork> OpenBareFork(const QString& path);
    // The fork held in the bytes of a file: AppleSingle, AppleDouble or a bare fork.
    static std::unique_ptr<ResourceFork> fromFileData(const QByteArray& data);
    // The file's Mac type from its Finder information, "" when it has none.
    static QByteArray FinderType(const QString& path);

    // Types are four bytes; a longer type is read as its first four.
    int ResourceCount(const QByteArray& type) const;
    // The name of the resource of that type at an index from 0, in the fork's order.
    QByteArray ResourceName(const QByteArray& type, int index) const;
    // The data of the first resource of that type with exactly that name; "" when none.
    QByteArray GetNamedResource(const QByteArray& type, const QByteArray& name) const;
    void Close();

private:
    struct Resource
    {
        QByteArray type;
        int id = 0;
        QByteArray name;
        qsizetype dataStart = 0;
        qsizetype dataLength = 0;
    };

    static std::unique_ptr<ResourceFork> fromFork(const QByteArray& fork);
    static QByteArray typeCode(const QByteArray& type);
    bool readMap();

    QByteArray m_fork;
    QList<Resource> m_resources;
    QHash<QByteArray, QList<qsizetype>> m_byType; // type to its resources, in fork order
    QHash<QByteArray, qsizetype> m_byName;        // type and name to the first such resource
};
