// For every test of the schedule's suite: whenever a Recalculate has settled a schedule, the
// structures it keeps (rows, links, critical chains, header dates and their counts, the span
// index) must be those a fresh reading of its task tree gives.
#include <gtest/gtest.h>

#include "ProjectSchedule.h"

namespace {

void CheckSettledSchedule(const CProjectSchedule& schedule)
{
    EXPECT_EQ(schedule.VerifyKept(), "") << "a Recalculate left kept structures a fresh reading does not give";
}

class CScheduleSettledCheck : public testing::Environment
{
public:
    void SetUp() override { CProjectSchedule::s_pfnSettled = CheckSettledSchedule; }
    void TearDown() override { CProjectSchedule::s_pfnSettled = nullptr; }
};

testing::Environment* const g_pCheck = testing::AddGlobalTestEnvironment(new CScheduleSettledCheck);

} // namespace
