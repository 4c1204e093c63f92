// The chart after rows were put in or taken out at one place: everything below the place moves
// by the rows' height instead of being laid out again, so that such an edit costs a pass
// over a few arrays, not the date arithmetic of every bar. The schedule tells the steps
// (CProjectSchedule::RowStepsBetween); the chart compares the revision it shows with the
// schedule's and replays the steps between.
#include "GanttBarView.h"

#include "Gantt_src/GanttRes.h"
#include "Gantt_src/RestDayCounter.h"
#include "Gantt_src/TaskShapes.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskItem.h"
#include "TaskTreeView.h"

#include <algorithm>

namespace {

const int kTableRows = 1 << 20;

// A sorted list of rows after a row put in before nRow (+1) or row nRow taken out (-1).
void ShiftRowList(std::vector<UINT>& rows, int nRow, int nDelta)
{
    rows.resize(ShiftSortedRows(rows.data(), rows.size(), static_cast<UINT>(nRow), nDelta).nCount);
}

// The same for a mark array in row order.
void ShiftRowArray(CDWordArray& rows, int nRow, int nDelta)
{
    const size_t nCount = static_cast<size_t>(rows.GetSize());
    rows.SetSize(static_cast<INT_PTR>(ShiftSortedRows(rows.GetData(), nCount, static_cast<DWORD>(nRow), nDelta).nCount));
}

// Whether row nRow is collapsed once steps[0, nSteps) are applied to the layout's collapsed
// rows: the row traced back through those steps (a row put in by one was no row before it).
bool CollapsedAfterSteps(const CCollapsedRowIndex<UINT>& index, const std::vector<CProjectSchedule::RowStep>& steps,
                         size_t nSteps, int nRow)
{
    for (size_t j = nSteps; j-- > 0;) {
        const CProjectSchedule::RowStep& step = steps[j];
        if (step.nDelta > 0 && nRow == step.nRow)
            return false;
        if (step.nDelta > 0 && nRow > step.nRow)
            --nRow;
        else if (step.nDelta < 0 && nRow >= step.nRow)
            ++nRow;
    }
    return index.Has(static_cast<UINT>(nRow));
}

// Whether the collapsed rows handed are the layout's with the steps
// applied and row nHiddenPutIn (when > 0) hidden with the task put into it. One row put in or
// taken out is compared in two stretches, the rows above the place as they are and those
// below moved by one; anything else against a list made.
bool HandedAsStepsGive(const CUIntArray& handed, const std::vector<UINT>& kept,
                       const std::vector<CProjectSchedule::RowStep>& steps, int nHiddenPutIn)
{
    const UINT* pHanded = handed.GetData();
    const size_t nHanded = static_cast<size_t>(handed.GetSize());
    if (steps.size() == 1 && steps[0].nDelta != 0) {
        const UINT nAt = static_cast<UINT>(steps[0].nRow);
        const int nDelta = steps[0].nDelta;
        const size_t nAbove = static_cast<size_t>(std::lower_bound(kept.begin(), kept.end(), nAt) - kept.begin());
        // (A hidden row taken out was refused.)
        if (nHanded != kept.size() || !std::equal(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(nAbove), pHanded))
            return false;
        const UINT* pBelow = pHanded + nAbove;
        const UINT* pKept = kept.data() + nAbove;
        const size_t nBelow = kept.size() - nAbove;
        bool bSame = true;
        for (size_t k = 0; k < nBelow; ++k)
            bSame &= pBelow[k] == static_cast<UINT>(static_cast<int>(pKept[k]) + nDelta);
        return bSame;
    }
    std::vector<UINT> shifted = kept;
    for (const CProjectSchedule::RowStep& step : steps)
        ShiftRowList(shifted, step.nRow, step.nDelta);
    if (nHiddenPutIn > 0)
        shifted.insert(std::lower_bound(shifted.begin(), shifted.end(), static_cast<UINT>(nHiddenPutIn)),
                       static_cast<UINT>(nHiddenPutIn));
    return nHanded == shifted.size() && std::equal(shifted.begin(), shifted.end(), pHanded);
}

} // namespace

