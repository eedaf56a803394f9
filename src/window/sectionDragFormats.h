#pragma once

#include <QString>

// The data a section row carries when it is dragged out of a section list.
namespace sectionDragFormats {

// Public: taken by the Duplicate and Delete section buttons.
inline const QString dragSection = QStringLiteral("application/x-quillet-dragsection");
// Private: taken by section lists, and only from a drag of this program.
inline const QString SCTN = QStringLiteral("application/x-quillet-sctn");

} // namespace sectionDragFormats
