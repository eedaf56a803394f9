#include "editing/InTextCodes.h"

#include "framework/EditField.h"
#include "framework/TextSearch.h"

#include <cstring>

namespace InTextCodes {

namespace {

// The span of the next closed code at or after from; start -1 when none. An
// opening without a ">" after it has none after it either.
Code nextNamed(const QString& text, const TextSearch& keyword, qsizetype from)
{
    const qsizetype hit = keyword.indexIn(text, from);
    if (hit < 0)
        return {-1, 0, QString()};
    const qsizetype nameStart = hit + keyword.size();
    const qsizetype close = text.indexOf(QLatin1Char('>'), nameStart);
    if (close < 0)
        return {-1, 0, QString()};
    return {static_cast<int>(hit), static_cast<int>(close - hit + 1),
            text.mid(nameStart, close - nameStart)};
}

// Every closed code of the keyword, each search going on after the last code.
QList<Code> codesInTurn(const QString& text, const QString& keyword)
{
    const TextSearch search(keyword, Qt::CaseInsensitive);
    QList<Code> codes;
    for (Code code = nextNamed(text, search, 0); code.start >= 0;
         code = nextNamed(text, search, code.start + code.length))
        codes.append(code);
    return codes;
}

} // namespace

QList<Code> findNamed(const QString& text, const QString& keyword)
{
    const TextSearch search(keyword, Qt::CaseInsensitive);
    QList<Code> codes;
    for (Code code = nextNamed(text, search, 0); code.start >= 0;
         code = nextNamed(text, search, code.start + keyword.size()))
        codes.append(code);
    return codes;
}

void removeNamed(QString& text, const QString& keyword)
{
    const TextSearch search(keyword, Qt::CaseInsensitive);
    Code code = nextNamed(text, search, 0);
    if (code.start < 0)
        return;
    // What is kept moves towards the front, each piece once.
    QChar* data = text.data();
    qsizetype to = code.start;
    qsizetype from = code.start;
    for (; code.start >= 0; code = nextNamed(text, search, from)) {
        std::memmove(data + to, data + from, (code.start - from) * sizeof(QChar));
        to += code.start - from;
        from = code.start + code.length;
    }
    std::memmove(data + to, data + from, (text.size() - from) * sizeof(QChar));
    text.truncate(to + text.size() - from);
}

// The field's edits go from the last code to the first, so that the places of
// those before stay; a code closed up by a removal is not one the field ever
// had found, as the search goes on after the code removed.
void removeNamed(EditField& field, const QString& keyword)
{
    const QList<Code> codes = codesInTurn(field.Text(), keyword);
    for (auto code = codes.crbegin(); code != codes.crend(); ++code) {
        field.setSelStart(code->start);
        field.setSelLength(code->length);
        field.setSelText(QString());
    }
}

QString withoutCodes(QString text)
{
    // Every step shortens the text, so each works in place.
    replaceEvery(text, QStringLiteral("<N>"), QString(), Qt::CaseInsensitive);
    replaceEvery(text, QStringLiteral("<C>"), QString(), Qt::CaseInsensitive);
    removeNamed(text, kBookmark);
    replaceEvery(text, QStringLiteral("<bookmark>"), QString(), Qt::CaseInsensitive);
    replaceEvery(text, QStringLiteral("<tab>"), QStringLiteral("\t"), Qt::CaseInsensitive);
    removeNamed(text, kLink);
    removeNamed(text, kInsert);
    return text;
}

} // namespace InTextCodes
