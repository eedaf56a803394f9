#include "formats/sectionRows.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/XmlDocument.h"
#include "formats/colorText.h"
#include "formats/formatFields.h"
#include "lifecycle/fileModule.h"

namespace sectionRows {

std::shared_ptr<TextClass> newSection(Document& document, const XmlElement& element)
{
    auto section = std::make_shared<TextClass>();
    const QString name = element.attribute(QStringLiteral("name"));
    section->name =
        TextClass::validName(formatFields::isBase64Flag(element.attribute(QStringLiteral("b64")))
                                 ? formatFields::fromBase64(name)
                                 : name);
    section->selStart = formatFields::readInt(element.attribute(QStringLiteral("cursorStart")));
    section->selLength = formatFields::readInt(element.attribute(QStringLiteral("cursorEnd")));
    section->scrollPosition =
        formatFields::readInt(element.attribute(QStringLiteral("cursorScroll")));
    section->bgColor = colorText::convertColorString(element.attribute(QStringLiteral("bgColor")));
    if (document.theText.isEmpty())
        document.theText.append(nullptr);
    document.theText.append(section);
    return section;
}

void announceSection(Document& document)
{
    emit document.sectionInserted(document.ubound());
}

QStringList windowInfo(const Document& document)
{
    const Document::WindowInfo info = document.windowInfo.value_or(Document::WindowInfo());
    return {QString::number(info.left),      QString::number(info.top),
            QString::number(info.width),     QString::number(info.height),
            QString::number(info.listWidth), QString::number(info.selectedRow)};
}

void readWindowInfo(Document& document, const QStringList& fields)
{
    auto number = [&fields](int n) { return formatFields::readInt(fields.value(n - 1)); };
    document.windowInfo =
        Document::WindowInfo{number(1), number(2), number(3), number(4), number(5), number(6)};
    fileModule::defaultListIndex = number(6);
}

} // namespace sectionRows
