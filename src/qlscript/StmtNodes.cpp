/*
 * Executes the statements of a script: exec evaluates a statement's expressions, stores the
 * outcome and returns a Flow that says how it ended. Exit, Continue and Return travel outward as
 * that Flow until a loop claims them through afterBody, while errors travel as C++ exceptions.
 * Values are worked out before the target's address is taken, because evaluating them may run
 * script functions that move array elements. Array sizes are checked and their memory counted
 * before the elements are made.
 */
#include "qlscript/StmtNodes.h"

#include "qlscript/ExprNodes.h"

namespace qls {
namespace {

// What a loop does with the way its body ended: go on, stop, or pass it out.
enum class Turn { Next, Break, Leave };

// Each loop passes its own kind of exit and continue. An Exit While inside a For inside a While is
// therefore Leave for the For, which returns it, and Break for the While. Return matches no loop
// and leaves them all.
Turn afterBody(Flow flow, Flow exit, Flow next)
{
    if (flow == Flow::Normal || flow == next)
        return Turn::Next;
    return flow == exit ? Turn::Break : Turn::Leave;
}

void checkSize(qint64 items)
{
    if (items > maxArrayItems)
        throw QLScriptError(QStringLiteral("OutOfMemoryException"),
                            QStringLiteral("An array of %1 elements is too large.").arg(items));
}

qint64 arrayBytes(qint64 items)
{
    return items * qint64(sizeof(V));
}

// Gives a full or shared array room for one more element before it is added.
// The new block is held beside the old one while the elements move, so it is
// counted before it is made.
void makeRoom(Runtime& runtime, QLScriptArray& array)
{
    // A shared list needs a new block even when it has spare capacity, since writing to it would
    // copy the elements.
    if (array.isDetached() && array.size() < array.capacity())
        return;
    // Doubling keeps repeated appends cheap: 0 elements get room for 4, and 10 get room for 20.
    // Callers run checkSize for the extra element first, so the cap still leaves space for it.
    const qsizetype room = qBound<qsizetype>(4, 2 * array.size(), maxArrayItems);
    runtime.reserve(arrayBytes(room));
    array.reserve(room);
}

} // namespace

// An upper bound of 4 makes five elements; -1 or less makes an empty array. The 64-bit parameter
// lets the largest Integer be raised by one without overflow, so that checkSize sees the true
// count.
QLScriptArrayRef newArray(Runtime& runtime, qint64 ubound)
{
    const qint64 items = std::max<qint64>(ubound + 1, 0);
    checkSize(items);
    runtime.charge(arrayBytes(items));
    return std::make_shared<QLScriptArray>(qsizetype(items));
}

Flow ExprStmt::exec(Frame& f) const
{
    // The value is dropped; the expression runs for its effects.
    m_e->evalValue(f);
    return Flow::Normal;
}

Flow Assign::exec(Frame& f) const
{
    switch (m_target->type) {
    case T::Integer: {
        const qint32 v = m_value->evalInt(f);
        // Only the field of the target's type is written, and the address is asked for after the
        // value is ready.
        m_target->lvalue(f)->i = v;
        break;
    }
    case T::Double: {
        const double v = m_value->evalDouble(f);
        m_target->lvalue(f)->d = v;
        break;
    }
    case T::Boolean: {
        const bool v = m_value->evalBool(f);
        m_target->lvalue(f)->b = v;
        break;
    }
    case T::String: {
        QString v = m_value->evalString(f);
        m_target->lvalue(f)->s = std::move(v);
        break;
    }
    default: {
        // Every remaining type is taken for an array. The reference is copied, not the elements,
        // so both variables then see the same array.
        QLScriptArrayRef v = m_value->evalArray(f);
        m_target->lvalue(f)->a = std::move(v);
        break;
    }
    }
    return Flow::Normal;
}

namespace {

// target = value for a scalar variable, without reaching it through a call.
template <Storage S, T Type> class AssignVariable : public Stmt
{
public:
    // Takes over the target, which must really be a Var of this storage: the cast doesn't check
    // it. makeAssign picks the storage from the variable's key.
    AssignVariable(ExprP target, ExprP value)
        : m_target(static_cast<Var<S>*>(target.release())), m_value(std::move(value))
    {
    }
    Flow exec(Frame& f) const override
    {
        if constexpr (Type == T::Integer) {
            const qint32 v = m_value->evalInt(f);
            m_target->at(f).i = v;
        } else if constexpr (Type == T::Double) {
            const double v = m_value->evalDouble(f);
            m_target->at(f).d = v;
        } else {
            const bool v = m_value->evalBool(f);
            m_target->at(f).b = v;
        }
        return Flow::Normal;
    }

private:
    std::unique_ptr<Var<S>> m_target;
    ExprP m_value;
};

template <Storage S> StmtP assignTo(ExprP target, ExprP value)
{
    switch (target->type) {
    case T::Integer:
        return std::make_unique<AssignVariable<S, T::Integer>>(std::move(target), std::move(value));
    case T::Double:
        return std::make_unique<AssignVariable<S, T::Double>>(std::move(target), std::move(value));
    default:
        return std::make_unique<AssignVariable<S, T::Boolean>>(std::move(target), std::move(value));
    }
}

} // namespace

StmtP makeAssign(ExprP target, ExprP value)
{
    const T type = target->type;
    // A negative key means that the target can't use the direct path and needs lvalue. Otherwise
    // the bits from 28 up hold the storage. Type and key are read here because target is moved
    // from below.
    const int key = target->variableKey();
    if (key < 0 || (type != T::Integer && type != T::Double && type != T::Boolean))
        return std::make_unique<Assign>(std::move(target), std::move(value));
    switch (Storage(key >> 28)) {
    case Storage::Global:
        return assignTo<Storage::Global>(std::move(target), std::move(value));
    case Storage::Local:
        return assignTo<Storage::Local>(std::move(target), std::move(value));
    case Storage::Ref:
        return assignTo<Storage::Ref>(std::move(target), std::move(value));
    }
    return nullptr;
}

Flow AppendText::exec(Frame& f) const
{
    // The tail is a value of its own, complete before the reference to the text is taken, so
    // appending a text to itself works.
    const QString tail = m_tail->evalString(f);
    QString& text = m_target->lvalue(f)->s;
    checkJoinedLength(text.size(), tail.size());
    // Only the added part is counted: 3 characters joined to 1000 count as 6 bytes, so building a
    // text piece by piece isn't charged for its whole length each time.
    f.rt.charge(textBytes(tail.size()));
    text.append(tail);
    return Flow::Normal;
}

Flow DimStmt::exec(Frame& f) const
{
    // Runs whenever the statement is reached, so a Dim without a start value inside a loop resets
    // its variable on each turn.
    switch (m_target->type) {
    case T::Integer: {
        const qint32 v = m_init ? m_init->evalInt(f) : 0;
        m_target->lvalue(f)->i = v;
        return Flow::Normal;
    }
    case T::Double: {
        const double v = m_init ? m_init->evalDouble(f) : 0.0;
        m_target->lvalue(f)->d = v;
        return Flow::Normal;
    }
    case T::Boolean: {
        const bool v = m_init && m_init->evalBool(f);
        m_target->lvalue(f)->b = v;
        return Flow::Normal;
    }
    default:
        break;
    }
    // Strings and arrays replace the whole value. A size takes precedence over a start value, and
    // without either an array variable gets a new empty array, not Nil.
    V value;
    if (m_size)
        value.a = newArray(f.rt, m_size->evalInt(f));
    else if (m_init)
        value = m_init->evalValue(f);
    else
        value = V::defaultOf(m_target->type);
    *m_target->lvalue(f) = std::move(value);
    return Flow::Normal;
}

void IfStmt::addBranch(ExprP condition, Block body)
{
    m_branches.emplace_back(std::move(condition), std::move(body));
}

Flow IfStmt::exec(Frame& f) const
{
    // Branches are tried in order, and conditions after the first true one are never evaluated.
    for (const auto& [condition, body] : m_branches) {
        if (condition->evalBool(f))
            return run(body, f);
    }
    return run(m_else, f);
}

ForInt::ForInt(ExprP var, ExprP from, ExprP to, ExprP step, Block body)
    : m_var(std::move(var)), m_from(std::move(from)), m_to(std::move(to)), m_step(std::move(step)),
      m_body(std::move(body))
{
}

// The counter runs in 64 bits so that a loop up to the largest Integer ends;
// the body may change the variable, which the next turn starts from.
Flow ForInt::exec(Frame& f) const
{
    // Limits and step are evaluated once, so changes the body makes to their variables don't
    // affect the loop.
    const qint64 from = m_from->evalInt(f);
    const qint64 to = m_to->evalInt(f);
    const qint64 step = m_step ? m_step->evalInt(f) : 1;
    qint64 counter = from;
    // The variable's storage stays where it is for the whole loop.
    V& var = *m_var->lvalue(f);
    for (;;) {
        // Stored before the test, so the variable ends one step past the limit: 1 to 3 leaves 4.
        // With the largest Integer as limit, the counter reaches 2147483648 and ends the loop,
        // though the variable has wrapped to -2147483648.
        var.i = qint32(counter);
        // The sign of the step picks the direction. A step of 0 counts as upward and ends only if
        // the body exits or changes the variable.
        if (step >= 0 ? counter > to : counter < to)
            break;
        f.rt.tick();
        const Flow flow = run(m_body, f);
        const Turn turn = afterBody(flow, Flow::ExitFor, Flow::ContinueFor);
        if (turn == Turn::Break)
            break;
        if (turn == Turn::Leave)
            return flow;
        // Continue For arrives here too, so it still advances the counter.
        counter = qint64(var.i) + step;
    }
    return Flow::Normal;
}

ForDouble::ForDouble(ExprP var, ExprP from, ExprP to, ExprP step, Block body)
    : m_var(std::move(var)), m_from(std::move(from)), m_to(std::move(to)), m_step(std::move(step)),
      m_body(std::move(body))
{
}

Flow ForDouble::exec(Frame& f) const
{
    const double from = m_from->evalDouble(f);
    const double to = m_to->evalDouble(f);
    const double step = m_step ? m_step->evalDouble(f) : 1.0;
    V& var = *m_var->lvalue(f);
    var.d = from;
    for (;;) {
        // Read back from the variable on each turn, so the body can change the course of the loop.
        // From 0 to 1 with step 0.5 the body sees 0, 0.5 and 1, and the variable ends at 1.5.
        const double counter = var.d;
        if (step >= 0 ? counter > to : counter < to)
            break;
        f.rt.tick();
        const Flow flow = run(m_body, f);
        const Turn turn = afterBody(flow, Flow::ExitFor, Flow::ContinueFor);
        if (turn == Turn::Break)
            break;
        if (turn == Turn::Leave)
            return flow;
        var.d += step;
    }
    return Flow::Normal;
}

ForEach::ForEach(ExprP var, ExprP array, Block body)
    : m_var(std::move(var)), m_array(std::move(array)), m_body(std::move(body))
{
}

Flow ForEach::exec(Frame& f) const
{
    // Holding a reference keeps the array alive even if the body assigns another one to the
    // script's variable.
    const QLScriptArrayRef array = m_array->evalArray(f);
    // Called for its check alone, before the array is first used.
    existing(array.get());
    // The size is read again on each turn, so elements the body appends to this array are visited
    // too. The loop variable gets a copy of the element; an empty array leaves it untouched.
    for (qsizetype k = 0; k < array->size(); ++k) {
        *m_var->lvalue(f) = array->at(k);
        f.rt.tick();
        const Flow flow = run(m_body, f);
        const Turn turn = afterBody(flow, Flow::ExitFor, Flow::ContinueFor);
        if (turn == Turn::Break)
            break;
        if (turn == Turn::Leave)
            return flow;
    }
    return Flow::Normal;
}

Flow WhileStmt::exec(Frame& f) const
{
    // Statements in the body move the current line on. It is set back before the condition is
    // evaluated again, so that an error there is reported at the loop.
    const int line = f.rt.currentLine;
    while (m_condition->evalBool(f)) {
        f.rt.tick();
        const Flow flow = run(m_body, f);
        const Turn turn = afterBody(flow, Flow::ExitWhile, Flow::ContinueWhile);
        if (turn == Turn::Break)
            break;
        if (turn == Turn::Leave)
            return flow;
        f.rt.currentLine = line;
    }
    return Flow::Normal;
}

Flow DoLoop::exec(Frame& f) const
{
    const int line = f.rt.currentLine;
    for (;;) {
        // Both conditions mean "go on while true", and either may be absent. With neither, only an
        // exit, a return or an error ends the loop.
        if (m_before && !m_before->evalBool(f))
            break;
        f.rt.tick();
        const Flow flow = run(m_body, f);
        const Turn turn = afterBody(flow, Flow::ExitDo, Flow::ContinueDo);
        if (turn == Turn::Break)
            break;
        if (turn == Turn::Leave)
            return flow;
        // Continue Do also comes through here, so the closing condition is still tested.
        if (m_after && !m_after->evalBool(f))
            break;
        f.rt.currentLine = line;
    }
    return Flow::Normal;
}

// The result is read through the field of its type, so the assignment that
// sets that field is enough.
ReturnValue::ReturnValue(ExprP result, ExprP value)
    : m_assign(makeAssign(std::move(result), std::move(value)))
{
}

Flow ReturnValue::exec(Frame& f) const
{
    // The assignment's own Flow is ignored; Return then ends the enclosing loops.
    m_assign->exec(f);
    return Flow::Return;
}

Flow PrintStmt::exec(Frame& f) const
{
    f.rt.print(m_text->evalString(f));
    return Flow::Normal;
}

Flow Redim::exec(Frame& f) const
{
    // Widened before adding one, so an upper bound of 2147483647 becomes 2147483648 elements and
    // reaches checkSize instead of wrapping.
    const qint64 items = std::max<qint64>(qint64(m_ubound->evalInt(f)) + 1, 0);
    checkSize(items);
    V& target = *m_array->lvalue(f);
    if (!target.a)
        target.a = std::make_shared<QLScriptArray>();
    // Growth past the capacity needs a new block beside the old one, so the heap is measured at
    // once. Shrinking or growing within the capacity counts nothing.
    if (items > target.a->capacity())
        f.rt.reserve(arrayBytes(items));
    // Resizes the array itself: elements below the new size stay, and other variables that refer
    // to the array see the change.
    target.a->resize(qsizetype(items));
    return Flow::Normal;
}

Flow ArrayEdit::exec(Frame& f) const
{
    const qint32 index = m_index ? m_index->evalInt(f) : 0;
    V value = m_value ? m_value->evalValue(f) : V();
    // Declared outside the switch so that whatever arrayPointer stores in it lives until the edit
    // is done.
    QLScriptArrayRef keep;
    QLScriptArray& array = existing(m_array->arrayPointer(f, keep));
    switch (m_kind) {
    case Append:
        checkSize(array.size() + 1);
        makeRoom(f.rt, array);
        array.append(std::move(value));
        break;
    case Insert:
        // The position just past the end is valid and appends: with 3 elements 0 to 3 are
        // accepted, which is why the error names the size as the upper end.
        if (index < 0 || index > array.size())
            throw QLScriptError::outOfBounds(index, array.size());
        checkSize(array.size() + 1);
        makeRoom(f.rt, array);
        array.insert(index, std::move(value));
        break;
    case Remove:
        // Called only to check the index, since removeAt needs an element that exists.
        itemAt(array, index);
        array.removeAt(index);
        break;
    }
    return Flow::Normal;
}

} // namespace qls
