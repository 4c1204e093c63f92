// The task tree view: the task property sheet opened from the grid (double click or the
// "任务属性" command) and its values written back into the row and the task.
#include "TaskTreeView.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "ProjectDialogHooks.h"
#include "GridCellBase.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskItem.h"
#include "TaskRowText.h"

namespace
{
// Moves every entry of one owned list to the end of another.
template <class TList>
void MoveEntries(TList& from, TList& to)
{
    while (!from.IsEmpty())
        to.AddTail(from.RemoveHead());
}

// Whether the document's schedule holds the task's links as they are: each task that was
// (schedulePreds) or is a predecessor of one lists the task as often as its links name it.
// A sheet that replaced the links without telling the schedule leaves it otherwise.
bool ScheduleHoldsLinksOf(const CTaskItem* pTask, std::vector<const CTaskItem*> schedulePreds)
{
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
        if (const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos); pLink && pLink->m_pSchedulePred)
            schedulePreds.push_back(pLink->m_pSchedulePred);
    std::sort(schedulePreds.begin(), schedulePreds.end());
    schedulePreds.erase(std::unique(schedulePreds.begin(), schedulePreds.end()), schedulePreds.end());
    for (const CTaskItem* pPred : schedulePreds)
    {
        size_t nLinks = 0;
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos); pLink && pLink->m_pSchedulePred == pPred)
                nLinks++;
        const std::vector<CTaskItem*>& succs = pPred->m_scheduleSuccs;
        if ((size_t)std::count(succs.begin(), succs.end(), pTask) != nLinks)
            return false;
    }
    return true;
}
} // namespace

int CTaskTreeView::RunTaskProperty(int nRow, BOOL bDoubleClick)
{
    CProjectDoc* pDoc = GetDocument();
    if (!pDoc || nRow <= 0 || nRow >= m_Grid.GetRowCount())
        return 0;
    pDoc->BringRowsUpToDate();

    CTaskItem* pTask = RowTask(nRow);
    const BOOL bNew = pTask == NULL;
    // A blank row's sheet works on a record of its own, freed however the sheet ends.
    std::unique_ptr<CTaskItem> pBlank;
    if (bNew)
    {
        pBlank.reset(new CTaskItem);
        const COleDateTime now = COleDateTime::GetCurrentTime();
        pBlank->m_dtStart = now;
        pBlank->m_dtFinish = now;
        pBlank->m_dtDeadline = now + COleDateTimeSpan(2, 0, 0, 0);
        pBlank->m_nDuration = 86400;
        pBlank->m_nDurIsEst = 1;
        pBlank->m_nMilestone = 0;
        pBlank->m_nProjID = pDoc->m_nProjectID;
        // The sheet finds its candidate predecessors by the row (GetLinkableTasks).
        pBlank->m_nRowInGrid = nRow;
    }

    // An existing task's dates are noted before the sheet may change them, so that the
    // schedule follows the sheet's values as one of its own edits (the header dates and
    // critical marks then follow from what moved); its predecessor rows are kept for the
    // successor lists its links leave.
    std::vector<int> formerPredRows;
    std::vector<const CTaskItem*> formerSchedulePreds;
    if (!bNew)
    {
        NoteScheduleChange(pTask);
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos))
            {
                formerPredRows.push_back(pLink->m_nSuccID);
                if (pLink->m_pSchedulePred)
                    formerSchedulePreds.push_back(pLink->m_pSchedulePred);
            }
    }

    if (ProjectRunTaskProperty(*pDoc, bNew ? *pBlank : *pTask) != IDOK)
        return -1;
    // (A sheet that did not tell the document's schedule of the links it replaced leaves
    // the schedule to be taken in afresh.)
    if (!bNew && !pDoc->ScheduleStale() && !ScheduleHoldsLinksOf(pTask, formerSchedulePreds))
        ForgetDocSchedule();

    if (bNew)
    {
        // The row gets its task under the sheet's name, then the sheet's values.
        m_Grid.SetItemText(nRow, 2, pBlank->m_strName);
        SendMessage(WM_GRID_NEWTASKNAME, (WPARAM)nRow, 0);
        pTask = RowTask(nRow);
        if (!pTask)
            return -1;
        pTask->m_strName = pBlank->m_strName;
        pTask->m_strDesc = pBlank->m_strDesc;
        pTask->m_dtStart = pBlank->m_dtStart;
        pTask->m_dtFinish = pBlank->m_dtFinish;
        pTask->m_dtDeadline = pBlank->m_dtDeadline;
        pTask->m_nPriority = pBlank->m_nPriority;
        pTask->m_nDuration = pBlank->m_nDuration;
        pTask->m_nTrueDuration = pBlank->m_nDuration;
        pTask->m_nDurIsEst = pBlank->m_nDurIsEst;
        pTask->m_arrAssignees.Copy(pBlank->m_arrAssignees);
        MoveEntries(pBlank->m_listLinks, pTask->m_listLinks);
        MoveEntries(pBlank->m_listRefDocs, pTask->m_listRefDocs);
        MoveEntries(pBlank->m_listTargetDocs, pTask->m_listTargetDocs);
        pTask->m_nMilestone = pBlank->m_nMilestone;
        pTask->m_nRowInGrid = nRow;
    }
    KeepMilestone(pTask);

    CGridTreeCellHooks* pTree = m_Grid.GetTreeCell(nRow, 2);
    const int nLevel = pTree ? pTree->GetLevel() : -1;
    m_Grid.SetTaskRow(nRow, pTask, bNew ? 1 : pTask->m_nIsTask, pTask->m_nStatus, pTask->m_strName, nLevel,
                      pTask->m_nDuration / 86400.0, pTask->m_dtStart, pTask->m_dtFinish,
                      TaskPredecessorText(pTask));
    // The row written anew (its cells' states with it) is drawn again.
    m_Grid.RedrawRow(nRow);

    if (bNew)
    {
        m_Grid.SetFocusCell(nRow, 2);
        pTask->m_nFlag = FLAG_NEW;
        SendMessage(WM_GRID_ROWSCHANGED, 0, 0);
    }
    else
        MarkModified(pTask);

    if (bDoubleClick)
    {
        // (The dates before the sheet were noted: the reports note nothing earlier.)
        SendTaskChanged(pTask, nRow, 3);
        SendTaskChanged(pTask, nRow, 4);
    }

    // The sheet told the document's schedule of an existing task's links: its links alone
    // are resolved and the successor lists of its former and present predecessors follow.
    // A blank row's new task, its dates and links set after it was named, is taken in
    // afresh with every link.
    if (bNew)
    {
        ForgetDocSchedule();
        BuildSuccessorLists(FALSE);
    }
    else
        TaskLinksReplaced(pTask, formerPredRows);
    PropagateAssignees(nRow);
    // The task's links as the sheet left them, and everything after it.
    PropagateDates(nRow);
    SyncGanttRows(0, TRUE);
    pDoc->UpdateAllViews(this);
    return 1;
}

