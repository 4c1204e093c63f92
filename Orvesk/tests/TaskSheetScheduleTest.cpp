// The task property sheet's OK, and what the window shows after it: the header dates and
// critical marks follow the real sheet's new duration, the grid drawn after an edit (only
// the rows it wrote given to paint) shows what drawing it whole shows, and links a sheet
// replaced behind the document's schedule's back are taken in afresh.
#include "ViewsTestSupport.h"

#include <ClassLib/Core/Clock.h>
#include <ClassLib/Frames/PropertySheet.h>
#include <ClassLib/Testing/Input.h>
#include <ClassLib/Testing/UiScripts.h>


#include "GanttBarView.h"
#include "GanttView.h"
#include "GridCtrl.h"
#include "ProjectDialogHooks.h"
#include "ProjectSchedule.h"
#include "ProjectFrame.h"
#include "TaskItem.h"
#include "TaskPropertyRunner.h"
#include "TaskTreeView.h"

namespace
{
const int kDurationEditId = 19009;  // the general page's duration

// From Monday 4 March 2024: 甲 -> 乙 -> 丙 by finish-to-start links, 丙 finishing last;
// 丁 beside them without links. Rows 5 to 30 fill the grid below them.
void FillChain(CProjectDoc& doc)
{
    CTaskItem* pA = AddTask(doc.m_listTasks, "甲", Day(2024, 3, 4), Day(2024, 3, 6), 3);
    pA->m_nRowInGrid = 1;
    CTaskItem* pB = AddTask(doc.m_listTasks, "乙", Day(2024, 3, 7), Day(2024, 3, 8), 2);
    pB->m_nRowInGrid = 2;
    AddLink(pB, pA);
    CTaskItem* pC = AddTask(doc.m_listTasks, "丙", Day(2024, 3, 11), Day(2024, 3, 13), 3);
    pC->m_nRowInGrid = 3;
    AddLink(pC, pB);
    CTaskItem* pD = AddTask(doc.m_listTasks, "丁", Day(2024, 3, 4), Day(2024, 3, 5), 2);
    pD->m_nRowInGrid = 4;
    for (int nRow = 5; nRow <= 30; nRow++)
    {
        CString strName;
        strName.Format("任务%d", nRow);
        CTaskItem* pTask = AddTask(doc.m_listTasks, strName, Day(2024, 3, 4), Day(2024, 3, 4), 1);
        pTask->m_nRowInGrid = nRow;
    }
}

class TaskSheetScheduleTest : public ProjectWindowTest
{
protected:
    void SetUp() override
    {
        const COleDateTime today(2024, 3, 4, 9, 0, 0);
        AfxTestSetCurrentTime(&today);
        ProjectWindowTest::SetUp();
        m_oldRunner = ProjectSetTaskPropertyRunner(&RunTaskPropertySheet);
    }
    void TearDown() override
    {
        ProjectSetTaskPropertyRunner(m_oldRunner);
        ProjectWindowTest::TearDown();
        AfxTestSetCurrentTime(nullptr);
    }

    // A double click on the row's name opens the sheet; the duration is typed into its
    // general page (none: nothing typed), then OK; what it gave to paint is painted unless
    // bPaint is false.
    void SheetDuration(int nRow, const char* pszDays, bool bPaint = true)
    {
        bool bOpened = false;
        AfxTestPushModalScript([&](CWnd* pWnd) {
            CPropertySheet* pSheet = static_cast<CPropertySheet*>(pWnd);
            CWnd* pDays = pSheet->GetActivePage() ? pSheet->GetActivePage()->GetDlgItem(kDurationEditId) : nullptr;
            if (pDays)
            {
                if (pszDays)
                    pDays->SetWindowText(pszDays);
                bOpened = true;
            }
            pSheet->PressButton(PSBTN_OK);
        });
        CRect rc;
        Tree()->m_Grid.GetCellRect(nRow, 2, &rc);
        AfxTestAdvanceTickCount(5000);
        AfxTestDoubleClick(&Tree()->m_Grid, rc.CenterPoint());
        if (bPaint)
            AfxPumpMessages();
        ASSERT_TRUE(bOpened) << "the double click opened no sheet";
    }

