// The link checks on the project schedule: each check's refused rows found from the successor
// row outward (its reach along links, its summaries, its subtree, its successors' subtrees)
// and marked by row, so that building the checks reads only the tasks they reach, and a
// candidate is decided by one lookup. The checks and their order are those of
// TaskLinkCheck.cpp; a row keeps the number of the first check that refuses it.
//
// The schedule numbers its rows in its tree's visiting order: a task's subtree is the run of
// task rows after it whose summaries lie at or below it, and a summary's row comes before
// its children's. The checks on the rows visit the same order, so both decide alike.
#include "TaskLinkCheck.h"

#include <algorithm>

#include "TaskItem.h"
#include "ProjectSchedule.h"

namespace
{
// What a row is to the checks while they are built (several at once).
enum : unsigned char
{
    kAncOfSucc = 1,   // a strict summary of the successor row
    kAncOfSuccs = 2,  // a strict summary of one of its successor rows (check 3)
    kUnderSucc = 4,   // strictly under one of its successor rows (check 5)
    kOverUnder = 8,   // has a row strictly under it that is kUnderSucc (check 6)
    kLinksToAnc = 16, // links to a strict summary of the successor row (check 7)
    kLinksToSub = 32, // links to a row in its subtree (check 9)
    kOverLink = 64,   // has a row strictly under it that is kLinksToSub and has successors (check 10)
};
} // namespace

template <class Fn>
int CTaskLinkCheck::ForSubtree(int f, Fn fn) const
{
    const std::vector<int>& parent = *m_pParent;
    const int n = (int)m_rows.size();
    int r = f + 1;
    for (; r < n; r++)
    {
        if (!m_rows[r])
            continue;
        if (parent[r] < f || parent[r] <= 0)
            break;
        fn(r);
    }
    return r;
}

template <class Fn>
void CTaskLinkCheck::ForLinksTo(int p, Fn fn) const
{
    const CTaskItem* pTask = m_rows[p];
    const int n = (int)m_rows.size();
    for (const CTaskItem* pSucc : pTask->m_scheduleSuccs)
    {
        const int s = pSucc ? pSucc->m_nRowInGrid : -1;
        if (s > 0 && s < n)
            fn(s);
    }
    // A link to its own row resolves to nothing on the schedule, yet names the row.
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        if (pLink && pLink->m_nSuccID == p)
        {
            fn(p);
            break;
        }
    }
}

void CTaskLinkCheck::ReachFrom(const CProjectSchedule& schedule, int a)
{
    // The schedule's ReachRows walk (node 2r places row r's task, 2r + 1 is its final
    // dates), its marks on the pooled rows.
    CRowMarks& nodes = *m_pNodes;
    std::vector<int> pending(1, 2 * a), next;
    nodes.Or((size_t)a, CProjectSchedule::kPlacedNode);
    while (!pending.empty())
    {
        const int node = pending.back();
        pending.pop_back();
        schedule.NodesAfter(node, next);
        for (int m : next)
        {
            const unsigned char bit = (m & 1) ? CProjectSchedule::kFinalNode : CProjectSchedule::kPlacedNode;
            if (!(nodes[(size_t)(m >> 1)] & bit))
            {
                nodes.Or((size_t)(m >> 1), bit);
                pending.push_back(m);
            }
        }
    }
}

