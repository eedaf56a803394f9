#include "export/exportModule.h"

#include "app/GlobalsModule.h"
#include "document/TextClass.h"
#include "export/HTMLSpecialCharClass.h"
#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace exportModule {

QString HTMLSpecialChar(const QString& c)
{
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int i = 1; i < table.size(); ++i)
        if (table[i] && table[i]->macChar == c)
            return table[i]->HTMLChar;
    return c;
}

namespace {

// Each character's entity, the first row of a character winning.
QHash<QChar, QString> entityLookup()
{
    QHash<QChar, QString> lookup;
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int i = 1; i < table.size(); ++i)
        if (table[i] && table[i]->macChar.size() == 1 && !lookup.contains(table[i]->macChar[0]))
            lookup.insert(table[i]->macChar[0], table[i]->HTMLChar);
    return lookup;
}

// Replacing row by row gives what one pass gives when every row is one
// character that no earlier row's entity holds.
bool rowsAreIndependent()
{
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int j = 1; j < table.size(); ++j) {
        if (!table[j] || table[j]->macChar.isEmpty())
            continue;
        if (table[j]->macChar.size() != 1)
            return false;
        for (int i = 1; i < j; ++i)
            if (table[i] && table[i]->HTMLChar.contains(table[j]->macChar))
                return false;
    }
    return true;
}

} // namespace

QString HTMLReplaceSpecialCharsString(const QString& text)
{
    const QHash<QChar, QString> lookup = entityLookup();
    QString result;
    result.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        const auto entity = lookup.constFind(c);
        if (entity == lookup.constEnd())
            result += c;
        else
            result += *entity;
    }
    return result;
}

QString HTMLReplaceSpecialCharsTable(const QString& text)
{
    if (rowsAreIndependent())
        return HTMLReplaceSpecialCharsString(text);
    QString result = text;
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int i = 1; i < table.size(); ++i) {
        if (!table[i] || table[i]->macChar.isEmpty())
            continue;
        result.replace(table[i]->macChar, HTMLSpecialChar(table[i]->macChar), Qt::CaseSensitive);
    }
    return result;
}

QString HTMLSpecialCharFilename(const QString& c)
{
    const char16_t code = c.isEmpty() ? 0 : c.at(0).unicode();
    return code < 32 || code > 126 ? QStringLiteral("_") : c;
}

QString HTMLokayFilename(const QString& name)
{
    QString result;
    for (const QChar c : name)
        result += HTMLSpecialCharFilename(QString(c));
    return result;
}

QString HTMLFileName(const QString& text)
{
    QString name = text.left(26) + QStringLiteral(".html");
    name = HTMLokayFilename(name.replace(QChar(' '), QChar('_')).toLower());
    name.replace(QChar('/'), QChar('_')).replace(QChar('\\'), QChar('_'));
    if (name.startsWith(QChar('.')))
        name[0] = QChar('_');
    return name;
}

QStringList uniqueFileNames(const QStringList& names, const QString& reserved)
{
    QSet<QString> taken;
    if (!reserved.isEmpty())
        taken.insert(reserved.toLower());
    QStringList unique;
    for (const QString& name : names) {
        const QString base =
            name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ? name.chopped(5) : name;
        QString candidate = name;
        for (int n = 2; taken.contains(candidate.toLower()); ++n)
            candidate = base + QChar('-') + QString::number(n) + QStringLiteral(".html");
        taken.insert(candidate.toLower());
        unique << candidate;
    }
    return unique;
}

