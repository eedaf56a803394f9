#pragma once

#include "framework/CIDictionary.h"

#include <QList>
#include <QString>

// The index of one folder of manual pages: every page's title, the file behind
// each title, whether a title is listed under a folder row, and the tag-free
// text of every page for the search.
class helpIndex
{
public:
    // Reads every visible page of the folder and its sub-folders once.
    void scan(const QString& folder);

    static QString helpReturnTitle(const QString& text);
    static QString helpStripHTML(const QString& text);
    static QString helpReadFile(const QString& path);

    // 0-based position of a title, compared without regard to case; -1 when absent.
    int helpReturnIndex(const QString& title) const;
    // The title whose page is the given file, or empty.
    QString titleForFile(const QString& path) const;
    // The title of the page whose search text is element i.
    QString pageTitle(int i) const { return m_pageTitles.value(i); }

    CIDictionary<QString> helpHTML;
    CIDictionary<bool> helpIndent;
    QList<QString> helpSearchText;

private:
    void helpProcessFolder(const QString& folder, bool top, int depth);
    void addPage(const QString& path, bool subTopic);

    QList<QString> m_pageTitles;
};
