/*
 * Builds sections from their XML attributes and converts the window's place and the section range
 * to and from their saved fields. A reader calls newSection, adds the text to the section it gets
 * back, then calls announceSection before starting the next one. Section numbers start at 1
 * throughout, with index 0 of each list left unused.
 */
#include "formats/sectionRows.h"

#include "appvalues/colorText.h"
#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/XmlDocument.h"
#include "formats/formatFields.h"
#include "framework/CIDictionary.h"

namespace sectionRows {

std::shared_ptr<TextClass> newSection(Document& document, const XmlElement& element)
{
    auto section = std::make_shared<TextClass>();
    // Read as views: a document may have a great many sections.
    const QStringView name = element.attributeView(QStringLiteral("name"));
    section->name = TextClass::validName(
        formatFields::isBase64Flag(element.attributeView(QStringLiteral("b64")))
            ? formatFields::fromBase64(name)
            : name.toString());
    section->selStart = formatFields::readInt(element.attributeView(QStringLiteral("cursorStart")));
    section->selLength = formatFields::readInt(element.attributeView(QStringLiteral("cursorEnd")));
    section->scrollPosition =
        formatFields::readInt(element.attributeView(QStringLiteral("cursorScroll")));
    section->bgColor = colorText::convertColorString(element.attribute(QStringLiteral("bgColor")));
    // The first section also brings the null entry at index 0, so it becomes number 1 itself. Code
    // that walks theText must start at 1 or meet the null pointer.
    if (document.theText.isEmpty())
        document.theText.append(nullptr);
    document.theText.append(section);
    return section;
}

void announceSection(Document& document)
{
    // Sends the number of whichever section is last, so another newSection before this call would
    // announce the wrong one.
    emit document.sectionInserted(document.ubound());
}

QStringList windowInfo(const Document& document)
{
    // A document with no recorded place still gives six fields, taken from a default WindowInfo.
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
}

QString sectionRangeToNumbers(const QString& names, const QStringList& sectionNames)
{
    if (names.isEmpty())
        return QString();
    // Maps each name to its number as text. With sections A, B and C, the range "C TAB a" becomes
    // "3 TAB 1": the order of the range is kept, not that of the sections.
    CIDictionary<QString> numberOf;
    for (int n = 1; n < sectionNames.size(); ++n)
        numberOf.setValue(sectionNames[n], QString::number(n));
    const QStringList fields = names.split(QLatin1Char('\t'));
    QString result;
    for (int i = 0; i < fields.size(); ++i) {
        const std::optional<QString> number = numberOf.find(fields[i]);
        if (!number)
            continue;
        result += *number;
        if (i < fields.size() - 1)
            result += QLatin1Char('\t');
    }
    return result;
}

QString sectionRangeToNames(const QString& numbers, const QStringList& sectionNames)
{
    const QStringList fields = numbers.split(QLatin1Char('\t'));
    // Index 0 does not count as a section. With three names the list has size 4 and the valid
    // numbers are 1 to 3, so 0 and 4 are dropped; an empty list gives -1 and accepts none.
    const qsizetype count = sectionNames.size() - 1;
    QString result;
    for (int i = 0; i < fields.size(); ++i) {
        const qint32 n = formatFields::readInt(fields[i]);
        if (n < 1 || n > count)
            continue;
        result += sectionNames[n];
        if (i < fields.size() - 1)
            result += QLatin1Char('\t');
    }
    return result;
}

} // namespace sectionRows
