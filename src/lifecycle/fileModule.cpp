#include "lifecycle/fileModule.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/XmlDocumentReader.h"
#include "formats/XmlTreeWriter.h"
#include "formats/qlFileFormatRAVovod_1p0.h"
#include "formats/qlFileFormatXML_1p3.h"
#include "framework/BoundedFile.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/FileWriting.h"
#include "framework/ProgressSink.h"
#include "framework/ReplacingFile.h"
#include "framework/SeamsCore.h"
#include "framework/StyledText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstring>
#include <memory>
#include <new>

namespace fileModule {

namespace {

constexpr qint64 progressThreshold = 300000;
// Larger files are refused: a section's text is held whole, in the pane and
// in its undo.
constexpr qint64 largestDocument = qint64(1) << 30;

// Holds off a second save or load while one runs (a progress step or a yield
// lets timers fire), and always releases the hold.
class BusyGuard
{
public:
    BusyGuard() : m_taken(!busy) { busy = true; }
    ~BusyGuard()
    {
        if (m_taken)
            busy = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool taken() const { return m_taken; }

private:
    bool m_taken;
};

ProgressSink& progress()
{
    return ProgressSink::current();
}

void endProgress(const FileOperation& operation)
{
    if (operation.doTheProgress)
        progress().stopProgress();
}

// The file's name as people read it.
QString fileName(const QString& path)
{
    return FileNames::shown(QFileInfo(path).fileName());
}

// The mark a safety copy carries: the name of the file it copies. A file
// that merely has a copy's name is the user's.
const char* const safetyCopyMark = "user.quillet-light.safety-copy";

// The first 24 characters of a name, a character outside the basic plane
// counting as one.
QString first24Characters(const QString& name)
{
    qsizetype units = 0;
    for (int characters = 0; characters < 24 && units < name.size(); ++characters)
        units += QChar::isHighSurrogate(name[units].unicode()) && units + 1 < name.size() ? 2 : 1;
    return name.left(units);
}

// The reader of the file's product and version, made for the operation.
std::unique_ptr<qlFileFormatInterface> formatFor(FileOperation& operation, QString& refusal)
{
    auto is = [](const QString& a, const char* b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    const QString& chosenProduct = operation.product;
    const QString& chosenVersion = operation.version;
    if (is(chosenProduct, "Quillet Light")) {
        if (is(chosenVersion, "1.0"))
            return std::make_unique<qlFileFormatRAVovod_1p0>(operation);
        refusal = QStringLiteral(
            "Sorry, this is an unknown version of a Quillet Light document. I cannot open it.");
        return nullptr;
    }
    if (is(chosenProduct, "Quillet")) {
        if (is(chosenVersion, "1.0") || is(chosenVersion, "1.2"))
            return std::make_unique<qlFileFormatXMLSuper>(operation);
        if (is(chosenVersion, "1.3"))
            return std::make_unique<qlFileFormatXML_1p3>(operation);
        refusal = QStringLiteral(
            "Sorry, this is an unknown version of a Quillet document. I cannot open it.");
        return nullptr;
    }
    refusal = QStringLiteral("Sorry, this is not a Quillet document. I cannot open it.");
    return nullptr;
}

// The writer of the format code, made for the operation; none for a code
// this program does not write.
std::unique_ptr<qlFileFormatInterface> writerFor(FileOperation& operation,
                                                 const QString& formatCode)
{
    if (formatCode == QLatin1String("QLL1.0"))
        return std::make_unique<qlFileFormatRAVovod_1p0>(operation);
    return nullptr;
}

QString badXmlMessage(const XmlDocumentReader::Error& error)
{
    return QStringLiteral("Sorry, can't open this file. Bad XML in Line (%1) Node (%2)")
               .arg(error.line)
               .arg(error.node) +
           QLatin1Char(endOfLine) + QStringLiteral("Error Message: “") + error.message +
           QStringLiteral("”") + QLatin1Char(endOfLine) + QStringLiteral("Quillet Version: ") +
           QStringLiteral(QUILLET_VERSION);
}

QString outOfMemoryMessage(const QString& file, const XmlDocumentReader::Error& error)
{
    const QString message = BoundedFile::message(file, BoundedFile::Status::OutOfMemory);
    return error.message.isEmpty() ? message : message + QLatin1Char(' ') + error.message;
}

// Reads the file straight into the reader's buffer, cleaned, and parses it
// there; the message for the user when that fails, or the reader's error.
// The parser is given the whole file in one last call: each call before the
// last counts the lines of what it took, which costs more than the parse of
// the text itself.
QString readIntoReader(XmlDocumentReader& reader, const QString& file, bool& parsed)
{
    const qint64 size = qMin(FileSystem::status(file).size, largestDocument);
    reader.expectBytes(size);
    // Asked for once the file is found readable and within the limit.
    char* buffer = nullptr;
    bool refused = false;
    const auto room = [&] {
        if (!buffer && !refused) {
            buffer = reader.buffer(size);
            refused = !buffer;
        }
        return buffer;
    };
    qint64 filled = 0;
    bool changed = false; // more bytes than the file had when measured
    const BoundedFile::Result read =
        BoundedFile::readInPieces(file, largestDocument, [&](QByteArrayView bytes) {
            if (!room())
                return false;
            changed = filled + bytes.size() > size;
            if (!changed) {
                std::memcpy(buffer + filled, bytes.data(), size_t(bytes.size()));
                filled += bytes.size();
            }
            return !changed;
        });
    if (read.status == BoundedFile::Status::Unreadable || changed)
        return QStringLiteral("Couldn't open text file.");
    if (!read.ok())
        return BoundedFile::message(file, read);
    if (room())
        parsed = reader.parseBuffer(cleanXMLText(buffer, filled), true);
    return QString();
}

// Reads and parses the file into the operation's tree; the message for the
// user when that fails. The file is held no longer than the tree that is
// made of it, which the document's text outgrows.
QString parseDocumentFile(FileOperation& operation, const QString& file)
{
    XmlDocumentReader::Error error;
    try {
        XmlDocumentReader reader(operation.xmlDoc);
        bool parsed = false;
        const QString refused = readIntoReader(reader, file, parsed);
        if (parsed || !refused.isEmpty())
            return refused;
        error = reader.error();
    } catch (const std::bad_alloc&) {
        error.outOfMemory = true;
    }
    operation.xmlDoc = XmlDocument();
    Seams::Beep();
    return error.outOfMemory ? outOfMemoryMessage(file, error) : badXmlMessage(error);
}

// Writes the document whole or not at all; the system's reason for a failure.
QString writeDocument(const QString& file, const XmlDocument& document)
{
    return FileWriting::replaceFile(
        file, [&document](QIODevice& out) { return XmlTreeWriter::write(document, out); });
}

QString failSave(const FileOperation& operation, const QString& message)
{
    endProgress(operation);
    return message;
}

// A failed save names the file and the system's reason; the file on disk, if
// there was one, is as it was.
QString saveFailure(const QString& what, const QString& file, const QString& reason,
                    bool fileExisted)
{
    QString message = QStringLiteral("Error: Couldn't %1 “%2”: %3.")
                          .arg(what, FileNames::shown(FileSystem::absolute(file)), reason);
    if (fileExisted)
        message += QStringLiteral(" The file on disk is unchanged.");
    return message;
}

// The safety copy beside the file goes however the save ends: the file is
// replaced whole or not at all, so the copy only guards the time of writing.
class SafetyCopy
{
public:
    SafetyCopy() = default;
    ~SafetyCopy()
    {
        if (!m_path.isEmpty())
            FileSystem::remove(m_path);
    }
    SafetyCopy(const SafetyCopy&) = delete;
    SafetyCopy& operator=(const SafetyCopy&) = delete;
    void made(const QString& path) { m_path = path; }

private:
    QString m_path;
};

} // namespace

void yield()
{
    FileOperation::yield();
}

QString returnTempFile(const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QFileInfo info(file);
    const QString stem = info.path() + u'/' + first24Characters(info.fileName()) + u' ';
    QString candidate;
    do
        candidate = stem + QString::number(1000 + QRandomGenerator::global()->bounded(10000));
    while (FileSystem::exists(candidate));
    return candidate;
}

namespace {

// Copies the file into out, committed when whole; the reason for a failure.
QString copyInto(const QString& from, ReplacingFile& out)
{
    QFile in;
    QString failure;
    if (!FileSystem::open(in, from, QIODevice::ReadOnly, &failure))
        return failure;
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            failure = in.errorString();
            out.cancelWriting();
            return failure;
        }
        if (!FileWriting::writeAll(out, chunk)) {
            out.cancelWriting();
            return out.errorString();
        }
    }
    return out.commit() ? QString() : out.errorString();
}

} // namespace

QString copyFile(const QString& from, const QString& to)
{
    ReplacingFile out(to);
    return copyInto(from, out);
}

QString makeSafetyCopy(const QString& file, QString& copy)
{
    copy = returnTempFile(file);
    ReplacingFile out(copy);
    // A file of the user's that took the name meanwhile stays theirs.
    out.setKeepExisting(true);
    out.setMark(safetyCopyMark, FileNames::encode(QFileInfo(file).fileName()));
    const QString failure = copyInto(file, out);
    if (!failure.isEmpty())
        copy.clear();
    return failure;
}

bool isSafetyCopyOf(const QString& copy, const QString& file)
{
    const QString name = QFileInfo(copy).fileName();
    const QString stem = first24Characters(QFileInfo(file).fileName()) + u' ';
    static const QRegularExpression number(QStringLiteral("^[0-9]{4,5}$"));
    return QFileInfo(copy).path() == QFileInfo(file).path() && name.startsWith(stem) &&
           number.match(QStringView(name).sliced(stem.size())).hasMatch() &&
           FileSystem::mark(copy, safetyCopyMark) == FileNames::encode(QFileInfo(file).fileName());
}

void removeLeftovers(const QString& file)
{
    const QString folder = QFileInfo(file).path();
    ReplacingFile::removeLeftovers(folder);
    for (const QString& name : FileSystem::entries(folder)) {
        const QString entry = folder + u'/' + name;
        if (isSafetyCopyOf(entry, file) && FileSystem::isFile(entry))
            FileSystem::remove(entry);
    }
}

QString saveTheDocumentXML(Document& document, const QString& file, const QString& formatCode,
                           const FileSettings& settings)
{
    BusyGuard guard;
    if (!guard.taken())
        return QStringLiteral("Error: Another document is being saved or opened. Try again.");
    FileOperation operation(document, settings);
    operation.timeStatus = double(Seams::ticks());
    const bool fileExisted = FileSystem::exists(file);
    const std::unique_ptr<qlFileFormatInterface> format = writerFor(operation, formatCode);
    if (!format)
        return saveFailure(QStringLiteral("save"), file,
                           QStringLiteral("Unknown document format “%1”").arg(formatCode),
                           fileExisted);

    qint64 characters = 0;
    for (int n = 1; n <= document.ubound(); ++n)
        characters += document.theText[n]->text.size();
    operation.doTheProgress = characters > progressThreshold && !settings.autoSave;

    operation.saveString = QStringLiteral("Saving file “") + fileName(file) + QStringLiteral("”");
    if (operation.doTheProgress)
        progress().startProgress(operation.saveString, QString(), 10);
    operation.prog(QStringLiteral("Saving backup file..."), 1);
    SafetyCopy safetyCopy;
    if (settings.saveCopyFirst && fileExisted) {
        QString temporary;
        const QString reason = makeSafetyCopy(file, temporary);
        if (!reason.isEmpty())
            return failSave(operation, saveFailure(QStringLiteral("make a safety copy of"), file,
                                                   reason, fileExisted));
        safetyCopy.made(temporary);
    }
    operation.prog(QStringLiteral("Saving misc settings"), 1);

    // An edit that slips in while the file is written is a new revision, and
    // must not be marked saved.
    quint64 written = 0;
    QString reason;
    try {
        XmlElement root = operation.xmlDoc.createElement(QStringLiteral("root"));
        operation.xmlDoc.appendChild(root);
        emit document.aboutToSave();
        written = document.revision();
        format->fileWriteSequence(*format, root);
        operation.prog(QStringLiteral("Writing file..."), 1);
        reason = writeDocument(file, operation.xmlDoc);
        operation.xmlDoc = XmlDocument();
    } catch (const std::bad_alloc&) {
        operation.xmlDoc = XmlDocument();
        return failSave(operation,
                        QStringLiteral("Error: Not enough memory to save the document."));
    }
    if (!reason.isEmpty())
        return failSave(operation, saveFailure(QStringLiteral("save"), file, reason, fileExisted));
    operation.prog(QStringLiteral("Cleaning up..."), 1);
    removeLeftovers(file);
    if (document.revision() == written)
        document.setModified(false);
    endProgress(operation);
    return QString();
}

namespace {

// Opening a document is no change to it: its date stays what it was, even
// where reading touched the file.
void keepModificationDate(const QString& file, const FileSystem::Status& before)
{
    if (before.exists && FileSystem::status(file).modified != before.modified)
        FileSystem::setModified(file, before.modified);
}

} // namespace

QString loadTheDocumentXML(Document& document, const QString& file, bool asNewFile,
                           FileSettings& settings)
{
    settings.unknownFormat = false;
    BusyGuard guard;
    if (!guard.taken())
        return QStringLiteral("Error: Another document is being saved or opened. Try again.");
    FileOperation operation(document, settings);
    operation.timeStatus = double(Seams::ticks());
    operation.newFile = asNewFile;
    // Only what this file keeps of its window reaches the window afterwards.
    document.paneColor = QColor();
    document.windowInfo.reset();
    const FileSystem::Status before = FileSystem::status(file);
    operation.doTheProgress = before.size > progressThreshold;
    if (operation.doTheProgress)
        progress().startProgress(
            QStringLiteral("Opening file “") + fileName(file) + QStringLiteral("”"), QString(), 10);
    operation.prog(QStringLiteral("Checking document version..."), 1);

    const QString refused = parseDocumentFile(operation, file);
    if (!refused.isEmpty()) {
        endProgress(operation);
        return refused;
    }
    operation.readVersionXML(operation.findNode(QStringLiteral("Version"), true));
    QString refusal;
    const std::unique_ptr<qlFileFormatInterface> format = formatFor(operation, refusal);
    if (!format) {
        Seams::Beep();
        settings.unknownFormat = true;
        endProgress(operation);
        return refusal;
    }
    try {
        format->fileReadSequence(*format);
    } catch (const std::bad_alloc&) {
        endProgress(operation);
        operation.xmlDoc = XmlDocument();
        return outOfMemoryMessage(file, XmlDocumentReader::Error());
    }
    if (dynamic_cast<qlFileFormatRAVovod_1p0*>(format.get())) {
        for (int n = 1; n <= document.ubound(); ++n) {
            document.theText[n]->stext = std::make_shared<StyledText>(document.theText[n]->text);
            yield();
        }
    }
    operation.xmlDoc = XmlDocument();
    endProgress(operation);
    keepModificationDate(file, before);
    // As read: a change made while it was read shows as one later.
    document.fileStamp = before.exists
                             ? std::optional(FileSystem::Stamp{before.size, before.modified})
                             : std::nullopt;
    settings.pageSetup = operation.pageSetup;
    return QString();
}

} // namespace fileModule
