#include "foreign/RtfImport.h"

#include "foreign/RtfParser.h"
#include "foreign/RtfTarget.h"
#include "foreign/rtfProgressWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    const QString name = QFileInfo(path).fileName();
    QFile file(rtfFileOf(path));
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("The file \"%1\" could not be opened.").arg(name)};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("The file \"%1\" could not be read.").arg(name)};

    RtfParser parser;
    rtfProgressWindow* window = rtfProgressWindow::window(behind);
    parser.SetProgressBar(window->Progress());
    const RtfParser::Outcome outcome = parser.Parse(data, target);
    window->close();
    return {true, RtfParser::outcomeMessage(outcome)};
}

} // namespace RtfImport
