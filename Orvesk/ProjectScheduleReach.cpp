// The project schedule read by the link checks: what follows from a task's placement.
#include "ProjectSchedule.h"

std::vector<char> CProjectSchedule::ReachedRows(int nRow) const
{
    const size_t n = m_rows.size();
    std::vector<char> rows(n, 0);
    std::vector<unsigned char> nodes;
    std::vector<int> reached;
    ReachRows(nRow, nodes, reached);
    for (int r : reached)
        rows[(size_t)r] = 1;
    return rows;
}

void CProjectSchedule::ReachRows(int nRow, std::vector<unsigned char>& nodes, std::vector<int>& reached) const
{
    // Only the nodes walked are read and marked: the walk costs what it reaches, whatever
    // the size of the project (the marks are one zeroed byte a row).
    const size_t n = m_rows.size();
    nodes.assign(n, 0);
    reached.clear();
    if (nRow <= 0 || (size_t)nRow >= n || !m_rows[(size_t)nRow])
        return;
    std::vector<int> pending(1, 2 * nRow), next;
    nodes[(size_t)nRow] = kPlacedNode;
    while (!pending.empty())
    {
        const int node = pending.back();
        pending.pop_back();
        if (node & 1)
            reached.push_back(node >> 1);
        NextNodes(node, next);
        for (int m : next)
        {
            unsigned char& mark = nodes[(size_t)(m >> 1)];
            const unsigned char bit = (m & 1) ? kFinalNode : kPlacedNode;
            if (!(mark & bit))
            {
                mark |= bit;
                pending.push_back(m);
            }
        }
    }
}
