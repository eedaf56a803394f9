#pragma once

#include "qlscript/Code.h"
#include "qlscript/ExprNodes.h"

#include <QHash>

namespace qls {

struct Symbol
{
    enum Kind { Variable, Constant, Result };
    Kind kind = Variable;
    T type = T::Nothing;
    Storage storage = Storage::Global;
    int slot = 0;
    V value; // of a Constant
};

// The names the compiler knows: nested scopes of variables and constants,
// the script's Subs and Functions, and the slots they take.
class Names
{
public:
    Names();

    void push();
    void pop();
    // Compiling a Function's body: its variables take local slots.
    void beginFunction(Function& function);
    void endFunction();
    Function* function() const { return m_function; }

    const Symbol* lookup(const QString& name) const;
    // Declares in the innermost scope; a name already there is an error.
    const Symbol& declare(const QString& name, T type, int line);
    void declareConstant(const QString& name, T type, V value, int line);
    void declareParameter(const QString& name, T type, bool byRef, int line);
    void declareResult(const QString& name, T type, int line);
    // A slot no script name reaches, for values a statement keeps.
    Symbol temporary(T type);
    ExprP reference(const Symbol& symbol) const;

    void addFunction(std::unique_ptr<Function> function,
                     std::vector<std::unique_ptr<Function>>& owner, int line);
    Function* findFunction(const QString& name) const;

    int globalCount() const { return m_globalCount; }

private:
    Symbol& add(const QString& name, int line);
    int newSlot();

    std::vector<QHash<QString, Symbol>> m_scopes;
    Function* m_function = nullptr;
    int m_globalCount = 0;
    QHash<QString, Function*> m_functions;
};

} // namespace qls
