// A summary whose own links no longer hold: how its children move on.
#include "ProjectSchedule.h"

#include <algorithm>
#include <vector>

#include "ScheduleRules.h"
#include "TaskItem.h"

using schedulerules::DateOf;
using schedulerules::DayOf;
using schedulerules::IsValidDate;
using schedulerules::kNoDay;

// The children move on together by the working days the summary's span as it stood before
// this settle needs to satisfy its links, each keeping its place among the working days.
// Measured from the span now (which an edit of a child may have pulled earlier), siblings
// that nothing moved would be pushed on with the edited one: instead a child that moved in
// this settle and still starts before the summary's links allow goes on by itself to the
// day they allow, and when the summary still finishes too early, the child that moved and
// finishes last goes on until it finishes on the day asked. A child summary is held the
// same way among its own children.
void CProjectSchedule::ShiftForSummaryLinks(CTaskItem* pTask, long needStart, long needFinish)
{
    std::vector<CTaskItem*> moved;
    for (POSITION pos = pTask->m_listChildren.GetHeadPosition(); pos != NULL;)
    {
        CTaskItem* pChild = pTask->m_listChildren.GetNext(pos);
        COleDateTime start, finish;
        if (!pChild)
            continue;
        IndexedDates(pChild, start, finish);
        if (start != pChild->m_dtStart || finish != pChild->m_dtFinish)
            moved.push_back(pChild);
    }
    COleDateTime start = pTask->m_dtStart, finish = pTask->m_dtFinish;
    schedulerules::ChildrenSpan(pTask, start, finish);
    const long long nNow = schedulerules::SummaryShift(m_calendar, DayOf(start), DayOf(finish), needStart, needFinish);
    COleDateTime before, beforeFinish;
    IndexedDates(pTask, before, beforeFinish);
    long long nBlock = nNow;
    if (IsValidDate(before) && IsValidDate(beforeFinish))
        nBlock = std::min(nNow, schedulerules::SummaryShift(m_calendar, DayOf(before), DayOf(beforeFinish), needStart,
                                                            needFinish));
    ShiftChildren(pTask, nBlock);
    if (nBlock == nNow)
        return;
    // One moved child on to the days asked: a leaf by its working days, a summary by the
    // same rule among its children.
    auto hold = [this](CTaskItem* pChild, long nStart, long nFinish) {
        if (!pChild->m_listChildren.IsEmpty())
        {
            ShiftForSummaryLinks(pChild, nStart, nFinish);
            RollUpSummary(pChild);
            return;
        }
        const long long nDays =
            schedulerules::SummaryShift(m_calendar, DayOf(pChild->m_dtStart), DayOf(pChild->m_dtFinish), nStart, nFinish);
        if (nDays <= 0)
            return;
        Touch(pChild);
        pChild->m_dtStart = DateOf(schedulerules::ShiftDay(m_calendar, DayOf(pChild->m_dtStart), nDays));
        pChild->m_dtFinish = DateOf(schedulerules::ShiftDay(m_calendar, DayOf(pChild->m_dtFinish), nDays));
        KeepTaskDeadline(pChild);
    };
    if (needStart != kNoDay)
        for (CTaskItem* pChild : moved)
            if (IsValidDate(pChild->m_dtStart) && DayOf(pChild->m_dtStart) < needStart)
                hold(pChild, needStart, kNoDay);
    if (needFinish != kNoDay && schedulerules::ChildrenSpan(pTask, start, finish) && DayOf(finish) < needFinish)
    {
        CTaskItem* pLast = nullptr;
        for (CTaskItem* pChild : moved)
            if (IsValidDate(pChild->m_dtFinish) && (!pLast || pChild->m_dtFinish > pLast->m_dtFinish))
                pLast = pChild;
        if (pLast)
            hold(pLast, kNoDay, needFinish);
    }
    // Whatever still falls short (nothing moved that could carry it) moves on together.
    if (schedulerules::ChildrenSpan(pTask, start, finish))
        ShiftChildren(pTask, schedulerules::SummaryShift(m_calendar, DayOf(start), DayOf(finish), needStart, needFinish));
}
