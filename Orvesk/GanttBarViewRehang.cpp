// The chart after a level change: no row moved, so every bar keeps its place; what changes
// is the kind of the bars whose tasks gained their first child or lost their last (a leaf
// bar or a summary bracket), their marks, and the order in which the walk makes the arrows
// of the rows the change reached (a task's arrows follow those of its subtree). These are
// made again here instead of laying the whole chart out.
//
// The walk makes a task's arrows once it has left the task's subtree: after the last row of
// the subtree, the deeper tasks first. So the arrows go in the order of (last row of the
// subtree, deeper first). The schedule names the rows a level change reached (every task
// whose summaries changed, with its subtree before and after): the tasks whose subtree ends
// there, or right above them, are the same before and after the change and their arrows
// stand together in the list; every other task keeps its place. Only that run is made again.
#include "GanttBarView.h"

#include "Gantt_src/TaskShapes.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskItem.h"

#include <algorithm>

namespace {

// A task of the run: its row, the last row of its subtree, its depth.
struct CWalkPlace
{
    int nRow;
    int nEnd;
    int nDepth;
};

} // namespace

BOOL CGanttBarView::RehangRows(const CRehungRows& rehung, std::vector<CRenewed>& shapes)
{
    shapes.clear();
    CProjectDoc* pDoc = GetDocument();
    uint64_t nRevision = 0, nRows = 0;
    if (pDoc == NULL || !m_bLaidOut || !m_bLaidOutKnown || m_bRowShared || !m_bRowsInOrder ||
        !ModelRevisions(nRevision, nRows) || m_nLaidOutRows != rehung.nRowsFrom || nRows != rehung.nRowsFrom + 1 ||
        !SettingsAsLaidOut())
        return FALSE;
    if (m_rowShapes.HasFarRows() || m_summaryRows.HasFarRows() || m_criticalRows.HasFarRows() ||
        m_rowFirstArrow.HasFarRows())
        return FALSE;
    const CProjectSchedule& schedule = pDoc->Schedule();
    const std::vector<CTaskItem*>& rows = schedule.Rows();
    const std::vector<int>& parents = schedule.ParentRows();
    const int nRowCount = static_cast<int>(rows.size());
    const int nFirst = rehung.nFirst, nEnd = rehung.nEnd;
    if (nFirst < 1 || nFirst >= nEnd || nEnd > nRowCount)
        return FALSE;

    // The run: the task rows reached and the task right above them with its summaries, less
    // the tasks that hold rows past the change (the task row after it and its summaries).
    int nAbove = nFirst - 1;
    while (nAbove >= 1 && rows[static_cast<size_t>(nAbove)] == NULL)
        --nAbove;
    int nNext = nEnd;
    while (nNext < nRowCount && rows[static_cast<size_t>(nNext)] == NULL)
        ++nNext;
    std::vector<int> holding;  // rows of the summaries of the task row after the change
    for (int p = nNext < nRowCount ? parents[static_cast<size_t>(nNext)] : 0; p > 0; p = parents[static_cast<size_t>(p)]) {
        if (p >= nFirst)
            return FALSE;  // (a row of the change holds rows past it: not a change the run covers)
        holding.push_back(p);
    }
    const auto depthOf = [&parents](int nRow) {
        int n = 0;
        for (int p = nRow; p > 0; p = parents[static_cast<size_t>(p)])
            ++n;
        return n;
    };
    std::vector<CWalkPlace> run;
    for (int r = nAbove; r > 0; r = parents[static_cast<size_t>(r)])
        run.push_back(CWalkPlace{r, nAbove, depthOf(r)});
    const size_t nAboveChain = run.size();
    std::vector<int> at(static_cast<size_t>(nEnd - nFirst), -1);
    for (int r = nFirst; r < nEnd; ++r)
        if (rows[static_cast<size_t>(r)] != NULL) {
            at[static_cast<size_t>(r - nFirst)] = static_cast<int>(run.size());
            run.push_back(CWalkPlace{r, r, 0});
        }
    const auto indexOf = [&](int nRow) {
        if (nRow >= nFirst)
            return nRow < nEnd ? at[static_cast<size_t>(nRow - nFirst)] : -1;
        for (size_t i = 0; i < nAboveChain; ++i)
            if (run[i].nRow == nRow)
                return static_cast<int>(i);
        return -1;
    };
    // Each row reached ends the subtrees of its summaries no earlier than itself.
    for (size_t i = nAboveChain; i < run.size(); ++i) {
        int nDepth = 1;
        for (int p = parents[static_cast<size_t>(run[i].nRow)]; p > 0; p = parents[static_cast<size_t>(p)], ++nDepth) {
            const int k = indexOf(p);
            if (k < 0)
                return FALSE;
            run[static_cast<size_t>(k)].nEnd = std::max(run[static_cast<size_t>(k)].nEnd, run[i].nRow);
        }
        run[i].nDepth = nDepth;
    }
    run.erase(std::remove_if(run.begin(), run.end(),
                             [&holding](const CWalkPlace& w) {
                                 return std::find(holding.begin(), holding.end(), w.nRow) != holding.end();
                             }),
              run.end());

    // Every task of the run and above it shows (the walk reaches a task only through shown
    // summaries); a bar that came or went is left to the layout.
    CRect rcClient(0, 0, 0, 0);
    if (m_wndChart.GetSafeHwnd() != NULL)
        m_wndChart.GetClientRect(&rcClient);
    CRestDayCounter& counter = pDoc->RestDays();
    const double dDayWidth = m_wndChart.GetDayWidth();
    std::vector<CBarPlace> places(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
        CTaskItem* pTask = rows[static_cast<size_t>(run[i].nRow)];
        places[i] = PlaceOf(pTask, counter, dDayWidth, rcClient);
        CTaskBase* pShape = RowShape(run[i].nRow);
        const BOOL bHas = pShape != NULL && pShape->m_pTask == pTask;
        if (!places[i].bShown || bHas != places[i].bPlaced || (m_rowFirstArrow.Get(run[i].nRow) > 0) != bHas)
            return FALSE;
    }
    for (int p : holding)
        if (!PlaceOf(rows[static_cast<size_t>(p)], counter, dDayWidth, rcClient).bShown)
            return FALSE;

    // The run's arrows as they stand: one block, task after task.
    std::vector<size_t> placed;
    for (size_t i = 0; i < run.size(); ++i)
        if (places[i].bPlaced)
            placed.push_back(i);
    std::vector<std::pair<int, size_t>> oldOrder;  // (first arrow, count)
    for (size_t i : placed) {
        CTaskItem* pTask = rows[static_cast<size_t>(run[i].nRow)];
        oldOrder.emplace_back(m_rowFirstArrow.Get(run[i].nRow) - 1, KeptArrowCount(pTask, places[i]));
    }
    std::sort(oldOrder.begin(), oldOrder.end());
    size_t nBlock = 0;
    const int nAt = oldOrder.empty() ? 0 : oldOrder.front().first;
    for (const auto& [nFirstArrow, nCount] : oldOrder) {
        if (nFirstArrow != nAt + static_cast<int>(nBlock))
            return FALSE;
        nBlock += nCount;
    }
    if (static_cast<size_t>(nAt) + nBlock > m_arrows.size())
        return FALSE;

    // Nothing was changed so far. The bars that turned, with their marks, first: the
    // arrows' colours and starting points read them.
    std::vector<int> turned;
    std::vector<CShapeIndex::Renewal> renewals;
    std::vector<CRenewed> turnedShapes;
    for (size_t i : placed) {
        CTaskItem* pTask = rows[static_cast<size_t>(run[i].nRow)];
        const BOOL bSummary = !pTask->m_listChildren.IsEmpty();
        if (bSummary != (DYNAMIC_DOWNCAST(CTaskPolygon, RowShape(run[i].nRow)) != NULL)) {
            const int nOldBottom = TurnBar(pTask, places[i], renewals);
            // (Another object: the rows the old one covered go with the new one.)
            turnedShapes.push_back(CRenewed{renewals.back().pNew, renewals.back().nOldTop, nOldBottom});
            turned.push_back(run[i].nRow);
        }
    }

    // The run's arrows in the walk's order, from the links the tasks hold now.
    std::sort(placed.begin(), placed.end(), [&run](size_t a, size_t b) {
        return run[a].nEnd != run[b].nEnd ? run[a].nEnd < run[b].nEnd : run[a].nDepth > run[b].nDepth;
    });
    std::vector<CPendingArrow> made, arrows;
    for (size_t i : placed) {
        CTaskItem* pTask = rows[static_cast<size_t>(run[i].nRow)];
        m_rowFirstArrow.Set(run[i].nRow, nAt + static_cast<int>(made.size()) + 1);
        ArrowsOf(pTask, places[i], arrows);
        made.insert(made.end(), arrows.begin(), arrows.end());
    }
    const int nDelta = static_cast<int>(made.size()) - static_cast<int>(nBlock);
    if (nDelta != 0) {
        // Links went with the change (or came): the rows after the run start their arrows
        // that much earlier, and the list's arrow shapes are as many fewer (or more).
        const int nAfter = nAt + static_cast<int>(nBlock);
        std::vector<char> inRun(static_cast<size_t>(nRowCount), 0);
        for (size_t i : placed)
            inRun[static_cast<size_t>(run[i].nRow)] = 1;
        m_rowFirstArrow.ForEachRowValue([&](long long nRow, int& v) {
            if (v - 1 >= nAfter && (nRow >= nRowCount || !inRun[static_cast<size_t>(nRow)]))
                v += nDelta;
        });
        CObList& list = m_wndChart.GetShapeList();
        // The arrows are the list's last shapes, in their order: the run's last one found
        // from the tail.
        POSITION pos = list.GetTailPosition();
        for (size_t n = m_arrowShapes.size(); n > static_cast<size_t>(nAfter) && pos != NULL; --n)
            list.GetPrev(pos);
        // pos: the shape before the first arrow after the run (the run's last, or a bar).
        const auto atArrow = m_arrowShapes.begin() + nAfter;
        if (nDelta < 0) {
            for (int n = 0; n < -nDelta && pos != NULL; ++n) {
                const POSITION posThis = pos;
                CObject* pShape = list.GetPrev(pos);
                list.RemoveAt(posThis);
                delete pShape;
            }
            m_arrowShapes.erase(atArrow + nDelta, atArrow);
            m_arrows.erase(m_arrows.begin() + nAfter + nDelta, m_arrows.begin() + nAfter);
        } else {
            std::vector<CTaskLineArrow*> added;
            for (int n = 0; n < nDelta; ++n) {
                CTaskLineArrow* pArrow = new CTaskLineArrow;
                pos = pos != NULL ? list.InsertAfter(pos, pArrow) : list.AddHead(pArrow);
                added.push_back(pArrow);
            }
            m_arrowShapes.insert(atArrow, added.begin(), added.end());
            m_arrows.insert(m_arrows.begin() + nAfter, static_cast<size_t>(nDelta), CPendingArrow{NULL, CPoint()});
        }
    }
    std::vector<CRenewed> renewed;
    for (size_t k = 0; k < made.size(); ++k) {
        const size_t nArrow = static_cast<size_t>(nAt) + k;
        if (nDelta == 0)
            renewed.push_back(Renewed(m_arrowShapes[nArrow]));
        m_arrows[nArrow] = made[k];
        m_arrowShapes[nArrow]->Reset();
        FillArrow(m_arrowShapes[nArrow], made[k]);
    }
    // The arrows leaving the bars that turned start elsewhere and take another colour.
    MakeArrowsFrom();
    for (int nRow : turned)
        RenewArrowsFrom(nRow, renewed);
    // The shape index follows the shapes made again in place; arrows that came or went move
    // the list's order: it is made again.
    if (nDelta != 0) {
        m_wndChart.ShapesChanged();
    } else {
        if (!renewals.empty())
            m_wndChart.ShapesRenewed(renewals);
        IndexRenewed(renewed);
        shapes.insert(shapes.end(), turnedShapes.begin(), turnedShapes.end());
        shapes.insert(shapes.end(), renewed.begin(), renewed.end());
    }
    m_nLaidOutRows = nRows;
    return TRUE;
}

