// When the chart is laid out again: the document schedule's revision (every change the chart
// shows moves it) and the settings the layout reads besides the tasks (zoom, origin,
// collapsed rows, the calendar), compared as values. The grid syncs the
// chart on each of its paints; a sync that finds neither moved keeps the shapes.
#include "GanttBarView.h"

#include "Gantt_src/TaskShapes.h"
#include "ProjectDoc.h"
#include "ProjectSchedule.h"
#include "TaskTreeView.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

void (*CGanttBarView::s_pfnLayoutKept)(CGanttBarView& view) = NULL;

namespace {

uint64_t DateBits(const COleDateTime& dt)
{
    const DATE d = dt;
    uint64_t v = 0;
    std::memcpy(&v, &d, sizeof(v));
    return v;
}

// What a shape shows and where, to compare two layouts.
struct CShapeRecord
{
    const CRuntimeClass* pClass;
    CRect rect, rcProgress;
    CPoint ptFrom, ptTo;
    COLORREF crColor;
    UINT nBitmapId;
    int nLinkType, nPredRow, nRow;
    const CObject* pTask;
    const CGunterBar* pWnd;

    explicit CShapeRecord(CTaskBase* p)
        : pClass(p->GetRuntimeClass()), rect(p->m_rect), rcProgress(p->m_rcProgress), ptFrom(p->m_ptFrom),
          ptTo(p->m_ptTo), crColor(p->m_crColor), nBitmapId(p->m_nBitmapId), nLinkType(p->m_nLinkType),
          nPredRow(p->m_nPredRow), nRow(p->m_nRow), pTask(p->m_pTask), pWnd(p->m_pWnd)
    {
    }
    bool operator==(const CShapeRecord& o) const
    {
        return pClass == o.pClass && rect == o.rect && rcProgress == o.rcProgress && ptFrom == o.ptFrom &&
               ptTo == o.ptTo && crColor == o.crColor && nBitmapId == o.nBitmapId && nLinkType == o.nLinkType &&
               nPredRow == o.nPredRow && nRow == o.nRow && pTask == o.pTask && pWnd == o.pWnd;
    }
};

struct CLayoutRecord
{
    std::vector<CShapeRecord> shapes;
    std::vector<DWORD> summaryRows, criticalRows;
    COleDateTime dtStart, dtEnd;

    bool operator==(const CLayoutRecord& o) const
    {
        return shapes == o.shapes && summaryRows == o.summaryRows && criticalRows == o.criticalRows &&
               DateBits(dtStart) == DateBits(o.dtStart) && dtStart.GetStatus() == o.dtStart.GetStatus() &&
               DateBits(dtEnd) == DateBits(o.dtEnd) && dtEnd.GetStatus() == o.dtEnd.GetStatus();
    }
};

CLayoutRecord RecordOf(CGanttBarView& view)
{
    CLayoutRecord r;
    CObList& list = view.m_wndChart.GetShapeList();
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        r.shapes.emplace_back(static_cast<CTaskBase*>(list.GetNext(pos)));
    r.summaryRows.assign(view.m_arrSummaryRows.GetData(), view.m_arrSummaryRows.GetData() + view.m_arrSummaryRows.GetSize());
    r.criticalRows.assign(view.m_arrCriticalRows.GetData(),
                          view.m_arrCriticalRows.GetData() + view.m_arrCriticalRows.GetSize());
    view.GetChartStartDate(r.dtStart);
    view.GetChartEndDate(r.dtEnd);
    return r;
}

} // namespace

std::vector<uint64_t> CGanttBarView::CalendarKey()
{
    CProjectDoc* pDoc = GetDocument();
    std::vector<uint64_t> key{static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pDoc))};
    if (pDoc != NULL) {
        const std::vector<uint64_t> calendar = pDoc->CalendarKey();
        key.insert(key.end(), calendar.begin(), calendar.end());
    }
    return key;
}


CGanttBarView::CChartSettings CGanttBarView::CurrentSettings()
{
    CChartSettings s;
    s.dDayWidth = m_wndChart.GetDayWidth();
    m_wndChart.GetOriginDate(s.nOriginYear, s.nOriginMonth, s.nOriginDay);
    s.bWindow = m_wndChart.GetSafeHwnd() != NULL;
    s.pDoc = GetDocument();
    s.calendar = CalendarKey();
    return s;
}

