#pragma once

#include <QString>
#include <QStringList>

// Text helpers of the HTML and text export: escaping through the HTML
// character table, safe file names, pages and templates.
namespace exportModule {

// The entity of the first table row whose character equals c exactly; c itself otherwise.
QString HTMLSpecialChar(const QString& c);
// Escapes each character once, from first to last.
QString HTMLReplaceSpecialCharsString(const QString& text);
// Escapes row by row over the whole text, so later rows see earlier rows' entities.
QString HTMLReplaceSpecialCharsTable(const QString& text);
// "_" for a character outside printable ASCII, else the character.
QString HTMLSpecialCharFilename(const QString& c);
QString HTMLokayFilename(const QString& name);
// The page file name of a section name or a window title: its first 26
// characters with ".html", blanks as "_", lower case, printable ASCII only,
// and neither a folder separator nor a leading dot, so it stays in its folder.
QString HTMLFileName(const QString& text);
// The names made unique within one export (letter case ignored, as some file
// systems do) by a number before ".html"; none equals reserved.
QStringList uniqueFileNames(const QStringList& names, const QString& reserved);
// A file name as the target of a link: percent-encoded, so that quotes, "#"
// and "?" in it neither end the attribute nor change what the link opens.
QString HTMLhref(const QString& fileName);
// The page with its character set declared as UTF-8: a declaration of
// another set is corrected, a missing one added at the start of the head.
QString HTMLDeclareUTF8(const QString& page);
// The same for the page's top, up to the end of its head (or the whole page
// when it has none).
QString HTMLDeclareUTF8InHead(QString top);
// Replaces the file whole with the page as UTF-8, CR line ends as the
// platform's; a link in the file's place is replaced, not followed. False with
// the reason in error when it cannot be written.
bool writePage(const QString& path, const QString& page, QString& error);
// The bytes writePage writes for the page.
QByteArray pageBytes(const QString& page);
// Removes a link that stands where a page is to be written, so that the page
// replaces the link instead of the file it leads to; false with the reason
// when it cannot.
bool removeLinkInPlace(const QString& path, QString& error);

// Where an export finds its templates: the support folder's "HTML Templates"
// (empty when there is none) and the built-in pair.
struct HTMLTemplates
{
    QString folder;
    QString builtInDoc;
    QString builtInTOC;
};
// The DOC and TOC templates of the named pair in the folder, each falling
// back to the default pair's file and then to the built-in text. The name
// comes from documents, so it never leaves the folder.
void HTMLreturnTemplates(const HTMLTemplates& from, const QString& name, QString& docTemplate,
                         QString& tocTemplate);

} // namespace exportModule
