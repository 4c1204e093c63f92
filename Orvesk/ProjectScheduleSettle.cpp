// The project's schedule settled after an edit. Every link gives its successor an earliest
// start or finish (the shared link rule); every task the change reaches is checked once all
// it depends on are final, and moves exactly when it is earlier than one of its links
// allows, keeping its working days. A summary spans its children: moved by its own links it
// shifts them, and it is rolled up from them before its successors are checked.
#include "ProjectSchedule.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

#include "HeaderDates.h"
#include "ProjectSpanWalk.h"
#include "ScheduleRules.h"
#include "ScheduleParts.h"

using schedulerules::ChildrenSpan;
using schedulerules::DateOf;
using schedulerules::DayOf;
using schedulerules::IsValidDate;
using schedulerules::kNoDay;

void (*CProjectSchedule::s_pfnSettled)(const CProjectSchedule& schedule) = nullptr;

namespace
{
// Whole days of a duration in seconds: (hours - 24) / 24 + 1, as the grid shows them.
int DurationDays(int nDuration)
{
    return (nDuration / 3600 - 24) / 24 + 1;
}

void MarkModified(CTaskItem* pTask)
{
    if (pTask->m_nFlag == FLAG_UNCHANGED)
        pTask->m_nFlag = FLAG_MODIFIED;
}

} // namespace

bool CProjectSchedule::IsRestDay(const COleDateTime& date) const
{
    return IsValidDate(date) && m_calendar.IsRestDay(DayOf(date));
}

int CProjectSchedule::WorkingDays(const COleDateTime& start, const COleDateTime& finish) const
{
    if (!IsValidDate(start) || !IsValidDate(finish))
        return 0;
    return workdays::WorkingDays(m_calendar, DayOf(start), DayOf(finish));
}

// The walks keep the date they start from when they reach no working day.
COleDateTime CProjectSchedule::SkipRestDays(const COleDateTime& date) const
{
    long nDay;
    if (!IsValidDate(date) || !workdays::SkipRestDays(m_calendar, DayOf(date), nDay))
        return date;
    return DateOf(nDay);
}

COleDateTime CProjectSchedule::FinishFromStart(const COleDateTime& start, int n) const
{
    long nDay;
    if (!IsValidDate(start) || !workdays::FinishFromStart(m_calendar, DayOf(start), n, nDay))
        return start;
    return DateOf(nDay);
}

COleDateTime CProjectSchedule::StartFromFinish(const COleDateTime& finish, int n) const
{
    long nDay;
    if (!IsValidDate(finish) || !workdays::StartFromFinish(m_calendar, DayOf(finish), n, nDay))
        return finish;
    return DateOf(nDay);
}

void CProjectSchedule::SetStart(CTaskItem* pTask, const COleDateTime& date)
{
    Touch(pTask);
    pTask->m_dtStart = SkipRestDays(date);
    pTask->m_dtFinish = FinishFromStart(pTask->m_dtStart, DurationDays(pTask->m_nDuration));
    KeepTaskDeadline(pTask);
    MarkModified(pTask);
}

void CProjectSchedule::SetFinish(CTaskItem* pTask, const COleDateTime& date)
{
    Touch(pTask);
    pTask->m_dtFinish = SkipRestDays(date);
    const int nDays = std::max(0, WorkingDays(pTask->m_dtStart, pTask->m_dtFinish));
    pTask->m_nDuration = pTask->m_nTrueDuration = schedulerules::DurationOfDays(nDays);
    pTask->m_nMilestone = nDays == 0 ? 1 : 0;
    KeepTaskDeadline(pTask);
    MarkModified(pTask);
}

void CProjectSchedule::SetDurationDays(CTaskItem* pTask, int nDays)
{
    Touch(pTask);
    ApplyDuration(pTask, nDays);
    MarkModified(pTask);
}

