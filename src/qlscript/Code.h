#pragma once

#include "qlscript/QLScriptValue.h"
#include "qlscript/Runtime.h"

#include <memory>
#include <vector>

// The compiled form of a script: a tree of typed nodes whose names were all
// resolved by the compiler. Each expression node evaluates through the method
// of its static type, so Integers, Doubles and Booleans stay unboxed.
namespace qls {

using V = QLScriptValue;
using T = QLScriptType;

struct Frame
{
    Runtime& rt;
    V* locals;
    V** refs; // ByRef parameters
};

class Expr
{
public:
    explicit Expr(T type) : type(type) {}
    virtual ~Expr() = default;

    virtual qint32 evalInt(Frame& f) const { return evalValue(f).i; }
    virtual double evalDouble(Frame& f) const { return evalValue(f).d; }
    virtual bool evalBool(Frame& f) const { return evalValue(f).b; }
    virtual QString evalString(Frame& f) const { return evalValue(f).s; }
    virtual QLScriptArrayRef evalArray(Frame& f) const { return evalValue(f).a; }
    // The array without taking a reference, when the node can give it so.
    virtual QLScriptArray* arrayPointer(Frame& f, QLScriptArrayRef& keep) const
    {
        keep = evalArray(f);
        return keep.get();
    }
    virtual V evalValue(Frame& f) const;
    // The storage the node names, for assignment and ByRef; null for values.
    virtual V* lvalue(Frame&) const { return nullptr; }
    virtual bool assignable() const { return false; }
    // A variable, which a ByRef parameter may stand for.
    virtual bool variable() const { return false; }
    virtual bool constant() const { return false; }
    // Evaluating it changes nothing (no call of a Sub, Function or method).
    virtual bool pure() const { return constant(); }
    // Storage and slot of a variable, so the compiler can tell two apart.
    virtual int variableKey() const { return -1; }

    const T type;
    int height = 1; // depth of the subtree, kept bounded by the compiler
};
using ExprP = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprP>;

enum class Flow : quint8 {
    Normal,
    ExitFor,
    ExitDo,
    ExitWhile,
    ContinueFor,
    ContinueDo,
    ContinueWhile,
    Return
};

class Stmt
{
public:
    virtual ~Stmt() = default;
    virtual Flow exec(Frame& f) const = 0;
    int line = 0;
};
using StmtP = std::unique_ptr<Stmt>;
using Block = std::vector<StmtP>;

inline Flow run(const Block& block, Frame& f)
{
    for (const StmtP& stmt : block) {
        f.rt.currentLine = stmt->line;
        const Flow flow = stmt->exec(f);
        if (flow != Flow::Normal)
            return flow;
    }
    return Flow::Normal;
}

struct Function
{
    QString name;
    int line = 0;
    bool isSub = true;
    T result = T::Nothing;
    QList<T> parameterTypes;
    QList<bool> byRef;
    QList<int> parameterSlots; // local slot, or ref index for ByRef
    QList<int> tempSlots;      // ByRef: local slot for a value that is no variable
    int localCount = 0;
    int refCount = 0;
    int resultSlot = -1;
    Block body;
};

struct Program
{
    Block main;
    std::vector<std::unique_ptr<Function>> functions;
    int globalCount = 0;
};

} // namespace qls
