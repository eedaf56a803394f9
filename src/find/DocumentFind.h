#pragma once

#include <QList>
#include <QString>

#include <functional>

class Document;

// Replace All on a document's stored texts, by the program's find settings.
namespace DocumentFind {

// Where every occurrence of find in section n's stored text begins.
QList<qsizetype> findInSection(const Document& doc, int n, const QString& find);
// Replaces the found characters at each of hits (as findInSection gives them)
// in section n's stored text; a text nothing else holds is changed in place.
// The stored caret and selection stay on the text they stood at.
void replaceFound(Document& doc, int n, const QList<qsizetype>& hits, qsizetype found,
                  const QString& replacement);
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