void CProjectSchedule::ApplyDuration(CTaskItem* pTask, int nDays)
{
    nDays = std::max(0, std::min(nDays, INT_MAX / 86400));
    pTask->m_nDuration = pTask->m_nTrueDuration = schedulerules::DurationOfDays(nDays);
    pTask->m_nMilestone = nDays == 0 ? 1 : 0;
    pTask->m_dtFinish = FinishFromStart(pTask->m_dtStart, nDays);
    KeepTaskDeadline(pTask);
}

void CProjectSchedule::KeepOwnDuration(CTaskItem* pTask)
{
    if (pTask && pTask->m_listChildren.IsEmpty())
        pTask->m_nOwnDuration = pTask->m_nDuration;
}

void CProjectSchedule::RegainOwnDuration(CTaskItem* pTask)
{
    if (!pTask || !pTask->m_listChildren.IsEmpty() || pTask->m_nOwnDuration < 0)
        return;
    const int nDays = DurationDays(pTask->m_nOwnDuration);
    pTask->m_nOwnDuration = -1;
    SetDurationDays(pTask, nDays);
}

void CProjectSchedule::Touch(CTaskItem* pTask)
{
    m_touched.emplace(pTask, Before{pTask->m_dtStart, pTask->m_dtFinish, pTask->m_nDuration});
}

bool CProjectSchedule::Lineal(const CTaskItem* pA, const CTaskItem* pB) const
{
    auto above = [this](const CTaskItem* pLow, const CTaskItem* pHigh) {
        const int nHigh = pHigh->m_nRowInGrid;
        for (int r = pLow->m_nRowInGrid; r > 0 && (size_t)r < m_parentRow.size();)
        {
            r = m_parentRow[(size_t)r];
            if (r == nHigh)
                return true;
        }
        return false;
    };
    // A summary is above its children's rows.
    return pA->m_nRowInGrid < pB->m_nRowInGrid ? above(pB, pA) : above(pA, pB);
}

bool CProjectSchedule::RequiredDates(const CTaskItem* pTask, long& needStart, long& needFinish) const
{
    needStart = needFinish = kNoDay;
    for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
    {
        const CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
        const CTaskItem* pPred = Predecessor(pLink);
        // A link to the task's own summary or from one of its own children never holds: left
        // to drive the dates, it would push the task and its summary on with every settle.
        if (!pPred || Lineal(pTask, pPred))
            continue;
        const COleDateTime& anchor = workdays::LeavesFromFinish(pLink->m_nType) ? pPred->m_dtFinish : pPred->m_dtStart;
        if (!IsValidDate(anchor))
            continue;
        long nRequired;
        switch (workdays::LinkRequirement(m_calendar, pLink->m_nType, pLink->m_nLag, DayOf(anchor), nRequired))
        {
        case workdays::kBoundsStart:
            needStart = std::max(needStart, nRequired);
            break;
        case workdays::kBoundsFinish:
            needFinish = std::max(needFinish, nRequired);
            break;
        default:
            break;
        }
    }
    const bool bStartLate = needStart != kNoDay && IsValidDate(pTask->m_dtStart) && DayOf(pTask->m_dtStart) < needStart;
    const bool bFinishLate =
        needFinish != kNoDay && IsValidDate(pTask->m_dtFinish) && DayOf(pTask->m_dtFinish) < needFinish;
    if (!bStartLate)
        needStart = kNoDay;
    if (!bFinishLate)
        needFinish = kNoDay;
    return bStartLate || bFinishLate;
}

