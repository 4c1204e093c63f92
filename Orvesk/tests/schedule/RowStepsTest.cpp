// The record of row steps the schedule keeps for the views that move their rows along: what
// it tells must be exactly the rows' change, and it must refuse whatever it cannot tell.
#include <gtest/gtest.h>

#include "ProjectSchedule.h"

namespace
{
CTaskItem* Leaf(CTaskItemList& list, const char* pszName, int nRow)
{
    CTaskItem* pTask = new CTaskItem;
    pTask->m_strName = pszName;
    pTask->m_dtStart = COleDateTime(2004, 3, 1, 0, 0, 0);
    pTask->m_dtFinish = pTask->m_dtDeadline = COleDateTime(2004, 3, 2, 0, 0, 0);
    pTask->m_nDuration = pTask->m_nTrueDuration = 2 * 86400;
    pTask->m_nRowInGrid = nRow;
    list.AddTail(pTask);
    return pTask;
}

std::string Steps(const std::vector<CProjectSchedule::RowStep>& steps)
{
    std::string s;
    for (const CProjectSchedule::RowStep& step : steps)
        s += (s.empty() ? "" : " ") + std::to_string(step.nRow) + (step.nDelta > 0 ? "+" : step.nDelta < 0 ? "-" : "=");
    return s;
}
} // namespace

TEST(ProjectScheduleRowSteps, TellTheRowsPutInTakenOutAndFilledAndNothingElse)
{
    CTaskItemList stored;
    Leaf(stored, "A", 1);
    CTaskItem* pB = Leaf(stored, "B", 2);
    CTaskItem* pC = Leaf(stored, "C", 4);
    CProjectSchedule schedule;
    schedule.Adopt(stored);
    schedule.Recalculate({});
    std::vector<CProjectSchedule::RowStep> steps;

    // A blank row before B, then C taken out, one revision each.
    const unsigned long long nStart = schedule.Revision();
    schedule.InsertBlankRow(2);
    ASSERT_TRUE(schedule.TakeOutTask(pC));
    ASSERT_TRUE(schedule.RowStepsBetween(nStart, schedule.Revision(), steps));
    EXPECT_EQ(Steps(steps), "2+ 5-");
    ASSERT_TRUE(schedule.RowStepsBetween(nStart + 1, schedule.Revision(), steps));
    EXPECT_EQ(Steps(steps), "5-");
    // A settle that moved the revision is no row step: the record ends before it.
    const unsigned long long nSteps = schedule.Revision();
    schedule.ShownChanged(pB);
    EXPECT_FALSE(schedule.RowStepsBetween(nStart, schedule.Revision(), steps));
    ASSERT_TRUE(schedule.RowStepsBetween(nStart, nSteps, steps));
    EXPECT_EQ(Steps(steps), "2+ 5-");
    schedule.Recalculate({pB});

    // A task put into the blank row 2: no row moves.
    const unsigned long long nFill = schedule.Revision();
    CTaskItem* pNew = new CTaskItem;
    pNew->m_strName = "N";
    ASSERT_TRUE(schedule.PutInTask(pNew, schedule.Rows()[1], 2));
    ASSERT_TRUE(schedule.RowStepsBetween(nFill, schedule.Revision(), steps));
    EXPECT_EQ(Steps(steps), "2=");

    // A task added by the tree walk renumbers the rows: not told.
    const unsigned long long nAdd = schedule.Revision();
    schedule.AddTask(nullptr, 0, "Z", COleDateTime(2004, 3, 1, 0, 0, 0), 1);
    EXPECT_FALSE(schedule.RowStepsBetween(nAdd, schedule.Revision(), steps));
    // Nor is anything the record no longer reaches back to.
    for (int i = 0; i < 40; i++)
    {
        schedule.InsertBlankRow(2);
        schedule.RemoveBlankRow(2);
    }
    EXPECT_FALSE(schedule.RowStepsBetween(nFill, nAdd, steps));
    const unsigned long long nLast = schedule.Revision();
    schedule.InsertBlankRow(3);
    ASSERT_TRUE(schedule.RowStepsBetween(nLast, schedule.Revision(), steps));
    EXPECT_EQ(Steps(steps), "3+");
    EXPECT_EQ(schedule.VerifyKept(), "");
    delete pC;
}