int CGanttBarView::RowTop(int nRow) const
{
    return 5 + GANTT_SCALE_HEIGHT + (nRow - m_collapsedIndex.Above(static_cast<UINT>(nRow)) - 1) * GANTT_ROW_HEIGHT;
}

BOOL CGanttBarView::ReplayRowSteps(uint64_t nTo, BOOL bTasksNamed)
{
    CProjectDoc* pDoc = GetDocument();
    if (pDoc == NULL || !m_bLaidOut || !m_bLaidOutKnown || m_bRowShared || !m_bRowsInOrder ||
        nTo <= m_nLaidOutRevision || pDoc->ScheduleStale())
        return FALSE;
    // (Shapes are placed from the client area's top, which is 0 for a chart window.)
    if (m_wndChart.GetSafeHwnd() != NULL) {
        CRect rcClient;
        m_wndChart.GetClientRect(&rcClient);
        if (rcClient.top != 0)
            return FALSE;
    }
    const CProjectSchedule& schedule = pDoc->Schedule();
    std::vector<CProjectSchedule::RowStep> steps;
    // Every revision between was one of the steps, and moved the rows revision by one.
    if (!schedule.RowStepsBetween(m_nLaidOutRevision, nTo, steps) || steps.empty() ||
        m_nLaidOutRows + (nTo - m_nLaidOutRevision) != schedule.RowsRevision())
        return FALSE;
    // Without a change set to follow, the schedule has nothing left to settle (a layout
    // would settle it first).
    if (!bTasksNamed && !schedule.NothingToSettle())
        return FALSE;
    if (m_rowShapes.HasFarRows() || m_summaryRows.HasFarRows() || m_criticalRows.HasFarRows() ||
        m_rowFirstArrow.HasFarRows() || schedule.Rows().size() >= static_cast<size_t>(kTableRows))
        return FALSE;
    // The settings the layout read, the collapsed rows aside, are still those.
    if (!SettingsAsLaidOut(FALSE))
        return FALSE;

    // Checked before anything moves: no hidden row taken out (nothing below would move); a
    // task put in only as the last step (it is the row's task now); without a change set, a
    // task taken out only alone. A task taken out alone as the last child of a summary turns
    // the summary's bracket into a leaf's bar (its row is above the step: it stays where it
    // is). The collapsed rows are those of the layout with the steps before applied: asked
    // of the layout's list through the steps (nothing copied).
    const std::vector<UINT>& kept = m_collapsedIndex.Rows();
    int nTurnRow = 0;
    CBarPlace turnPlace;
    int nHiddenPutIn = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const CProjectSchedule::RowStep& step = steps[i];
        if (step.nRow < 1 || step.nDelta < -1 || step.nDelta > 1)
            return FALSE;
        if (step.nDelta == 0 && i + 1 != steps.size())
            return FALSE;
        if (step.nDelta < 0 && CollapsedAfterSteps(m_collapsedIndex, steps, i, step.nRow))
            return FALSE;
        if (step.nDelta < 0 && !SummaryKept(step.nRow)) {
            if (steps.size() == 1)
                nTurnRow = SummaryToTurn(step.nRow, turnPlace);
            if (!bTasksNamed && nTurnRow == 0)
                return FALSE;
        }
        if (!bTasksNamed && step.nDelta < 0 && steps.size() != 1)
            return FALSE;
        // A task put into a row under a folded summary is folded with it: the row is hidden.
        if (step.nDelta == 0 && RowHidden(step.nRow) && !CollapsedAfterSteps(m_collapsedIndex, steps, i, step.nRow))
            nHiddenPutIn = step.nRow;
    }
    // The collapsed rows handed since are those the steps give; with a change set, they may
    // still be those of the layout (the task tree hands its own at its next sync).
    const UINT* pHanded = m_arrCollapsedRows.GetData();
    const size_t nHanded = static_cast<size_t>(m_arrCollapsedRows.GetSize());
    const BOOL bHandedLaidOut = !HandedAsStepsGive(m_arrCollapsedRows, kept, steps, nHiddenPutIn);
    if (bHandedLaidOut &&
        !(bTasksNamed && nHanded == kept.size() && std::equal(kept.begin(), kept.end(), pHanded)))
        return FALSE;

    // The layout's collapsed rows follow each step in place.
    BOOL bDatesGone = FALSE;
    for (const CProjectSchedule::RowStep& step : steps) {
        if (step.nDelta == 0) {
            // (The last step: the rows hidden are those worked out above.)
            if (nHiddenPutIn > 0)
                m_collapsedIndex.Insert(static_cast<UINT>(nHiddenPutIn));
            PutInRow(step.nRow);
            continue;
        }
        if (step.nDelta < 0 && ((m_pChartStartTask != NULL && m_nChartStartRow == step.nRow) ||
                                (m_pChartEndTask != NULL && m_nChartEndRow == step.nRow)))
            bDatesGone = TRUE;
        ShiftRows(step.nRow, step.nDelta);
    }
    if (nTurnRow > 0)
        TurnLeftSummary(nTurnRow, turnPlace);
    if (bDatesGone) {
        m_dtChartStart.SetStatus(COleDateTime::invalid);
        m_dtChartEnd.SetStatus(COleDateTime::invalid);
        m_pChartStartTask = m_pChartEndTask = NULL;
        WalkChartDates(pDoc->m_listTasks);
    }
    if (bHandedLaidOut) {
        const std::vector<UINT>& shifted = m_collapsedIndex.Rows();
        m_arrCollapsedRows.SetSize(static_cast<INT_PTR>(shifted.size()));
        std::copy(shifted.begin(), shifted.end(), m_arrCollapsedRows.GetData());
    }
    m_nLaidOutRevision = nTo;
    m_nLaidOutRows = schedule.RowsRevision();
    return TRUE;
}

