#pragma once

#include "qlscript/QLScriptMethodTable.h"

// An object whose script methods a script calls by name. A context fills its
// table once, usually in its constructor:
//   scriptMethods().add("getSectionName", [this] { return currentName(); });
class QLScriptContext
{
public:
    virtual ~QLScriptContext() = default;

    QLScriptMethodTable& scriptMethods() { return m_methods; }
    const QLScriptMethodTable& scriptMethods() const { return m_methods; }

private:
    QLScriptMethodTable m_methods;
};