void CTaskLinkCheck::InitOnSchedule(const CProjectSchedule& schedule)
{
    const std::vector<int>& parent = *m_pParent;
    const int n = (int)m_rows.size();
    const int a = m_nSucc;
    m_pFailed = CRowMarks::Take((size_t)n);
    m_pNodes = CRowMarks::Take((size_t)n);
    if (!HasTask(a))
        return;
    ReachFrom(schedule, a);
    CRowMarks& failed = *m_pFailed;
    // Checks are marked in their order: a row keeps the first that refuses it.
    auto fail = [&](int r, int nCheck) {
        if (HasTask(r))
            failed.SetIfZero((size_t)r, (unsigned char)nCheck);
    };
    const CRowMarks::Handle pRole = CRowMarks::Take((size_t)n);
    CRowMarks& role = *pRole;
    // Marks the strict subtrees of the rows (a row inside one before it is covered already).
    auto failSubtrees = [&](std::vector<int>& tops, int nCheck, unsigned char nRole) {
        std::sort(tops.begin(), tops.end());
        int nCovered = 0;
        std::vector<int> under;
        for (int f : tops)
            if (f >= nCovered)
                nCovered = ForSubtree(f, [&](int r) {
                    fail(r, nCheck);
                    if (nRole && !(role[r] & nRole))
                    {
                        role.Or((size_t)r, nRole);
                        under.push_back(r);
                    }
                });
        return under;
    };
    // Marks every strict summary of the rows (each summary once).
    auto failSummaries = [&](const std::vector<int>& rows, int nCheck, unsigned char nRole) {
        for (int x : rows)
            for (int p = parent[x]; p > 0 && !(role[p] & nRole); p = parent[p])
            {
                role.Or((size_t)p, nRole);
                fail(p, nCheck);
            }
    };

    // 1: the rows reached from a along links (all links of all tasks).
    {
        std::vector<int> queue(1, a);
        failed.SetIfZero((size_t)a, 1);
        for (size_t q = 0; q < queue.size(); q++)
            for (const CTaskItem* pSucc : m_rows[queue[q]]->m_scheduleSuccs)
            {
                const int s = pSucc ? pSucc->m_nRowInGrid : -1;
                if (HasTask(s) && failed.SetIfZero((size_t)s, 1))
                    queue.push_back(s);
            }
    }

    // a's strict summaries and its subtree's rows.
    std::vector<int> ancestors, subtree;
    for (int p = parent[a]; p > 0 && !(role[p] & kAncOfSucc); p = parent[p])
    {
        role.Or((size_t)p, kAncOfSucc);
        ancestors.push_back(p);
    }
    ForSubtree(a, [&](int r) { subtree.push_back(r); });

    // 2 to 6 read a's successor rows (every entry of the list).
    m_bSuccHasSucc = HasSuccessors(a);
    if (m_bSuccHasSucc)
    {
        ForLinksTo(a, [&](int r) { fail(r, 2); });
        std::vector<int> succs;
        const CDWordArray& succRows = m_rows[a]->m_arrSuccessors;
        for (INT_PTR k = 0; k < succRows.GetSize(); k++)
        {
            const int s = (int)succRows[k];
            if (HasTask(s))
                succs.push_back(s);
        }
        std::vector<int> ancOfSuccs;
        for (int s : succs)
            for (int p = parent[s]; p > 0 && !(role[p] & kAncOfSuccs); p = parent[p])
            {
                role.Or((size_t)p, kAncOfSuccs);
                ancOfSuccs.push_back(p);
                fail(p, 3);
            }
        std::vector<int> tops4;
        for (int p : ancOfSuccs)
            if (!(role[p] & kAncOfSucc))
                tops4.push_back(p);
        failSubtrees(tops4, 4, 0);
        const std::vector<int> underSuccs = failSubtrees(succs, 5, kUnderSucc);
        failSummaries(underSuccs, 6, kOverUnder);
    }

    // 7 and 8: the rows linking to a strict summary of a, and the rows under those that have
    // successors.
    std::vector<int> tops8;
    for (int p : ancestors)
        ForLinksTo(p, [&](int r) {
            fail(r, 7);
            if (HasTask(r) && !(role[r] & kLinksToAnc))
            {
                role.Or((size_t)r, kLinksToAnc);
                if (HasSuccessors(r))
                    tops8.push_back(r);
            }
        });
    failSubtrees(tops8, 8, 0);

    // 9 and 10: the rows linking into a's subtree, and the rows over those that have
    // successors.
    std::vector<int> linking10;
    for (int p : subtree)
        ForLinksTo(p, [&](int r) {
            fail(r, 9);
            if (HasTask(r) && !(role[r] & kLinksToSub))
            {
                role.Or((size_t)r, kLinksToSub);
                if (HasSuccessors(r))
                    linking10.push_back(r);
            }
        });
    failSummaries(linking10, 10, kOverLink);

    // 11: a's summaries and its subtree.
    for (int p : ancestors)
        fail(p, 11);
    for (int r : subtree)
        fail(r, 11);
}
