// The task tree view: a level change re-hangs the rows it reaches in the task tree and the
// document's schedule. No row moves, so that row numbers, links and predecessor texts stay.
#include "TaskTreeView.h"

#include <algorithm>
#include <climits>
#include <string>

#include "GridTreeCellBase.h"
#include "DecimalText.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskItem.h"
#include "TaskListSync.h"

BOOL CTaskTreeView::ReHangLevelRows(int nFirst, int nEnd)
{
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->ScheduleStale())
        return FALSE;
    CProjectSchedule& schedule = pDoc->Schedule();
    const std::vector<CTaskItem*>& rows = KeptTaskRows();
    const std::vector<CTaskItem*>& held = schedule.Rows();
    const std::vector<int>& heldParent = schedule.ParentRows();
    // The schedule holds the grid's tasks in the grid's rows (a level change moves none):
    // the rows the change reads are compared as they are read, no cell read.
    if (rows.size() != (size_t)m_Grid.GetRowCount() || held.size() > rows.size() || nFirst < 1 ||
        (size_t)nFirst >= held.size() ||
        std::find_if(rows.begin() + (std::ptrdiff_t)held.size(), rows.end(),
                     [](const CTaskItem* p) { return p != nullptr; }) != rows.end())
        return FALSE;
    const int nHeld = (int)held.size();
    nEnd = std::min(nEnd, nHeld);

    // The rows still open above the first (its nearest task's summaries and that task),
    // with their levels, as the rebuild of the whole tree has them on reaching the row.
    std::vector<std::pair<int, int>> open;  // (row, level), the innermost last
    int nAbove = nFirst - 1;
    while (nAbove >= 1 && !held[(size_t)nAbove])
        nAbove--;
    for (int r = nAbove + 1; r < nFirst; r++)
        if (rows[(size_t)r])
            return FALSE;
    for (int r = nAbove; r >= 1; r = heldParent[(size_t)r])
    {
        if (rows[(size_t)r] != held[(size_t)r])
            return FALSE;
        open.emplace_back(r, RowLevel(r));
    }
    std::reverse(open.begin(), open.end());

    // Each row's summary by the new levels, from the first row to the first task row past
    // the changed ones that no changed row can be a summary of (its level at most the
    // lowest changed one): the rows from there on hang as they did.
    std::vector<int> parentRows;
    int nLowest = INT_MAX;
    int r = nFirst;
    for (; r < nHeld; r++)
    {
        CTaskItem* pTask = rows[(size_t)r];
        if (pTask != held[(size_t)r])
            return FALSE;
        if (!pTask)
        {
            // A name without a task yet may have bounded the grid's change of levels where
            // the tree passes over it: the whole tree is taken then.
            if (!IsCellEmpty(r, 2))
                return FALSE;
            parentRows.push_back(0);
            continue;
        }
        // A task row the rebuild would leave out or hang otherwise (no name, a name still
        // being typed) or a task that does not sit in its row: the whole tree is taken.
        CGridCellBase* pName = m_Grid.GetCell(r, 2);
        LPCTSTR pszName = pName ? pName->GetText() : NULL;
        CGridCellBase* pHead = m_Grid.GetCell(r, 0);
        if (!pszName || !*pszName || pTask->m_nRowInGrid != r || (pHead && pHead->GetRowState() == GRIDROW_UNNAMED))
            return FALSE;
        const int nLevel = TreeCellLevel(pName);
        if (r >= nEnd && nLevel <= nLowest)
            break;
        if (r < nEnd)
            nLowest = std::min(nLowest, nLevel);
        while (!open.empty() && nLevel <= open.back().second)
            open.pop_back();
        parentRows.push_back(open.empty() ? 0 : open.back().first);
        open.emplace_back(r, nLevel);
    }
    const int nStop = r;

    // The rows whose summary changed, and the summaries (0: the top) that lose or gain them.
    std::vector<int> summaries;
    std::vector<std::pair<int, int>> moved;  // (row, new summary row)
    for (int row = nFirst; row < nStop; row++)
    {
        const int nNew = parentRows[(size_t)(row - nFirst)];
        const int nOld = heldParent[(size_t)row];
        if (!rows[(size_t)row] || nNew == nOld)
            continue;
        moved.emplace_back(row, nNew);
        summaries.push_back(nOld);
        summaries.push_back(nNew);
    }
    std::sort(summaries.begin(), summaries.end());
    summaries.erase(std::unique(summaries.begin(), summaries.end()), summaries.end());

    m_regainedLeaves.clear();
    // Each such summary's children: those it keeps and those it gains, in row order.
    std::vector<CTaskItem*> children, dropped;
    for (int nSummary : summaries)
    {
        CTaskItem* pSummary = nSummary > 0 ? rows[(size_t)nSummary] : NULL;
        CTaskItemList& list = pSummary ? pSummary->m_listChildren : pDoc->m_listTasks;
        children.clear();
        auto gained = moved.begin();
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        {
            CTaskItem* pChild = list.GetNext(pos);
            const int nRow = pChild ? pChild->m_nRowInGrid : 0;
            // A child in the re-hung rows stays when its summary row is still this one.
            if (nRow >= nFirst && nRow < nStop && parentRows[(size_t)(nRow - nFirst)] != nSummary)
                continue;
            for (; gained != moved.end() && gained->first < nRow; ++gained)
                if (gained->second == nSummary)
                    children.push_back(rows[(size_t)gained->first]);
            children.push_back(pChild);
        }
        for (; gained != moved.end(); ++gained)
            if (gained->second == nSummary)
                children.push_back(rows[(size_t)gained->first]);
        const bool bWasLeaf = list.IsEmpty();
        if (!SyncTaskList(list, children.data(), children.data() + children.size(), dropped) || !pSummary)
            continue;
        MarkModified(pSummary);
        // A leaf that becomes a summary keeps its own duration for the day it is a leaf
        // again; a summary that becomes a leaf waits for OnRowLevel to get it back (or,
        // stored as a summary, to keep the span it has) and its dates to be typed again.
        const bool bLeaf = list.IsEmpty();
        if (bWasLeaf && !bLeaf)
            pSummary->m_nOwnDuration = pSummary->m_nDuration;
        else if (!bWasLeaf && bLeaf)
            m_regainedLeaves.push_back(pSummary);
    }
    if (!schedule.TakeInParents(nFirst, parentRows))
        ForgetDocSchedule(FALSE);

    // Changed: the rows whose level changed, those re-hung and the summaries above.
    for (int row = nFirst; row < nEnd; row++)
        MarkModified(rows[(size_t)row]);
    for (const auto& [row, nSummary] : moved)
        MarkModified(rows[(size_t)row]);
    m_levelRows.nRow = nFirst;
    m_levelRows.nEnd = nStop;
    m_levelRows.moved.clear();
    for (const auto& [row, nSummary] : moved)
        m_levelRows.moved.push_back(row);
    m_levelRows.nRowsRevision = pDoc->ScheduleStale() ? 0 : schedule.RowsRevision();
    pDoc->SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL CTaskTreeView::DropSuccessorMarks(const std::vector<std::pair<CTaskItem*, CTaskItem*>>& dropped)
{
    // Each link that went takes its successor's row off its predecessor's successor rows,
    // and its successor's predecessor column is written from the links left. Links the
    // schedule does not resolve leave that to the whole pass.
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->ScheduleStale())
        return FALSE;
    pDoc->BringRowsUpToDate();  // (successor rows are rewritten below)
    const CProjectSchedule& schedule = pDoc->Schedule();
    std::vector<CTaskItem*> succs;
    for (const auto& [pSucc, pPred] : dropped)
    {
        if (!schedule.Holds(pSucc) || !schedule.Holds(pPred))
            return FALSE;
        for (POSITION pos = pSucc->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (!schedule.Predecessor(pSucc->m_listLinks.GetNext(pos)))
                return FALSE;
        succs.push_back(pSucc);
    }
    for (const auto& [pSucc, pPred] : dropped)
    {
        CDWordArray& arr = pPred->m_arrSuccessors;
        for (INT_PTR i = 0; i < arr.GetSize(); i++)
            if (arr[i] == (DWORD)pSucc->m_nRowInGrid)
            {
                arr.RemoveAt(i);
                break;
            }
        pPred->m_nSuccessor = arr.GetSize() > 0 ? 1 : 0;
    }
    std::sort(succs.begin(), succs.end());
    succs.erase(std::unique(succs.begin(), succs.end()), succs.end());
    char buffer[16];
    for (CTaskItem* pSucc : succs)
    {
        // "3", then ",5" for each further link, as the whole pass writes it.
        std::string strText;
        for (POSITION pos = pSucc->m_listLinks.GetHeadPosition(); pos != NULL;)
        {
            if (!strText.empty())
                strText += ',';
            strText += DecimalText(buffer, pSucc->m_listLinks.GetNext(pos)->m_nSuccID);
        }
        const int nRow = pSucc->m_nRowInGrid;
        if (CGridCellBase* pCell = m_Grid.GetCell(nRow, 6))
        {
            pCell->SetText(strText.c_str());
            m_Grid.RedrawCell(nRow, 6);
        }
    }
    SyncGanttRows(0, FALSE);
    return TRUE;
}
