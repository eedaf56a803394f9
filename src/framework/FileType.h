#pragma once

#include <QString>
#include <QStringList>

// A named file type: its file-name extensions ("txt", or several separated
// by ";", blanks allowed) and its four-character Mac type and creator codes.
// On this platform the codes of a file are read from its extension and
// written nowhere.
class FileType
{
public:
    FileType() = default;
    FileType(QString name, QString extensions, QString macType, QString macCreator);

    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The extensions in lower case, without blanks or dots.
    QStringList extensionList() const;
    // Whether a file name or path has one of the extensions (ignoring case).
    bool matches(const QString& path) const;
    // File-chooser patterns, "*.a"; "*" for a type without extension, whose
    // files cannot be told by name here.
    QStringList patterns() const;
    // "Name (*.a *.b)" for a file chooser.
    QString filterEntry() const;

    bool operator==(const FileType&) const = default;
};
