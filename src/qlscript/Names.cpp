/*
 * Resolves names without regard to case and hands out the storage slots behind them. Scopes form a
 * stack whose bottom entry holds the globals; lookups go from the top down, declarations go to the
 * top. While m_function is set, new variables count up that Function's local slots, otherwise the
 * global ones. reference() turns a found Symbol into the node that reads or names its storage.
 */
#include "qlscript/Names.h"

#include "qlscript/CompileError.h"

namespace qls {
namespace {

QString key(const QString& name)
{
    return name.toLower();
}

} // namespace

Names::Names()
{
    push();
}

void Names::push()
{
    m_scopes.emplace_back();
}

void Names::pop()
{
    // The names go, but their slots are not handed out again, as the counters do not fall.
    m_scopes.pop_back();
}

// Function bodies are compiled after the main program, when only its top
// level scope is left: a Function sees its own names and the globals.
void Names::beginFunction(Function& function)
{
    m_function = &function;
    push();
}

void Names::endFunction()
{
    // Drops what lies above the globals, including the parameters and the result.
    m_scopes.resize(1);
    m_function = nullptr;
}

const Symbol* Names::lookup(const QString& name) const
{
    const QString k = key(name);
    for (size_t at = m_scopes.size(); at-- > 0;) {
        auto found = m_scopes[at].constFind(k);
        // The pointer leads into the scope's hash, so it must be used or copied before the next
        // declaration or pop.
        if (found != m_scopes[at].constEnd())
            return &found.value();
    }
    return nullptr;
}

Symbol& Names::add(const QString& name, int line)
{
    auto& scope = m_scopes.back();
    // An outer name may be hidden by an inner one. At the top level the script's Subs and
    // Functions count as taken too; inside a Function they do not, which lets its result carry its
    // own name.
    if (scope.contains(key(name)) || (m_scopes.size() == 1 && m_functions.contains(key(name))))
        throw CompileError{line, Err::DuplicateName,
                           QStringLiteral("\"%1\" is already declared.").arg(name)};
    return scope[key(name)];
}

int Names::newSlot()
{
    return m_function ? m_function->localCount++ : m_globalCount++;
}

const Symbol& Names::declare(const QString& name, T type, int line)
{
    Symbol& symbol = add(name, line);
    symbol.type = type;
    symbol.storage = m_function ? Storage::Local : Storage::Global;
    symbol.slot = newSlot();
    return symbol;
}

void Names::declareConstant(const QString& name, T type, V value, int line)
{
    Symbol& symbol = add(name, line);
    symbol.kind = Symbol::Constant;
    symbol.type = type;
    symbol.value = std::move(value);
}

void Names::declareParameter(const QString& name, T type, bool byRef, int line)
{
    Symbol& symbol = add(name, line);
    symbol.type = type;
    if (byRef) {
        symbol.storage = Storage::Ref;
        // A ByRef parameter takes a reference slot and a spare local slot. For (ByRef a, ByVal b)
        // parameterSlots becomes 0, 1 and tempSlots 0, -1, where -1 means no spare slot; both
        // lists stay in parameter order.
        symbol.slot = m_function->refCount++;
        m_function->parameterSlots.append(symbol.slot);
        m_function->tempSlots.append(m_function->localCount++);
    } else {
        symbol.storage = Storage::Local;
        symbol.slot = m_function->localCount++;
        m_function->parameterSlots.append(symbol.slot);
        m_function->tempSlots.append(-1);
    }
}

void Names::declareResult(const QString& name, T type, int line)
{
    Symbol& symbol = add(name, line);
    symbol.kind = Symbol::Result;
    symbol.type = type;
    symbol.storage = Storage::Local;
    symbol.slot = m_function->localCount++;
    m_function->resultSlot = symbol.slot;
}

Symbol Names::temporary(T type)
{
    Symbol symbol;
    symbol.type = type;
    symbol.storage = m_function ? Storage::Local : Storage::Global;
    symbol.slot = newSlot();
    return symbol;
}

ExprP Names::reference(const Symbol& symbol) const
{
    // A constant takes no slot: its value is copied into the tree.
    if (symbol.kind == Symbol::Constant)
        return std::make_unique<Literal>(symbol.type, symbol.value);
    switch (symbol.storage) {
    case Storage::Global:
        return std::make_unique<Var<Storage::Global>>(symbol.type, symbol.slot);
    case Storage::Local:
        return std::make_unique<Var<Storage::Local>>(symbol.type, symbol.slot);
    case Storage::Ref:
        return std::make_unique<Var<Storage::Ref>>(symbol.type, symbol.slot);
    }
    return nullptr;
}

void Names::addFunction(std::unique_ptr<Function> function,
                        std::vector<std::unique_ptr<Function>>& owner, int line)
{
    const QString k = key(function->name);
    if (m_functions.contains(k) || m_scopes.front().contains(k))
        throw CompileError{line, Err::DuplicateName,
                           QStringLiteral("\"%1\" is already declared.").arg(function->name)};
    // The map keeps a plain pointer. It stays good when owner grows, since the Function itself
    // does not move, but owner must outlive the lookups.
    m_functions.insert(k, function.get());
    owner.push_back(std::move(function));
}

Function* Names::findFunction(const QString& name) const
{
    return m_functions.value(key(name), nullptr);
}

} // namespace qls
