#include "lifecycle/fileModule.h"

#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/qlFileFormatRAVovod_1p0.h"
#include "formats/qlFileFormatXML_1p3.h"
#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/ProgressSink.h"
#include "framework/SeamsCore.h"
#include "framework/StyledText.h"
#include "lifecycle/XmlDocumentReader.h"
#include "lifecycle/XmlTreeWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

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

void endProgress()
{
    if (doTheProgress)
        progress().stopProgress();
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

std::unique_ptr<qlFileFormatInterface> formatFor(const QString& chosenProduct,
                                                 const QString& chosenVersion, QString& refusal)
{
    auto is = [](const QString& a, const char* b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is(chosenProduct, "Quillet Light")) {
        if (is(chosenVersion, "1.0"))
            return std::make_unique<qlFileFormatRAVovod_1p0>();
        refusal = QStringLiteral(
            "Sorry, this is an unknown version of a Quillet Light document. I cannot open it.");
        return nullptr;
    }
    if (is(chosenProduct, "Quillet")) {
        if (is(chosenVersion, "1.0") || is(chosenVersion, "1.2"))
            return std::make_unique<qlFileFormatXMLSuper>();
        if (is(chosenVersion, "1.3"))
            return std::make_unique<qlFileFormatXML_1p3>();
        refusal = QStringLiteral(
            "Sorry, this is an unknown version of a Quillet document. I cannot open it.");
        return nullptr;
    }
    refusal = QStringLiteral("Sorry, this is not a Quillet document. I cannot open it.");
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

// Reads and parses the file into xmlDoc; the message for the user when that fails.
QString parseDocumentFile(const QString& file)
{
    XmlDocumentReader::Error error;
    try {
        XmlDocumentReader reader(xmlDoc);
        // The parser is given the whole file in one last call: each call
        // before the last counts the lines of what it took, which cost more
        // than the parse of the text itself. The file is held no longer than
        // the tree that is made of it, which the document's text outgrows.
        const qint64 size = QFileInfo(file).size();
        reader.expectBytes(size);
        QByteArray text;
        text.reserve(qMin(size, largestDocument));
        const BoundedFile::Result read =
            BoundedFile::readInPieces(file, largestDocument, [&text](QByteArrayView bytes) {
                text.append(bytes);
                return true;
            });
        if (read.status == BoundedFile::Status::Unreadable)
            return QStringLiteral("Couldn't open text file.");
        if (!read.ok())
            return BoundedFile::message(file, read);
        cleanXMLText(text);
        if (reader.feed(text, true))
            return QString();
        error = reader.error();
    } catch (const std::bad_alloc&) {
        error.outOfMemory = true;
    }
    xmlDoc = XmlDocument();
    Seams::Beep();
    return error.outOfMemory ? outOfMemoryMessage(file, error) : badXmlMessage(error);
}

// Writes the document whole or not at all; the system's reason for a failure.
QString writeDocument(const QString& file, const XmlDocument& document)
{
    return FileWriting::replaceFile(
        file, [&document](QIODevice& out) { return XmlTreeWriter::write(document, out); });
}

QString failSave(const QString& message)
{
    endProgress();
    return message;
}

// A failed save names the file and the system's reason; the file on disk, if
// there was one, is as it was.
QString saveFailure(const QString& what, const QString& file, const QString& reason,
                    bool fileExisted)
{
    QString message =
        QStringLiteral("Error: Couldn't %1 “%2”: %3.")
            .arg(what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), reason);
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
            QFile::remove(m_path);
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
    static QElapsedTimer sinceLast;
    if (!QCoreApplication::instance())
        return;
    if (sinceLast.isValid() && sinceLast.elapsed() < 20)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}

void prog(const QString& label, qint32 amount)
{
    if (doTheProgress)
        progress().updateProgress(label, amount);
    progAmount += amount;
}

void checkProgress()
{
    if (!doTheProgress && autoSave && Seams::ticks() - timeStatus > 120) {
        Seams::Beep();
        doTheProgress = true;
    }
    if (doTheProgress && !progress().running()) {
        progress().startProgress(saveString, QString(), 0);
        prog(QString(), progAmount);
    }
}

QString returnTempFile(const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QFileInfo info(file);
    const int number = 1000 + qChecksum(info.fileName().toUtf8()) % 10000;
    return info.dir().filePath(info.fileName().left(24) + QLatin1Char(' ') +
                               QString::number(number));
}

QString copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QString readFailure;
    const QString writeFailure = FileWriting::replaceFile(to, [&](QIODevice& out) {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
                readFailure = in.errorString();
                return false;
            }
            if (!FileWriting::writeAll(out, chunk))
                return false;
        }
        return true;
    });
    return readFailure.isEmpty() ? writeFailure : readFailure;
}

QString returnSectionRange()
{
    QStringList names{QString()};
    for (int n = 1; n <= theDoc->ubound(); ++n)
        names.append(theDoc->theText[n]->name);
    return sectionRangeToNumbers(theDoc->theSectionRange, names);
}

void setSectionRange(const QString& numbers)
{
    QStringList names{QString()};
    for (int n = 1; n <= theDoc->ubound(); ++n)
        names.append(theDoc->theText[n]->name);
    theDoc->theSectionRange = sectionRangeToNames(numbers, names);
}