int CGanttBarView::TurnBar(CTaskItem* pTask, const CBarPlace& place, std::vector<CShapeIndex::Renewal>& renewals)
{
    const int nRow = pTask->m_nRowInGrid;
    const POSITION pos = m_rowShapes.Get(nRow);
    CObList& list = m_wndChart.GetShapeList();
    CObject* pOld = list.GetAt(pos);
    const UINT nMarkRow = static_cast<UINT>(nRow);
    const DWORD* pBegin = m_arrSummaryRows.GetData();
    const INT_PTR nSummaryAt =
        std::lower_bound(pBegin, pBegin + m_arrSummaryRows.GetSize(), static_cast<DWORD>(nRow)) - pBegin;
    if (!pTask->m_listChildren.IsEmpty()) {
        // A leaf's critical mark goes with its bar; the summary's bracket takes its row.
        if (m_criticalRows.Get(nRow) != 0)
            MarkCriticalRow(nMarkRow, FALSE);
        CTaskPolygon* pBar = new CTaskPolygon;
        FillSummaryBar(pBar, pTask, place);
        list.SetAt(pos, pBar);
        m_arrSummaryRows.InsertAt(nSummaryAt, nMarkRow);
        m_summaryRows.Set(nRow, 1);
    } else {
        CTaskRect* pBar = new CTaskRect;
        if (nSummaryAt < m_arrSummaryRows.GetSize() && m_arrSummaryRows[nSummaryAt] == nMarkRow)
            m_arrSummaryRows.RemoveAt(nSummaryAt);
        m_summaryRows.Set(nRow, 0);
        if (pTask->m_nCritical != 0)
            MarkCriticalRow(nMarkRow, TRUE);
        FillBar(pBar, pTask, place);
        list.SetAt(pos, pBar);
    }
    const CRenewed was = Renewed(static_cast<CTaskBase*>(pOld));
    renewals.push_back(CShapeIndex::Renewal{was.pShape, was.nTop, static_cast<CTaskBase*>(list.GetAt(pos))});
    delete pOld;
    return was.nBottom;
}
