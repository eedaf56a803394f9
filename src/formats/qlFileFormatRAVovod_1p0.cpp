/*
 * Turns a document into five elements under the XML root and reads its sections back from such a
 * tree. The write sequence fixes the order of the elements and has the format it is given fill
 * each one. The FileOperation is the shared state: it holds the document, the tree and the
 * isBase64 flag, which is set at construction and later decides how section text is decoded.
 */
#include "formats/qlFileFormatRAVovod_1p0.h"

#include "appvalues/colorText.h"
#include "document/Document.h"
#include "document/HTMLPrefsClass.h"
#include "document/TextClass.h"
#include "formats/FileOperation.h"
#include "formats/formatFields.h"
#include "formats/sectionRows.h"

namespace {

// The node type is tested first because the reader keeps whitespace between elements as text
// nodes, which the loops over children must pass by.
bool named(const XmlNode& node, const char* name)
{
    return node.isElement() &&
           node.nodeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString bstr(bool flag)
{
    return flag ? QStringLiteral("T") : QStringLiteral("F");
}

// The element's text and CDATA pieces, joined; the one piece a file holds
// as it stands, without a copy.
QByteArray joinedText(const XmlNode& element)
{
    // Children that are not text, such as comments, are left out: "SGVs", a comment and "bG8="
    // give "SGVsbG8=", one Base64 text. An element without text gives an empty array.
    QList<QByteArrayView> pieces;
    for (XmlNode piece = element.firstChild(); !piece.isNull(); piece = piece.nextSibling())
        if (piece.isText())
            pieces.append(piece.nodeUtf8());
    // fromRawData borrows the tree's bytes, so the result may be used only while the tree lives
    // and this node's text is unchanged. The joined array below owns its bytes.
    if (pieces.size() == 1)
        return QByteArray::fromRawData(pieces.first().data(), pieces.first().size());
    QByteArray joined;
    for (const QByteArrayView piece : pieces)
        joined.append(piece);
    return joined;
}

XmlElement appendElement(XmlDocument& document, XmlElement& parent, const QString& name)
{
    XmlElement element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

} // namespace

qlFileFormatRAVovod_1p0::qlFileFormatRAVovod_1p0(FileOperation& operation)
    : qlFileFormatXMLSuper(operation)
{
    operation.isBase64 = true;
}

QString qlFileFormatRAVovod_1p0::myFileType()
{
    return QStringLiteral("qll");
}

void qlFileFormatRAVovod_1p0::saveVersion(XmlElement& node)
{
    node.setAttribute(QStringLiteral("platform"), QStringLiteral("Mac"));
    node.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    node.setAttribute(QStringLiteral("product"), QStringLiteral("Quillet Light"));
}

void qlFileFormatRAVovod_1p0::fileWriteSequence(qlFileFormatInterface& format, XmlElement& root)
{
    // Each element is attached to the root before its step fills it; the handle still refers to
    // the node in the tree, so what the step adds lands there.
    XmlDocument& tree = operation().xmlDoc;
    XmlElement version = appendElement(tree, root, QStringLiteral("Version"));
    format.saveVersion(version);
    XmlElement misc = appendElement(tree, root, QStringLiteral("Misc"));
    format.saveMisc(misc);
    operation().prog(QStringLiteral("Saving document printing prefs"), 1);
    XmlElement print = appendElement(tree, root, QStringLiteral("PrintPrefs"));
    format.savePrintingPrefs(print);
    operation().prog(QStringLiteral("Saving Sections"), 2);
    XmlElement sections = appendElement(tree, root, QStringLiteral("SectionData"));
    format.saveSections(sections);
    operation().prog(QStringLiteral("Saving Info..."), 1);
    XmlElement info = appendElement(tree, root, QStringLiteral("InfoStats"));
    format.saveInfo(info);
}

void qlFileFormatRAVovod_1p0::saveMisc(XmlElement& node)
{
    const Document& doc = operation().theDoc;
    node.setAttribute(QStringLiteral("backgroundcolor"), colorText::colorToHex(doc.paneColor));
    // Without HTMLPrefs the attribute is left out altogether. Otherwise it is five fields split by
    // tabs, four flags and then the template name, such as T, F, T, T, name.
    if (doc.HTMLPrefs) {
        const HTMLPrefsClass& prefs = *doc.HTMLPrefs;
        node.setAttribute(QStringLiteral("HTMLprefs"),
                          QStringList{bstr(prefs.oneFile), bstr(prefs.generateTOC),
                                      bstr(prefs.lcase), bstr(prefs.keepFonts), prefs.templateName}
                              .join(QLatin1Char('\t')));
    }
    node.setAttribute(QStringLiteral("toolbar"), QStringLiteral("OFF\t0"));
    node.setAttribute(QStringLiteral("windowinfo"),
                      sectionRows::windowInfo(doc).join(QLatin1Char('\t')));
    node.setAttribute(QStringLiteral("savesectionrange"), operation().returnSectionRange());
}

void qlFileFormatRAVovod_1p0::saveSections(XmlElement& node)
{
    const Document& doc = operation().theDoc;
    XmlDocument& tree = operation().xmlDoc;
    // Sections are counted from 1 and ubound() is itself a valid index, so the loop must include
    // it.
    for (int n = 1; n <= doc.ubound(); ++n) {
        const TextClass& section = *doc.theText[n];
        XmlElement element = appendElement(tree, node, QStringLiteral("Section"));
        element.setAttribute(QStringLiteral("b64"), QStringLiteral("T"));
        element.setAttribute(QStringLiteral("name"), formatFields::toBase64(section.name));
        element.setAttribute(QStringLiteral("cursorStart"), section.selStart);
        // This takes selLength as it is, not a computed end: selStart 10 with selLength 5 is
        // written as 10 and 5, not 15.
        element.setAttribute(QStringLiteral("cursorEnd"), section.selLength);
        element.setAttribute(QStringLiteral("cursorScroll"), section.scrollPosition);
        element.setAttribute(QStringLiteral("contentType"), QStringLiteral("text"));
        element.setAttribute(QStringLiteral("bgColor"), colorText::colorToHex(section.bgColor));
        element.appendChild(tree.createTextNodeUtf8(section.text.toUtf8().toBase64()));
        operation().checkProgress();
        FileOperation::yield();
    }
}

void qlFileFormatRAVovod_1p0::readSections(const NodeList& nodes)
{
    // An empty list leaves the document as it was; of a longer one only the first node's children
    // are read.
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    for (XmlNode child = nodes.first().firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (named(child, "Section")) {
            auto section = sectionRows::newSection(doc, child.toElement());
            // The operation's flag, not the element's own b64 attribute, chooses the decoding
            // here. sectionText makes a QString of its own, so the bytes borrowed by joinedText
            // are not needed afterwards. The text is set before the section is announced.
            section->text = formatFields::sectionText(joinedText(child), operation().isBase64);
            sectionRows::announceSection(doc);
        }
        FileOperation::yield();
    }
}
