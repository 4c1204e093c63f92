// The project document's task property runner.
#include "TaskPropertyRunner.h"

#include "ProjectDialogHooks.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "GridCtrl.h"
#include "TaskItem.h"
#include "TaskLinkCandidates.h"
#include "TaskTreeView.h"
#include "TaskTreeViewHooks.h"

#include <Tavrin/Task.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Every task of the tree but the edited one, as candidate predecessors (name and id).
void CollectCandidates(const CTaskItemList& list, const CTaskItem& self, CStringArray& arNames,
                       CUIntArray& arIds)
{
    POSITION pos = list.GetHeadPosition();
    while (pos)
    {
        CTaskItem* pItem = list.GetNext(pos);
        if (!pItem)
            continue;
        if (pItem != &self && !pItem->m_strName.IsEmpty())
        {
            arNames.Add(pItem->m_strName);
            arIds.Add((UINT)pItem->m_nTaskID);
        }
        CollectCandidates(pItem->m_listChildren, self, arNames, arIds);
    }
}

} // namespace

namespace
{
// The sheet's candidate predecessors as the predecessor page reads them: the task tree
// view's candidates for the task's row, named only when the page asks, then the task's own
// former predecessors whose names none of those (nor a former one before) has.
class CPredecessorChoices : public CGridChoiceSource
{
public:
    CPredecessorChoices(CTaskTreeView& view, const CTaskItem& task) : m_candidates(view, task.m_nRowInGrid)
    {
        for (POSITION pos = task.m_listLinks.GetHeadPosition(); pos != NULL;)
        {
            const CTaskLink* pLink = task.m_listLinks.GetNext(pos);
            if (pLink && !pLink->m_strPredName.IsEmpty() && !Listed(*pLink))
                m_former.Add(pLink->m_strPredName, (UINT)pLink->m_nPredID);
        }
    }

    void ForEachChoice(const std::function<BOOL(const CString&, UINT)>& fn) const override
    {
        BOOL bGoOn = TRUE;
        m_candidates.ForEach([&](int, const CTaskItem* pTask) {
            bGoOn = fn(pTask->m_strName, (UINT)pTask->m_nTaskID);
            return bGoOn != FALSE;
        });
        if (bGoOn)
            m_former.ForEachChoice(fn);
    }

private:
    // Whether a candidate or a former predecessor taken already has the link's name. The
    // link's own predecessor, offered under that name, answers at once; otherwise every
    // candidate's name is read.
    BOOL Listed(const CTaskLink& link) const
    {
        const int nRow = link.m_nSuccID;
        if (m_candidates.Offers(nRow) && m_candidates.NamedTask(nRow)->m_strName == link.m_strPredName)
            return TRUE;
        if (m_former.FindExact(link.m_strPredName) >= 0)
            return TRUE;
        BOOL bFound = FALSE;
        m_candidates.ForEach([&](int, const CTaskItem* pTask) {
            bFound = pTask->m_strName == link.m_strPredName;
            return !bFound;
        });
        return bFound;
    }

    CTaskLinkCandidates m_candidates;
    CGridChoiceArrays m_former;
};
} // namespace

std::shared_ptr<const CGridChoiceSource> TaskPredecessorChoices(CProjectDoc& doc, const CTaskItem& task)
{
    CTaskTreeViewHooks* pView = ProjectFindTaskTreeView(&doc);
    if (CTaskTreeView* pTree = dynamic_cast<CTaskTreeView*>(pView))
        if (task.m_nRowInGrid > 0 && pTree->GetTaskGrid())
            return std::make_shared<CPredecessorChoices>(*pTree, task);
    // Another view (or none): the arrays.
    CStringArray arNames;
    CUIntArray arIds;
    TaskPredecessorCandidates(doc, task, arNames, arIds);
    return std::make_shared<CGridChoiceArrays>(arNames, arIds);
}

// The task's own predecessors come after the checked ones so that its links stay as they are.
void TaskPredecessorCandidates(CProjectDoc& doc, const CTaskItem& task, CStringArray& arNames, CUIntArray& arIds)
{
    arNames.RemoveAll();
    arIds.RemoveAll();
    CTaskTreeViewHooks* pView = ProjectFindTaskTreeView(&doc);
    CGridCtrl* pGrid = pView != NULL ? pView->GetTaskGrid() : NULL;
    if (pGrid == NULL || task.m_nRowInGrid <= 0)
    {
        CollectCandidates(doc.m_listTasks, task, arNames, arIds);
        return;
    }
    pGrid->GetLinkableTasks(task.m_nRowInGrid, arNames, arIds);
    POSITION pos = task.m_listLinks.GetHeadPosition();
    while (pos)
    {
        const CTaskLink* pLink = task.m_listLinks.GetNext(pos);
        if (!pLink || pLink->m_strPredName.IsEmpty())
            continue;
        BOOL bListed = FALSE;
        for (INT_PTR i = 0; i < arNames.GetSize() && !bListed; i++)
            bListed = arNames[i] == pLink->m_strPredName;
        if (!bListed)
        {
            arNames.Add(pLink->m_strPredName);
            arIds.Add((UINT)pLink->m_nPredID);
        }
    }
}

