#pragma once

#include <QImage>
#include <QList>

// The button pictures the application prepares at start-up from its
// resources, for the windows and dialogs that show them. Empty until then.
namespace GlobalsModule {

inline QImage iCantEdit;
inline QImage iDragButton;
inline QImage iFirst;
inline QImage iPrevious;
inline QImage iNext;
inline QImage iLast;
inline QImage iSectionNew;
inline QImage iSectionName;
inline QImage iSectionDup;
inline QImage iSectionMerge;
inline QImage iSectionMove;
inline QImage iSectionTrash;
// The pushed look of the section buttons, elements 0 to 5.
inline QList<QImage> iSectionIconPushed{QImage(), QImage(), QImage(), QImage(), QImage(), QImage()};
inline QImage iSectionNewDisabled;
inline QImage iSectionNameDisabled;
inline QImage iSectionDupDisabled;
inline QImage iSectionMergeDisabled;
inline QImage iSectionMoveDisabled;
inline QImage iSectionTrashDisabled;

} // namespace GlobalsModule
