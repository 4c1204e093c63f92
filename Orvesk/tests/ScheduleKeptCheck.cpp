// For every test of the suite: whenever a Recalculate or the task tree view has settled a
// schedule, the schedule's kept rows, links, critical chains and span index must be those a
// fresh reading of the task tree gives.
#include <gtest/gtest.h>

#include "ProjectSchedule.h"
#include "TaskTreeView.h"

namespace {

void CheckKeptSchedule(CProjectSchedule& schedule)
{
    EXPECT_EQ(schedule.VerifyKept(), "") << "the schedule kept structures a fresh reading of the tree does not give";
}

// Any schedule (the document's or one of its own) as each Recalculate ends.
void CheckSettledSchedule(const CProjectSchedule& schedule)
{
    EXPECT_EQ(schedule.VerifyKept(), "") << "a Recalculate left kept structures a fresh reading does not give";
}

// Whenever the view has followed a row put in or taken out from the schedule, the
// predecessor texts and successor rows it wrote must be those its links give afresh.
void CheckFollowedLinks(const CTaskTreeView& view)
{
    EXPECT_EQ(view.VerifyFollowedLinks(), "") << "a row put in or taken out left predecessor texts or successor rows behind";
}

class CScheduleKeptCheck : public testing::Environment
{
public:
    void SetUp() override
    {
        CTaskTreeView::s_pfnScheduleSettled = CheckKeptSchedule;
        CProjectSchedule::s_pfnSettled = CheckSettledSchedule;
        CTaskTreeView::s_pfnRowsFollowed = CheckFollowedLinks;
    }
    void TearDown() override
    {
        CTaskTreeView::s_pfnScheduleSettled = nullptr;
        CProjectSchedule::s_pfnSettled = nullptr;
        CTaskTreeView::s_pfnRowsFollowed = nullptr;
    }
};

testing::Environment* const g_pCheck = testing::AddGlobalTestEnvironment(new CScheduleKeptCheck);

} // namespace
