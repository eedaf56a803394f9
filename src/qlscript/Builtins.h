#pragma once

#include "qlscript/Code.h"

#include <QStringList>

// The built-in functions of the language.
namespace qls::Builtins {

bool exists(const QString& name);
// The call of a built-in, its arguments converted to its parameter types;
// the overload is chosen by count, then by the fewest conversions.
ExprP call(const QString& name, ExprList arguments, int line);
// Every built-in's name as written in the manual.
QStringList names();

} // namespace qls::Builtins
