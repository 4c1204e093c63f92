// The task tree view: a row put in or taken out followed from the document's schedule. The
// schedule has already moved the tasks below, their links' stored rows and their successor
// rows; the predecessor cells read their tasks' links afresh when next read, so no walk of
// the moved rows is left to the view.
#include "TaskTreeView.h"

#include <algorithm>
#include <string>

#include "DecimalText.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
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

namespace {
// "3", then ",5" for each further link, as the whole-grid pass writes it.
void LinkText(const CTaskItem* pTask, std::string& strText)
{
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
}
} // namespace

void CTaskTreeView::ShowLinksInPredecessorCells()
{
    CGridCellBase::s_pfnLinkText = LinkText;
}

void CTaskTreeView::FollowMovedRows(const std::vector<CTaskItem*>& succs)
{
    // The schedule moved the rows the tasks store of their links' ends with the rows, and
    // marked the tasks whose rows or stored rows changed (the predecessors of a task that
    // went among them).
    if (!GetDocument())
        return;
    m_regainedLeaves.clear();
    // The predecessor cells write their texts from the links again when next read.
    CGridCellBase::LinkRowsMoved();
    // The successors of a task that went lost their links to it.
    for (CTaskItem* pSucc : succs)
        MarkModified(pSucc);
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
    const CProjectSchedule& schedule = pDoc->Schedule();
    const std::vector<CTaskItem*>& rows = schedule.Rows();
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
        // (A cell whose links moved since it was written reads them now.)
        const CGridCellBase* pCell = m_Grid.GetCell((int)r, 6);
        const char* pszShown = pCell && pCell->GetText() ? pCell->GetText() : "";
        if (m_Grid.GetRowTask((int)r) != pTask)
            strErr += "row " + std::to_string(r) + " of the grid holds another task\n";
        else if (pCell && !pCell->TextFollowsLinks())
            strErr += "row " + std::to_string(r) + " shows predecessors that do not follow its links\n";
        else if (strText != pszShown)
            strErr += "row " + std::to_string(r) + " shows predecessors " + pszShown + ", its links " + strText + "\n";
        std::vector<DWORD> succRows;
        for (const CTaskItem* pSucc : pTask->m_scheduleSuccs)
            succRows.push_back((DWORD)pSucc->m_nRowInGrid);
        std::sort(succRows.begin(), succRows.end());
        // (As they are brought up to date when read: this check reads, it brings nothing.)
        std::vector<DWORD> kept;
        int nSuccessor = 0;
        schedule.UpToDateSuccessorRows(pTask, kept, nSuccessor);
        if (kept != succRows || nSuccessor != (succRows.empty() ? 0 : 1))
            strErr += "row " + std::to_string(r) + " keeps other successor rows than its successors'\n";
    }
    return strErr;
}
