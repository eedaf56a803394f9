#pragma once

#include <QChar>

// Characters that text code of every layer tests for or writes.
namespace Characters {

inline constexpr QChar kReturn = u'\r'; // the program's line end
inline constexpr QChar kLineFeed = u'\n';
inline constexpr QChar kTab = u'\t';
inline constexpr QChar kOpenDouble = u'\u201C';
inline constexpr QChar kCloseDouble = u'\u201D';
inline constexpr QChar kOpenSingle = u'\u2018';
inline constexpr QChar kCloseSingle = u'\u2019';

} // namespace Characters
