#include "find/FindReplaceModule.h"

#include "framework/TextSearch.h"
#include "settings/GlobalsModuleSettings.h"

namespace FindReplaceModule {

namespace {

int search(int start, const QString& source, const QString& find, Qt::CaseSensitivity cs)
{
    if (find.isEmpty() || source.isEmpty())
        return 0;
    const int from = start <= 1 ? 0 : start - 1;
    if (from >= source.size())
        return 0;
    return static_cast<int>(source.indexOf(find, from, cs)) + 1;
}

Qt::CaseSensitivity setting()
{
    return GlobalsModule::gCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

// An exact search of its own: filtering case-blind candidates would miss an
// occurrence that begins inside a rejected candidate ("aA" in "aaA").
int inStrCaseSensitive(int start, const QString& source, const QString& find)
{
    return search(start, source, find, Qt::CaseSensitive);
}

int doInStr(const QString& source, const QString& find)
{
    return doInStr(0, source, find);
}

int doInStr(int start, const QString& source, const QString& find)
{
    return search(start, source, find, setting());
}

QList<qsizetype> findAll(const QString& find, QStringView text)
{
    if (find.isEmpty() || text.isEmpty())
        return {};
    return findEvery(text, TextSearch(find, setting()));
}

int fastFindReplace(const QString& find, const QString& replacement, QString& text,
                    QList<qsizetype>* hits)
{
    QList<qsizetype> found = findAll(find, text);
    if (found.isEmpty())
        return 0;
    replaceAt(text, found, find.size(), replacement);
    const int count = static_cast<int>(found.size());
    // Handed over rather than copied: a common letter can be found millions of times.
    if (hits && hits->isEmpty())
        *hits = std::move(found);
    else if (hits)
        hits->append(found);
    return count;
}

} // namespace FindReplaceModule
