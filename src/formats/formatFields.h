#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// How the document files spell values: numbers read from the front of a field,
// "T" flags and Base64 of UTF-8.
namespace formatFields {

// The decimal number at the start of the text (blanks, a sign, digits and an
// optional fraction; no exponent or radix prefix), 0 when there is none or it
// is not finite.
double readNumber(QStringView text);
// A number made a 32-bit integer (rounded to nearest, clamped to its range).
qint32 toInt32(double value);
// readNumber made a 32-bit integer.
qint32 readInt(QStringView text);
// True exactly when the text is "T" (case ignored).
bool readFlag(QStringView text);
// "T" or "yes" (case ignored): the attribute holding b64 says Base64.
bool isBase64Flag(QStringView text);

QString toBase64(const QString& text);
// Base64 in lines of 76 characters, the lines separated by CR LF.
QString toBase64Lines(const QString& text);
// Decodes Base64 as UTF-8; line breaks and other stray characters are skipped.
QString fromBase64(QStringView text);
// The same for Base64 as bytes, the form a document's tree keeps it in.
QString fromBase64Bytes(QByteArrayView base64);

// Every CR LF, LF and "&#013;" becomes the editing pane's line end (CR).
QString toPaneLineEnds(QString text);
// A section text as a document's tree keeps it, in UTF-8 and in Base64 when
// the file says so, made the text the section holds.
QString sectionText(QByteArrayView utf8, bool base64);

} // namespace formatFields
