// The task tree view: a row put in or taken out followed from the document's schedule. The
// schedule has already moved the tasks below and their links' stored rows; what the view
// keeps of the links beside them (the predecessor column's texts, each task's successor
// rows) is written again only where a link's end moved, not for every link of the grid.
#include "TaskTreeView.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "DecimalText.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "ReadAhead.h"
#include "TaskItem.h"

void (*CTaskTreeView::s_pfnRowsFollowed)(const CTaskTreeView& view) = nullptr;

BOOL CTaskTreeView::RowsFollowSchedule() const
{
    // A link that names no task is dropped by the whole-grid pass: its edit goes that way.
    CProjectDoc* pDoc = GetDocument();
    return pDoc && !pDoc->ScheduleStale() && pDoc->Schedule().UnresolvedLinkCount() == 0;
}

BOOL CTaskTreeView::GridRowsAreScheduleRows() const
{
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->ScheduleStale())
        return FALSE;
    const std::vector<CTaskItem*>& held = pDoc->Schedule().Rows();
    const std::vector<CTaskItem*>& grid = KeptTaskRows();
    if (held.size() > grid.size())
        return FALSE;
    for (size_t r = 1; r < grid.size(); r++)
        if (grid[r] != (r < held.size() ? held[r] : nullptr))
            return FALSE;
    return TRUE;
}

void CTaskTreeView::WritePredecessorText(CTaskItem* pTask)
{
    // "3", then ",5" for each further link, as the whole-grid pass writes it. The text only:
    // a row put in or taken out has the grid paint every row in view again.
    const int nRow = pTask->m_nRowInGrid;
    CGridCellBase* pCell = m_Grid.GetCell(nRow, 6);
    if (!pCell)
        return;
    std::string& strText = m_succScratch.text;
    strText.clear();
    char buffer[16];
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        if (!pLink)
            continue;
        if (!strText.empty())
            strText += ',';
        strText += DecimalText(buffer, pLink->m_nSuccID);
    }
    LPCTSTR pszOld = pCell->GetText();
    if (pszOld && std::strcmp(strText.c_str(), pszOld) == 0)
        return;
    pCell->SetText(strText.c_str());
}

void CTaskTreeView::WriteSuccessorRows(CTaskItem* pTask)
{
    // One entry for each link naming the task, by its successor's row, the rows rising (the
    // order the whole-grid pass finds them in, and the stored file keeps); written in place.
    const std::vector<CTaskItem*>& succs = pTask->m_scheduleSuccs;
    CDWordArray& arr = pTask->m_arrSuccessors;
    const INT_PTR n = (INT_PTR)succs.size();
    pTask->m_nSuccessor = n > 0 ? 1 : 0;
    if (n == 0)
    {
        if (arr.GetSize() > 0)
            arr.RemoveAll();
        return;
    }
    if (arr.GetSize() != n)
        arr.SetSize(n);
    DWORD* pRows = arr.GetData();
    for (INT_PTR i = 0; i < n; i++)
    {
        // (Few successors each: sorted as they are put in.)
        const DWORD nRow = (DWORD)succs[(size_t)i]->m_nRowInGrid;
        INT_PTR j = i;
        for (; j > 0 && pRows[j - 1] > nRow; j--)
            pRows[j] = pRows[j - 1];
        pRows[j] = nRow;
    }
}

