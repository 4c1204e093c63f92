// The project schedule kept in step with an owner that changes the tree itself (the
// document's task tree, which the task grid rebuilds from its rows).
#include "ProjectSchedule.h"

#include <algorithm>

#include "ScheduleRules.h"

namespace
{
// A summary whose children's dates no longer span its own.
bool SpansNoLonger(const CTaskItem* pTask)
{
    COleDateTime start, finish;
    return pTask && !pTask->m_listChildren.IsEmpty() && schedulerules::ChildrenSpan(pTask, start, finish) &&
           !(pTask->m_dtStart == start && pTask->m_dtFinish == finish);
}
} // namespace

CProjectSchedule::CProjectSchedule(CTaskItemList& roots, TakenInLater)
    : m_roots(roots), m_rows(1, nullptr), m_parentRow(1, 0)
{
    m_dtFirst.SetStatus(COleDateTime::invalid);
    m_dtLast.SetStatus(COleDateTime::invalid);
}

void CProjectSchedule::TakeInStoredTree()
{
    // A task that left the tree, or a row that holds another task now, may be what a link's
    // row names: the links are read again then.
    auto held = [this]() { return m_rows.size() - (size_t)std::count(m_rows.begin(), m_rows.end(), nullptr); };
    const size_t nHeld = held();
    TakeStoredRows();
    // A task that joined the tree is named by no link yet (links resolve to tasks held);
    // its own links are read with the others unless the tree's links are still those read.
    if (held() < nHeld || m_nUnresolvedLinks > 0 || (held() > nHeld && m_nLinksWalked != m_nResolvedLinks))
    {
        // (The rows are those just taken.)
        for (CTaskItem* pTask : m_rows)
            if (pTask)
                pTask->m_scheduleSuccs.clear();
        ReadStoredLinks();
    }
    StructureChanged();
}

void CProjectSchedule::TakeStoredRows(bool bSuccessorsAfresh)
{
    m_touched.clear();
    m_bSpanIndexed = false;
    // (The owner carries the links' stored rows along with the rows it moves.)
    Renumber(false, bSuccessorsAfresh ? RowsFrom::StoredAfresh : RowsFrom::Stored);
    // Any summary's children may have changed: those that no longer span them are named
    // now, with the rows just walked, so that the first change after reads only what it
    // reshaped instead of every summary. One pass up the rows: a task's dates go into its
    // parent's span (the parent's row lies above), a summary's span is whole at its own row.
    m_reshaped.clear();
    m_bAllReshaped = false;
    struct Span
    {
        COleDateTime start, finish;
    };
    using schedulerules::IsValidDate;
    std::vector<Span> spans(m_rows.size());
    for (Span& span : spans)
    {
        span.start.SetStatus(COleDateTime::invalid);
        span.finish.SetStatus(COleDateTime::invalid);
    }
    for (size_t r = m_rows.size(); r-- > 1;)
    {
        CTaskItem* pTask = m_rows[r];
        if (!pTask)
            continue;
        const Span& own = spans[r];
        if (!pTask->m_listChildren.IsEmpty() && IsValidDate(own.start) && IsValidDate(own.finish) &&
            !(pTask->m_dtStart == own.start && pTask->m_dtFinish == own.finish))
            m_reshaped.push_back(pTask);
        if (m_parentRow[r] <= 0)
            continue;
        Span& up = spans[(size_t)m_parentRow[r]];
        if (IsValidDate(pTask->m_dtStart) && (!IsValidDate(up.start) || pTask->m_dtStart < up.start))
            up.start = pTask->m_dtStart;
        if (IsValidDate(pTask->m_dtFinish) && (!IsValidDate(up.finish) || pTask->m_dtFinish > up.finish))
            up.finish = pTask->m_dtFinish;
    }
}

void CProjectSchedule::TakeInStoredRows()
{
    TakeStoredRows(true);
    ReadStoredLinks();
    StructureChanged();
}

void CProjectSchedule::ReadStoredLinks()
{
    // A link names its predecessor by the row it stores.
    const int nRows = (int)m_rows.size();
    m_nResolvedLinks = 0;
    m_nUnresolvedLinks = 0;
    for (int r = 1; r < nRows; r++)
    {
        CTaskItem* pTask = m_rows[(size_t)r];
        for (POSITION pos = pTask ? pTask->m_listLinks.GetHeadPosition() : NULL; pos != NULL;)
        {
            ResolveLink(pTask, pTask->m_listLinks.GetNext(pos));
        }
    }
    m_bLinkRowsHeld = false;
    m_rowStore.ReuseReleased();
}

