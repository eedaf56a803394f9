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

    // Answers the 0-based place of the entry.
    int setValue(const QString& key, const V& value)
    {
        const QString folded = fold(key);
        auto it = m_index.find(folded);
        if (it != m_index.end()) {
            m_values[*it] = value;
            return *it;
        }
        const int at = int(m_keys.size());
        m_index.insert(folded, at);
        m_keys.append(key);
        m_values.append(value);
        return at;
    }

    // The value stored under key, for changing in place; an entry with the
    // default value is added first when there is none.
    V& valueRef(const QString& key)
    {
        const QString folded = fold(key);
        auto it = m_index.find(folded);
        if (it != m_index.end())
            return m_values[*it];
        m_index.insert(folded, int(m_keys.size()));
        m_keys.append(key);
        return m_values.emplace_back();
    }

    void reserve(qsizetype entries)
    {
        m_index.reserve(entries);
        m_keys.reserve(entries);
        m_values.reserve(entries);
    }

    // The same keys, in the same order, with values of another list, one per
    // key; the key index is shared until one of the two changes.
    template <typename W> CIDictionary<W> withValues(QList<W> values) const
    {
        Q_ASSERT(values.size() == m_keys.size());
        CIDictionary<W> other;
        other.m_index = m_index;
        other.m_keys = m_keys;
        other.m_values = std::move(values);
        return other;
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

    // The 0-based place of a key already folded, or -1.
    int foldedIndex(const QString& folded) const
    {
        auto it = m_index.find(folded);
        return it == m_index.end() ? -1 : *it;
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
    template <typename W> friend class CIDictionary;

    // ASCII folds to lower case; the rest takes Unicode's full folding.
    static QString fold(const QString& key)
    {
        const auto* const begin = reinterpret_cast<const char16_t*>(key.constData());
        const char16_t* const end = begin + key.size();
        bool upper = false;
        for (const char16_t* c = begin; c != end; ++c) {
            if (*c >= 0x80)
                return key.toCaseFolded();
            upper = upper || (*c >= u'A' && *c <= u'Z');
        }
        if (!upper)
            return key;
        QString folded(key.size(), Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(folded.data());
        for (const char16_t* c = begin; c != end; ++c)
            *out++ = *c >= u'A' && *c <= u'Z' ? char16_t(*c + (u'a' - u'A')) : *c;
        return folded;
    }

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