QString saveTheDocumentXML(Document& document, const QString& file, const QString& formatCode)
{
    timeStatus = double(Seams::ticks());
    theErrorMsg.clear();
    doTheProgress = false;
    BusyGuard guard;
    if (!guard.taken())
        return QStringLiteral("Error: Another document is being saved or opened. Try again.");
    theDoc = &document;

    qint64 characters = 0;
    for (int n = 1; n <= document.ubound(); ++n)
        characters += document.theText[n]->text.size();
    doTheProgress = characters > progressThreshold && !autoSave;

    const QString temporary = returnTempFile(file);
    saveString = QStringLiteral("Saving file “") + fileName(file) + QStringLiteral("”");
    if (doTheProgress)
        progress().startProgress(saveString, QString(), 10);
    prog(QStringLiteral("Saving backup file..."), 1);
    const bool fileExisted = QFileInfo::exists(file);
    SafetyCopy safetyCopy;
    if (GlobalsModule::gSaveCopyFirst && fileExisted) {
        const QString reason = copyFile(file, temporary);
        if (!reason.isEmpty())
            return failSave(
                saveFailure(QStringLiteral("make a safety copy of"), file, reason, fileExisted));
        safetyCopy.made(temporary);
    }
    prog(QStringLiteral("Saving misc settings"), 1);

    // An edit that slips in while the file is written is a new revision, and
    // must not be marked saved.
    quint64 written = 0;
    QString reason;
    try {
        xmlDoc = XmlDocument();
        XmlElement root = xmlDoc.createElement(QStringLiteral("root"));
        xmlDoc.appendChild(root);
        std::unique_ptr<qlFileFormatInterface> format;
        if (formatCode == QLatin1String("QLL1.0"))
            format = std::make_unique<qlFileFormatRAVovod_1p0>();
        else
            format = std::make_unique<qlFileFormatXML_1p3>();
        emit document.aboutToSave();
        written = document.revision();
        format->fileWriteSequence(*format, root);
        prog(QStringLiteral("Writing file..."), 1);
        reason = writeDocument(file, xmlDoc);
        xmlDoc = XmlDocument();
    } catch (const std::bad_alloc&) {
        xmlDoc = XmlDocument();
        return failSave(QStringLiteral("Error: Not enough memory to save the document."));
    }
    if (!reason.isEmpty())
        return failSave(saveFailure(QStringLiteral("save"), file, reason, fileExisted));
    prog(QStringLiteral("Cleaning up..."), 1);
    if (document.revision() == written)
        document.setModified(false);
    endProgress();
    autoSave = false;
    return theErrorMsg;
}

namespace {

// Opening a document is no change to it: its date stays what it was, even
// where reading touched the file.
void keepModificationDate(const QString& file, const QDateTime& modified)
{
    if (!modified.isValid() || QFileInfo(file).lastModified() == modified)
        return;
    QFile touched(file);
    if (touched.open(QIODevice::ReadOnly))
        touched.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

QString loadTheDocumentXML(Document& document, const QString& file, bool asNewFile)
{
    timeStatus = double(Seams::ticks());
    theErrorMsg.clear();
    doTheProgress = false;
    newFile = asNewFile;
    isBase64 = false;
    unknownFormat = false;
    defaultListIndex = 0; // the first section, unless the file names another row
    BusyGuard guard;
    if (!guard.taken())
        return QStringLiteral("Error: Another document is being saved or opened. Try again.");
    theDoc = &document;
    // Only what this file keeps of its window reaches the window afterwards.
    document.paneColor = QColor();
    document.windowInfo.reset();
    const QFileInfo info(file);
    const QDateTime modified = info.lastModified();
    doTheProgress = info.size() > progressThreshold;
    if (doTheProgress)
        progress().startProgress(QStringLiteral("Opening file “") + info.fileName() +
                                     QStringLiteral("”"),
                                 QString(), 10);
    prog(QStringLiteral("Checking document version..."), 1);
    xmlDoc = XmlDocument();

    const QString refused = parseDocumentFile(file);
    if (!refused.isEmpty()) {
        endProgress();
        return refused;
    }
    readVersionXML(findNode(QStringLiteral("Version"), true));
    QString refusal;
    const std::unique_ptr<qlFileFormatInterface> format = formatFor(product, version, refusal);
    if (!format) {
        Seams::Beep();
        unknownFormat = true;
        endProgress();
        return refusal;
    }
    try {
        format->fileReadSequence(*format);
    } catch (const std::bad_alloc&) {
        endProgress();
        xmlDoc = XmlDocument();
        return outOfMemoryMessage(file, XmlDocumentReader::Error());
    }
    if (dynamic_cast<qlFileFormatRAVovod_1p0*>(format.get())) {
        for (int n = 1; n <= document.ubound(); ++n) {
            document.theText[n]->stext = std::make_shared<StyledText>(document.theText[n]->text);
            yield();
        }
    }
    xmlDoc = XmlDocument();
    endProgress();
    keepModificationDate(file, modified);
    return theErrorMsg;
}

} // namespace fileModule
