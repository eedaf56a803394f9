// Replace All on the document's stored texts.
#include "find/DocumentFind.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "find/FindReplaceModule.h"
#include "framework/TextSearch.h"

#include <algorithm>

namespace {

// Where a position of the text before the replacements lies after them:
// moved by each replacement before it. A position inside an occurrence goes
// to the start of its replacement, or to its end for a selection's end.
qsizetype shifted(qsizetype position, const QList<qsizetype>& hits, qsizetype found,
                  qsizetype replaced, bool selectionEnd)
{
    qsizetype shift = 0;
    for (const qsizetype hit : hits) {
        if (hit >= position)
            break;
        if (hit + found > position)
            return hit + shift + (selectionEnd ? replaced : 0);
        shift += replaced - found;
    }
    return position + shift;
}

// The stored caret and selection stay on the text they stood at.
void keepSelection(TextClass& section, const QList<qsizetype>& hits, qsizetype found,
                   qsizetype replaced)
{
    const qsizetype length = section.text.size();
    const qsizetype start =
        std::clamp<qsizetype>(shifted(section.selStart, hits, found, replaced, false), 0, length);
    const qsizetype end =
        section.selLength > 0
            ? shifted(qsizetype(section.selStart) + section.selLength, hits, found, replaced, true)
            : start;
    section.selStart = int(start);
    section.selLength = int(std::clamp<qsizetype>(end - start, 0, length - start));
}

} // namespace

namespace DocumentFind {

QList<qsizetype> findInSection(const Document& doc, int n, const QString& find)
{
    if (n < 1 || n > doc.ubound())
        return {};
    return FindReplaceModule::findAll(find, doc.theText[n]->text);
}

void replaceFound(Document& doc, int n, const QList<qsizetype>& hits, qsizetype found,
                  const QString& replacement)
{
    if (hits.isEmpty() || n < 1 || n > doc.ubound())
        return;
    TextClass& section = *doc.theText[n];
    // Taken out of the record, so that a text nothing else holds is replaced
    // in place instead of beside a second copy.
    QString text = std::move(section.text);
    replaceAt(text, hits, found, replacement);
    doc.setSectionText(n, text);
    keepSelection(section, hits, found, replacement.size());
}

int replaceInSection(Document& doc, int n, const QString& find, const QString& replacement,
                     QList<qsizetype>* hits)
{
    QList<qsizetype> found = findInSection(doc, n, find);
    replaceFound(doc, n, found, find.size(), replacement);
    const int count = int(found.size());
    if (hits)
        *hits = std::move(found);
    return count;
}

int replaceAll(Document& doc, const QString& find, const QString& replacement,
               const std::function<bool(int)>& visit,
               const std::function<void(int, const QList<qsizetype>&)>& replaced)
{
    int count = 0;
    QList<qsizetype> hits;
    for (int n = 1; n <= doc.ubound(); ++n) {
        if (visit && !visit(n))
            break;
        const int inSection = replaceInSection(doc, n, find, replacement, &hits);
        if (inSection > 0 && replaced)
            replaced(n, hits);
        count += inSection;
    }
    return count;
}

} // namespace DocumentFind