void CProjectSchedule::SettleTask(CTaskItem* pTask)
{
    const bool bSummary = !pTask->m_listChildren.IsEmpty();
    if (bSummary)
        RollUpSummary(pTask); // its links are checked against its children as they stand
    long needStart, needFinish;
    if (!RequiredDates(pTask, needStart, needFinish))
        return;
    if (bSummary)
    {
        // Its children move on by the fewest working days that satisfy every link of the
        // summary (ProjectScheduleSummaryLinks.cpp).
        ShiftForSummaryLinks(pTask, needStart, needFinish);
        RollUpSummary(pTask);
        return;
    }
    // To the earliest dates all its links allow, keeping its working days.
    Touch(pTask);
    long nStart = DayOf(pTask->m_dtStart), nFinish = DayOf(pTask->m_dtFinish);
    schedulerules::PlaceTask(m_calendar, WorkingDays(pTask->m_dtStart, pTask->m_dtFinish), needStart, needFinish, nStart,
                             nFinish);
    pTask->m_dtStart = DateOf(nStart);
    pTask->m_dtFinish = DateOf(nFinish);
    KeepTaskDeadline(pTask);
}

void CProjectSchedule::RollUpSummary(CTaskItem* pTask)
{
    COleDateTime start, finish;
    if (!ChildrenSpan(pTask, start, finish) || (pTask->m_dtStart == start && pTask->m_dtFinish == finish))
        return;
    Touch(pTask);
    pTask->m_dtStart = start;
    pTask->m_dtFinish = finish;
    KeepTaskDeadline(pTask);
    pTask->m_nDuration = schedulerules::DurationOfDays(WorkingDays(start, finish));
    pTask->m_nTrueDuration = schedulerules::SumChildTrueDurations(pTask);
    pTask->m_nMilestone = pTask->m_nDuration == 0 ? 1 : 0;
}

void CProjectSchedule::ShiftChildren(CTaskItem* pTask, long long nDays)
{
    if (nDays <= 0)
        return;
    // Each date of the subtree to the nDays-th working day after it.
    auto shift = [&](const COleDateTime& date) {
        return IsValidDate(date) ? DateOf(schedulerules::ShiftDay(m_calendar, DayOf(date), nDays)) : date;
    };
    std::vector<CTaskItem*> pending;
    for (POSITION pos = pTask->m_listChildren.GetHeadPosition(); pos != NULL;)
        pending.push_back(pTask->m_listChildren.GetNext(pos));
    while (!pending.empty())
    {
        CTaskItem* pChild = pending.back();
        pending.pop_back();
        if (!pChild)
            continue;
        Touch(pChild);
        pChild->m_dtStart = shift(pChild->m_dtStart);
        pChild->m_dtFinish = shift(pChild->m_dtFinish);
        KeepTaskDeadline(pChild);
        for (POSITION pos = pChild->m_listChildren.GetHeadPosition(); pos != NULL;)
            pending.push_back(pChild->m_listChildren.GetNext(pos));
    }
}

