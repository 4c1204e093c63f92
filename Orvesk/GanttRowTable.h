// A value per chart row for one layout, looked up by row: a table for the rows a grid holds
// (no node to allocate per row), a map for rows far beyond them (a damaged file's).
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

// A sorted list of rows after a row put in before nRow (nDelta +1: the rows from it on move
// down) or row nRow taken out (-1: it leaves the list, the rows below move up), in place.
struct CSortedRowsShift
{
    size_t nCount;   // the list's length after the step
    size_t nFrom;    // where the moved rows begin
    bool bRemoved;   // row nRow was in the list and went
};
template <class ROW>
CSortedRowsShift ShiftSortedRows(ROW* pRows, size_t nCount, ROW nRow, int nDelta)
{
    size_t i = static_cast<size_t>(std::lower_bound(pRows, pRows + nCount, nRow) - pRows);
    const bool bRemoved = nDelta < 0 && i < nCount && pRows[i] == nRow;
    if (bRemoved)
        std::move(pRows + i + 1, pRows + nCount--, pRows + i);
    for (size_t k = i; k < nCount; ++k)
        pRows[k] = static_cast<ROW>(static_cast<long long>(pRows[k]) + nDelta);
    return CSortedRowsShift{nCount, i, bRemoved};
}

template <class T>
class CGanttRowTable
{
public:
    // Every row back to no value. The table keeps its length: the next layout sets about
    // the same rows, and a table that grew row by row would be made longer at every row.
    void Clear()
    {
        std::fill(m_table.begin(), m_table.end(), T());
        if (!m_far.empty())
            m_far.clear();
    }
    // Room for the rows a layout of about nRows rows sets.
    void Reserve(size_t nRows) { m_table.reserve(nRows < kTableRows ? nRows : kTableRows); }

    T Get(long long nRow) const
    {
        if (nRow >= 0 && nRow < static_cast<long long>(m_table.size()))
            return m_table[static_cast<size_t>(nRow)];
        if (nRow >= 0 && nRow < kTableRows)
            return T();
        auto it = m_far.find(nRow);
        return it == m_far.end() ? T() : it->second;
    }
    // Sets the row's value unless it has one already.
    void SetFirst(long long nRow, T value)
    {
        if (nRow >= 0 && nRow < kTableRows) {
            if (nRow >= static_cast<long long>(m_table.size()))
                m_table.resize(static_cast<size_t>(nRow) + 1, T());
            T& slot = m_table[static_cast<size_t>(nRow)];
            if (slot == T())
                slot = value;
            return;
        }
        m_far.emplace(nRow, value);
    }

    // Sets the row's value, over one it had.
    void Set(long long nRow, T value)
    {
        if (nRow >= 0 && nRow < kTableRows) {
            if (nRow >= static_cast<long long>(m_table.size()))
                m_table.resize(static_cast<size_t>(nRow) + 1, T());
            m_table[static_cast<size_t>(nRow)] = value;
            return;
        }
        m_far[nRow] = value;
    }

    // f(row, value) for each row's value in place (rows without one are left as they are).
    template <class F>
    void ForEachRowValue(F f)
    {
        for (size_t r = 0; r < m_table.size(); ++r)
            if (m_table[r] != T())
                f(static_cast<long long>(r), m_table[r]);
        for (auto& entry : m_far)
            f(entry.first, entry.second);
    }

    // f(value) for each row's value in place (rows without one are left as they are).
    template <class F>
    void ForEachValue(F f)
    {
        for (T& v : m_table)
            if (v != T())
                f(v);
        for (auto& entry : m_far)
            f(entry.second);
    }

    // A row put in before nRow (the rows from it on move down; the new one has no value), or
    // row nRow taken out with its value (the rows below move up). False, nothing changed,
    // while a row beyond the table has a value.
    bool InsertRow(long long nRow)
    {
        if (!m_far.empty() || nRow < 0)
            return false;
        if (nRow < static_cast<long long>(m_table.size()))
            m_table.insert(m_table.begin() + static_cast<std::ptrdiff_t>(nRow), T());
        return true;
    }
    bool EraseRow(long long nRow)
    {
        if (!m_far.empty() || nRow < 0)
            return false;
        if (nRow < static_cast<long long>(m_table.size()))
            m_table.erase(m_table.begin() + static_cast<std::ptrdiff_t>(nRow));
        return true;
    }
    // The rows the table holds (those after have no value, or are far).
    size_t TableRows() const { return m_table.size(); }
    bool HasFarRows() const { return !m_far.empty(); }