QString HTMLhref(const QString& fileName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString HTMLDeclareUTF8(const QString& page)
{
    static const QRegularExpression declared(
        QStringLiteral(R"((<meta\b[^>]*\bcharset\s*=\s*["']?)([^"'\s;>]*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Only the head declares; the body may be long.
    const qsizetype headEnd = page.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive);
    QString top = headEnd < 0 ? page : page.left(headEnd);
    const QString rest = headEnd < 0 ? QString() : page.mid(headEnd);
    if (top.contains(declared))
        return top.replace(declared, QStringLiteral("\\1utf-8")) + rest;
    const QRegularExpressionMatch match = head.match(top);
    const qsizetype at = match.hasMatch() ? match.capturedEnd() : 0;
    return top.insert(at, QStringLiteral("<meta charset=\"utf-8\">\r")) + rest;
}

bool writePage(const QString& path, const QString& page, QString& error)
{
    QString text = page;
    text.replace(QChar(13), QChar(10));
    error = FileWriting::replaceFile(path, text.toUtf8());
    return error.isEmpty();
}

namespace {

// The template file's text, or the built-in text of its kind.
QString readTemplate(const QString& folder, const QString& name, const QString& kind)
{
    const QString suffix = kind == QStringLiteral("TOC Template") ? QStringLiteral("-toc.html")
                                                                  : QStringLiteral("-doc.html");
    const bool safeName =
        !name.contains(QChar('/')) && !name.contains(QChar('\\')) && name != QStringLiteral("..");
    QString path = QDir(folder).filePath(name + suffix);
    if (!safeName || !QFileInfo(path).isFile())
        path = QDir(folder).filePath(QStringLiteral("default") + suffix);
    const auto bytes = folder.isEmpty() ? std::nullopt : BoundedFile::readSettingsFile(path);
    if (!bytes)
        return GlobalsModule::returnDefaultTemplate(kind);
    // Templates are worked on line by line with CR line ends, as all text here.
    QString text = QString::fromUtf8(*bytes);
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QChar(10), QChar(13));
}

} // namespace

void HTMLreturnTemplates(const QString& name, QString& docTemplate, QString& tocTemplate)
{
    const QString folder =
        name.isEmpty() ? QString()
                       : GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates"));
    const bool present = !folder.isEmpty() && QFileInfo(folder).isDir() &&
                         TextEquals(QFileInfo(folder).fileName(), QStringLiteral("HTML Templates"));
    tocTemplate = readTemplate(present ? folder : QString(), name, QStringLiteral("TOC Template"));
    docTemplate = readTemplate(present ? folder : QString(), name, QStringLiteral("DOC Template"));
}

namespace {

const QString kOpening = QStringLiteral("<insert ");
// Deeper chains than this are not a document anyone writes; the bound keeps the stack safe.
constexpr int kMaxDepth = 100;

QList<InsertCode> codesOf(const QString& text, const QList<std::shared_ptr<TextClass>>& sections,
                          QStringList& open);

QString expand(const QString& text, const QList<std::shared_ptr<TextClass>>& sections,
               QStringList& open)
{
    QString result = text;
    const QList<InsertCode> codes = codesOf(text, sections, open);
    for (auto code = codes.crbegin(); code != codes.crend(); ++code)
        result.replace(code->start, code->length, code->replacement);
    return result;
}

// The codes of the text in order, each with the named section's text expanded
// in turn; an opening without ">" ends the search.
QList<InsertCode> codesOf(const QString& text, const QList<std::shared_ptr<TextClass>>& sections,
                          QStringList& open)
{
    QList<InsertCode> codes;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(kOpening, from, Qt::CaseInsensitive);
        const qsizetype end = start < 0 ? -1 : text.indexOf(QChar('>'), start);
        if (end < 0)
            return codes;
        from = end + 1;
        InsertCode code{int(start), int(end - start + 1), QString()};
        const QString name = GlobalsModule::extractSectionName(text.mid(start, code.length));
        if (open.size() >= kMaxDepth || open.contains(name, Qt::CaseInsensitive)) {
            code.replacement = insertLoopMarker(name);
        } else {
            for (int i = 1; i < sections.size(); ++i) {
                if (sections[i] && TextEquals(sections[i]->name, name)) {
                    open << name;
                    code.replacement = expand(sections[i]->text, sections, open);
                    open.removeLast();
                    break;
                }
            }
        }
        codes << code;
    }
}

} // namespace

QString insertLoopMarker(const QString& name)
{
    return QStringLiteral("[insert of \"%1\" stopped: it inserts itself]").arg(name);
}

QString expandInserts(const QString& text, const QList<std::shared_ptr<TextClass>>& sections)
{
    QStringList open;
    return expand(text, sections, open);
}

QList<InsertCode> findInserts(const QString& text,
                              const QList<std::shared_ptr<TextClass>>& sections)
{
    QStringList open;
    return codesOf(text, sections, open);
}

} // namespace exportModule