void CProjectSchedule::Note(CTaskItem* pTask)
{
    if (Holds(pTask))
        Touch(pTask);
}

void CProjectSchedule::RollUp(CTaskItem* pTask)
{
    if (Holds(pTask) && !pTask->m_listChildren.IsEmpty())
        RollUpSummary(pTask);
}

void CProjectSchedule::Reshaped(CTaskItem* pSummary)
{
    if (!pSummary || m_bAllReshaped)
        return;
    if (m_reshaped.size() >= m_rows.size())
    {
        m_reshaped.clear();
        m_bAllReshaped = true;
        return;
    }
    m_reshaped.push_back(pSummary);
}

std::vector<CTaskItem*> CProjectSchedule::TakeReshapedSummaries()
{
    std::vector<CTaskItem*> summaries;
    const auto add = [&](CTaskItem* pTask) {
        if (SpansNoLonger(pTask))
            summaries.push_back(pTask);
    };
    if (m_bAllReshaped)
        for (size_t r = m_rows.size(); r-- > 1;)
            add(m_rows[r]);
    else
    {
        for (CTaskItem* pTask : m_reshaped)
            if (Holds(pTask))
                add(pTask);
        std::sort(summaries.begin(), summaries.end(),
                  [](const CTaskItem* a, const CTaskItem* b) { return a->m_nRowInGrid > b->m_nRowInGrid; });
        summaries.erase(std::unique(summaries.begin(), summaries.end()), summaries.end());
    }
    m_reshaped.clear();
    m_bAllReshaped = false;
    return summaries;
}

bool CProjectSchedule::TakeInParents(const std::vector<CTaskItem*>& rows, const std::vector<int>& parentRow)
{
    // The rows held, then the grid's blank rows below the last task.
    const size_t nHeld = m_rows.size();
    if (rows.size() < nHeld || parentRow.size() != rows.size() || !std::equal(m_rows.begin(), m_rows.end(), rows.begin()) ||
        std::find_if(rows.begin() + (std::ptrdiff_t)nHeld, rows.end(), [](const CTaskItem* p) { return p != nullptr; }) !=
            rows.end())
        return false;
    // A task hung under another summary changes both summaries' children.
    for (size_t r = 1; r < nHeld; r++)
        if (m_rows[r] && m_parentRow[r] != parentRow[r])
        {
            Reshaped(m_rows[(size_t)m_parentRow[r]]);
            if (parentRow[r] > 0 && (size_t)parentRow[r] < nHeld)
                Reshaped(m_rows[(size_t)parentRow[r]]);
        }
    std::copy(parentRow.begin(), parentRow.begin() + (std::ptrdiff_t)nHeld, m_parentRow.begin());
    m_parentRow[0] = 0;
    // The header dates and the critical chains follow the tasks' dates and links alone.
    StructureChanged(true);
    return true;
}

bool CProjectSchedule::TakeInParents(int nFirst, const std::vector<int>& parentRows)
{
    const size_t nHeld = m_rows.size();
    if (nFirst < 1 || (size_t)nFirst + parentRows.size() > nHeld)
        return false;
    for (size_t i = 0; i < parentRows.size(); i++)
    {
        const int r = nFirst + (int)i;
        const int p = parentRows[i];
        if (p < 0 || p >= r || (p > 0 && !m_rows[(size_t)p]) || (p > 0 && !m_rows[(size_t)r]))
            return false;
    }
    // The rows whose summary changes, and the last rows of their subtrees before.
    std::vector<int> moved;
    int nEnd = nFirst;
    for (size_t i = 0; i < parentRows.size(); i++)
    {
        const int r = nFirst + (int)i;
        if (m_rows[(size_t)r] && m_parentRow[(size_t)r] != parentRows[i])
            moved.push_back(r);
    }
    if (moved.empty())
        return true;
    for (int r : moved)
        nEnd = std::max(nEnd, SubtreeEnd(r) + 1);
    // A second level change before the first is named is one no change set names; so is one
    // that took a link away (its arrow may stand outside the rows the change reached).
    const bool bNamed = !m_rehang.bPending && !m_bLinkRemovedSinceSettle;
    PendingRehang rehang;
    for (int r : moved)
    {
        const int p = parentRows[(size_t)(r - nFirst)];
        rehang.rehung.push_back(ChangeSet::Rehung{m_rows[(size_t)r], m_rows[(size_t)m_parentRow[(size_t)r]], m_rows[(size_t)p]});
        Reshaped(m_rows[(size_t)m_parentRow[(size_t)r]]);
        Reshaped(m_rows[(size_t)p]);
        m_parentRow[(size_t)r] = p;
    }
    for (int r : moved)
        nEnd = std::max(nEnd, SubtreeEnd(r) + 1);
    // The header dates and the critical chains follow the tasks' dates and links alone.
    if (!bNamed)
    {
        StructureChanged(true);
        return true;
    }
    rehang.bPending = true;
    rehang.nFirst = moved.front();
    rehang.nEnd = nEnd;
    rehang.nRowsFrom = m_nRowsRevision;
    // The rows and the revision move; the change set from the last Recalculate names it.
    RecordRowChange();
    m_nRowsRevision++;
    m_nRevision++;
    m_rehang = std::move(rehang);
    return true;
}

