#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A dictionary whose text keys match without regard to case. Entries keep the
// order in which they were first added; a key keeps the spelling it was first
// stored with.
template <typename V> class CIDictionary
{
public:
    bool HasKey(const QString& key) const { return m_index.contains(fold(key)); }
    int Count() const { return int(m_keys.size()); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    void setValue(const QString& key, const V& value)
    {
        const QString folded = fold(key);
        auto it = m_index.find(folded);
        if (it != m_index.end()) {
            m_values[*it] = value;
            return;
        }
        m_index.insert(folded, int(m_keys.size()));
        m_keys.append(key);
        m_values.append(value);
    }

    // The value for key, or fallback when there is none.
    V Lookup(const QString& key, const V& fallback = V()) const
    {
        auto it = m_index.find(fold(key));
        return it == m_index.end() ? fallback : m_values[*it];
    }

    std::optional<V> find(const QString& key) const
    {
        auto it = m_index.find(fold(key));
        if (it == m_index.end())
            return std::nullopt;
        return m_values[*it];
    }

    // The value stored under a key already folded with toCaseFolded(), or
    // null; lets hot loops fold into a buffer of their own.
    const V* foldedValue(const QString& folded) const
    {
        auto it = m_index.find(folded);
        return it == m_index.end() ? nullptr : &m_values[*it];
    }

    bool Remove(const QString& key)
    {
        auto it = m_index.find(fold(key));
        if (it == m_index.end())
            return false;
        const int at = *it;
        m_keys.removeAt(at);
        m_values.removeAt(at);
        rebuildIndex();
        return true;
    }

    void Clear()
    {
        m_index.clear();
        m_keys.clear();
        m_values.clear();
    }

    // 0-based access in insertion order.
    const QString& Key(int i) const { return m_keys.at(i); }
    const V& Value(int i) const { return m_values.at(i); }
    const QList<QString>& Keys() const { return m_keys; }
    const QList<V>& Values() const { return m_values; }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }

    void rebuildIndex()
    {
        m_index.clear();
        for (int i = 0; i < m_keys.size(); ++i)
            m_index.insert(fold(m_keys[i]), i);
    }

    QHash<QString, int> m_index;
    QList<QString> m_keys;
    QList<V> m_values;
};