void CTaskTreeView::FollowMovedRows(int nAt, int nDelta, const std::vector<CTaskItem*>& succs,
                                    const std::vector<CTaskItem*>& preds)
{
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    m_regainedLeaves.clear();
    const std::vector<CTaskItem*>& rows = pDoc->Schedule().Rows();
    const int nRows = (int)rows.size();
    const int nFirst = std::max(nDelta > 0 ? nAt + 1 : nAt, 1);  // the first row moved
    // By row: 1 the predecessor text to write again, 2 the successor rows.
    enum : unsigned char { kText = 1, kSuccRows = 2 };
    std::vector<unsigned char>& marks = m_succScratch.rowMarks;
    marks.assign((size_t)std::max(nRows, 1), 0);
    int nLow = nRows;
    auto mark = [&](const CTaskItem* pTask, int nRow, unsigned char what) {
        if (nRow > 0 && nRow < nRows && rows[(size_t)nRow] == pTask)
        {
            marks[(size_t)nRow] |= what;
            nLow = std::min(nLow, nRow);
        }
    };
    for (const CTaskItem* pSucc : succs)
        mark(pSucc, pSucc->m_nRowInGrid, kText);
    for (const CTaskItem* pPred : preds)
        mark(pPred, pPred->m_nRowInGrid, kSuccRows);
    // One walk down the moved rows: a moved task's successor rows are written again, and its
    // predecessor text when a predecessor moved too (a link's stored row is its
    // predecessor's); the tasks above that link to it or that it links to are left marked.
    // The tasks lie scattered: each step asks for what later steps read, in stages (a task's
    // own fields, then the list node and successor table they point to, then the link).
    auto readAhead = [&rows, nRows](int r) {
        if (r + 12 < nRows)
            ReadAheadOf<12>(rows, (size_t)r, &CTaskItem::m_nFlag, &CTaskItem::m_listLinks,
                            &CTaskItem::m_scheduleSuccs, &CTaskItem::m_arrSuccessors);
        if (r + 8 < nRows)
            if (const CTaskItem* p = rows[(size_t)r + 8])
            {
                if (POSITION pos = p->m_listLinks.GetHeadPosition())
                    __builtin_prefetch(pos);
                if (!p->m_scheduleSuccs.empty())
                    __builtin_prefetch(p->m_scheduleSuccs.data());
                __builtin_prefetch(p->m_arrSuccessors.GetData());
            }
        if (r + 4 < nRows)
            if (const CTaskItem* p = rows[(size_t)r + 4])
            {
                if (POSITION pos = p->m_listLinks.GetHeadPosition())
                    __builtin_prefetch(p->m_listLinks.GetAt(pos));
                if (!p->m_scheduleSuccs.empty())
                    __builtin_prefetch(&p->m_scheduleSuccs.front()->m_nRowInGrid);
            }
    };
    for (int r = nFirst; r < nRows; r++)
    {
        readAhead(r);
        m_Grid.PrefetchRowCells(r, 0, 1u << 6);
        CTaskItem* pTask = rows[(size_t)r];
        if (!pTask)
            continue;
        MarkModified(pTask);
        bool bText = (marks[(size_t)r] & kText) != 0;
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
        {
            const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
            if (!pLink || !pLink->m_pSchedulePred)
                continue;
            if (pLink->m_nSuccID >= nFirst)
                bText = true;
            else
                mark(pLink->m_pSchedulePred, pLink->m_nSuccID, kSuccRows);
        }
        for (const CTaskItem* pSucc : pTask->m_scheduleSuccs)
            if (pSucc->m_nRowInGrid < nFirst)
                mark(pSucc, pSucc->m_nRowInGrid, kText);
        WriteSuccessorRows(pTask);
        if (bText)
            WritePredecessorText(pTask);
    }
    // The tasks above the moved rows the walk (or the task that went) left marked.
    for (int r = nLow; r < nFirst && r < nRows; r++)
    {
        const unsigned char what = marks[(size_t)r];
        if (!what)
            continue;
        CTaskItem* pTask = rows[(size_t)r];
        MarkModified(pTask);
        if (what & kText)
            WritePredecessorText(pTask);
        if (what & kSuccRows)
            WriteSuccessorRows(pTask);
    }
    KeepMaxRow();
    if (s_pfnRowsFollowed)
        s_pfnRowsFollowed(*this);
}

std::string CTaskTreeView::VerifyFollowedLinks() const
{
    std::string strErr;
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc || pDoc->ScheduleStale())
        return strErr;
    const std::vector<CTaskItem*>& rows = pDoc->Schedule().Rows();
    char buffer[16];
    for (size_t r = 1; r < rows.size(); r++)
    {
        const CTaskItem* pTask = rows[r];
        if (!pTask)
            continue;
        std::string strText;
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
        {
            const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
            strText += (strText.empty() ? "" : ",") + std::string(DecimalText(buffer, pLink->m_nSuccID));
        }
        const CGridCellBase* pCell = m_Grid.GetCell((int)r, 6);
        const char* pszShown = pCell && pCell->GetText() ? pCell->GetText() : "";
        if (m_Grid.GetRowTask((int)r) != pTask)
            strErr += "row " + std::to_string(r) + " of the grid holds another task\n";
        else if (strText != pszShown)
            strErr += "row " + std::to_string(r) + " shows predecessors " + pszShown + ", its links " + strText + "\n";
        std::vector<DWORD> succRows;
        for (const CTaskItem* pSucc : pTask->m_scheduleSuccs)
            succRows.push_back((DWORD)pSucc->m_nRowInGrid);
        std::sort(succRows.begin(), succRows.end());
        const CDWordArray& arr = pTask->m_arrSuccessors;
        if (arr.GetSize() != (INT_PTR)succRows.size() || !std::equal(succRows.begin(), succRows.end(), arr.GetData()) ||
            pTask->m_nSuccessor != (succRows.empty() ? 0 : 1))
            strErr += "row " + std::to_string(r) + " keeps other successor rows than its successors'\n";
    }
    return strErr;
}
