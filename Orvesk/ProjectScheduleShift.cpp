// A row put in or taken out: the rows below move in the schedule's row store, and what the
// tasks store of the step besides (successor rows, changed marks) is brought up to date when
// next read.
#include "ProjectSchedule.h"

#include "TaskCodes.h"

namespace
{
// Successor rows (in no order) after the rows from nFrom on moved by nDelta, row nGone (the row
// taken out, or -1) dropped, in place: their new count, and whether any changed.
size_t ShiftRows(DWORD* pRows, size_t n, int nFrom, int nDelta, int nGone, bool& bChanged)
{
    size_t nKept = 0;
    for (size_t i = 0; i < n; i++)
    {
        const int nRow = (int)pRows[i];
        if (nRow == nGone)
            continue;
        pRows[nKept++] = nRow >= nFrom ? (DWORD)(nRow + nDelta) : (DWORD)nRow;
        bChanged = bChanged || nRow >= nFrom;
    }
    bChanged = bChanged || nKept < n;
    return nKept;
}

// The task's successor rows after such a step, its successor mark following. FALSE when none
// changed.
bool ShiftSuccessorRows(CTaskItem* pTask, int nFrom, int nDelta, int nGone)
{
    CDWordArray& arr = pTask->m_arrSuccessors;
    const size_t n = (size_t)arr.GetSize();
    bool bChanged = false;
    const size_t nKept = ShiftRows(arr.GetData(), n, nFrom, nDelta, nGone, bChanged);
    if (nKept < n)
    {
        arr.SetSize((INT_PTR)nKept);
        pTask->m_nSuccessor = nKept > 0 ? 1 : 0;
    }
    return bChanged;
}
} // namespace

void CProjectSchedule::LinkTo(CTaskLink* pLink, CTaskItem* pPred)
{
    pLink->m_pSchedulePred = pPred;
    const int* pSlot = pPred ? pPred->m_nRowInGrid.Slot() : nullptr;
    if (pSlot && m_rowStore.HoldsSlot(pSlot))
        pLink->m_nSuccID.Follow(pSlot);
    else
    {
        if (pPred)
            pLink->m_nSuccID = (int)pPred->m_nRowInGrid;
        pLink->m_nSuccID.Hold();
    }
}

void CProjectSchedule::UpToDateSuccessorRows(const CTaskItem* pTask, std::vector<DWORD>& rows, int& nSuccessor) const
{
    const CDWordArray& arr = pTask->m_arrSuccessors;
    rows.assign(arr.GetData(), arr.GetData() + arr.GetSize());
    nSuccessor = pTask->m_nSuccessor;
    if (rows.empty() || !m_rowStore.Holds(pTask))
        return;
    for (const PendingShift& step : m_pendingShifts)
    {
        bool bChanged = false;
        const size_t nKept = ShiftRows(rows.data(), rows.size(), step.nFrom, step.nDelta, step.nGone, bChanged);
        if (nKept < rows.size())
        {
            rows.resize(nKept);
            nSuccessor = nKept > 0 ? 1 : 0;
        }
    }
}

void CProjectSchedule::HoldLinkRows()
{
    m_bLinkRowsHeld = true;
    m_rowStore.ForEachTask([](CTaskItem* pTask) {
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (CTaskLink* pLink = pTask->m_listLinks.GetNext(pos))
                pLink->m_nSuccID.Hold();
    });
}

void CProjectSchedule::ShiftRowsBelow(int nAt, int nDelta)
{
    NoteRowStep(nAt, nDelta);
    // Old rows from nFrom on moved by nDelta: they now start at nFrom + nDelta.
    const int nFrom = nDelta > 0 ? nAt : nAt + 1;
    const int nMoved = nFrom + nDelta;
    const int nRows = (int)m_rows.size();
    for (int r = nMoved; r < nRows; r++)
        if (m_parentRow[(size_t)r] >= nFrom)
            m_parentRow[(size_t)r] += nDelta;
    // A long run of steps is brought up to date now and then: each later reading replays
    // them all on every successor list.
    if (m_pendingShifts.size() >= 256)
        BringStoredRowsUpToDate();
    m_rowStore.Shift(nFrom, nDelta);
    if (m_pendingShifts.empty() || nMoved < m_nLowestMoved)
        m_nLowestMoved = nMoved;
    m_pendingShifts.push_back(PendingShift{nFrom, nDelta, nDelta < 0 ? nAt : -1});
}

void CProjectSchedule::BringStoredRowsUpToDate()
{
    if (m_pendingShifts.empty())
        return;
    // A task now in a row from the lowest moved one on moved (a later step moves rows below
    // its row alone, and one above it moves it too); a link that follows such a row had its
    // stored row moved. Successor rows replay the steps in order.
    const int nLowest = m_nLowestMoved;
    m_rowStore.ForEachTask([&](CTaskItem* pTask) {
        bool bChanged = pTask->m_nRowInGrid >= nLowest;
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL && !bChanged;)
        {
            const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
            bChanged = pLink && pLink->m_nSuccID.Followed() && pLink->m_nSuccID >= nLowest;
        }
        if (pTask->m_arrSuccessors.GetSize() > 0)
            for (const PendingShift& step : m_pendingShifts)
                bChanged = ShiftSuccessorRows(pTask, step.nFrom, step.nDelta, step.nGone) || bChanged;
        if (bChanged && pTask->m_nFlag == FLAG_UNCHANGED)
            pTask->m_nFlag = FLAG_MODIFIED;
    });
    m_pendingShifts.clear();
}
