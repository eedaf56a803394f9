#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

// The program's fixed resources, one accessor per resource under its
// established name, on top of the framework's resources by type and number.
// Each reads its resource on first use and keeps it; a missing picture is
// read again on the next call.

// The click of the section list and the four-in-a-row game.
void Click();

// Pictures
QImage aboutboxnew2();
QImage aboutboxnew4();
QImage sectionIconMask();
QImage section6icon();
QImage section5icon();
QImage section4icon();
QImage section3icon();
QImage section2icon();
QImage section1icon();
QImage sectionBlueIconMask();
QImage blockEndMarker();
QImage blockFoldedMarker();
QImage blockFoldedTrailMarker();
QImage blockStartMarker();
QImage bookmarksimg();
QImage errordata();
QImage plasticBack();

// Texts
QString laugh();
QString defaultcolorlist();
QString qlscripterrornumbers();
QString VEZozidedefinition();
QString QLScommands();
QString defaultdoc();
QString defaulttoc();

// Cursors; the default cursor when the resource is missing.
QCursor fingerCursor();
QCursor moveColumnCursor();

// Whether the program's resources can be read at all.
bool resourceFileAvailable();

// Drops every held resource (the program's end).
void releaseResources();
