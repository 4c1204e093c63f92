// For every test of the suite: whenever the link checks take the document's schedule as
// holding the grid's rows without comparing them (the proof the task tree view keeps), a
// fresh comparison must agree; and the row marks the checks take from their pool must be
// all zero.
#include <gtest/gtest.h>

#include "RowMarks.h"
#include "TaskTreeView.h"

namespace {

void CheckProof(bool bInStepAfresh)
{
    EXPECT_TRUE(bInStepAfresh) << "the link checks took a schedule as holding the grid's rows, which it does not";
}

void CheckMarks(bool bAllZero)
{
    EXPECT_TRUE(bAllZero) << "row marks came back from a walk with marks left set";
}

class CLinkRowsProofCheck : public testing::Environment
{
public:
    void SetUp() override
    {
        CTaskTreeView::s_pfnLinkRowsProofUsed = CheckProof;
        CRowMarks::s_pfnTaken = CheckMarks;
    }
    void TearDown() override
    {
        CTaskTreeView::s_pfnLinkRowsProofUsed = nullptr;
        CRowMarks::s_pfnTaken = nullptr;
    }
};

testing::Environment* const g_pCheck = testing::AddGlobalTestEnvironment(new CLinkRowsProofCheck);

} // namespace
