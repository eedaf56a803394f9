#pragma once

#include "framework/ReplacingFile.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

// A text file replaced whole through a ReplacingFile, written a piece at a time
// as UTF-8 with the platform's line ends (CR becomes LF), so that a long
// export is never held once more as bytes.
class PlatformTextFile
{
public:
    explicit PlatformTextFile(const QString& path);

    void append(QStringView text);
    // Writes what is left and replaces the file; false with the reason when
    // it cannot be written, the file on disk then as it was.
    bool commit(QString& error);

private:
    void write();

    ReplacingFile m_file;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
    QByteArray m_bytes;
    QString m_error; // the reason of the first failure
};
