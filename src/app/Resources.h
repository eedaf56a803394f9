#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

// The program's fixed resources, one accessor per resource under its
// established name. Each reads its resource on first use and keeps it; a
// missing picture or cursor is read again on the next call.

// Sounds: the click of the section list and the four-in-a-row game.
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

// Cursors
QCursor fingerCursor();
QCursor moveColumnCursor();

// Read by number, without keeping: the colour icons and the HTML table.
QImage colorIcon(int number);
QString textResource(int number);
// Whether the program's resources can be read at all.
bool resourceFileAvailable();

// Drops every held resource (the program's end).
void releaseResources();