namespace
{
template <class TList>
void DeleteElements(TList& list)
{
    POSITION pos = list.GetHeadPosition();
    while (pos)
        delete list.GetNext(pos);
    list.RemoveAll();
}

// A link the task held before the sheet: its predecessor's name, id and row.
struct FormerLink
{
    CString strName;
    int nId, nRow;
};

std::vector<FormerLink> FormerLinks(const CTaskItem& task)
{
    std::vector<FormerLink> former;
    for (POSITION pos = task.m_listLinks.GetHeadPosition(); pos != NULL;)
        if (const CTaskLink* pLink = task.m_listLinks.GetNext(pos))
            former.push_back(FormerLink{pLink->m_strPredName, pLink->m_nPredID, pLink->m_nSuccID});
    return former;
}

// The predecessor page makes its links anew, without rows: one naming the predecessor a
// former link named (the same name and id) takes that link's row, so that it is found
// where it was rather than looked for among all rows.
void KeepFormerRows(CTaskItem& task, const std::vector<FormerLink>& former)
{
    for (POSITION pos = task.m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        CTaskLink* pLink = task.m_listLinks.GetNext(pos);
        if (!pLink || pLink->m_nSuccID != 0)
            continue;
        for (const FormerLink& was : former)
            if (was.nId == pLink->m_nPredID && was.strName == pLink->m_strPredName)
            {
                pLink->m_nSuccID = was.nRow;
                break;
            }
    }
}

bool SameLink(const CTaskLink& a, const CTaskLink& b)
{
    return a.m_nPredID == b.m_nPredID && a.m_nSuccID == b.m_nSuccID && a.m_nType == b.m_nType &&
           a.m_nLogicalType == b.m_nLogicalType && a.m_nSequence == b.m_nSequence && a.m_nLag == b.m_nLag &&
           a.m_strPredName == b.m_strPredName;
}

// A link the sheet gave back as it was keeps its former record: the chart's arrows hold the
// records they draw, and an arrow whose record stays is moved in place rather than made
// again with the whole chart painted anew. The former records nobody took go.
void KeepSameRecords(CTaskLinkList& links, std::vector<std::unique_ptr<CTaskLink>>& formerRecords)
{
    for (POSITION pos = links.GetHeadPosition(); pos != NULL;)
    {
        const POSITION at = pos;
        CTaskLink* pNew = links.GetNext(pos);
        if (!pNew)
            continue;
        for (std::unique_ptr<CTaskLink>& pWas : formerRecords)
            if (pWas && SameLink(*pWas, *pNew))
            {
                links.SetAt(at, pWas.release());
                delete pNew;
                break;
            }
    }
    formerRecords.clear();
}
} // namespace

INT_PTR RunTaskPropertySheet(CProjectDoc& doc, CTaskItem& task)
{
    CSession session;  // the round trip needs no open session
    CTask sheetTask(doc.m_nProjectID, session, 0);

    int nResult = sheetTask.TaskProperty(
        doc.m_nCalID, doc.m_ProjectInfo.m_listMembers, TaskPredecessorChoices(doc, task), task.m_dtStart, task.m_dtFinish,
        task.m_dtDeadline, task.m_nPriority, task.m_arrAssignees, task.m_listRefDocs, task.m_listTargetDocs,
        task.m_listLinks, doc.m_nCalBaseID, doc.m_listCalendarItems, doc.m_listDayOfWeek, task.m_strName,
        task.m_strDesc, task.m_nDuration, task.m_nDurIsEst, task.m_listChildren.IsEmpty() ? 1 : 0,
        task.m_nMilestone);
    if (nResult != 1)
        return IDCANCEL;

    // The record's former records go before the copies come in (former links are set aside
    // until the sheet's are known); the members are refilled.
    // The document's schedule, when it holds the task, lets the former links go and takes
    // the new ones in.
    CProjectSchedule* pSchedule = !doc.ScheduleStale() && doc.Schedule().Holds(&task) ? &doc.Schedule() : nullptr;
    if (pSchedule)
        pSchedule->LetGoLinksOf(&task);
    const std::vector<FormerLink> former = FormerLinks(task);
    std::vector<std::unique_ptr<CTaskLink>> formerRecords;
    while (!task.m_listLinks.IsEmpty())
        formerRecords.emplace_back(task.m_listLinks.RemoveHead());
    DeleteElements(task.m_listRefDocs);
    DeleteElements(task.m_listTargetDocs);
    doc.m_ProjectInfo.m_listMembers.RemoveAll();
    sheetTask.GetTaskProperty(doc.m_ProjectInfo.m_listMembers, task.m_strName, task.m_strDesc,
                              task.m_dtStart, task.m_dtFinish, task.m_dtDeadline,
                              task.m_nPriority, task.m_nDuration, task.m_nDurIsEst,
                              task.m_arrAssignees, task.m_listLinks, task.m_listRefDocs,
                              task.m_listTargetDocs, task.m_nMilestone);
    KeepFormerRows(task, former);
    KeepSameRecords(task.m_listLinks, formerRecords);
    if (pSchedule)
        pSchedule->TakeInLinksOf(&task);
    return IDOK;
}

void InstallTaskPropertyRunner()
{
    ProjectSetTaskPropertyRunner(&RunTaskPropertySheet);
}
