/*
 * Writes through a ReplacingFile and commits only after the writer reports success; a failure at
 * any stage returns the file's error string instead. The byte-array overload takes the same path
 * with writeAll as its writer.
 */
#include "framework/FileWriting.h"

#include "framework/ReplacingFile.h"

namespace FileWriting {

bool writeAll(QIODevice& device, QByteArrayView bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = device.write(bytes.data() + written, bytes.size() - written);
        // Zero counts as failure too, since a device that takes nothing would otherwise keep this
        // loop running for ever.
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& writer)
{
    ReplacingFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!writer(file)) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString replaceFile(const QString& path, QByteArrayView bytes)
{
    return replaceFile(path, [bytes](QIODevice& file) { return writeAll(file, bytes); });
}

} // namespace FileWriting
