#pragma once

#include <QByteArray>
#include <QCursor>
#include <QPixmap>
#include <QString>

#include <optional>

// The program's fixed resources by type and number, read from the Qt resource
// tree at ":/res/<TYPE>/<number>.<ext>" on first use and kept until release():
// TEXT as text, PICT and cicn as PNG pictures, CURS as a PNG with its hot spot
// in "<number>.hotspot" ("x,y"; top-left when missing), snd as WAV. The named
// accessors of the program are written on top of these.
namespace Resources {

// The resource's path in the tree, or empty when there is none.
QString path(const QString& type, int number);

// The bytes of a resource; a missing one gives empty data. Kept either way.
QByteArray data(const QString& type, int number);

// A text resource as UTF-8 with CR line ends; a missing one gives "".
QString text(int number);

// Pictures: a null pixmap when missing, and then read again on the next call.
QPixmap picture(int number);
QPixmap colorIcon(int number);

// A cursor, or nothing when the resource is missing.
std::optional<QCursor> cursor(int number);

// Plays a sound resource; a missing one, or a system without an audio
// output, gives the system beep. Defined with the sound seams
// (ResourcesSound.cpp), which only what plays sounds links.
void playSound(int number);

// Drops everything held; the next call reads again.
void release();

} // namespace Resources