int CProjectSchedule::SubtreeEnd(int nRow) const
{
    // The rows after it down to the first task row it does not hold (blank rows between
    // belong to no subtree).
    int nEnd = nRow;
    const int nRows = (int)m_rows.size();
    for (int s = nRow + 1; s < nRows; s++)
    {
        if (!m_rows[(size_t)s])
            continue;
        int p = m_parentRow[(size_t)s];
        while (p > nRow)
            p = m_parentRow[(size_t)p];
        if (p != nRow)
            break;
        nEnd = s;
    }
    return nEnd;
}

void CProjectSchedule::ResolveLink(CTaskItem* pTask, CTaskLink* pLink)
{
    const int p = pLink ? (int)pLink->m_nSuccID : 0;
    CTaskItem* pPred = p > 0 && p < (int)m_rows.size() ? m_rows[(size_t)p] : nullptr;
    if (pPred == pTask)
        pPred = nullptr;
    if (pLink)
        LinkTo(pLink, pPred);
    if (!pPred)
    {
        m_nUnresolvedLinks++;
        return;
    }
    m_nResolvedLinks++;
    pPred->m_scheduleSuccs.push_back(pTask);
}

void CProjectSchedule::ReleaseLinksOf(CTaskItem* pTask)
{
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        CTaskItem* pPred = pLink ? pLink->m_pSchedulePred : nullptr;
        if (pPred)
            ReleaseLink(pTask, pLink);
        else if (m_nUnresolvedLinks > 0)
            m_nUnresolvedLinks--;  // (one the last reading of the rows found naming no task)
    }
}

void CProjectSchedule::ReleaseLink(CTaskItem* pSucc, CTaskLink* pLink)
{
    std::vector<CTaskItem*>& succs = pLink->m_pSchedulePred->m_scheduleSuccs;
    auto at = std::find(succs.begin(), succs.end(), pSucc);
    if (at != succs.end())
        succs.erase(at);
    LinkTo(pLink, nullptr);
    m_nResolvedLinks--;
}

void CProjectSchedule::LinkKindsOf(const CTaskItem* pTask, std::vector<LinkKind>& kinds) const
{
    kinds.clear();
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
        if (const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos))
            kinds.push_back(LinkKind{pLink->m_pSchedulePred, pLink->m_nType, pLink->m_nLag});
}

void CProjectSchedule::LetGoLinksOf(CTaskItem* pTask)
{
    if (!Holds(pTask))
        return;
    BringStoredRowsUpToDate();
    m_pLetGo = pTask;
    LinkKindsOf(pTask, m_letGoLinks);
    m_bLetGoSpanKnown = m_bSpanKnown;
    ReleaseLinksOf(pTask);
    LinksChanged();
}

void CProjectSchedule::TakeInLinksOf(CTaskItem* pTask)
{
    if (!Holds(pTask))
        return;
    BringStoredRowsUpToDate();
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
        ResolveLink(pTask, pTask->m_listLinks.GetNext(pos));
    LinksChanged();
    // The critical chains run from the tasks finishing last back along links: links of a
    // task off every chain lead into none, and links the same as before change nothing.
    // (Where the links then move the task, Recalculate takes that in as after any edit.)
    if (m_pLetGo == pTask && m_bLetGoSpanKnown)
    {
        std::vector<LinkKind> kinds;
        LinkKindsOf(pTask, kinds);
        m_bSpanKnown = kinds == m_letGoLinks || !m_chain.count(pTask);
    }
    m_pLetGo = nullptr;
    m_letGoLinks.clear();
}
