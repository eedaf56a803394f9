#pragma once

#include "qlscript/Code.h"
#include "qlscript/Token.h"

// The typing rules: which node an operator or a conversion becomes for the
// types of its operands. Each throws a CompileError for types that do not fit.
namespace qls {

// Converts where the language does it implicitly (Integer and Double both
// ways, Nil to an array type); what equals the wanted type passes unchanged.
ExprP convert(ExprP e, T to, int line);

// op is a Sym, or for And/Or/Xor/Mod the keyword.
ExprP binary(Sym op, ExprP a, ExprP b, int line);
ExprP logical(Kw op, ExprP a, ExprP b, int line);
ExprP modulo(ExprP a, ExprP b, int line);
ExprP negate(ExprP a, int line);
ExprP logicalNot(ExprP a, int line);
// Any scalar as text: as Str shows it, or as CStr with precise.
ExprP toText(ExprP a, int line, bool precise = false);

// The value of a constant expression, worked out now.
ExprP fold(ExprP e, int line);

} // namespace qls
