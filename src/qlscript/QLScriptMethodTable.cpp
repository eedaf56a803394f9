/*
 * Keeps a context's script methods in a plain list, searched from the front by name without regard
 * to case and by argument count. Entries are shared and constant, so a method obtained from find
 * stays usable even if add later replaces it.
 */
#include "qlscript/QLScriptMethodTable.h"

#include "framework/TextFunctions.h"

void QLScriptMethodTable::add(QLScriptMethod method)
{
    auto entry = std::make_shared<const QLScriptMethod>(std::move(method));
    for (MethodRef& existing : m_methods) {
        if (TextEquals(existing->name, entry->name) &&
            existing->parameters.size() == entry->parameters.size()) {
            // Replacing in place keeps the method's position, and with it the order that names()
            // reports.
            existing = entry;
            return;
        }
    }
    m_methods.push_back(std::move(entry));
}

QLScriptMethodTable::MethodRef QLScriptMethodTable::find(const QString& name,
                                                         int argumentCount) const
{
    for (const MethodRef& method : m_methods) {
        if (method->parameters.size() == argumentCount && TextEquals(method->name, name))
            return method;
    }
    return nullptr;
}

bool QLScriptMethodTable::contains(const QString& name) const
{
    for (const MethodRef& method : m_methods) {
        if (TextEquals(method->name, name))
            return true;
    }
    return false;
}

QStringList QLScriptMethodTable::names() const
{
    QStringList result;
    for (const MethodRef& method : m_methods) {
        // Overloads share a name, so a name goes in only once, spelled as in its first entry.
        bool seen = false;
        for (const QString& name : result)
            seen = seen || TextEquals(name, method->name);
        if (!seen)
            result.append(method->name);
    }
    return result;
}