// Row nRow just taken out: the nearest task above it, if its summary bar was the taken-out
// task's summary's, still has children. (A summary's children follow it; blank rows aside,
// a summary whose only child went is the nearest task above.)
BOOL CGanttBarView::RowHidden(int nRow) const
{
    CTaskTreeView* pTree = GetTaskTreeView();
    return pTree != NULL && nRow < pTree->GetGrid().GetRowCount() && pTree->GetRowHeight(nRow) <= 0;
}

BOOL CGanttBarView::SummaryKept(int nRow) const
{
    const std::vector<CTaskItem*>& rows = GetDocument()->Schedule().Rows();
    int p = std::min(nRow, static_cast<int>(rows.size())) - 1;
    while (p > 0 && rows[static_cast<size_t>(p)] == NULL)
        --p;
    return p <= 0 || m_summaryRows.Get(p) == 0 || !rows[static_cast<size_t>(p)]->m_listChildren.IsEmpty();
}

// Row nRow about to be taken out as the last child of the summary above it: that summary's
// row when its bracket can be turned into a leaf's bar in place (it shows, with both dates),
// else 0.
int CGanttBarView::SummaryToTurn(int nRow, CBarPlace& place) const
{
    CProjectDoc* pDoc = GetDocument();
    const std::vector<CTaskItem*>& rows = pDoc->Schedule().Rows();
    int p = std::min(nRow, static_cast<int>(rows.size())) - 1;
    while (p > 0 && rows[static_cast<size_t>(p)] == NULL)
        --p;
    if (p <= 0)
        return 0;
    CTaskItem* pTask = rows[static_cast<size_t>(p)];
    CTaskBase* pShape = RowShape(p);
    if (pShape == NULL || pShape->m_pTask != pTask || DYNAMIC_DOWNCAST(CTaskPolygon, pShape) == NULL ||
        !pTask->m_listChildren.IsEmpty())
        return 0;
    CRect rcClient(0, 0, 0, 0);
    if (m_wndChart.GetSafeHwnd() != NULL)
        m_wndChart.GetClientRect(&rcClient);
    place = PlaceOf(pTask, pDoc->RestDays(), m_wndChart.GetDayWidth(), rcClient);
    return place.bShown && place.bPlaced ? p : 0;
}

