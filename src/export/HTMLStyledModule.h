#pragma once

#include <QByteArray>
#include <QString>

// Styled text as a small HTML document: each run of a classic TextEdit style
// scrap gets font tags for its colour and size and tags for its face.
namespace HTMLStyledModule {

// The scrap's numbers are big-endian as TextEdit stores them. Runs the scrap
// claims beyond its bytes, and starts outside the text, are not trusted.
QString encodeAsHTML(const QString& text, const QByteArray& scrap);

} // namespace HTMLStyledModule
