#pragma once

#include <QList>
#include <QString>

// The text searches that find and replace rest on. Positions are 1-based, 0
// means none. Every routine but inStrCaseSensitive follows
// GlobalsModule::gCaseSensitive at the moment it runs.
namespace FindReplaceModule {

int inStrCaseSensitive(int start, const QString& source, const QString& find);
int doInStr(const QString& source, const QString& find);
int doInStr(int start, const QString& source, const QString& find);
// The 0-based starts of every occurrence of find in text, left to right
// without overlap.
QList<qsizetype> findAll(const QString& find, QStringView text);
// Replaces every occurrence of find in text, left to right without overlap;
// inserted replacements are not searched again. Answers the count, and adds
// where each occurrence began (0-based, in the text as it was) to hits. A
// text that is not shared is replaced in place.
int fastFindReplace(const QString& find, const QString& replacement, QString& text,
                    QList<qsizetype>* hits = nullptr);

} // namespace FindReplaceModule