CProjectSchedule::ChangeSet CProjectSchedule::Recalculate(const std::vector<CTaskItem*>& changed)
{
    const unsigned long long nBase = m_nBaseRevision;
    const bool bNamed = std::any_of(changed.begin(), changed.end(), [this](CTaskItem* p) { return Holds(p); }) ||
                        !m_touched.empty();
    // The changed tasks (a summary among them spanning its children) and their summaries
    // span what they hold first, so that their own links are checked against the new span;
    // a changed task, and a summary whose links it makes fail, is where the walk starts.
    std::unordered_map<int, int> index; // node -> place in order
    std::vector<int> order;
    auto reach = [&](int node) {
        if (index.emplace(node, (int)order.size()).second)
            order.push_back(node);
    };
    for (CTaskItem* pTask : changed)
    {
        if (!Holds(pTask))
            continue;
        const int r = pTask->m_nRowInGrid;
        reach(2 * r);
        RollUpSummary(pTask);
        for (int a = m_parentRow[(size_t)r]; a > 0; a = m_parentRow[(size_t)a])
        {
            RollUpSummary(m_rows[(size_t)a]);
            long needStart, needFinish;
            if (RequiredDates(m_rows[(size_t)a], needStart, needFinish))
                reach(2 * a);
        }
    }
    std::vector<int> adjStart, adj, next;
    for (size_t i = 0; i < order.size(); i++)
    {
        adjStart.push_back((int)adj.size());
        NextNodes(order[i], next);
        for (int n : next)
        {
            reach(n);
            adj.push_back(index[n]);
        }
    }
    adjStart.push_back((int)adj.size());

    // Worked through so that each node follows all it depends on; a cycle of stored links is
    // entered at its first node, whose task keeps its dates.
    std::vector<int> parts, partStart;
    ScheduleParts((int)order.size(), adjStart, adj, parts, partStart);
    for (int p = (int)partStart.size() - 2; p >= 0; p--)
    {
        // In the order they were reached: a cycle is entered where the change reached it.
        std::vector<int> nodes(parts.begin() + partStart[(size_t)p], parts.begin() + partStart[(size_t)p + 1]);
        std::sort(nodes.begin(), nodes.end());
        for (int& node : nodes)
            node = order[(size_t)node];
        for (size_t i = 0; i < nodes.size(); i++)
        {
            CTaskItem* pTask = m_rows[(size_t)(nodes[i] >> 1)];
            if ((nodes[i] & 1) == 0)
            {
                if (i > 0 || nodes.size() == 1)
                    SettleTask(pTask);
            }
            else if (!pTask->m_listChildren.IsEmpty())
                RollUpSummary(pTask);
        }
        // A summary on a cycle may have been rolled up before children on the same cycle
        // moved: it spans them once they are settled (deeper summaries, lower rows, first).
        if (nodes.size() > 1)
        {
            std::vector<int> summaryRows;
            for (int node : nodes)
                if ((node & 1) && !m_rows[(size_t)(node >> 1)]->m_listChildren.IsEmpty())
                    summaryRows.push_back(node >> 1);
            std::sort(summaryRows.rbegin(), summaryRows.rend());
            for (int r : summaryRows)
                RollUpSummary(m_rows[(size_t)r]);
        }
    }

    ChangeSet changes;
    std::vector<std::pair<CTaskItem*, Before>> moved;
    for (const auto& [pTask, before] : m_touched)
        if (!(before.start == pTask->m_dtStart) || !(before.finish == pTask->m_dtFinish) ||
            before.nDuration != pTask->m_nDuration)
        {
            MarkModified(pTask);
            changes.dates.push_back(pTask);
            moved.emplace_back(pTask, before);
        }
        else
            changes.fields.push_back(pTask);
    // A task changed from outside (not through this schedule's edits) may have moved by
    // anything: the span is taken in afresh.
    bool bKnown = m_bSpanKnown;
    bool bOutside = false;  // a task of this schedule's changed from outside
    for (CTaskItem* pTask : changed)
    {
        bKnown = bKnown && (!pTask || m_touched.count(pTask));
        bOutside = bOutside || (pTask && !m_touched.count(pTask) && Holds(pTask));
    }
    m_touched.clear();
    if (m_bSpanIndexed && bOutside)
        m_bSpanIndexed = false;
    else if (m_bSpanIndexed)
        for (const auto& [pTask, before] : moved)
            MoveInSpanIndex(pTask, before);
    const auto byRow = [](const CTaskItem* a, const CTaskItem* b) { return a->m_nRowInGrid < b->m_nRowInGrid; };
    std::sort(changes.dates.begin(), changes.dates.end(), byRow);
    std::sort(changes.fields.begin(), changes.fields.end(), byRow);
    if (!bKnown || !MarkSpanOf(changes, moved, changed))
        MarkWholeSpan(changes);
    // Tasks named from outside may have changed fields besides their dates.
    if (!changes.dates.empty() || !changes.critical.empty() || changes.bHeaderChanged || bNamed)
        m_nRevision++;
    changes.nRevision = m_nRevision;
    changes.nBaseRevision = nBase;
    m_nBaseRevision = m_nRevision;
    if (m_rehang.bPending)
    {
        changes.rehung = std::move(m_rehang.rehung);
        changes.nRehungFirst = m_rehang.nFirst;
        changes.nRehungEnd = m_rehang.nEnd;
        changes.nRehungRowsFrom = m_rehang.nRowsFrom;
    }
    m_rehang = PendingRehang();
    m_bLinkRemovedSinceSettle = false;
    if (s_pfnSettled)
        s_pfnSettled(*this);
    return changes;
}

