#include "helpIndex.h"

#include "framework/BoundedFile.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Outside files are hostile: a page larger than this is read only so far, and
// sub-folders deeper than this are not entered.
constexpr qint64 maxPageBytes = 4 * 1024 * 1024;
constexpr int maxFolderDepth = 16;

} // namespace

void helpIndex::scan(const QString& folder)
{
    helpHTML.Clear();
    helpIndent.Clear();
    helpSearchText.clear();
    m_pageTitles.clear();
    if (QFileInfo(folder).isDir())
        helpProcessFolder(folder, true, 0);
}

void helpIndex::helpProcessFolder(const QString& folder, bool top, int depth)
{
    bool headPending = true;
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                   QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& item : items) {
        if (item.isHidden())
            continue;
        if (item.isDir()) {
            // A linked folder could lead back into the tree and never end.
            if (!item.isSymLink() && depth < maxFolderDepth)
                helpProcessFolder(item.filePath(), false, depth + 1);
            continue;
        }
        if (item.fileName().endsWith(QStringLiteral(".css"), Qt::CaseInsensitive))
            continue;
        addPage(item.filePath(), !top && !headPending);
        headPending = false;
    }
}

void helpIndex::addPage(const QString& path, bool subTopic)
{
    const QString text = helpReadFile(path);
    QString title = helpReturnTitle(text);
    // A page without a usable title is still listed, under its file's name.
    if (title.isEmpty())
        title = QFileInfo(path).completeBaseName();
    helpHTML.setValue(title, path);
    if (!helpIndent.HasKey(title))
        helpIndent.setValue(title, subTopic);
    helpSearchText.append(helpStripHTML(text));
    // Pages with equal titles share one topic, so each search text names it.
    m_pageTitles.append(helpIndent.Key(helpReturnIndex(title)));
}

QString helpIndex::helpReadFile(const QString& path)
{
    return QString::fromUtf8(BoundedFile::head(path, maxPageBytes).bytes);
}

QString helpIndex::helpReturnTitle(const QString& text)
{
    const int a = InStr(text, QStringLiteral("<title>"));
    const int b = InStr(text, QStringLiteral("</title>"));
    if (a == 0 || b <= a + 7)
        return QString();
    return Mid(text, a + 7, b - a - 7);
}

QString helpIndex::helpStripHTML(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<.+?>"));
    QString result = text;
    return result.remove(tag);
}

int helpIndex::helpReturnIndex(const QString& title) const
{
    for (int i = 0; i < helpIndent.Count(); ++i) {
        if (TextEquals(helpIndent.Key(i), title))
            return i;
    }
    return -1;
}

QString helpIndex::titleForFile(const QString& path) const
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return QString();
    for (int i = 0; i < helpHTML.Count(); ++i) {
        if (QFileInfo(helpHTML.Value(i)).canonicalFilePath() == wanted)
            return helpHTML.Key(i);
    }
    return QString();
}
