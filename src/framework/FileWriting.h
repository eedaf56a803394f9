#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

// Writing files whole. The system takes part of a write and reports nothing
// when the disk fills up or the file reaches its size limit; only the next
// write fails, with the reason. So a write counts only once every byte is in,
// and a short write is a failure with that reason, never a smaller file.
namespace FileWriting {

// Writes every byte, going on after a short write until the device refuses
// one outright; false then, with the device's error string giving the reason.
bool writeAll(QIODevice& device, QByteArrayView bytes);

// Replaces the file through a ReplacingFile that the writer fills (with
// writeAll), so the old file stays whole unless the new one is complete.
// Empty on success, else the system's reason ("No space left on device").
QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& writer);
QString replaceFile(const QString& path, QByteArrayView bytes);

} // namespace FileWriting