bool CProjectSchedule::MarkSpanOf(ChangeSet& changes, const std::vector<std::pair<CTaskItem*, Before>>& moved,
                                  const std::vector<CTaskItem*>& changed)
{
    // The tasks finishing last (and so their chains, as kept through any link added since)
    // stay while no task that moved finishes on or after the last day, before or now; tasks
    // that moved past it start the chains alone. A task still on the first day keeps it, or
    // one that moved before it takes it. Otherwise the span index tells the new first or
    // last day and the tasks finishing last: the chains are walked again from them.
    COleDateTime newLast = m_dtLast;
    for (const auto& [pTask, before] : moved)
        if (IsSetDate(pTask->m_dtFinish) && (pTask->m_dtFinish > newLast))
            newLast = pTask->m_dtFinish;
    const bool bExtends = !(newLast == m_dtLast);
    COleDateTime newFirst = m_dtFirst;
    for (const auto& [pTask, before] : moved)
        if (IsSetDate(pTask->m_dtStart) && (pTask->m_dtStart < newFirst))
            newFirst = pTask->m_dtStart;
    long long nAtFirst = newFirst == m_dtFirst ? (long long)m_nAtFirst : 0;
    for (const auto& [pTask, before] : moved)
    {
        if (IsSetDate(before.start) && (before.start == newFirst))
            nAtFirst--;
        if (IsSetDate(pTask->m_dtStart) && (pTask->m_dtStart == newFirst))
            nAtFirst++;
    }
    bool bLastLeft = false;  // a task joined or left the tasks finishing last, none passed them
    std::vector<int> latest;
    for (const auto& [pTask, before] : moved)
    {
        if (bExtends)
        {
            if (!IsSetDate(pTask->m_dtStart))
                return false;
            if (pTask->m_dtFinish == newLast)
                latest.push_back(pTask->m_nRowInGrid);
            continue;
        }
        bLastLeft = bLastLeft || (IsSetDate(before.finish) && !(before.finish < m_dtLast)) ||
                    (IsSetDate(pTask->m_dtFinish) && !(pTask->m_dtFinish < m_dtLast));
    }
    if (nAtFirst <= 0 || bLastLeft)
    {
        if (!m_bSpanIndexed)
            BuildSpanIndex();
        if (m_starting.empty() || m_finishing.empty())
            return false;
        newFirst = m_starting.begin()->first;
        nAtFirst = (long long)m_starting.begin()->second;
    }
    if (bLastLeft)
    {
        // The header's last day is a finish of a task with a start: one of those finishing
        // last must have one.
        const auto& [last, tasks] = *m_finishing.rbegin();
        bool bStarts = false;
        for (const CTaskItem* pTask : tasks)
        {
            bStarts = bStarts || IsSetDate(pTask->m_dtStart);
            latest.push_back(pTask->m_nRowInGrid);
        }
        if (!bStarts)
            return false;
        newLast = last;
    }
    std::vector<CTaskItem*> tasks = changes.dates;
    if (bExtends || bLastLeft)
    {
        // The chains start again from the tasks now finishing last: the tasks they leave and
        // those they take in are marked again.
        std::unordered_set<const CTaskItem*> chain = ChainOf(latest);
        for (const CTaskItem* pTask : m_chain)
            if (!chain.count(pTask))
                tasks.push_back(const_cast<CTaskItem*>(pTask));
        for (const CTaskItem* pTask : chain)
            if (!m_chain.count(pTask))
                tasks.push_back(const_cast<CTaskItem*>(pTask));
        m_chain.swap(chain);
        if (!(newLast == m_dtLast))
        {
            m_dtLast = newLast;
            changes.bHeaderChanged = true;
        }
    }
    for (CTaskItem* pTask : changed)
        if (pTask && Holds(pTask))
            tasks.push_back(pTask);
    tasks.insert(tasks.end(), m_chainJoined.begin(), m_chainJoined.end());
    m_chainJoined.clear();
    std::sort(tasks.begin(), tasks.end(),
              [](const CTaskItem* a, const CTaskItem* b) { return a->m_nRowInGrid < b->m_nRowInGrid; });
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    CHeaderDatesFold dates;
    CProjectSpanWalk span;
    for (CTaskItem* pTask : tasks)
    {
        const int nMark = pTask->m_nCritical;
        dates.Add(pTask);
        span.TakeInMark(pTask, pTask->m_nRowInGrid);
        if (m_chain.count(pTask) && pTask->m_nCritical != 1)
            pTask->m_nCritical = 1;
        if (pTask->m_nCritical != nMark)
            changes.critical.push_back(pTask);
    }
    m_nAtFirst = (size_t)nAtFirst;
    if (!(newFirst == m_dtFirst))
    {
        m_dtFirst = newFirst;
        changes.bHeaderChanged = true;
    }
    return true;
}

