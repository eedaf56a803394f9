/*
 * Turns text and names into what an HTML export can write: escaped text, file names, page bytes
 * and templates. Escaping follows one shared character table; a lookup made from it is kept
 * between calls and compared with the table at each use, so an edited table counts from the next
 * call. Text is held with CR line ends, which templates are given on reading and pageBytes turns
 * into LF at the end. Shortened file names can coincide, which is why a separate step numbers them
 * within an export.
 */
#include "export/exportModule.h"

#include "export/HTMLSpecialCharClass.h"
#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <array>

namespace exportModule {

QString HTMLSpecialChar(const QString& c)
{
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    // Row 0 takes no part here, nor in tableRows or the row-by-row escape; null rows are stepped
    // over.
    for (int i = 1; i < table.size(); ++i)
        if (table[i] && table[i]->macChar == c)
            return table[i]->HTMLChar;
    return c;
}

namespace {

// The character table made ready for escaping long texts: the entity of each
// character by lookup, the first row of a character winning. Made again only
// when the table changes; an export escapes section after section.
struct EntityLookup
{
    QList<std::pair<QString, QString>> rows; // the table it was made from
    // These point at values inside others, so others must not change once they are set; null means
    // no entity.
    std::array<const QString*, 128> ascii{};
    QHash<QChar, QString> others;
    bool independent = true; // see rowsAreIndependent
};

// A copy by value, so that a later comparison notices a row edited in place. A null row becomes a
// pair of empty strings, which the escaping ignores.
QList<std::pair<QString, QString>> tableRows()
{
    QList<std::pair<QString, QString>> rows;
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int i = 1; i < table.size(); ++i)
        rows.append(table[i] ? std::pair(table[i]->macChar, table[i]->HTMLChar)
                             : std::pair(QString(), QString()));
    return rows;
}

// Replacing row by row gives what one pass gives when every row is one
// character that no earlier row's entity holds.
bool rowsAreIndependent(const QList<std::pair<QString, QString>>& rows)
{
    for (qsizetype j = 0; j < rows.size(); ++j) {
        if (rows[j].first.isEmpty())
            continue;
        if (rows[j].first.size() != 1)
            return false;
        // With "<" to "&lt;" ahead of "&" to "&amp;", the second row would turn "&lt;" into
        // "&amp;lt;", so the order matters and the answer is false. With "&" first it is true. A
        // row's own entity is not tested, because a replacement does not search the text it has
        // just put in.
        for (qsizetype i = 0; i < j; ++i)
            if (rows[i].second.contains(rows[j].first))
                return false;
    }
    return true;
}

const EntityLookup& entities()
{
    static EntityLookup lookup;
    QList<std::pair<QString, QString>> rows = tableRows();
    if (rows == lookup.rows && !rows.isEmpty())
        return lookup;
    // Starting afresh drops the old pointers in ascii along with the hash they led into.
    lookup = EntityLookup();
    lookup.independent = rowsAreIndependent(rows);
    lookup.rows = std::move(rows);
    // Rows longer than one character stay out, as a lookup by single character could not find
    // them.
    for (const auto& [character, entity] : lookup.rows)
        if (character.size() == 1 && !lookup.others.contains(character[0]))
            lookup.others.insert(character[0], entity);
    // The pointers are taken only after the last insert, because a growing hash may move its
    // values.
    for (auto entity = lookup.others.cbegin(); entity != lookup.others.cend(); ++entity)
        if (entity.key().unicode() < 128)
            lookup.ascii[entity.key().unicode()] = &entity.value();
    return lookup;
}

const QString* entityOf(const EntityLookup& lookup, QChar c)
{
    if (c.unicode() < 128)
        return lookup.ascii[c.unicode()];
    const auto entity = lookup.others.constFind(c);
    return entity == lookup.others.cend() ? nullptr : &entity.value();
}

} // namespace

QString HTMLReplaceSpecialCharsString(const QString& text)
{
    const EntityLookup& lookup = entities();
    QString result;
    result.reserve(text.size() + text.size() / 8);
    // Runs without an entity go over whole.
    qsizetype run = 0;
    // For "a<b", the match at 1 appends "a" and then "&lt;", and run becomes 2; the final append
    // brings over "b". Entities go straight to the result and are not scanned again.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QString* entity = entityOf(lookup, text[at]);
        if (!entity)
            continue;
        result.append(QStringView(text).sliced(run, at - run)).append(*entity);
        run = at + 1;
    }
    return result.append(QStringView(text).sliced(run));
}

QString HTMLReplaceSpecialCharsTable(const QString& text)
{
    // The single pass is taken only when it gives the same text as the row-by-row way below.
    if (entities().independent)
        return HTMLReplaceSpecialCharsString(text);
    QString result = text;
    const auto& table = GlobalsModule::gHTMLSpecialCharTable;
    for (int i = 1; i < table.size(); ++i) {
        if (!table[i] || table[i]->macChar.isEmpty())
            continue;
        // Looking the entity up again makes a repeated character use its first row, as the single
        // pass does.
        result.replace(table[i]->macChar, HTMLSpecialChar(table[i]->macChar), Qt::CaseSensitive);
    }
    return result;
}

