#include "framework/FileWriting.h"

#include <QSaveFile>

namespace FileWriting {

bool writeAll(QIODevice& device, QByteArrayView bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = device.write(bytes.data() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// Unbuffered, so that no byte waits for a flush at commit, whose failure
// comes without a reason; the reason is taken before the save file is given
// up, which forgets it.
QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (!writer(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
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
