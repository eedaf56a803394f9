#pragma once

#include <QString>

namespace qls {

// The numbers of the compile errors; text resource 1003 explains each. A
// number, once shipped, keeps its meaning: add new ones at the end.
enum class Err : int {
    Syntax = 1,
    TypeMismatch = 2,
    UnknownName = 3,
    DuplicateName = 4,
    ArgumentCount = 5,
    UnclosedString = 6,
    InvalidCharacter = 7,
    InvalidNumber = 8,
    Missing = 9,
    ExpressionExpected = 10,
    NameExpected = 11,
    TypeExpected = 12,
    BlockNotClosed = 13,
    BlockEndWithoutStart = 14,
    LoopVariableMismatch = 15,
    ExitOutsideBlock = 16,
    ReturnValue = 17,
    NotAssignable = 18,
    DefinitionNotAtTopLevel = 19,
    NotAnArray = 20,
    UnknownArrayMethod = 21,
    SubHasNoValue = 22,
    ConstantExpected = 23,
    TooComplex = 24,
    CaseOutsideSelect = 25,
    EndOfStatementExpected = 26,
};
constexpr Err lastError = Err::EndOfStatementExpected;

struct CompileError
{
    int line;
    Err number;
    QString message;
};

} // namespace qls