    CTaskItem* Task(int nRow) { return Grid().GetTask(nRow); }
    CWnd& Chart() { return static_cast<CGanttBarView*>(GanttView()->m_wndSplitter.GetPane(0, 1))->GetChart(); }

    ProjectTaskPropertyRunner m_oldRunner;
};

} // namespace

TEST_F(TaskSheetScheduleTest, TheSheetsDurationOnTheTasksFinishingLastMovesTheHeaderAndTheMarks)
{
    ASSERT_TRUE(Open(FillChain));
    const CProjectInfo& info = m_pDoc->m_ProjectInfo;
    ASSERT_EQ(Day(2024, 3, 13), info.m_dtFinish);
    ASSERT_EQ(1, Task(1)->m_nCritical);
    ASSERT_EQ(0, Task(4)->m_nCritical);

    // 丙 ends the chain: five days end on Friday 15 March, and so does the project.
    SheetDuration(3, "5个工作日");
    EXPECT_EQ(Day(2024, 3, 15), Task(3)->m_dtFinish);
    EXPECT_EQ(Day(2024, 3, 15), info.m_dtFinish);
    EXPECT_EQ(1, Task(1)->m_nCritical);

    // 丁 beside the chain, eleven days: it ends on Monday 18 March, last of all; the chain
    // that ended last is no longer critical.
    SheetDuration(4, "11个工作日");
    EXPECT_EQ(Day(2024, 3, 18), Task(4)->m_dtFinish);
    EXPECT_EQ(Day(2024, 3, 18), info.m_dtFinish);
    EXPECT_EQ(1, Task(4)->m_nCritical);
    EXPECT_EQ(0, Task(3)->m_nCritical);
    EXPECT_EQ(0, Task(1)->m_nCritical);

    // And back: the chain ends last again.
    SheetDuration(4, "2个工作日");
    EXPECT_EQ(Day(2024, 3, 15), info.m_dtFinish);
    EXPECT_EQ(0, Task(4)->m_nCritical);
    EXPECT_EQ(1, Task(3)->m_nCritical);
    EXPECT_EQ(1, Task(1)->m_nCritical);
    EXPECT_EQ(Day(2024, 3, 4), info.m_dtStart);
}

TEST_F(TaskSheetScheduleTest, AfterAnEditTheGridShowsWhatAWholeRepaintShows)
{
    ASSERT_TRUE(Open(FillChain));
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    AfxPumpMessages();
    CGridCtrl& grid = Tree()->m_Grid;
    m_pMainFrame->UpdateWindow();
    AfxPumpMessages();

    // A duration typed into 甲 moves 乙 and 丙: only their rows are given to paint.
    grid.SetFocusCell(1, 3);
    AfxTestFocus(&grid);
    AfxTestTypeText(CWnd::GetFocus(), "4");
    AfxTestKey(CWnd::GetFocus(), VK_RETURN);
    CRect rcUpdate, rcClient;
    grid.GetClientRect(&rcClient);
    ASSERT_TRUE(grid.GetUpdateRect(&rcUpdate));
    CRect rcLastMoved;
    grid.GetCellRect(3, 5, &rcLastMoved);
    EXPECT_LE(rcUpdate.bottom, rcLastMoved.bottom + 1) << rcUpdate.top << " " << rcUpdate.bottom;
    AfxPumpMessages();
    ASSERT_EQ(Day(2024, 3, 14), Task(3)->m_dtFinish);
    EXPECT_EQ(0, PixelsUnlikeAWholeRepaint(grid, "grid-duration"));

    // The sheet's duration on 乙: 丙 moves again.
    SheetDuration(2, "3个工作日");
    ASSERT_EQ(Day(2024, 3, 15), Task(3)->m_dtFinish);
    EXPECT_EQ(0, PixelsUnlikeAWholeRepaint(grid, "grid-sheet"));
}