// The summary of row nRow lost its last child: a leaf's bar in its bracket's place, with its
// marks, and the arrows leaving it start on the new bar in a leaf's colour. (Its arrows keep
// their place in the walk: with its child gone, nothing comes between its row and it.)
void CGanttBarView::TurnLeftSummary(int nRow, const CBarPlace& place)
{
    CTaskItem* pTask = GetDocument()->Schedule().Rows()[static_cast<size_t>(nRow)];
    std::vector<CShapeIndex::Renewal> renewals;
    TurnBar(pTask, place, renewals);
    if (!m_bArrowsFromMade)
        MakeArrowsFrom();
    std::vector<CRenewed> renewed;
    RenewArrowsFrom(nRow, renewed);
    m_wndChart.ShapesRenewed(renewals);
    IndexRenewed(renewed);
}

// A row put in before nRow (nDelta +1) or row nRow taken out with its bar and the arrows on it
// (-1); the layout's collapsed rows follow.
void CGanttBarView::ShiftRows(int nRow, int nDelta)
{
    CObList& list = m_wndChart.GetShapeList();
    const int dy = nDelta * GANTT_ROW_HEIGHT;
    const int yAt = RowTop(nRow);

    // The arrows that go: those ending on the bar taken out and those starting on it.
    std::vector<size_t> gone;
    POSITION posGone = NULL;
    if (nDelta < 0) {
        posGone = m_rowShapes.Get(nRow);
        const int nFirst = posGone != NULL ? m_rowFirstArrow.Get(nRow) - 1 : -1;
        for (size_t k = nFirst < 0 ? m_arrows.size() : static_cast<size_t>(nFirst);
             k < m_arrows.size() && m_arrows[k].ptEnd.y >= yAt && m_arrows[k].ptEnd.y <= yAt + 10; ++k)
            gone.push_back(k);
    }

    // The bars below, then the row tables.
    // (The bars lie scattered over the heap, each reached through its list node: the nodes
    // and bars a few places on are asked for ahead, so that the reads overlap.)
    const int nFrom = nDelta > 0 ? nRow : nRow + 1;
    std::vector<POSITION>& below = m_shiftedBars;
    below.clear();
    for (size_t r = static_cast<size_t>(nFrom); r < m_rowShapes.TableRows(); ++r)
        if (const POSITION pos = m_rowShapes.Get(static_cast<long long>(r)))
            below.push_back(pos);
    const size_t kNodeAhead = 16, kBarAhead = 8;
    for (size_t k = 0; k < below.size(); ++k) {
        if (k + kNodeAhead < below.size())
            __builtin_prefetch(below[k + kNodeAhead]);
        if (k + kBarAhead < below.size())
            __builtin_prefetch(list.GetAt(below[k + kBarAhead]));
        CTaskBase* pShape = static_cast<CTaskBase*>(list.GetAt(below[k]));
        pShape->MoveDown(dy);
        pShape->m_nRow += nDelta;
    }
    if (nDelta > 0) {
        m_rowShapes.InsertRow(nRow);
        m_summaryRows.InsertRow(nRow);
        m_criticalRows.InsertRow(nRow);
        m_rowFirstArrow.InsertRow(nRow);
    } else {
        m_rowShapes.EraseRow(nRow);
        m_summaryRows.EraseRow(nRow);
        m_criticalRows.EraseRow(nRow);
        m_rowFirstArrow.EraseRow(nRow);
    }
    ShiftRowArray(m_arrSummaryRows, nRow, nDelta);
    ShiftRowArray(m_arrCriticalRows, nRow, nDelta);
    if (m_pChartStartTask != NULL && m_nChartStartRow >= nFrom)
        m_nChartStartRow += nDelta;
    if (m_pChartEndTask != NULL && m_nChartEndRow >= nFrom)
        m_nChartEndRow += nDelta;

    // The arrows, in one pass: those that go taken out, the ends of the others below moved.
    std::vector<CTaskBase*> goneShapes;
    size_t nKept = 0;
    size_t nGone = 0;
    for (size_t k = 0; k < m_arrows.size(); ++k) {
        CTaskLineArrow* pArrow = m_arrowShapes[k];
        CPendingArrow pending = m_arrows[k];
        const BOOL bOwn = nGone < gone.size() && gone[nGone] == k;
        if (bOwn)
            nGone++;
        if (bOwn || (nDelta < 0 && pArrow->m_nPredRow == nRow)) {
            goneShapes.push_back(pArrow);
            continue;
        }
        if (pending.ptEnd.y >= yAt) {
            pending.ptEnd.y += dy;
            pArrow->m_ptTo.y += dy;
        }
        if (pArrow->m_nPredRow >= nFrom) {
            pArrow->m_nPredRow += nDelta;
            // A predecessor without a bar gives no anchor: the arrow starts at (0, 0).
            if (m_rowShapes.Get(pArrow->m_nPredRow) != NULL)
                pArrow->m_ptFrom.y += dy;
        }
        m_arrows[nKept] = pending;
        m_arrowShapes[nKept] = pArrow;
        nKept++;
    }
    std::vector<int> goneIndexes;
    if (!goneShapes.empty()) {
        // The arrows are the list's last shapes, in their order: taken off from the tail.
        const size_t nOld = m_arrows.size();
        size_t j = goneShapes.size();
        size_t k = nOld;
        for (POSITION pos = list.GetTailPosition(); pos != NULL && j > 0;) {
            const POSITION posThis = pos;
            CObject* pShape = list.GetPrev(pos);
            --k;
            if (pShape == goneShapes[j - 1]) {
                list.RemoveAt(posThis);
                delete pShape;
                goneIndexes.push_back(static_cast<int>(k));
                --j;
            }
        }
        std::reverse(goneIndexes.begin(), goneIndexes.end());
        // A row's first arrow moves back by the arrows gone before it.
        m_rowFirstArrow.ForEachValue([&goneIndexes](int& v) {
            v -= static_cast<int>(std::lower_bound(goneIndexes.begin(), goneIndexes.end(), v - 1) - goneIndexes.begin());
        });
        m_bArrowsFromMade = FALSE;
    }
    m_arrows.resize(nKept);
    m_arrowShapes.resize(nKept);
    if (m_bArrowsFromMade) {
        // No arrow came or went: the rows' counts move with the rows (the row put in, or the
        // blank row taken out, starts none). The table ends after the last row an arrow
        // starts on.
        if (!m_arrowsFromFar.empty())
            m_bArrowsFromMade = FALSE;
        else if (nDelta > 0 && static_cast<size_t>(nRow) + 1 < m_arrowsFrom.size())
            m_arrowsFrom.insert(m_arrowsFrom.begin() + nRow, m_arrowsFrom[static_cast<size_t>(nRow)]);
        else if (nDelta < 0 && static_cast<size_t>(nRow) + 2 < m_arrowsFrom.size())
            m_arrowsFrom.erase(m_arrowsFrom.begin() + nRow + 1);
    }

    if (posGone != NULL) {
        CTaskBase* pBar = static_cast<CTaskBase*>(list.GetAt(posGone));
        goneShapes.push_back(pBar);
        list.RemoveAt(posGone);
        delete pBar;
    }
    // The shapes of the rows moved start at the first row below the place.
    m_wndChart.ShapesMoved(nDelta > 0 ? yAt : yAt + GANTT_ROW_HEIGHT, dy, goneShapes);
    m_collapsedIndex.ShiftRows(static_cast<UINT>(nRow), nDelta);
}

