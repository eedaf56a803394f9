/*
 * Reads sections whose children alternate between style elements and text, and builds a StyledText
 * from them run by run. Constructing the format switches the shared operation to Base64 texts, so
 * it has to exist before the sections are read. The remaining reading steps are those of the base
 * class.
 */
#include "formats/qlFileFormatXML_1p3.h"

#include "appvalues/colorText.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/FileOperation.h"
#include "formats/formatFields.h"
#include "formats/sectionRows.h"
#include "framework/StyledText.h"

namespace {

TextStyle styleOf(const XmlElement& element)
{
    TextStyle style;
    style.size = formatFields::readNumber(element.attribute(QStringLiteral("size")));
    const QString biu = element.attribute(QStringLiteral("biu"));
    // The three letters are flags for bold, italic and underline in that order: "TFT" is bold and
    // underlined but not italic. With any other length the three keep their initial values in
    // TextStyle.
    if (biu.size() == 3) {
        style.bold = formatFields::readFlag(biu.mid(0, 1));
        style.italic = formatFields::readFlag(biu.mid(1, 1));
        style.underline = formatFields::readFlag(biu.mid(2, 1));
    }
    style.color = colorText::convertColorString(element.attribute(QStringLiteral("color")));
    style.font = element.attribute(QStringLiteral("font"));
    return style;
}

} // namespace

qlFileFormatXML_1p3::qlFileFormatXML_1p3(FileOperation& operation) : qlFileFormatXMLSuper(operation)
{
    operation.isBase64 = true;
}

void qlFileFormatXML_1p3::saveVersion(XmlElement& node)
{
    node.setAttribute(QStringLiteral("platform"), QStringLiteral("Mac"));
    node.setAttribute(QStringLiteral("version"), QStringLiteral("1.3"));
    node.setAttribute(QStringLiteral("product"), QStringLiteral("Quillet"));
}

void qlFileFormatXML_1p3::readSections(const NodeList& nodes)
{
    if (nodes.isEmpty())
        return;
    Document& doc = operation().theDoc;
    for (XmlNode child = nodes.first().firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() &&
            child.nodeName().compare(QLatin1String("Section"), Qt::CaseInsensitive) == 0) {
            auto section = sectionRows::newSection(doc, child.toElement());
            auto styled = std::make_shared<StyledText>();
            // Each section starts plain: a text before its first style element
            // takes no style from an earlier section.
            TextStyle current;
            for (XmlNode piece = child.firstChild(); !piece.isNull(); piece = piece.nextSibling()) {
                if (piece.isElement()) {
                    // The new style replaces the old one whole and holds for the text nodes that
                    // follow, until the next element. An attribute missing here is not carried
                    // over from the element before.
                    current = styleOf(piece.toElement());
                } else if (piece.isText()) {
                    styled->appendRun(
                        formatFields::sectionText(piece.nodeUtf8(), operation().isBase64), current);
                }
                FileOperation::yield();
            }
            section->stext = styled;
            // The plain text is taken from the finished runs, so both forms of the section start
            // with the same characters.
            section->text = styled->Text();
            sectionRows::announceSection(doc);
        }
        FileOperation::yield();
    }
}