std::unordered_set<const CTaskItem*> CProjectSchedule::ChainOf(const std::vector<int>& latestRows) const
{
    // The tasks finishing last and everything before them along links.
    std::unordered_set<const CTaskItem*> chain;
    std::vector<int> pending = latestRows;
    while (!pending.empty())
    {
        const CTaskItem* pTask = m_rows[(size_t)pending.back()];
        pending.pop_back();
        if (!chain.insert(pTask).second)
            continue;
        for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (const CTaskItem* pPred = Predecessor(pTask->m_listLinks.GetNext(pos)))
                pending.push_back(pPred->m_nRowInGrid);
    }
    return chain;
}

void CProjectSchedule::JoinChain(const CTaskItem* pTask)
{
    // (A task already on a chain has all before it there too.)
    std::vector<const CTaskItem*> pending(1, pTask);
    while (!pending.empty())
    {
        const CTaskItem* p = pending.back();
        pending.pop_back();
        if (!m_chain.insert(p).second)
            continue;
        m_chainJoined.push_back(const_cast<CTaskItem*>(p));
        for (POSITION pos = p->m_listLinks.GetHeadPosition(); pos != NULL;)
            if (const CTaskItem* pPred = Predecessor(p->m_listLinks.GetNext(pos)))
                pending.push_back(pPred);
    }
}

void CProjectSchedule::IndexedDates(const CTaskItem* pTask, COleDateTime& start, COleDateTime& finish) const
{
    const auto it = m_touched.find(const_cast<CTaskItem*>(pTask));
    start = it != m_touched.end() ? it->second.start : pTask->m_dtStart;
    finish = it != m_touched.end() ? it->second.finish : pTask->m_dtFinish;
}

void CProjectSchedule::IndexSpanOf(CTaskItem* pTask, const COleDateTime& start, const COleDateTime& finish, bool bIn)
{
    if (IsSetDate(start))
    {
        if (bIn)
            m_starting[start]++;
        else if (const auto it = m_starting.find(start); it != m_starting.end() && --it->second == 0)
            m_starting.erase(it);
    }
    if (!IsSetDate(finish))
        return;
    if (bIn)
    {
        m_finishing[finish].push_back(pTask);
        return;
    }
    // (A day's tasks are few beside the project's: the task is looked for among them.)
    const auto it = m_finishing.find(finish);
    if (it == m_finishing.end())
        return;
    std::vector<CTaskItem*>& tasks = it->second;
    const auto at = std::find(tasks.begin(), tasks.end(), pTask);
    if (at != tasks.end())
    {
        *at = tasks.back();
        tasks.pop_back();
    }
    if (tasks.empty())
        m_finishing.erase(it);
}

