#pragma once

#include <QList>
#include <QString>

#include <functional>

class Document;

// Replace All on a document's stored texts, by the program's find settings.
namespace DocumentFind {

// Replaces every occurrence in section n's stored text; how many. hits gets
// where each began, in the text as it was. The stored caret and selection stay
// on the text they stood at.
int replaceInSection(Document& doc, int n, const QString& find, const QString& replacement,
                     QList<qsizetype>* hits = nullptr);
// Replaces through every section in order; `visit` hears of each section
// before it is searched and stops the pass by answering false; `replaced`
// hears where the occurrences in a section began.
int replaceAll(Document& doc, const QString& find, const QString& replacement,
               const std::function<bool(int)>& visit = {},
               const std::function<void(int, const QList<qsizetype>&)>& replaced = {});

} // namespace DocumentFind
