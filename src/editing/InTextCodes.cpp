#include "editing/InTextCodes.h"

#include "framework/EditField.h"

namespace InTextCodes {

namespace {

// The span of the next closed code at or after from; start -1 when none.
Code nextNamed(const QString& text, const QString& keyword, qsizetype from)
{
    for (qsizetype hit = text.indexOf(keyword, from, Qt::CaseInsensitive); hit >= 0;
         hit = text.indexOf(keyword, hit + keyword.size(), Qt::CaseInsensitive)) {
        const qsizetype nameStart = hit + keyword.size();
        const qsizetype close = text.indexOf(QLatin1Char('>'), nameStart);
        if (close < 0)
            continue;
        return {static_cast<int>(hit), static_cast<int>(close - hit + 1),
                text.mid(nameStart, close - nameStart)};
    }
    return {-1, 0, QString()};
}

} // namespace

QList<Code> findNamed(const QString& text, const QString& keyword)
{
    QList<Code> codes;
    for (Code code = nextNamed(text, keyword, 0); code.start >= 0;
         code = nextNamed(text, keyword, code.start + keyword.size()))
        codes.append(code);
    return codes;
}

void removeNamed(QString& text, const QString& keyword)
{
    Code code = nextNamed(text, keyword, 0);
    if (code.start < 0)
        return;
    // The text between the codes, copied once rather than moved per code.
    QString kept;
    kept.reserve(text.size());
    qsizetype from = 0;
    for (; code.start >= 0; code = nextNamed(text, keyword, from)) {
        kept += QStringView(text).mid(from, code.start - from);
        from = code.start + code.length;
    }
    kept += QStringView(text).mid(from);
    text = kept;
}

void removeNamed(EditField& field, const QString& keyword)
{
    for (Code code = nextNamed(field.Text(), keyword, 0); code.start >= 0;
         code = nextNamed(field.Text(), keyword, code.start)) {
        field.setSelStart(code.start);
        field.setSelLength(code.length);
        field.setSelText(QString());
    }
}

void replaceLiteral(EditField& field, const QString& code, const QString& replacement)
{
    qsizetype from = 0;
    for (qsizetype hit = field.Text().indexOf(code, from, Qt::CaseInsensitive); hit >= 0;
         hit = field.Text().indexOf(code, from, Qt::CaseInsensitive)) {
        field.setSelStart(static_cast<int>(hit));
        field.setSelLength(static_cast<int>(code.size()));
        field.setSelText(replacement);
        // Go on after the replacement, so one that holds the code ends too.
        from = hit + replacement.size();
    }
}

QString withoutCodes(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("<N>"), QString(), Qt::CaseInsensitive);
    plain.replace(QStringLiteral("<C>"), QString(), Qt::CaseInsensitive);
    removeNamed(plain, kBookmark);
    plain.replace(QStringLiteral("<bookmark>"), QString(), Qt::CaseInsensitive);
    plain.replace(QStringLiteral("<tab>"), QStringLiteral("\t"), Qt::CaseInsensitive);
    removeNamed(plain, kLink);
    removeNamed(plain, kInsert);
    return plain;
}

} // namespace InTextCodes