void CProjectSchedule::MoveInSpanIndex(CTaskItem* pTask, const Before& before)
{
    IndexSpanOf(pTask, before.start, before.finish, false);
    IndexSpanOf(pTask, pTask->m_dtStart, pTask->m_dtFinish, true);
}

void CProjectSchedule::BuildSpanIndex()
{
    // The tasks sorted by day first, so that each day goes into the maps once, at their end.
    // (Days from 1900 on, all there are but in theory, sort as plain numbers.)
    std::vector<std::pair<DATE, CTaskItem*>> finishing;
    std::vector<DATE> starting;
    finishing.reserve(m_rows.size());
    starting.reserve(m_rows.size());
    bool bEarly = false;
    for (CTaskItem* pTask : m_rows)
        if (pTask)
        {
            COleDateTime start, finish;
            IndexedDates(pTask, start, finish);
            if (IsSetDate(start))
                starting.push_back((DATE)start);
            if (IsSetDate(finish))
                finishing.emplace_back((DATE)finish, pTask);
            bEarly = bEarly || (IsSetDate(start) && (DATE)start < 0) || (IsSetDate(finish) && (DATE)finish < 0);
        }
    m_finishing.clear();
    m_starting.clear();
    if (bEarly)
    {
        for (const auto& [finish, pTask] : finishing)
            m_finishing[COleDateTime(finish)].push_back(pTask);
        for (DATE start : starting)
            m_starting[COleDateTime(start)]++;
        m_bSpanIndexed = true;
        return;
    }
    std::sort(finishing.begin(), finishing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(starting.begin(), starting.end());
    for (size_t i = 0; i < finishing.size();)
    {
        size_t j = i;
        while (j < finishing.size() && finishing[j].first == finishing[i].first)
            j++;
        std::vector<CTaskItem*>& tasks =
            m_finishing.emplace_hint(m_finishing.end(), COleDateTime(finishing[i].first), std::vector<CTaskItem*>())->second;
        for (tasks.reserve(j - i); i < j; i++)
            tasks.push_back(finishing[i].second);
    }
    for (size_t i = 0; i < starting.size();)
    {
        size_t j = i;
        while (j < starting.size() && starting[j] == starting[i])
            j++;
        m_starting.emplace_hint(m_starting.end(), COleDateTime(starting[i]), j - i);
        i = j;
    }
    m_bSpanIndexed = true;
}

void CProjectSchedule::MarkWholeSpan(ChangeSet& changes)
{
    m_chainJoined.clear();
    // Each task's plan dates and critical mark by its own dates, the header dates, then the
    // critical chains.
    std::vector<int> marks(m_rows.size(), 0);
    CHeaderDatesFold dates;
    CProjectSpanWalk span;
    for (size_t r = 1; r < m_rows.size(); r++)
    {
        if (!m_rows[r])
            continue;
        marks[r] = m_rows[r]->m_nCritical;
        dates.Add(m_rows[r]);
        span.TakeInMark(m_rows[r], (int)r);
    }
    m_chain = ChainOf(span.LatestRows());
    for (const CTaskItem* pTask : m_chain)
        if (pTask->m_nCritical != 1)
            const_cast<CTaskItem*>(pTask)->m_nCritical = 1;
    for (size_t r = 1; r < m_rows.size(); r++)
        if (m_rows[r] && m_rows[r]->m_nCritical != marks[r])
            changes.critical.push_back(m_rows[r]);

    const COleDateTime first = dates.First(), last = dates.Last();
    if (IsSetDate(first) && !(first == m_dtFirst))
    {
        m_dtFirst = first;
        changes.bHeaderChanged = true;
    }
    if (IsSetDate(last) && !(last == m_dtLast))
    {
        m_dtLast = last;
        changes.bHeaderChanged = true;
    }
    m_nAtFirst = 0;
    for (size_t r = 1; r < m_rows.size(); r++)
        if (m_rows[r] && IsSetDate(m_rows[r]->m_dtStart) && m_rows[r]->m_dtStart == m_dtFirst)
            m_nAtFirst++;
    // (The chains start from the latest finish of any task, the header from tasks with
    // dates: known together only while the two are the same day.)
    m_bSpanKnown = IsSetDate(m_dtFirst) && IsSetDate(m_dtLast) && !span.LatestRows().empty() &&
                   (m_rows[(size_t)span.LatestRows().front()]->m_dtFinish == m_dtLast);
}

std::string CProjectSchedule::VerifySpan() const
{
    std::ostringstream err;
    if (m_bSpanIndexed)
    {
        // The index against one built afresh (a day's tasks in any order).
        std::map<COleDateTime, std::vector<CTaskItem*>, DateLess> finishing;
        std::map<COleDateTime, size_t, DateLess> starting;
        for (CTaskItem* pTask : m_rows)
            if (pTask)
            {
                COleDateTime start, finish;
                IndexedDates(pTask, start, finish);
                if (IsSetDate(start))
                    starting[start]++;
                if (IsSetDate(finish))
                    finishing[finish].push_back(pTask);
            }
        auto kept = m_finishing;
        for (auto* days : {&kept, &finishing})
            for (auto& [day, tasks] : *days)
                std::sort(tasks.begin(), tasks.end());
        if (kept != finishing)
            err << "the span index keeps " << m_finishing.size() << " finishing days, the tasks finish on "
                << finishing.size() << " (or other tasks on one)\n";
        if (starting != m_starting)
            err << "the span index keeps " << m_starting.size() << " starting days, the tasks start on "
                << starting.size() << " (or other counts on one)\n";
    }
    if (!m_bSpanKnown)
        return err.str();
    COleDateTime first, last;
    first.SetStatus(COleDateTime::invalid);
    last.SetStatus(COleDateTime::invalid);
    std::vector<int> latest;
    for (size_t r = 1; r < m_rows.size(); r++)
    {
        const CTaskItem* pTask = m_rows[r];
        if (!pTask)
            continue;
        if (latest.empty() || (pTask->m_dtFinish > m_rows[(size_t)latest.front()]->m_dtFinish))
            latest.assign(1, (int)r);
        else if ((pTask->m_dtFinish == m_rows[(size_t)latest.front()]->m_dtFinish))
            latest.push_back((int)r);
        if (!IsSetDate(pTask->m_dtStart))
            continue;
        if (!IsSetDate(first) || (pTask->m_dtStart < first))
            first = pTask->m_dtStart;
        if (IsSetDate(pTask->m_dtFinish) && (!IsSetDate(last) || (pTask->m_dtFinish > last)))
            last = pTask->m_dtFinish;
    }
    if (!(first == m_dtFirst) || !(last == m_dtLast))
        err << "header dates kept " << (LPCTSTR)m_dtFirst.Format("%Y-%m-%d") << ".." << (LPCTSTR)m_dtLast.Format("%Y-%m-%d")
            << ", the tasks span " << (LPCTSTR)first.Format("%Y-%m-%d") << ".." << (LPCTSTR)last.Format("%Y-%m-%d") << "\n";
    size_t nAtFirst = 0;
    for (const CTaskItem* pTask : m_rows)
        if (pTask && IsSetDate(pTask->m_dtStart) && pTask->m_dtStart == first)
            nAtFirst++;
    if (nAtFirst != m_nAtFirst)
        err << m_nAtFirst << " tasks kept as starting on the first day, " << nAtFirst << " do\n";
    if (ChainOf(latest) != m_chain)
        err << "the kept critical chains are not those of the tasks finishing last\n";
    return err.str();
}
