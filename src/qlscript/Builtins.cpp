/*
 * Resolves calls of the built-in functions while a script is compiled and supplies the code that
 * runs them. makeTable() pairs names with overloads, table() indexes them by lower-case name, and
 * call() picks an overload through choose(), converts the arguments to its parameter types and
 * wraps its function in a CallBuiltin node. Str, CStr and UBound stand outside the table:
 * special() builds their nodes before the lookup, and exists() and names() list them by hand. The
 * table's functions read the fields of their arguments unchecked, so they depend on that
 * conversion. Calls that do not fit are reported by throwing CompileError.
 */
#include "qlscript/Builtins.h"

#include "framework/NumberFunctions.h"
#include "framework/SeamsCore.h"
#include "framework/TextFunctions.h"
#include "qlscript/CompileError.h"
#include "qlscript/ExprNodes.h"
#include "qlscript/Operators.h"

#include <QHash>
#include <QRandomGenerator>

namespace qls::Builtins {
namespace {

using I = qint32;

// One signature of a built-in with the function that carries it out. The function gets one value
// per entry of parameters, in that order, and must read from each the field that belongs to the
// declared type.
struct Overload
{
    QList<T> parameters;
    T result;
    BuiltinFunction function;
    // False where the result can differ between equal calls or the call acts outside the script,
    // as with Rnd, Ticks and Input. CallBuiltin reports a pure call with constant arguments as
    // constant, so a new function of that sort has to pass false.
    bool pure = true;
};

// A name, spelled as names() returns it, with its overloads. Their order matters only when two
// cost the same in choose(): the earlier one wins.
struct Builtin
{
    QString name;
    std::vector<Overload> overloads;
};

// Drops what QChar::isSpace() accepts, so tabs and line ends go as well as spaces; a text of
// nothing else becomes empty.
QString trimStart(const QString& s)
{
    qsizetype at = 0;
    while (at < s.size() && s[at].isSpace())
        ++at;
    return s.mid(at);
}

QString trimEnd(const QString& s)
{
    // end counts the characters kept. Testing it against 0 first stops the loop from reading index
    // -1 when the text is empty or all white space.
    qsizetype end = s.size();
    while (end > 0 && s[end - 1].isSpace())
        --end;
    return s.left(end);
}

QString chr(qint32 code)
{
    // Numbers outside Unicode and the surrogate range D800 to DFFF are no characters of their own
    // and give an empty text.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    const char32_t c = char32_t(code);
    // A code above FFFF becomes two QChars: 0x1F600 gives a text of size 2, which asc() reads back
    // as one code.
    return QString::fromUcs4(&c, 1);
}

qint32 asc(const QString& s)
{
    // 0 is also the answer for a text that starts with the character 0, so the result alone does
    // not tell the two apart.
    if (s.isEmpty())
        return 0;
    // A surrogate pair counts as one character; a lone surrogate falls through and gives its own
    // unit value.
    if (s.size() > 1 && s[0].isHighSurrogate() && s[1].isLowSurrogate())
        return qint32(QChar::surrogateToUcs4(s[0], s[1]));
    return s[0].unicode();
}

QStringList split(const QString& s, const QString& separator)
{
    // An empty separator splits into single UTF-16 units, so a character above FFFF yields two
    // entries. An empty text yields an empty list here, but one empty entry with any other
    // separator.
    if (separator.isEmpty()) {
        QStringList characters;
        for (QChar c : s)
            characters.append(QString(c));
        return characters;
    }
    // Empty parts are kept and case is ignored: "aXbxxc" split at "x" gives "a", "b", "" and "c".
    return s.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString join(const V& array, const QString& separator)
{
    // toStringList() gives no list when the value has none to offer; that becomes the script's nil
    // error rather than an empty text.
    const std::optional<QStringList> parts = array.toStringList();
    if (!parts)
        throw QLScriptError::nilObject();
    return parts->join(separator);
}

qint32 strComp(const QString& a, const QString& b, qint32 mode)
{
    // Mode 0 compares case-sensitively; every other mode, negative ones included, goes to
    // TextCompare.
    const int order = mode == 0 ? a.compare(b, Qt::CaseSensitive) : TextCompare(a, b);
    // Scripts get exactly -1, 0 or 1, since compare() promises only the sign of its result.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

template <typename X> qint32 sign(X x)
{
    // NaN fails both comparisons and so gives 0.
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// This and the next two helpers box a plain result as a script value, so the table rows can return
// C++ values directly.
V str(const QString& s)
{
    return V::string(s);
}

V integer(qint32 i)
{
    return V::integer(i);
}

V number(double d)
{
    return V::number(d);
}

// Type names for the signatures in the table: N stands for Integer and D for Double.
const T S = T::String;
const T N = T::Integer;
const T D = T::Double;

// Builds the whole table anew on each call, one row per name: the overloads, each with parameter
// types, result type and function. A type list and its function must agree, as a row declared {S,
// N} reads a[0].s and a[1].i with no further check. Overloads may differ in count, as for Mid, or
// in type, as for Abs.
std::vector<Builtin> makeTable()
{
    // clang-format off
    return {
        {"Len", {{{S}, N, [](Frame&, const V* a) { return integer(I(a[0].s.size())); }}}},
        {"Left", {{{S, N}, S, [](Frame&, const V* a) { return str(Left(a[0].s, a[1].i)); }}}},
        {"Right", {{{S, N}, S, [](Frame&, const V* a) { return str(Right(a[0].s, a[1].i)); }}}},
        {"Mid", {{{S, N}, S, [](Frame&, const V* a) { return str(Mid(a[0].s, a[1].i)); }},
                 {{S, N, N}, S, [](Frame&, const V* a) { return str(Mid(a[0].s, a[1].i, a[2].i)); }}}},
        {"InStr", {{{S, S}, N, [](Frame&, const V* a) { return integer(InStr(a[0].s, a[1].s)); }},
                   {{N, S, S}, N, [](Frame&, const V* a) { return integer(InStr(a[0].i, a[1].s, a[2].s)); }}}},
        {"InStrB", {{{S, S}, N, [](Frame&, const V* a) { return integer(InStrB(1, a[0].s, a[1].s)); }},
                    {{N, S, S}, N, [](Frame&, const V* a) { return integer(InStrB(a[0].i, a[1].s, a[2].s)); }}}},
        {"Replace", {{{S, S, S}, S, [](Frame&, const V* a) { return str(Replace(a[0].s, a[1].s, a[2].s)); }}}},
        {"ReplaceAll", {{{S, S, S}, S, [](Frame&, const V* a) { return str(ReplaceAll(a[0].s, a[1].s, a[2].s)); }}}},
        {"Uppercase", {{{S}, S, [](Frame&, const V* a) { return str(a[0].s.toUpper()); }}}},
        {"Lowercase", {{{S}, S, [](Frame&, const V* a) { return str(a[0].s.toLower()); }}}},
        {"Titlecase", {{{S}, S, [](Frame&, const V* a) { return str(Titlecase(a[0].s)); }}}},
        {"Trim", {{{S}, S, [](Frame&, const V* a) { return str(trimEnd(trimStart(a[0].s))); }}}},
        {"LTrim", {{{S}, S, [](Frame&, const V* a) { return str(trimStart(a[0].s)); }}}},
        {"RTrim", {{{S}, S, [](Frame&, const V* a) { return str(trimEnd(a[0].s)); }}}},
        {"Chr", {{{N}, S, [](Frame&, const V* a) { return str(chr(a[0].i)); }}}},
        {"Asc", {{{S}, N, [](Frame&, const V* a) { return integer(asc(a[0].s)); }}}},
        {"Val", {{{S}, D, [](Frame&, const V* a) { return number(Val(a[0].s)); }}}},
        {"Format", {{{D, S}, S, [](Frame&, const V* a) { return str(Format(a[0].d, a[1].s)); }}}},
        {"NthField", {{{S, S, N}, S, [](Frame&, const V* a) { return str(NthField(a[0].s, a[1].s, a[2].i)); }}}},
        {"CountFields", {{{S, S}, N, [](Frame&, const V* a) { return integer(CountFields(a[0].s, a[1].s)); }}}},
        {"Split", {{{S}, T::StringArray, [](Frame&, const V* a) { return V::stringArray(split(a[0].s, " ")); }},
                   {{S, S}, T::StringArray, [](Frame&, const V* a) { return V::stringArray(split(a[0].s, a[1].s)); }}}},
        {"Join", {{{T::StringArray}, S, [](Frame&, const V* a) { return str(join(a[0], " ")); }},
                  {{T::StringArray, S}, S, [](Frame&, const V* a) { return str(join(a[0], a[1].s)); }}}},
        {"StrComp", {{{S, S}, N, [](Frame&, const V* a) { return integer(strComp(a[0].s, a[1].s, 0)); }},
                     {{S, S, N}, N, [](Frame&, const V* a) { return integer(strComp(a[0].s, a[1].s, a[2].i)); }}}},
        {"Abs", {{{N}, N, [](Frame&, const V* a) { return integer(a[0].i < 0 ? IntOps::sub(0, a[0].i) : a[0].i); }},
                 {{D}, D, [](Frame&, const V* a) { return number(std::fabs(a[0].d)); }}}},
        {"Sign", {{{N}, N, [](Frame&, const V* a) { return integer(sign(a[0].i)); }},
                  {{D}, N, [](Frame&, const V* a) { return integer(sign(a[0].d)); }}}},
        {"Round", {{{D}, D, [](Frame&, const V* a) { return number(std::round(a[0].d)); }}}},
        {"Floor", {{{D}, D, [](Frame&, const V* a) { return number(std::floor(a[0].d)); }}}},
        {"Ceil", {{{D}, D, [](Frame&, const V* a) { return number(std::ceil(a[0].d)); }}}},
        {"Sqrt", {{{D}, D, [](Frame&, const V* a) { return number(std::sqrt(a[0].d)); }}}},
        {"Sin", {{{D}, D, [](Frame&, const V* a) { return number(std::sin(a[0].d)); }}}},
        {"Cos", {{{D}, D, [](Frame&, const V* a) { return number(std::cos(a[0].d)); }}}},
        {"Tan", {{{D}, D, [](Frame&, const V* a) { return number(std::tan(a[0].d)); }}}},
        {"Atan", {{{D}, D, [](Frame&, const V* a) { return number(std::atan(a[0].d)); }}}},
        {"Exp", {{{D}, D, [](Frame&, const V* a) { return number(std::exp(a[0].d)); }}}},
        {"Log", {{{D}, D, [](Frame&, const V* a) { return number(std::log(a[0].d)); }}}},
        {"Min", {{{N, N}, N, [](Frame&, const V* a) { return integer(std::min(a[0].i, a[1].i)); }},
                 {{D, D}, D, [](Frame&, const V* a) { return number(std::min(a[0].d, a[1].d)); }}}},
        {"Max", {{{N, N}, N, [](Frame&, const V* a) { return integer(std::max(a[0].i, a[1].i)); }},
                 {{D, D}, D, [](Frame&, const V* a) { return number(std::max(a[0].d, a[1].d)); }}}},
        {"Rnd", {{{}, D, [](Frame&, const V*) { return number(QRandomGenerator::global()->generateDouble()); }, false}}},
        {"Ticks", {{{}, N, [](Frame&, const V*) { return integer(I(Seams::ticks())); }, false}}},
        {"Microseconds", {{{}, D, [](Frame&, const V*) { return number(double(Seams::microseconds())); }, false}}},
        {"EndOfLine", {{{}, S, [](Frame&, const V*) { return str(QStringLiteral("\r")); }}}},
        {"Input", {{{S}, S, [](Frame& f, const V* a) { return str(f.rt.input(a[0].s)); }, false}}},
    };
    // clang-format on
}

const QHash<QString, Builtin>& table()
{
    // Built on the first use and kept for the rest of the run. The keys are lower case, so a
    // lookup must lower the name first.
    static const QHash<QString, Builtin> byName = [] {
        QHash<QString, Builtin> t;
        for (Builtin& b : makeTable())
            t.insert(b.name.toLower(), std::move(b));
        return t;
    }();
    return byName;
}

// Conversions an argument needs for a parameter; -1 when it cannot pass.
int cost(T from, T to)
{
    if (from == to)
        return 0;
    if (from == T::Integer && to == T::Double)
        return 1;
    // Dearer than widening, because the fraction can be lost. For Min(1, 2.5) the Integer overload
    // costs 0 + 2 and the Double one 1 + 0, so the Double overload is taken and 2.5 survives.
    if (from == T::Double && to == T::Integer)
        return 2;
    // Nil fits any array parameter at no cost, so a nil array is met only when the function runs,
    // as in join().
    if (from == T::Nil && isArrayType(to))
        return 0;
    return -1;
}

// Finds the cheapest overload that accepts the arguments, or throws. The pointer returned leads
// into builtin and is valid only as long as that object lives.
const Overload* choose(const Builtin& builtin, const ExprList& arguments, int line)
{
    const Overload* best = nullptr;
    int bestCost = 0;
    bool countFits = false;
    for (const Overload& overload : builtin.overloads) {
        if (size_t(overload.parameters.size()) != arguments.size())
            continue;
        // Remembered apart from best, so that a wrong number of arguments and wrong types lead to
        // different errors.
        countFits = true;
        int total = 0;
        for (size_t k = 0; k < arguments.size() && total >= 0; ++k) {
            const int c = cost(arguments[k]->type, overload.parameters[qsizetype(k)]);
            // -1 marks the overload as unusable and ends the loop through its total >= 0 test.
            total = c < 0 ? -1 : total + c;
        }
        // Strictly less, so that the first of two equally cheap overloads stays chosen.
        if (total >= 0 && (!best || total < bestCost)) {
            best = &overload;
            bestCost = total;
        }
    }
    if (!countFits)
        throw CompileError{line, Err::ArgumentCount,
                           QStringLiteral("%1 does not take %2 arguments.")
                               .arg(builtin.name)
                               .arg(arguments.size())};
    if (!best)
        throw CompileError{
            line, Err::TypeMismatch,
            QStringLiteral("The arguments of %1 have the wrong types.").arg(builtin.name)};
    return best;
}

// Str, CStr and UBound take any scalar or any array.
ExprP special(const QString& lower, ExprList& arguments, int line)
{
    if (lower == u"str" || lower == u"cstr") {
        if (arguments.size() != 1)
            throw CompileError{line, Err::ArgumentCount, QStringLiteral("Str takes one argument.")};
        return toText(std::move(arguments[0]), line, lower == u"cstr");
    }
    if (lower == u"ubound") {
        if (arguments.size() != 1)
            throw CompileError{line, Err::ArgumentCount,
                               QStringLiteral("UBound takes one argument.")};
        if (!isArrayType(arguments[0]->type))
            throw CompileError{line, Err::NotAnArray, QStringLiteral("UBound needs an array.")};
        return std::make_unique<Ubound>(std::move(arguments[0]));
    }
    // Null means the name is not one of the three; arguments is then untouched, and call() goes on
    // to use it.
    return nullptr;
}

} // namespace

bool exists(const QString& name)
{
    const QString lower = name.toLower();
    // The three names handled by special() are not in the table and have to be tested separately,
    // here as in names().
    return table().contains(lower) || lower == u"str" || lower == u"cstr" || lower == u"ubound";
}

// Expects a name for which exists() is true. Any other name would find an entry without overloads
// and end in the argument count error.
ExprP call(const QString& name, ExprList arguments, int line)
{
    const QString lower = name.toLower();
    if (ExprP e = special(lower, arguments, line))
        return e;
    // Indexing a const QHash returns a copy, which this reference keeps alive until the function
    // ends. overload points into that copy, so the node below is given its own result type,
    // function and pure flag.
    const Builtin& builtin = table()[lower];
    const Overload* overload = choose(builtin, arguments, line);
    // Runs after the choice, which needs the arguments' original types. Each argument moves out of
    // its slot and the converted node takes its place.
    for (size_t k = 0; k < arguments.size(); ++k)
        arguments[k] = convert(std::move(arguments[k]), overload->parameters[qsizetype(k)], line);
    return std::make_unique<CallBuiltin>(overload->result, overload->function, std::move(arguments),
                                         overload->pure);
}

QStringList names()
{
    QStringList result{"Str", "CStr", "UBound"};
    // Reads makeTable() rather than table(), whose hash would give the names in no fixed order.
    for (const Builtin& b : makeTable())
        result.append(b.name);
    return result;
}

} // namespace qls::Builtins