// A new task in the blank row nRow (no row moves): its bar put in the list after the bars
// of the rows above, as a layout's walk makes it. (The layout's collapsed rows are those
// after the steps.)
void CGanttBarView::PutInRow(int nRow)
{
    CProjectDoc* pDoc = GetDocument();
    const std::vector<CTaskItem*>& rows = pDoc->Schedule().Rows();
    CTaskItem* pTask = static_cast<size_t>(nRow) < rows.size() ? rows[static_cast<size_t>(nRow)] : NULL;
    if (pTask == NULL)
        return;
    TakeInChartDates(pTask);
    CRect rcClient(0, 0, 0, 0);
    if (m_wndChart.GetSafeHwnd() != NULL)
        m_wndChart.GetClientRect(&rcClient);
    const CBarPlace place = PlaceOf(pTask, pDoc->RestDays(), m_wndChart.GetDayWidth(), rcClient);
    if (!place.bShown || !place.bPlaced)
        return;
    // The walk reaches a task only through shown summaries.
    const std::vector<int>& parents = pDoc->Schedule().ParentRows();
    for (int p = static_cast<size_t>(nRow) < parents.size() ? parents[nRow] : 0; p > 0;
         p = static_cast<size_t>(p) < parents.size() ? parents[p] : 0) {
        const CTaskItem* pParent = static_cast<size_t>(p) < rows.size() ? rows[static_cast<size_t>(p)] : NULL;
        if (pParent == NULL || pParent->m_strName.IsEmpty() || m_collapsedIndex.Has(static_cast<UINT>(p)) ||
            pParent->m_nFlag == FLAG_REMOVED)
            return;
    }
    CObList& list = m_wndChart.GetShapeList();
    POSITION posAfter = NULL;
    for (int r = nRow - 1; r >= 0 && posAfter == NULL; --r)
        posAfter = m_rowShapes.Get(r);
    CTaskRect* pBar = new CTaskRect;
    const POSITION pos = posAfter != NULL ? list.InsertAfter(posAfter, pBar) : list.AddHead(pBar);
    m_rowShapes.Set(nRow, pos);
    if (pTask->m_nCritical != 0)
        MarkCriticalRow(static_cast<UINT>(nRow), TRUE);
    FillBar(pBar, pTask, place);
    m_wndChart.ShapeInserted(pBar, posAfter != NULL ? static_cast<CTaskBase*>(list.GetAt(posAfter)) : NULL);
    m_rowFirstArrow.Set(nRow, FirstArrowAt(nRow));
}

int CGanttBarView::FirstArrowAt(int nRow) const
{
    // The rows after it in the walk: its summaries and the rows below it; of those below, the
    // first row with a bar that is no summary comes before any further one.
    const std::vector<int>& parents = GetDocument()->Schedule().ParentRows();
    int nFirst = static_cast<int>(m_arrows.size()) + 1;
    for (int p = static_cast<size_t>(nRow) < parents.size() ? parents[nRow] : 0; p > 0;
         p = static_cast<size_t>(p) < parents.size() ? parents[p] : 0)
        if (const int v = m_rowFirstArrow.Get(p))
            nFirst = std::min(nFirst, v);
    for (size_t r = static_cast<size_t>(nRow) + 1; r < m_rowFirstArrow.TableRows(); ++r)
        if (const int v = m_rowFirstArrow.Get(static_cast<long long>(r))) {
            nFirst = std::min(nFirst, v);
            if (m_summaryRows.Get(static_cast<long long>(r)) == 0)
                break;
        }
    return nFirst;
}
