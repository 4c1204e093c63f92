// The task tree view: the link checks for the grid's candidate lists and the chart's link
// drags.
#include "TaskTreeView.h"

#include "GridTreeCell.h"
#include "TaskItem.h"
#include "TaskLinkCandidates.h"
#include "TaskLinkCheck.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"

const std::vector<CTaskItem*>& CTaskTreeView::KeptTaskRows() const
{
    return m_Grid.RowTasks();
}

std::vector<CTaskItem*> CTaskTreeView::TaskRows() const
{
    // The grid's kept table (read again only after a change it cannot follow).
    std::vector<CTaskItem*> rows = KeptTaskRows();
    if (!rows.empty())
        rows[0] = nullptr;
    return rows;
}

void CTaskTreeView::ForgetDocSchedule(BOOL bLinks)
{
    // The document's schedule follows the rows, tree and links: taken in afresh whenever
    // they change outside its own operations (a task named into a blank row joins the tree
    // only with the change of rows that follows).
    if (CProjectDoc* pDoc = GetDocument())
        pDoc->ForgetSchedule(bLinks != FALSE);
}

BOOL CTaskTreeView::CheckTaskLink(int nSuccRow, int nPredRow, CString& strMessage)
{
    strMessage.Empty();
    const CTaskLinkCandidates candidates(*this, nSuccRow);
    // Beyond the single steps the checks look at: a predecessor whose dates already follow
    // from the task's, through any number of links and summaries, would close a cycle.
    const int nVerdict = candidates.Checks().CheckWithFollowing(nPredRow);
    strMessage = CTaskLinkCheck::LinkMessage(nVerdict);
    return nVerdict == CTaskLinkCheck::linkOK;
}

std::vector<CTaskItem*> CTaskTreeView::NamedRowTasks(const std::vector<int>& rows) const
{
    std::vector<CTaskItem*> named;
    named.reserve(rows.size());
    ForNamedRows(rows, [&](int, CTaskItem* pTask) { named.push_back(pTask); });
    return named;
}

template <class Fn>
void CTaskTreeView::ForNamedRows(const std::vector<int>& rows, Fn fn) const
{
#ifdef GRIDCTRL_PREDTASK
    if (m_Grid.GetVirtualMode())
    {
        // (A virtual grid hands its cells out one at a time.)
        for (int row : rows)
            if (CTaskItem* pTask = NamedRowTask(row))
                fn(row, pTask);
        return;
    }
#endif
    // The rows' objects, name cells and texts, and their tasks lie scattered in memory: the
    // walk asks for each a few rows before its turn (the grid's steps from row to cell to
    // text; each task's name and id 16 rows on, a name's text that lies outside its task 8
    // rows on), so that the reads overlap instead of waiting one by one. The same answers
    // as NamedRowTask row by row. (Asked by member: through a member pointer behind the
    // bounds test, the compiler drops the request.)
    const std::vector<CTaskItem*>& tasks = KeptTaskRows();
    const size_t nRows = rows.size(), nTasks = tasks.size();
    auto taskAt = [&](size_t i) -> const CTaskItem* {
        const int row = i < nRows ? rows[i] : -1;
        return row > 0 && (size_t)row < nTasks ? tasks[(size_t)row] : nullptr;
    };
    for (size_t i = 0; i < nRows; i++)
    {
        const int row = rows[i];
        m_Grid.PrefetchRowCells(row, 0, 1u << 2);
        if (const CTaskItem* pAhead = taskAt(i + 16))
        {
            __builtin_prefetch(&pAhead->m_strName);
            __builtin_prefetch(&pAhead->m_nTaskID);
        }
        if (const CTaskItem* pAhead = taskAt(i + 8))
            __builtin_prefetch(pAhead->m_strName.GetString());
        const CGridCellBase* pCell = m_Grid.GetCell(row, 2);
        const LPCTSTR pszText = pCell ? pCell->GetText() : NULL;
        if (pszText && *pszText)
            if (CTaskItem* pTask = m_Grid.GetRowTask(row))
                fn(row, pTask);
    }
}

void CTaskTreeView::GetLinkableTasks(int nRow, CStringArray& arrNames, CUIntArray& arrIds)
{
    // Every entry of the candidate list at once: the rows its checks allow, decided on flat
    // arrays by row; only those rows are then read in the grid, and only the named ones'
    // tasks, in one walk that asks for them ahead by their place in the list (ForNamedRows;
    // faster than the list's own walk by rows when every entry is read).
    const CTaskLinkCandidates candidates(*this, nRow);
    const CTaskLinkCheck& links = candidates.Checks();
    const int nRows = links.RowCount();
    std::vector<int> allowed;
    allowed.reserve((size_t)nRows);
    for (int row = 1; row < nRows; row++)
        if (links.Allows(row))
            allowed.push_back(row);
    // Sized for every allowed row, then cut to the named ones (an entry kept from the last
    // list is written over in place).
    arrNames.SetSize((INT_PTR)allowed.size());
    arrIds.SetSize((INT_PTR)allowed.size());
    INT_PTR nNamed = 0;
    ForNamedRows(allowed, [&](int, const CTaskItem* pTask) {
        arrNames[nNamed] = pTask->m_strName;
        arrIds[nNamed] = (UINT)pTask->m_nTaskID;
        nNamed++;
    });
    arrNames.SetSize(nNamed);
    arrIds.SetSize(nNamed);
}