void CTaskTreeView::TaskLinksReplaced(CTaskItem* pTask, const std::vector<int>& formerPredRows)
{
    if (CProjectDoc* pDoc = GetDocument())
        pDoc->BringRowsUpToDate();  // (successor rows are rewritten below)
    const int nRow = pTask ? RowOfTask(pTask) : -1;
    // Only a named row's links count: anything else is the whole pass's.
    if (nRow <= 0 || !NamedRowTask(nRow) || pTask->m_nRowInGrid != nRow)
    {
        BuildSuccessorLists(FALSE);
        return;
    }
    CProjectDoc* pDoc = GetDocument();
    const BOOL bScheduleKnown = pDoc && !pDoc->ScheduleStale();
    CProjectSchedule* pSchedule = bScheduleKnown && pDoc->Schedule().Holds(pTask) ? &pDoc->Schedule() : nullptr;
    if (bScheduleKnown && !pSchedule)
        ForgetDocSchedule();

    // Each link resolved as the successor pass resolves it (the stored row, else the id,
    // else the name); one resolving to nothing or to the task itself goes.
    std::vector<const CTaskItem*> preds;
    BOOL bScheduleDiffers = FALSE;
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        const CTaskItem* pPred =
            pLink ? FindPredecessorTask(pLink->m_nPredID, pLink->m_strPredName, pLink->m_nSuccID) : NULL;
        if (pPred && pPred->m_nRowInGrid == nRow)
            pPred = NULL;
        preds.push_back(pPred);
        if (!pPred || pLink->m_pSchedulePred != pPred || pLink->m_nSuccID != pPred->m_nRowInGrid)
            bScheduleDiffers = TRUE;
    }
    // The schedule reads the links again where it would resolve one otherwise.
    if (pSchedule && bScheduleDiffers)
        pSchedule->LetGoLinksOf(pTask);
    size_t i = 0;
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        const POSITION posLink = pos;
        CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        const CTaskItem* pPred = preds[i++];
        if (!pPred)
        {
            pTask->m_listLinks.RemoveAt(posLink);
            delete pLink;
            continue;
        }
        if (!(pLink->m_strPredName == pPred->m_strName))
            pLink->m_strPredName = pPred->m_strName;
        pLink->m_nSuccID = pPred->m_nRowInGrid;
    }
    if (pSchedule && bScheduleDiffers)
    {
        pSchedule->TakeInLinksOf(pTask);
        // (A schedule whose rows are not the grid's is taken in again.)
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (pSchedule->Predecessor(pTask->m_listLinks.GetNext(pos)) == nullptr)
            {
                ForgetDocSchedule();
                break;
            }
    }
    preds.erase(std::remove(preds.begin(), preds.end(), nullptr), preds.end());

    // The successor lists (rows, in row order) of the tasks in the former predecessor rows
    // and of the predecessors now: the task's row out, then in once for each link.
    std::vector<int> predRows = formerPredRows;
    for (const CTaskItem* pPred : preds)
        predRows.push_back(pPred->m_nRowInGrid);
    std::sort(predRows.begin(), predRows.end());
    predRows.erase(std::unique(predRows.begin(), predRows.end()), predRows.end());
    for (int nPredRow : predRows)
    {
        CTaskItem* pPred = nPredRow > 0 && nPredRow < m_Grid.GetRowCount() ? RowTask(nPredRow) : NULL;
        if (!pPred)
            continue;
        CDWordArray& succs = pPred->m_arrSuccessors;
        for (INT_PTR k = succs.GetSize(); k-- > 0;)
            if (succs[k] == (DWORD)nRow)
                succs.RemoveAt(k);
        const INT_PTR nLinks = (INT_PTR)std::count(preds.begin(), preds.end(), pPred);
        if (nLinks > 0)
        {
            INT_PTR nAt = 0;
            while (nAt < succs.GetSize() && succs[nAt] < (DWORD)nRow)
                nAt++;
            succs.InsertAt(nAt, (DWORD)nRow, nLinks);
        }
        pPred->m_nSuccessor = succs.GetSize() > 0 ? 1 : 0;
    }

    // The task's predecessor column.
    if (CGridCellBase* pCell = m_Grid.GetCell(nRow, 6))
    {
        const CString strText = TaskPredecessorText(pTask);
        LPCTSTR pszOld = pCell->GetText();
        if (!pszOld || strText != pszOld)
        {
            pCell->SetText(strText);
            m_Grid.RedrawCell(nRow, 6);
        }
    }
}
