#include "export/SectionText.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "editing/InTextCodes.h"
#include "export/InsertExpansion.h"
#include "export/exportModule.h"
#include "framework/CIDictionary.h"
#include "framework/Characters.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"

#include <algorithm>
#include <utility>

namespace SectionText {

namespace {

using Characters::kReturn;
using Characters::kTab;
const QChar kPrintMarker(0);
// Qt's text documents break paragraphs at these frame marks too.
const QChar kFrameStart(0xFDD0);
const QChar kFrameEnd(0xFDD1);

QString leadingText(const Document& doc, int n, Joining joining)
{
    if (joining == Joining::Dividers)
        return GlobalsModule::returnSectionDivider(doc.theText[n]->name);
    return QString(kPrintMarker);
}

QString separatorText(const Document& doc, int n, Joining joining)
{
    if (joining == Joining::Dividers)
        return GlobalsModule::returnSectionDivider(doc.theText[n]->name);
    return kReturn + QString(kPrintMarker) +
           (GlobalsModule::gNewPageForSection ? QStringLiteral("<N>") : QString());
}

// A single section's text as it stands, more combined with their dividers.
QString rangeText(const Document& doc, const QString& range)
{
    if (range.contains(kTab))
        return combineSections(doc, range, Joining::Dividers).text;
    const int n = returnSectionNumber(doc, range);
    return n <= doc.ubound() ? doc.theText[n]->text : QString();
}

// Bookmark codes removed and "<tab>" made a tab, in place.
void takeOutBookmarkCodes(QString& text)
{
    InTextCodes::removeNamed(text, InTextCodes::kBookmark);
    text.replace(QStringLiteral("<bookmark>"), QString(), Qt::CaseInsensitive)
        .replace(QStringLiteral("<tab>"), QString(kTab), Qt::CaseInsensitive);
}

// Link codes and the insert codes left over removed, in place.
void takeOutInsertCodes(QString& text)
{
    InTextCodes::removeNamed(text, InTextCodes::kLink);
    InTextCodes::removeNamed(text, InTextCodes::kInsert);
}

// The text as printed: inserts expanded, then the codes taken out of the one
// copy in place, so that a long print text is not held two or three times.
QString printed(QString text, const Document& doc)
{
    text = HTMLHandleInsert(text, doc);
    takeOutBookmarkCodes(text);
    takeOutInsertCodes(text);
    return text;
}

} // namespace

int returnSectionNumber(const Document& doc, const QString& name)
{
    for (int n = 1; n <= doc.ubound(); ++n)
        if (TextEquals(doc.theText[n]->name, name))
            return n;
    return 1;
}

QList<int> sectionNumbers(const Document& doc, const QStringList& names)
{
    CIDictionary<int> numbers;
    // From the last, so that the first section of a name is the one kept.
    for (int n = doc.ubound(); n >= 1; --n)
        numbers.setValue(doc.theText[n]->name, n);
    QList<int> found;
    found.reserve(names.size());
    for (const QString& name : names)
        found.append(numbers.find(name).value_or(1));
    return found;
}

Combined combineSections(const Document& doc, const QString& range, Joining joining)
{
    if (doc.ubound() < 1)
        return {};
    const QList<int> numbers = sectionNumbers(doc, range.split(kTab));
    QList<int> written{numbers.first()};
    for (qsizetype i = 1; i < numbers.size() && numbers[i] != 1; ++i)
        if (!doc.theText[numbers[i]]->text.isEmpty())
            written.append(numbers[i]);
    // The pieces are made once and the text is put together at its full size,
    // never grown and moved.
    QStringList pieces;
    qsizetype size = 0;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const int n = written[i];
        pieces.append(i == 0 ? leadingText(doc, n, joining) : separatorText(doc, n, joining));
        size += pieces.last().size() + doc.theText[n]->text.size();
    }
    Combined combined;
    combined.text.reserve(size);
    for (qsizetype i = 0; i < written.size(); ++i) {
        combined.text.append(pieces[i]).append(doc.theText[written[i]]->text);
        combined.names.append(doc.theText[written[i]]->name);
    }
    return combined;
}

QString asFieldText(const QString& text)
{
    const auto mapped = [](QChar c) {
        return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == kFrameStart ||
               c == kFrameEnd;
    };
    // Most texts hold none of them and are handed back without a copy.
    const auto first = std::find_if(text.cbegin(), text.cend(), mapped);
    if (first == text.cend())
        return text;
    QString result = text;
    for (auto c = result.begin() + (first - text.cbegin()); c != result.end(); ++c) {
        if (*c == QChar::LineSeparator)
            *c = u'\n';
        else if (mapped(*c))
            *c = kReturn;
    }
    return result;
}

QString HTMLHandleInsert(const QString& text, const Document& doc)
{
    InsertExpansion inserts(doc.theText);
    return HTMLHandleInsert(text, inserts);
}

QString HTMLHandleInsert(const QString& text, InsertExpansion& inserts)
{
    return asFieldText(inserts.expand(asFieldText(text)));
}

QString removeBookmarkCodes(const QString& text)
{
    QString result = text;
    takeOutBookmarkCodes(result);
    return result;
}

QString removeInsertCodes(const QString& text)
{
    QString result = text;
    takeOutInsertCodes(result);
    return result;
}

QString exportText(const Document& doc, const QString& range)
{
    // Held once here, so that the codes are taken out in place.
    QString text = HTMLHandleInsert(rangeText(doc, range), doc);
    return InTextCodes::withoutCodes(std::move(text));
}

QString copyText(const Document& doc, const QString& range)
{
    return removeInsertCodes(removeBookmarkCodes(HTMLHandleInsert(rangeText(doc, range), doc)));
}

QString printText(const Document& doc, int section)
{
    if (section < 1 || section > doc.ubound())
        return QString();
    return printed(doc.theText[section]->text, doc);
}

Combined printText(const Document& doc, const QString& range)
{
    Combined combined = combineSections(doc, range, Joining::PrintMarkers);
    combined.text = printed(std::exchange(combined.text, QString()), doc);
    return combined;
}

} // namespace SectionText