BOOL CGanttBarView::SettingsAsLaidOut(BOOL bCollapsed)
{
    // CurrentSettings() == m_laidOutSettings; the layout's collapsed rows are its index's.
    const CChartSettings& s = m_laidOutSettings;
    const std::vector<UINT>& laidOut = m_collapsedIndex.Rows();
    int nYear = 0, nMonth = 0, nDay = 0;
    m_wndChart.GetOriginDate(nYear, nMonth, nDay);
    const UINT* pRows = m_arrCollapsedRows.GetData();
    const size_t nRows = static_cast<size_t>(m_arrCollapsedRows.GetSize());
    return s.dDayWidth == m_wndChart.GetDayWidth() && s.nOriginYear == nYear && s.nOriginMonth == nMonth &&
           s.nOriginDay == nDay && s.bWindow == (m_wndChart.GetSafeHwnd() != NULL) && s.pDoc == GetDocument() &&
           (!bCollapsed || (laidOut.size() == nRows && std::equal(laidOut.begin(), laidOut.end(), pRows))) &&
           s.calendar == CalendarKey();
}

BOOL CGanttBarView::ModelRevisions(uint64_t& nRevision, uint64_t& nRows) const
{
    nRevision = nRows = 0;
    CProjectDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return TRUE;
    // A schedule its document has yet to take in again has moved on by an unknown change; it
    // is taken in by its own users, not by a look at it.
    if (pDoc->ScheduleStale())
        return FALSE;
    const CProjectSchedule& schedule = pDoc->Schedule();
    nRevision = schedule.Revision();
    nRows = schedule.RowsRevision();
    return TRUE;
}

BOOL CGanttBarView::NeedsLayout()
{
    uint64_t nRevision = 0, nRows = 0;
    return !m_bLaidOut || !m_bLaidOutKnown || !ModelRevisions(nRevision, nRows) || nRevision != m_nLaidOutRevision ||
           !SettingsAsLaidOut();
}

BOOL CGanttBarView::LayoutIsFresh()
{
    const CLayoutRecord kept = RecordOf(*this);
    const BOOL bIndexFresh = m_wndChart.IndexIsFresh();
    // The lookups kept beside the shapes, each against the one made afresh.
    BOOL bArrowsFromFresh = TRUE;
    if (m_bArrowsFromMade) {
        const std::vector<int> from = m_arrowsFrom, order = m_arrowsFromOrder, beyond = m_arrowsFromFar;
        MakeArrowsFrom();
        bArrowsFromFresh = from == m_arrowsFrom && order == m_arrowsFromOrder && beyond == m_arrowsFromFar;
    }
    const auto rowShapes = m_rowShapes;
    const auto summaryRows = m_summaryRows;
    const auto criticalRows = m_criticalRows;
    const auto rowFirstArrow = m_rowFirstArrow;
    const std::vector<CTaskLineArrow*> arrowShapes = m_arrowShapes;
    std::vector<std::pair<const CTaskLink*, CPoint>> arrows;
    for (const CPendingArrow& a : m_arrows)
        arrows.emplace_back(a.pLink, a.ptEnd);
    const CCollapsedRowIndex<UINT> collapsed = m_collapsedIndex;
    // A task kept as holding one of the chart's dates holds it, in the row noted.
    const BOOL bHoldersFresh =
        (m_pChartStartTask == NULL ||
         (m_pChartStartTask->m_nRowInGrid == m_nChartStartRow && m_pChartStartTask->m_dtStart == m_dtChartStart)) &&
        (m_pChartEndTask == NULL ||
         (m_pChartEndTask->m_nRowInGrid == m_nChartEndRow && m_pChartEndTask->m_dtFinish == m_dtChartEnd));
    LayoutChart();
    std::vector<std::pair<const CTaskLink*, CPoint>> freshArrows;
    for (const CPendingArrow& a : m_arrows)
        freshArrows.emplace_back(a.pLink, a.ptEnd);
    const BOOL bTablesFresh = rowShapes == m_rowShapes && summaryRows == m_summaryRows &&
                              criticalRows == m_criticalRows && rowFirstArrow == m_rowFirstArrow &&
                              arrowShapes == m_arrowShapes && arrows == freshArrows &&
                              collapsed == m_collapsedIndex;
    // The task tree's collapsed rows, kept from sync to sync, against its grid's heights.
    CTaskTreeView* pTree = GetTaskTreeView();
    const BOOL bTreeFresh = pTree == NULL || pTree->CollapsedRowsAreFresh();
    return RecordOf(*this) == kept && bIndexFresh && bArrowsFromFresh && bTablesFresh && bHoldersFresh && bTreeFresh;
}
