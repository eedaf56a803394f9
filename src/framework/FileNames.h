#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// File names are bytes on Linux, and need not be UTF-8. The toolkit's own
// conversion turns every byte that is not UTF-8 into U+FFFD, so two names
// read the same and neither can be reached again. Here a name's text keeps
// its bytes: valid UTF-8 reads as its characters, every other byte as the
// lone surrogate U+DC80 + byte, which no valid UTF-8 decodes to, and encode()
// gives the bytes back exactly. Such text must reach the system only through
// FileSystem; for people it is shown with shown().
namespace FileNames {

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView name);

// Whether the text holds a byte that is not UTF-8.
bool hasRawBytes(QStringView name);
// The text for titles, menus and messages: each kept byte reads as U+FFFD.
QString shown(QStringView name);

// The program's command line, each argument kept byte for byte.
QStringList arguments(int argc, char** argv);

// The first bytes of a name, at most limit of them in its encoded form,
// never cutting a character in two.
QString leftBytes(QStringView name, qsizetype limit);

} // namespace FileNames
