#include "import/importModule.h"

#include "export/SectionText.h"
#include "foreign/DOCModule.h"
#include "foreign/RtfImport.h"
#include "foreign/RtfStyledText.h"
#include "framework/BoundedFile.h"
#include "framework/EditField.h"
#include "framework/FileTypeRegistry.h"
#include "framework/LargeText.h"
#include "framework/NumberFunctions.h"
#include "framework/PaneLayout.h"
#include "framework/Seams.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <new>
#include <optional>

namespace importModule {

namespace {

bool isControl(uchar c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B) || c == 0x7F;
}

QString quotedName(const QString& path)
{
    return QStringLiteral("\"") + QFileInfo(path).fileName() + QStringLiteral("\"");
}

ImportedText readRtf(const QString& path, QWidget* behind)
{
    RtfStyledText styled;
    const RtfImport::Result result = RtfImport::importFile(path, styled, behind);
    ImportedText imported;
    imported.kind = Kind::Rtf;
    imported.read = result.opened;
    imported.text = SectionText::asFieldText(styled.Text());
    if (!result.message.isEmpty())
        imported.problem = quotedName(path) + QStringLiteral(": ") + result.message;
    return imported;
}

// The whole file; nothing, with the reason in problem, when it cannot be read
// or is too large for a section.
std::optional<QByteArray> readBytes(const QString& path, QString& problem)
{
    BoundedFile::Result read = BoundedFile::read(path, BoundedFile::largestImport);
    switch (read.status) {
    case BoundedFile::Status::Read:
        return std::move(read.bytes);
    case BoundedFile::Status::Unreadable:
        problem = QStringLiteral("The file ") + quotedName(path) +
                  QStringLiteral(" could not be opened.");
        break;
    case BoundedFile::Status::TooLarge:
        problem = quotedName(path) + QStringLiteral(" is too large to import as a section.");
        break;
    case BoundedFile::Status::NotRegular:
    case BoundedFile::Status::OutOfMemory:
        problem = BoundedFile::message(path, read);
        break;
    }
    return std::nullopt;
}

// Text has no zero byte, and at most one byte in a hundred is another
// control character.
bool looksLikeText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    const auto controls =
        std::count_if(bytes.cbegin(), bytes.cend(), [](char c) { return isControl(uchar(c)); });
    return controls * 100 <= bytes.size();
}

QString withCarriageReturns(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(10), QChar(13));
    return text;
}

// The text of a file's bytes, CR line ends; nothing when they are no text.
// A byte-order mark names its Unicode encoding (UTF-16 holds zero bytes, so
// it passes no test for text); else UTF-8 when it is valid, else the Windows
// code page.
std::optional<QString> plainText(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder unicode(*marked, QStringDecoder::Flag::Stateless);
        const QString text = unicode.decode(bytes);
        return unicode.hasError() ? std::nullopt : std::optional(withCarriageReturns(text));
    }
    if (!looksLikeText(bytes))
        return std::nullopt;
    std::optional<QString> text = LargeText::fromUtf8(bytes);
    if (!text)
        text = QStringDecoder("windows-1252").decode(bytes);
    return withCarriageReturns(std::move(*text));
}

ImportedText readByKind(const QString& path, QWidget* behind)
{
    if (RtfImport::isRtfName(QFileInfo(path).fileName()))
        return readRtf(path, behind);
    ImportedText imported;
    const std::optional<QByteArray> bytes = readBytes(path, imported.problem);
    if (!bytes) {
        imported.kind = Kind::Unreadable;
        return imported;
    }
    if (DOCModule::isTextDatabase(*bytes)) {
        imported.text = DOCModule::readDocData(*bytes);
        if (!imported.text.isEmpty()) {
            imported.kind = Kind::PalmDoc;
            imported.read = true;
            return imported;
        }
    }
    std::optional<QString> text = plainText(*bytes);
    if (!text) {
        imported.problem =
            quotedName(path) + QStringLiteral(" is not a text, RTF or Palm DOC file.");
        return imported;
    }
    imported.kind = Kind::PlainText;
    imported.read = true;
    imported.text = std::move(*text);
    return imported;
}

// Whether the editing pane can show every paragraph of the text; the reason
// in problem when it cannot.
bool showable(const QString& path, const QString& text, QString& problem)
{
    const qsizetype longest = EditField::longestParagraph(text);
    if (longest <= PaneLayout::kLongestParagraph)
        return true;
    problem = quotedName(path) +
              QStringLiteral(" holds a paragraph of %1 characters, more than the %2 the editing "
                             "pane can show.")
                  .arg(Format(double(longest), QStringLiteral("#,###")),
                       Format(PaneLayout::kLongestParagraph, QStringLiteral("#,###")));
    return false;
}

} // namespace

ImportedText readFile(const QString& path, QWidget* behind)
{
    try {
        ImportedText imported = readByKind(path, behind);
        if (imported.read && !showable(path, imported.text, imported.problem)) {
            imported.kind = Kind::Unreadable;
            imported.read = false;
            imported.text.clear();
        }
        return imported;
    } catch (const std::bad_alloc&) {
        ImportedText imported;
        imported.kind = Kind::Unreadable;
        imported.problem = BoundedFile::message(path, BoundedFile::Status::OutOfMemory);
        return imported;
    }
}

std::optional<QString> readPlainTextFile(const QString& path)
{
    if (RtfImport::isRtfName(QFileInfo(path).fileName()))
        return std::nullopt;
    QString problem;
    const std::optional<QByteArray> bytes = readBytes(path, problem);
    std::optional<QString> text = bytes ? plainText(*bytes) : std::nullopt;
    if (!text || !showable(path, *text, problem))
        return std::nullopt;
    return text;
}

void tellProblems(const QStringList& problems, QWidget* parent)
{
    if (problems.isEmpty())
        return;
    Seams::Beep();
    Seams::MsgBox(problems.join(QChar(10)), parent);
}

QStringList readableEntries()
{
    // Files are judged by their content, so a text or Palm DOC file of
    // another name is read too: "All files" offers those.
    return {QStringLiteral("Text (*.txt *.text *.ascii)"), QStringLiteral("RTF (*.rtf)"),
            QStringLiteral("Palm DOC (*.pdb *.prc)")};
}

QString fileFilter()
{
    return FileTypeRegistry::chooserFilter(readableEntries());
}

QFileInfoList folderEntries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                          QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

bool isCandidate(const QFileInfo& entry)
{
    // An ".rtfd" package is a folder holding its text.
    return !entry.isHidden() &&
           (entry.isFile() || (entry.isDir() && RtfImport::isRtfName(entry.fileName())));
}

} // namespace importModule