TEST_F(TaskSheetScheduleTest, TheSheetsOkRepaintsTheChartOnlyWhereItMovedBarsAndArrows)
{
    ASSERT_TRUE(Open(FillChain));
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    AfxPumpMessages();
    m_pMainFrame->UpdateWindow();
    AfxPumpMessages();
    CWnd& chart = Chart();
    CRect rcClient, rcUpdate;
    chart.GetClientRect(&rcClient);

    // 乙 a day longer: its bar, 丙's and the arrows to them move; 乙's link comes back from
    // the sheet as it was.
    CTaskLink* pLink = Task(2)->m_listLinks.GetHead();
    SheetDuration(2, "3个工作日", false);
    ASSERT_EQ(Day(2024, 3, 14), Task(3)->m_dtFinish);
    EXPECT_EQ(pLink, Task(2)->m_listLinks.GetHead());
    ASSERT_TRUE(chart.GetUpdateRect(&rcUpdate));
    EXPECT_LT(rcUpdate.Height(), rcClient.Height() / 4) << rcUpdate.top << " " << rcUpdate.bottom;
    AfxPumpMessages();
    EXPECT_EQ(0, PixelsUnlikeAWholeRepaint(chart, "chart-sheet"));
}

TEST_F(TaskSheetScheduleTest, LinksASheetReplacedWithoutTellingTheScheduleAreTakenInAfresh)
{
    ASSERT_TRUE(Open(FillChain));
    // 丙 after 丁 instead of after 乙, the links made anew without the document's schedule
    // being told.
    ProjectSetTaskPropertyRunner([](CProjectDoc&, CTaskItem& task) -> INT_PTR {
        while (!task.m_listLinks.IsEmpty())
            delete task.m_listLinks.RemoveHead();
        CTaskLink* pLink = new CTaskLink;
        pLink->m_strPredName = "丁";
        pLink->m_nSuccID = 4;
        pLink->m_nType = 1;
        task.m_listLinks.AddTail(pLink);
        return IDOK;
    });
    Tree()->m_Grid.SetFocusCell(3, 2);
    Tree()->m_Grid.SendMessage(WM_COMMAND, ID_GRID_TASKPROPERTY, 0);
    AfxPumpMessages();
    EXPECT_EQ(CString("4"), Text(3, 6));
    EXPECT_EQ(0, Task(2)->m_arrSuccessors.GetSize());
    ASSERT_EQ(1, Task(4)->m_arrSuccessors.GetSize());
    EXPECT_EQ(3u, Task(4)->m_arrSuccessors[0]);
    EXPECT_EQ("", m_pDoc->Schedule().VerifyKept());
    // The critical chain ends on 丙 through 丁 now.
    EXPECT_EQ(1, Task(4)->m_nCritical);
    EXPECT_EQ(0, Task(2)->m_nCritical);
    EXPECT_EQ(0, Task(1)->m_nCritical);
}

// A stored file may link a task to its own summary (a link the link rules never let one draw):
// such a link cannot hold, and the sheet's OK pressed on the summary, unchanged, twice, moves
// nothing (it pushed the child after its summary and the summary after the child each time).
TEST_F(TaskSheetScheduleTest, ALinkToTheTasksOwnSummaryMovesNothing)
{
    ASSERT_TRUE(Open([](CProjectDoc& doc) {
        CTaskItem* pSum = AddTask(doc.m_listTasks, "总", Day(2024, 3, 4), Day(2024, 3, 8), 5);
        pSum->m_nRowInGrid = 1;
        CTaskItem* pA = AddTask(pSum->m_listChildren, "甲", Day(2024, 3, 4), Day(2024, 3, 6), 3);
        pA->m_nRowInGrid = 2;
        AddLink(pA, pSum);
        CTaskItem* pB = AddTask(pSum->m_listChildren, "乙", Day(2024, 3, 7), Day(2024, 3, 8), 2);
        pB->m_nRowInGrid = 3;
        AddLink(pB, pA);
    }));
    for (int nPress = 0; nPress < 2; nPress++)
    {
        SheetDuration(1, nullptr);
        EXPECT_EQ(Day(2024, 3, 4), Task(1)->m_dtStart) << nPress;
        EXPECT_EQ(Day(2024, 3, 8), Task(1)->m_dtFinish) << nPress;
        EXPECT_EQ(Day(2024, 3, 4), Task(2)->m_dtStart) << nPress;
        EXPECT_EQ(Day(2024, 3, 7), Task(3)->m_dtStart) << nPress;
        EXPECT_EQ(Day(2024, 3, 8), m_pDoc->m_ProjectInfo.m_dtFinish) << nPress;
    }
    // The link stays in the task, as the file brought it.
    EXPECT_EQ(1, (int)Task(2)->m_listLinks.GetCount());
}
