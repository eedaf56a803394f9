/*
 * Runs one RTF file through RtfParser into a receiver and turns the outcome into a message for the
 * user. importFile() finds the text inside a package folder, reads it whole, and asks for the
 * progress window only once the bytes are there.
 */
#include "foreign/RtfImport.h"

#include "foreign/RtfParser.h"
#include "foreign/RtfTarget.h"
#include "foreign/rtfProgressWindow.h"
#include "framework/BoundedFile.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace RtfImport {

namespace {

// An ".rtfd" package keeps its text in "TXT.rtf" inside the folder.
QString rtfFileOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QDir(path).filePath(QStringLiteral("TXT.rtf"));
    return path;
}

} // namespace

bool isRtfName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String(".rtfd"), Qt::CaseInsensitive);
}

Result importFile(const QString& path, RtfTarget& target, QWidget* behind)
{
    const BoundedFile::Result read = BoundedFile::read(rtfFileOf(path), BoundedFile::largestImport);
    if (read.status == BoundedFile::Status::Unreadable)
        return {
            false,
            QStringLiteral("The file \"%1\" could not be opened.").arg(QFileInfo(path).fileName())};
    if (!read.ok())
        return {false, BoundedFile::message(path, read)};
    const QByteArray& data = read.bytes;

    RtfParser parser;
    rtfProgressWindow* window = rtfProgressWindow::window(behind);
    parser.SetProgressBar(window->Progress());
    // Running out of memory while parsing ends in the handler below, and the window is closed on
    // both ways out.
    try {
        const RtfParser::Outcome outcome = parser.Parse(data, target);
        window->close();
        // Both texts may be empty. The empty ones are removed so that join() leaves no stray
        // space, and a clean import gives an empty message.
        QStringList notes{RtfParser::outcomeMessage(outcome), parser.encodingMessage()};
        notes.removeAll(QString());
        return {true, notes.join(u' ')};
    } catch (const std::bad_alloc&) {
        window->close();
        return {false, BoundedFile::message(path, BoundedFile::Status::OutOfMemory)};
    }
}

} // namespace RtfImport
