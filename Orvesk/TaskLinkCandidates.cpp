// The candidate predecessors of one task, read entry by entry.
#include "TaskLinkCandidates.h"

#include <algorithm>

#include "GridCtrl.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskItem.h"
#include "TaskLinkCheck.h"
#include "TaskTreeView.h"

void (*CTaskTreeView::s_pfnLinkRowsProofUsed)(bool bInStepAfresh) = nullptr;

namespace
{
// The document's schedule as the link checks read it: its rows must be the grid's (the grid
// holds blank rows past the last task too); a schedule of other rows is taken in again.
const CProjectSchedule* LinkSchedule(CTaskTreeView& view)
{
    CProjectDoc* pDoc = view.GetDocument();
    if (!pDoc)
        return nullptr;
    // (Two plain runs of compares: the only pass over the whole project a check makes, and
    // only after the schedule or the grid's rows changed.)
    auto inStep = [&view](const CProjectSchedule& schedule) {
        const std::vector<CTaskItem*>& rows = schedule.Rows();
        const std::vector<CTaskItem*>& grid = view.KeptTaskRows();
        const size_t nRows = rows.size(), nGrid = grid.size();
        if (nRows > nGrid)
            return false;
        if (nRows > 1 && !std::equal(rows.begin() + 1, rows.end(), grid.begin() + 1))
            return false;
        const size_t nPast = std::max<size_t>(nRows, 1);
        return nPast >= nGrid || std::all_of(grid.begin() + (std::ptrdiff_t)nPast, grid.end(),
                                             [](const CTaskItem* pTask) { return pTask == nullptr; });
    };
    // The last proof stands while neither the schedule nor the grid's rows moved since.
    CTaskTreeView::LinkRowsInStep& proof = view.m_linkRowsInStep;
    auto proven = [&](const CProjectSchedule& schedule) {
        return proof.pSchedule == &schedule && proof.nRevision == schedule.Revision() &&
               proof.nRows == schedule.Rows().size() && proof.nGridRevision == view.GetTaskGrid()->RowTasksRevision();
    };
    auto prove = [&](const CProjectSchedule& schedule) {
        if (proven(schedule))
        {
            if (CTaskTreeView::s_pfnLinkRowsProofUsed)
                CTaskTreeView::s_pfnLinkRowsProofUsed(inStep(schedule));
            return true;
        }
        proof = CTaskTreeView::LinkRowsInStep();
        if (!inStep(schedule))
            return false;
        proof.pSchedule = &schedule;
        proof.nRevision = schedule.Revision();
        proof.nRows = schedule.Rows().size();
        proof.nGridRevision = view.GetTaskGrid()->RowTasksRevision();
        return true;
    };
    if (prove(pDoc->Schedule()))
        return &pDoc->Schedule();
    view.ForgetDocSchedule();
    return prove(pDoc->Schedule()) ? &pDoc->Schedule() : nullptr;
}
} // namespace

// On the document's schedule (with the rows whose dates follow from the task); on the grid's
// rows themselves while the schedule cannot hold them as the grid does (a task in a row its
// tree order does not give: the checks alone then).
CTaskLinkCandidates::CTaskLinkCandidates(CTaskTreeView& view, int nRow)
    : m_grid(*view.GetTaskGrid())
{
    if (CProjectDoc* pDoc = view.GetDocument())
        pDoc->BringRowsUpToDate();  // (the checks read successor rows)
    if (const CProjectSchedule* pSchedule = LinkSchedule(view))
    {
        m_pCheck = std::make_unique<CTaskLinkCheck>(*pSchedule, nRow);
        m_pRows = &pSchedule->Rows();
    }
    else
    {
        m_rows = view.TaskRows();
        m_pCheck = std::make_unique<CTaskLinkCheck>(m_rows, nRow);
        m_pRows = &m_rows;
    }
}

CTaskLinkCandidates::~CTaskLinkCandidates() = default;

int CTaskLinkCandidates::RowCount() const
{
    return m_pCheck->RowCount();
}

CTaskItem* CTaskLinkCandidates::NamedTask(int r) const
{
    CTaskItem* pTask = m_grid.GetRowTask(r);
    if (!pTask)
        return nullptr;
    const CGridCellBase* pName = m_grid.GetCell(r, 2);
    const LPCTSTR pszText = pName ? pName->GetText() : NULL;
    return pszText && *pszText ? pTask : nullptr;
}

CTaskItem* CTaskLinkCandidates::OfferedTask(int r) const
{
    return m_pCheck->Allows(r) ? NamedTask(r) : nullptr;
}

int CTaskLinkCandidates::ForEach(const std::function<bool(int, CTaskItem*)>& fn, int nFromRow) const
{
    // The rows' objects, name cells and texts, and their tasks lie scattered in memory: the
    // walk asks for each a few rows before its turn (the grid's steps from row to cell to
    // text; a task's name and id 16 rows on, the name's text 8 rows on), so that the reads
    // of a long walk overlap instead of waiting one by one.
    const CTaskLinkCheck& check = *m_pCheck;
    const std::vector<CTaskItem*>& rows = *m_pRows;
    const int nRows = RowCount(), nKnown = (int)rows.size();
    int r = nFromRow < 1 ? 1 : nFromRow;
    for (; r < nRows; r++)
    {
        if (!check.Allows(r))
            continue;
        m_grid.PrefetchRowCells(r, 0, 1u << 2);
        if (r + 16 < nKnown)
            if (const CTaskItem* pAhead = rows[(size_t)r + 16])
            {
                __builtin_prefetch(&pAhead->m_strName);
                __builtin_prefetch(&pAhead->m_nTaskID);
            }
        if (r + 8 < nKnown)
            if (const CTaskItem* pAhead = rows[(size_t)r + 8])
                __builtin_prefetch(pAhead->m_strName.GetString());
        if (CTaskItem* pTask = NamedTask(r))
            if (!fn(r, pTask))
                return r + 1;
    }
    return r;
}

BOOL CTaskLinkCandidates::Offers(int r) const
{
    return r > 0 && r < RowCount() && OfferedTask(r) != nullptr;
}

int CTaskLinkCandidates::Read(int nFirst, int nCount, CStringArray& arNames, CUIntArray& arIds)
{
    if (nFirst < 0 || nCount <= 0)
        return 0;
    if (nFirst < m_nNextEntry)
    {
        m_nNextEntry = 0;
        m_nNextRow = 1;
    }
    // The entries' tasks first, then the arrays sized once (an array grown entry by entry
    // copies itself again and again).
    std::vector<const CTaskItem*> read;
    m_nNextRow = ForEach(
        [&](int, const CTaskItem* pTask) {
            if (m_nNextEntry++ >= nFirst)
                read.push_back(pTask);
            return (int)read.size() < nCount;
        },
        m_nNextRow);
    WriteAt(arNames.GetSize(), read, arNames, arIds);
    return (int)read.size();
}

void CTaskLinkCandidates::WriteAt(INT_PTR nAt, const std::vector<const CTaskItem*>& tasks, CStringArray& arNames,
                                  CUIntArray& arIds)
{
    arNames.SetSize(nAt + (INT_PTR)tasks.size());
    arIds.SetSize(nAt + (INT_PTR)tasks.size());
    for (size_t i = 0; i < tasks.size(); i++)
    {
        arNames[nAt + (INT_PTR)i] = tasks[i]->m_strName;
        arIds[nAt + (INT_PTR)i] = (UINT)tasks[i]->m_nTaskID;
    }
}
