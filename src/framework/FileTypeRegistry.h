#pragma once

#include "framework/FileType.h"

#include <QList>

#include <optional>

// The program's registered file types, found by name (ignoring case) or by a
// file's extension. Dialogs and drop targets name types by ";"-separated
// lists of type names.
namespace FileTypeRegistry {

// Registers a type; one of a name already there replaces it in place.
void add(const FileType& type);
void clear();
QList<FileType> all();

std::optional<FileType> find(const QString& name);
// The first registered type whose extension the file has.
std::optional<FileType> forPath(const QString& path);
// The file's Mac codes as read from its extension; empty when unknown.
QString macType(const QString& path);
QString macCreator(const QString& path);

// Whether the file is of one of the named types.
bool accepts(const QString& typeNames, const QString& path);

// A file-chooser filter for ";"-separated type names: with several types the
// first entry offers all of them at once, as the original open dialog did.
// Unknown names are left out.
QString filter(const QString& typeNames);
// A file-chooser filter of entries named for the user, "RTF (*.rtf)": a first
// entry offers all of them at once, and "All files (*)" comes last.
QString chooserFilter(const QStringList& entries);

} // namespace FileTypeRegistry
