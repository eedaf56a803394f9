#pragma once

#include "qlscript/Code.h"

// Statement nodes. Each returns Normal, or how control leaves it (Exit,
// Continue, Return), which the enclosing loops and calls take up.
namespace qls {

class ExprStmt : public Stmt
{
public:
    explicit ExprStmt(ExprP e) : m_e(std::move(e)) {}
    Flow exec(Frame& f) const override;

private:
    ExprP m_e;
};

// target = value, for a target and value of one type.
class Assign : public Stmt
{
public:
    Assign(ExprP target, ExprP value) : m_target(std::move(target)), m_value(std::move(value)) {}
    Flow exec(Frame& f) const override;

private:
    ExprP m_target;
    ExprP m_value;
};

// The assignment node that fits the target best.
StmtP makeAssign(ExprP target, ExprP value);

// s = s + x on a String variable, done in place.
class AppendText : public Stmt
{
public:
    AppendText(ExprP target, ExprP tail) : m_target(std::move(target)), m_tail(std::move(tail)) {}
    Flow exec(Frame& f) const override;

private:
    ExprP m_target;
    ExprP m_tail;
};

// Dim: gives the variable its first value each time the statement runs.
class DimStmt : public Stmt
{
public:
    DimStmt(ExprP target, ExprP init, ExprP arraySize)
        : m_target(std::move(target)), m_init(std::move(init)), m_size(std::move(arraySize))
    {
    }
    Flow exec(Frame& f) const override;

private:
    ExprP m_target;
    ExprP m_init;
    ExprP m_size;
};

class Sequence : public Stmt
{
public:
    explicit Sequence(Block body) : m_body(std::move(body)) {}
    Flow exec(Frame& f) const override { return run(m_body, f); }

private:
    Block m_body;
};

class IfStmt : public Stmt
{
public:
    void addBranch(ExprP condition, Block body);
    void setElse(Block body) { m_else = std::move(body); }
    Flow exec(Frame& f) const override;

private:
    std::vector<std::pair<ExprP, Block>> m_branches;
    Block m_else;
};

class ForInt : public Stmt
{
public:
    ForInt(ExprP var, ExprP from, ExprP to, ExprP step, Block body);
    Flow exec(Frame& f) const override;

private:
    ExprP m_var, m_from, m_to, m_step;
    Block m_body;
};

class ForDouble : public Stmt
{
public:
    ForDouble(ExprP var, ExprP from, ExprP to, ExprP step, Block body);
    Flow exec(Frame& f) const override;

private:
    ExprP m_var, m_from, m_to, m_step;
    Block m_body;
};

class ForEach : public Stmt
{
public:
    ForEach(ExprP var, ExprP array, Block body);
    Flow exec(Frame& f) const override;

private:
    ExprP m_var, m_array;
    Block m_body;
};

class WhileStmt : public Stmt
{
public:
    WhileStmt(ExprP condition, Block body)
        : m_condition(std::move(condition)), m_body(std::move(body))
    {
    }
    Flow exec(Frame& f) const override;

private:
    ExprP m_condition;
    Block m_body;
};

// Do [While|Until c] ... Loop [While|Until c]; an Until condition arrives
// here already negated.
class DoLoop : public Stmt
{
public:
    DoLoop(ExprP before, ExprP after, Block body)
        : m_before(std::move(before)), m_after(std::move(after)), m_body(std::move(body))
    {
    }
    Flow exec(Frame& f) const override;

private:
    ExprP m_before, m_after;
    Block m_body;
};

// Exit, Continue and Return without a value.
class Jump : public Stmt
{
public:
    explicit Jump(Flow flow) : m_flow(flow) {}
    Flow exec(Frame&) const override { return m_flow; }

private:
    Flow m_flow;
};

// Return x: the assignment of x to the result, then the way out.
class ReturnValue : public Stmt
{
public:
    ReturnValue(ExprP result, ExprP value);
    Flow exec(Frame& f) const override;

private:
    StmtP m_assign;
};

class PrintStmt : public Stmt
{
public:
    explicit PrintStmt(ExprP text) : m_text(std::move(text)) {}
    Flow exec(Frame& f) const override;

private:
    ExprP m_text;
};

class Redim : public Stmt
{
public:
    Redim(ExprP array, ExprP ubound) : m_array(std::move(array)), m_ubound(std::move(ubound)) {}
    Flow exec(Frame& f) const override;

private:
    ExprP m_array, m_ubound;
};

// a.Append x, a.Insert i, x, a.Remove i.
class ArrayEdit : public Stmt
{
public:
    enum Kind { Append, Insert, Remove };
    ArrayEdit(Kind kind, ExprP array, ExprP index, ExprP value)
        : m_kind(kind), m_array(std::move(array)), m_index(std::move(index)),
          m_value(std::move(value))
    {
    }
    Flow exec(Frame& f) const override;

private:
    Kind m_kind;
    ExprP m_array, m_index, m_value;
};

// The largest array a script may make.
constexpr qint64 maxArrayItems = 16 * 1024 * 1024;
QLScriptArrayRef newArray(Runtime& runtime, qint64 ubound);

} // namespace qls
