#pragma once

#include <QtGlobal>

#include <vector>

// A list of non-negative numbers with prefix sums kept in a Fenwick tree: a
// value changes and a prefix sum is read in O(log n); splicing values in or
// out rebuilds the tree in O(n). The text layout keeps its paragraph heights
// here, so that an edit moves every later paragraph without visiting it.
class RunningSums
{
public:
    int size() const { return int(m_values.size()); }
    qreal at(int index) const { return m_values[size_t(index)]; }
    void set(int index, qreal value);
    // Replaces count values from index on with the inserted ones.
    void splice(int index, int count, const std::vector<qreal>& inserted);
    // The sum of the values before index.
    qreal prefix(int index) const;
    qreal total() const { return prefix(size()); }
    // The index whose span [prefix(i), prefix(i + 1)) holds sum; size() - 1
    // for sums past the end, 0 for an empty list or a negative sum.
    int indexAt(qreal sum) const;

private:
    void rebuild();

    std::vector<qreal> m_values;
    std::vector<qreal> m_tree; // 1-based Fenwick tree over m_values
};