    // The same value for every row.
    bool operator==(const CGanttRowTable& o) const
    {
        const size_t n = std::min(m_table.size(), o.m_table.size());
        const auto isDefault = [](const T& v) { return v == T(); };
        return std::equal(m_table.begin(), m_table.begin() + static_cast<std::ptrdiff_t>(n), o.m_table.begin()) &&
               std::all_of(m_table.begin() + static_cast<std::ptrdiff_t>(n), m_table.end(), isDefault) &&
               std::all_of(o.m_table.begin() + static_cast<std::ptrdiff_t>(n), o.m_table.end(), isDefault) &&
               m_far == o.m_far;
    }

private:
    static constexpr long long kTableRows = 1 << 20;
    std::vector<T> m_table;
    std::unordered_map<long long, T> m_far;
};

// The collapsed rows of a layout, asked about row by row: whether a row is collapsed and how
// many collapsed rows lie above it, each answered from a table by row (the rows a grid holds);
// rows beyond the table from the sorted list.
template <class ROW>
class CCollapsedRowIndex
{
public:
    // Made again from the task tree's list (in row order as it hands it over; sorted here
    // otherwise).
    void Assign(const ROW* pBegin, const ROW* pEnd)
    {
        m_sorted.assign(pBegin, pEnd);
        if (!std::is_sorted(m_sorted.begin(), m_sorted.end()))
            std::sort(m_sorted.begin(), m_sorted.end());
        MakeTable();
    }
    // A row put in before nRow (nDelta +1: the rows from it on move down, the new one is not
    // collapsed) or row nRow taken out (-1: the rows below move up; a collapsed row goes from
    // the list), in place: the list from the place on and the table's entry there, not the
    // whole index made again.
    void ShiftRows(ROW nRow, int nDelta)
    {
        const CSortedRowsShift shift = ShiftSortedRows(m_sorted.data(), m_sorted.size(), nRow, nDelta);
        m_sorted.resize(shift.nCount);
        const bool bCollapsed = shift.bRemoved;
        const bool bMoved = shift.nFrom < shift.nCount;
        // (m_above[k] counts the rows before k: row k's entry is row k - nDelta's before.)
        const size_t nAt = static_cast<size_t>(nRow) + 1;
        if (nDelta < 0 && bCollapsed) {
            MakeTable();  // (a hidden row taken out: not a step the chart replays)
            return;
        }
        if (!bMoved || nAt >= m_above.size() || m_above.size() >= kTableRows)
            return MakeTable();
        if (nDelta > 0)
            m_above.insert(m_above.begin() + static_cast<std::ptrdiff_t>(nAt), m_above[nAt - 1]);
        else
            m_above.erase(m_above.begin() + static_cast<std::ptrdiff_t>(nAt));
    }
    // Row nRow collapsed now (a task put into a row under a folded summary).
    void Insert(ROW nRow)
    {
        const auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), nRow);
        if (it != m_sorted.end() && *it == nRow)
            return;
        m_sorted.insert(it, nRow);
        MakeTable();
    }
    size_t Size() const { return m_sorted.size(); }
    const std::vector<ROW>& Rows() const { return m_sorted; }
    // The same rows and the same table (an index moved along against one made afresh).
    bool operator==(const CCollapsedRowIndex& o) const { return m_sorted == o.m_sorted && m_above == o.m_above; }

    bool Has(ROW nRow) const
    {
        if (m_sorted.empty())
            return false;
        if (static_cast<size_t>(nRow) + 1 < m_above.size())
            return m_above[static_cast<size_t>(nRow) + 1] != m_above[static_cast<size_t>(nRow)];
        return std::binary_search(m_sorted.begin(), m_sorted.end(), nRow);
    }
    // The collapsed rows before nRow.
    int Above(ROW nRow) const
    {
        if (m_sorted.empty())
            return 0;
        if (static_cast<size_t>(nRow) < m_above.size())
            return m_above[static_cast<size_t>(nRow)];
        return static_cast<int>(std::lower_bound(m_sorted.begin(), m_sorted.end(), nRow) - m_sorted.begin());
    }

private:
    // m_above[k]: the collapsed rows below row k, for the rows up to the last collapsed one.
    void MakeTable()
    {
        const size_t nTable = m_sorted.empty() ? 0 : std::min<size_t>(static_cast<size_t>(m_sorted.back()) + 2, kTableRows);
        m_above.assign(nTable, 0);
        for (const ROW nRow : m_sorted)
            if (static_cast<size_t>(nRow) + 1 < nTable)
                m_above[static_cast<size_t>(nRow) + 1]++;
        for (size_t k = 1; k < nTable; k++)
            m_above[k] += m_above[k - 1];
    }

    static constexpr size_t kTableRows = 1 << 20;
    std::vector<ROW> m_sorted;
    std::vector<int> m_above;
};
