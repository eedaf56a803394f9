#pragma once

#include <QString>

// The query addresses of the web look-ups; the term goes at the end.
namespace lookupSettings {

inline QString dictionaryQuery = QStringLiteral("https://www.dictionary.com/cgi-bin/dict.pl?term=");
inline QString thesaurusQuery =
    QStringLiteral("https://www.thesaurus.com/cgi-bin/search?config=roget&words=");

} // namespace lookupSettings
