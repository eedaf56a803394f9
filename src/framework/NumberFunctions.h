#pragma once

#include <QString>

// Number conversions with the framework's BASIC semantics. Decimal points are
// always "." whatever the locale, so files and scripts read the same everywhere.

// Formats a number with a pattern of up to three sections separated by ";"
// (positive;negative;zero). In a section: "#" a digit when there is one, "0" a
// digit or a zero, "." the decimal point, "," thousands separators, "%" the
// number times 100 followed by "%", "+" the sign always, "-" the sign when
// negative, "E"/"e" scientific notation, "\c" the character c, "..." a literal
// text; anything else stands for itself. A negative number shown by the first
// section gets a leading "-" unless the section places the sign itself; the
// negative section shows the number without sign.
QString Format(double number, const QString& pattern);

// The number as text: integers in full, other values with 7 significant
// digits (Str) or 15 (CStr).
QString Str(double number);
QString Str(int number);
QString Str(qint64 number);
QString CStr(double number);
QString CStr(int number);
QString CStr(qint64 number);
QString CStr(bool value);

// Reads the number at the start of text and ignores the rest: leading blanks,
// a sign, digits with an optional fraction and exponent, or "&h", "&o", "&b"
// for hexadecimal, octal and binary. Text without a number gives 0.
double Val(const QString& text);
