// The document reader on hostile bytes: cleaning, the limits, the
// whitespace-keeping tree reader fed whole and in pieces, the Version
// look-up, the value readers and
// the page-setup text; the writer, whose text of any tree must read back; and
// the load driver's whole read sequence on a Document, where a file it accepts
// is saved and opened again, which must accept what the save wrote.
#include "document/Document.h"
#include "formats/FileOperation.h"
#include "formats/FileSettings.h"
#include "formats/PageSetupText.h"
#include "formats/XmlDocument.h"
#include "formats/XmlDocumentReader.h"
#include "formats/XmlTreeWriter.h"
#include "formats/formatFields.h"
#include "lifecycle/fileModule.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        __builtin_trap();
}

void readWholeDocument(const QByteArray& bytes)
{
    const QString input = folder().filePath(QStringLiteral("input.qll"));
    const QString saved = folder().filePath(QStringLiteral("saved.qll"));
    writeFile(input, bytes);
    FileSettings settings;
    Document document;
    if (!fileModule::loadTheDocumentXML(document, input, false, settings).isEmpty())
        return;
    if (!fileModule::saveTheDocumentXML(document, saved, QStringLiteral("QLL1.0"), settings)
             .isEmpty())
        __builtin_trap();
    Document back;
    if (!fileModule::loadTheDocumentXML(back, saved, false, settings).isEmpty() ||
        back.ubound() != document.ubound())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray cleaned = fileModule::convertXML2Entity(fileModule::stripBadXMLChars(bytes));
    // Small limits reach every refusal on small inputs.
    XmlLimits small;
    small.attributesPerElement = 4;
    small.nameLength = 16;
    small.minimumElements = 8;
    small.treeBytes = 1 << 16;
    XmlDocument limited;
    XmlDocumentReader::Error error;
    XmlDocumentReader::parse(cleaned, limited, error, small);
    // Pieces at any boundary read as the whole text does.
    Document document;
    const FileSettings settings;
    FileOperation operation(document, settings);
    const bool whole = XmlDocumentReader::parse(cleaned, operation.xmlDoc, error);
    {
        XmlDocument pieces;
        XmlDocumentReader reader(pieces);
        const qsizetype cut = cleaned.isEmpty() ? 0 : qsizetype(data[0]) % cleaned.size();
        const bool read = reader.feed(QByteArrayView(cleaned).first(cut), false) &&
                          reader.feed(QByteArrayView(cleaned).sliced(cut), true);
        if (read != whole)
            __builtin_trap();
    }
    if (whole) {
        operation.readVersionXML(operation.findNode(QStringLiteral("Version"), true));
        for (const XmlNode& node : operation.findNode(QStringLiteral("Misc"), false)) {
            const XmlElement misc = node.toElement();
            for (const QString& field : misc.attribute(QStringLiteral("windowinfo")).split('\t'))
                formatFields::readInt(field);
        }
        // What the writer makes of any tree the reader built reads back.
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        XmlTreeWriter::write(operation.xmlDoc, out);
        XmlLimits anySize;
        anySize.minimumElements = qint64(1) << 40;
        XmlDocument back;
        if (!XmlDocumentReader::parse(out.data(), back, error, anySize) ||
            back.documentElement().tagName() != operation.xmlDoc.documentElement().tagName())
            __builtin_trap();
    }
    readWholeDocument(bytes);
    const QString text = QString::fromUtf8(bytes);
    formatFields::fromBase64(text);
    formatFields::toPaneLineEnds(text);
    QPageLayout layout;
    PageSetupText::fromText(text, layout);
    return 0;
}
