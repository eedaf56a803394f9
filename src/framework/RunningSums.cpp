/*
 * Slot i of the tree sums the i & (~i + 1) values ending at index i - 1, which lets updates, sums
 * and searches visit few slots.
 */
#include "framework/RunningSums.h"

#include <bit>

void RunningSums::set(int index, qreal value)
{
    const qreal delta = value - m_values[size_t(index)];
    if (delta == 0)
        return;
    m_values[size_t(index)] = value;
    // With 8 values, a change at index 2 updates slots 3, 4 and 8.
    for (size_t i = size_t(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

void RunningSums::splice(int index, int count, const std::vector<qreal>& inserted)
{
    const auto at = m_values.begin() + index;
    m_values.erase(at, at + count);
    // The erase invalidated at, so the position is taken afresh.
    m_values.insert(m_values.begin() + index, inserted.begin(), inserted.end());
    rebuild();
}

void RunningSums::rebuild()
{
    m_tree.assign(m_values.size() + 1, 0);
    for (size_t i = 1; i < m_tree.size(); ++i) {
        m_tree[i] += m_values[i - 1];
        // Slot i is complete by now, as only lower slots feed it.
        const size_t parent = i + (i & (~i + 1));
        if (parent < m_tree.size())
            m_tree[parent] += m_tree[i];
    }
}

qreal RunningSums::prefix(int index) const
{
    qreal sum = 0;
    // Index 6 adds slots 6 and 4.
    for (size_t i = size_t(index); i > 0; i &= i - 1)
        sum += m_tree[i];
    return sum;
}

int RunningSums::indexAt(qreal sum) const
{
    if (m_values.empty() || sum < 0)
        return 0;
    // Descends the tree to the largest count of values whose sum stays at or
    // below the wanted one.
    size_t position = 0;
    qreal left = sum;
    for (size_t step = std::bit_floor(m_values.size()); step > 0; step >>= 1) {
        const size_t next = position + step;
        // Equality advances, so with values 10 and 20 a sum of 10 gives index 1.
        if (next < m_tree.size() && m_tree[next] <= left) {
            position = next;
            left -= m_tree[next];
        }
    }
    // At or past the total, position equals the size.
    return int(qMin(position, m_values.size() - 1));
}