QString HTMLSpecialCharFilename(const QString& c)
{
    // Only the first character is judged. An empty string counts as code 0 and gives "_"; 32 and
    // 126 themselves pass.
    const char16_t code = c.isEmpty() ? 0 : c.at(0).unicode();
    return code < 32 || code > 126 ? QStringLiteral("_") : c;
}

QString HTMLokayFilename(const QString& name)
{
    QString result;
    // This goes by UTF-16 unit, so a character made of two units becomes "__".
    for (const QChar c : name)
        result += HTMLSpecialCharFilename(QString(c));
    return result;
}

QString HTMLFileName(const QString& text)
{
    // Cutting before the ending is added keeps ".html" whole, so "My Notes/2" comes out as
    // "my_notes_2.html".
    QString name = text.left(26) + QStringLiteral(".html");
    name = HTMLokayFilename(name.replace(QChar(' '), QChar('_')).toLower());
    name.replace(QChar('/'), QChar('_')).replace(QChar('\\'), QChar('_'));
    // The name cannot be empty here: an empty text has become ".html", which turns into "_html".
    if (name.startsWith(QChar('.')))
        name[0] = QChar('_');
    return name;
}

// The result keeps the order and length of names, so callers can pair them by index. Comparison is
// in lower case, but the spelling is kept: "a.html", "A.html", "a.html" give "a.html", "A-2.html",
// "a-3.html".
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
    // The encoded form is pure ASCII, so reading it as Latin-1 loses nothing; "a b" becomes
    // "a%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString HTMLDeclareUTF8(const QString& page)
{
    // Only the head declares; the body may be long.
    const qsizetype headEnd = page.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        return HTMLDeclareUTF8InHead(page);
    return HTMLDeclareUTF8InHead(page.left(headEnd)).append(QStringView(page).sliced(headEnd));
}

QString HTMLDeclareUTF8InHead(QString top)
{
    // The first group keeps everything up to the value and its opening quote, so only the value
    // changes. This also covers a charset inside a content attribute.
    static const QRegularExpression declared(
        QStringLiteral(R"((<meta\b[^>]*\bcharset\s*=\s*["']?)([^"'\s;>]*))"),
        QRegularExpression::CaseInsensitiveOption);
    // The word boundary keeps a header element from being taken for the head.
    static const QRegularExpression head(QStringLiteral("<head\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (top.contains(declared))
        return top.replace(declared, QStringLiteral("\\1utf-8"));
    const QRegularExpressionMatch match = head.match(top);
    // Without a head the declaration goes to the very start of the page.
    const qsizetype at = match.hasMatch() ? match.capturedEnd() : 0;
    return top.insert(at, QStringLiteral("<meta charset=\"utf-8\">\r"));
}

bool removeLinkInPlace(const QString& path, QString& error)
{
    // A save file writes to where a link leads, which may be outside the
    // folder: the link itself is replaced.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
        error = QStringLiteral("A link in its place cannot be removed.");
        return false;
    }
    return true;
}

bool writePage(const QString& path, const QString& page, QString& error)
{
    // The link has to go before the write, which would otherwise follow it.
    if (!removeLinkInPlace(path, error))
        return false;
    error = FileWriting::replaceFile(path, pageBytes(page));
    return error.isEmpty();
}

QByteArray pageBytes(const QString& page)
{
    QString text = page;
    return text.replace(QChar(13), QChar(10)).toUtf8();
}

namespace {

// The template file's text, or the built-in text of its kind.
QString readTemplate(const QString& folder, const QString& name, const QString& suffix,
                     const QString& builtIn)
{
    const bool safeName =
        !name.contains(QChar('/')) && !name.contains(QChar('\\')) && name != QStringLiteral("..");
    QString path = QDir(folder).filePath(name + suffix);
    // A name with a folder separator, or one without a file of its own, uses the default pair's
    // file.
    if (!safeName || !QFileInfo(path).isFile())
        path = QDir(folder).filePath(QStringLiteral("default") + suffix);
    // An empty folder skips reading altogether, since the path would then be relative to the
    // current directory.
    const auto bytes = folder.isEmpty() ? std::nullopt : BoundedFile::readSettingsFile(path);
    if (!bytes)
        return builtIn;
    // Templates are worked on line by line with CR line ends, as all text here.
    QString text = QString::fromUtf8(*bytes);
    // CR LF pairs go first; otherwise each would end up as two CRs.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(QChar(10), QChar(13));
}

} // namespace

void HTMLreturnTemplates(const HTMLTemplates& from, const QString& name, QString& docTemplate,
                         QString& tocTemplate)
{
    // A document without a template name gets the built-in pair, even when the folder has default
    // files.
    const QString folder = name.isEmpty() ? QString() : from.folder;
    const bool present = !folder.isEmpty() && QFileInfo(folder).isDir() &&
                         TextEquals(QFileInfo(folder).fileName(), QStringLiteral("HTML Templates"));
    // Each template falls back by itself, so a named TOC can be paired with a default or built-in
    // DOC.
    tocTemplate = readTemplate(present ? folder : QString(), name, QStringLiteral("-toc.html"),
                               from.builtInTOC);
    docTemplate = readTemplate(present ? folder : QString(), name, QStringLiteral("-doc.html"),
                               from.builtInDoc);
}

} // namespace exportModule
