// For every test of the suite: whenever the link checks take the document's schedule as
// holding the grid's rows without comparing them (the proof the task tree view keeps), a
// fresh comparison must agree.
#include <gtest/gtest.h>

#include "TaskTreeView.h"

namespace {

void CheckProof(bool bInStepAfresh)
{
    EXPECT_TRUE(bInStepAfresh) << "the link checks took a schedule as holding the grid's rows, which it does not";
}

class CLinkRowsProofCheck : public testing::Environment
{
public:
    void SetUp() override { CTaskTreeView::s_pfnLinkRowsProofUsed = CheckProof; }
    void TearDown() override { CTaskTreeView::s_pfnLinkRowsProofUsed = nullptr; }
};

testing::Environment* const g_pCheck = testing::AddGlobalTestEnvironment(new CLinkRowsProofCheck);

} // namespace
