/*
 * Reads and writes text files, lists and deletes folders, cuts marked pieces out of text and
 * answers for the program's name and fonts. Text is brought to CR line ends on reading and to LF
 * on writing, both through normalizeLineEnds. Positions in text count from 1, and 0 means not
 * found.
 */
#include "appvalues/gorvLibrary.h"

#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/TextFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace gorvLibrary {

namespace {

// A first line is a script's header; no more of a file is read for it.
constexpr qint64 longestFirstLine = 64 * 1024;

QString decode(const QByteArray& bytes, const QString& encoding)
{
    if (encoding.isEmpty())
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(encoding.toLatin1().constData());
    // An encoding name Qt does not know falls back to UTF-8, whereas writeText fails on one.
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

} // namespace

QString normalizeLineEnds(QString text, const QString& lineEnd)
{
    // CRLF has to go first; were lone CRs replaced before it, one CRLF would become two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lineEnd != QStringLiteral("\n"))
        text.replace(QLatin1Char('\n'), lineEnd);
    return text;
}

QString readText(const QString& path, const QString& encoding)
{
    if (path.isEmpty())
        return QString();
    const BoundedFile::Result read = BoundedFile::read(path, BoundedFile::largestImport);
    if (!read.ok())
        return QString();
    // Line ends are replaced after decoding, because in encodings such as UTF-16 they are not
    // single bytes.
    return normalizeLineEnds(decode(read.bytes, encoding), QStringLiteral("\r"));
}

QString getFirstLine(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString line = QString::fromUtf8(BoundedFile::head(path, longestFirstLine).bytes);
    // The text is still as the file has it, so either CR or LF ends the line; without one, all
    // that was read is the answer.
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? line : line.left(end);
}

bool writeText(const QString& path, const QString& text, const QString& encoding, bool unixLineEnds)
{
    Q_UNUSED(unixLineEnds) // the platform line end is the line feed either way
    lastError = 0;
    lastErrorMessage.clear();
    lastErrorReason.clear();
    // Every failure leaves the same message; only a failed replaceFile adds a reason.
    const auto fail = [](const QString& reason = QString()) {
        lastError = -1;
        lastErrorMessage = QStringLiteral("Unknown Exception. File not saved.");
        lastErrorReason = reason;
        return false;
    };
    if (path.isEmpty())
        return fail();
    QByteArray bytes;
    const QString lines = normalizeLineEnds(text, QStringLiteral("\n"));
    if (encoding.isEmpty()) {
        bytes = lines.toUtf8();
    } else {
        QStringEncoder encoder(encoding.toLatin1().constData());
        if (!encoder.isValid())
            return fail();
        bytes = encoder.encode(lines);
    }
    // An empty reason means the file was replaced.
    const QString reason = FileWriting::replaceFile(path, bytes);
    if (!reason.isEmpty())
        return fail(reason);
    return true;
}

bool matchesExtension(const QString& name, const QString& endings)
{
    const QStringList words = endings.split(QLatin1Char(' '));
    for (const QString& word : words) {
        // Endings are plain suffixes, so "txt" also takes "notestxt". An empty word matches every
        // name, which makes an empty list take everything.
        if (word.isEmpty() || name.endsWith(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<QList<QFileInfo>> contents(const QString& folder, const QString& endings,
                                         bool visibleOnly)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return std::nullopt;
    const bool takeFolders = endings.contains(QStringLiteral("#folder#"), Qt::CaseInsensitive);
    // Hidden items are always listed, so that visibleOnly alone decides about them below.
    const QFileInfoList items = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                               QDir::Hidden | QDir::System,
                                                           QDir::Name | QDir::IgnoreCase);
    QList<QFileInfo> result;
    for (const QFileInfo& item : items) {
        // "#folder#" does not take links to folders; those must match by name.
        const bool taken = endings.isEmpty() || matchesExtension(item.fileName(), endings) ||
                           (takeFolders && item.isDir() && !item.isSymLink());
        if (taken && !(visibleOnly && item.isHidden()))
            result.append(item);
    }
    return result;
}

void deleteFolder(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one, so isSymLink() is asked too and the
    // broken link can still be deleted.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return;
    if (info.isSymLink() || !info.isDir()) {
        QFile::remove(path);
        return;
    }
    QList<QString> folders;
    // Hidden and System bring in hidden items and broken links; one left behind would keep the
    // folder from being removed.
    const QFileInfoList items = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        if (item.isDir() && !item.isSymLink())
            folders.append(item.filePath());
        else
            QFile::remove(item.filePath());
    }
    for (const QString& sub : folders)
        deleteFolder(sub);
    // rmdir removes only an empty folder, so if anything inside could not be deleted the folder
    // stays, and the caller is not told.
    QDir().rmdir(path);
}

bool contains(const QString& text, const QString& part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

QString pad(const QString& text, int count)
{
    return count <= 0 ? QString() : text.repeated(count);
}

QString returnMiddle(int start, const QString& text, const QString& opening, const QString& closing,
                     bool includeMarkers)
{
    // Raising start to 1 lets callers pass 0 for the beginning, as returnDirective does.
    const int open = InStr(qMax(start, 1), text, opening);
    if (open == 0)
        return QString();
    const int from = includeMarkers ? open : open + int(opening.size());
    const int close = InStr(from, text, closing);
    if (close == 0)
        return QString();
    const int to = includeMarkers ? close + int(closing.size()) : close;
    // For a="x" with the opening a=" and the closing quote, open is 1, from is 4 and close is 5,
    // which leaves the single character x.
    return Mid(text, from, to - from);
}

QString replaceMiddle(const QString& text, int start, int length, const QString& newText)
{
    // A start past the end appends, so no position is out of range.
    if (start > text.size())
        return text + newText;
    start = qMax(start, 1);
    // Replacing 3 characters from position 2 of "abcdef" with "X" joins "a", "X" and "ef". A
    // length of 0 or less only inserts.
    return Left(text, start - 1) + newText + Mid(text, start + qMax(length, 0));
}

QString returnDirective(const QString& text, const QString& key)
{
    if (!contains(text, key + QLatin1Char('=')))
        return QString();
    // A key whose value is not in double quotes gives empty text, just like an absent key.
    return returnMiddle(0, text, key + QStringLiteral("=\""), QStringLiteral("\""), false);
}

QString appNameFromExecutable(const QString& executableName)
{
    QString name = executableName;
    // ".debug" goes before "debug", or "Name.debug.exe" would keep a stray dot and end as "Name.".
    name.remove(QStringLiteral(".debug"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("debug"), Qt::CaseInsensitive);
    name.remove(QStringLiteral(".exe"), Qt::CaseInsensitive);
    return name;
}

QString returnAppName()
{
    // This name is also the support folder's name, so a change here moves where support files are
    // looked for.
    return appNameFromExecutable(QCoreApplication::applicationName());
}

void initFontTable()
{
    // Starts a fresh table, so a further call picks up fonts installed since. Only the keys
    // matter; the value is always true.
    fontTable = std::make_shared<CIDictionary<bool>>();
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        fontTable->setValue(family, true);
}

bool fontAvailable(const QString& fontName)
{
    if (!fontTable)
        initFontTable();
    return fontTable->HasKey(fontName.trimmed());
}

} // namespace gorvLibrary
