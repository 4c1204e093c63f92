// The candidate predecessors read lazily against the same lists read whole: random projects
// (nested summaries, blank rows, unnamed tasks, repeated names, cycles of stored links), a
// few task rows each.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "GridChoiceSource.h"
#include "GridCtrl.h"
#include "ProjectDoc.h"
#include "TaskLinkCandidates.h"
#include "TaskPropertyRunner.h"
#include "TaskTreeView.h"
#include "ViewsTestSupport.h"

namespace
{
using Entries = std::vector<std::pair<CString, UINT>>;

Entries FromArrays(const CStringArray& names, const CUIntArray& ids)
{
    Entries entries;
    for (INT_PTR i = 0; i < names.GetSize(); i++)
        entries.emplace_back(names[i], i < ids.GetSize() ? ids[i] : 0xFFFFFFFFu);
    return entries;
}

void FillRandomProject(CProjectDoc& doc, unsigned nSeed)
{
    std::mt19937 rng(nSeed);
    auto rand = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<CTaskItem*> tasks, path;
    int nRow = 0;
    for (int k = 1; k <= 40; k++)
    {
        nRow += rand(0, 6) == 0 ? 2 : 1;
        CString strName;
        // Some names repeat, a few tasks have none.
        if (rand(0, 12) != 0)
            strName.Format("任务%d", rand(0, 9) == 0 ? 1 : k);
        const int nDepth = rand(0, (int)path.size());
        path.resize((size_t)nDepth);
        CTaskItem* pTask = AddTask(nDepth == 0 ? doc.m_listTasks : path.back()->m_listChildren, strName,
                                   Day(2004, 3, 1), Day(2004, 3, 5), 5);
        pTask->m_nRowInGrid = nRow;
        pTask->m_nTaskID = 900 + k;
        path.push_back(pTask);
        tasks.push_back(pTask);
    }
    for (int i = 0; i < 45; i++)
    {
        CTaskItem* pSucc = tasks[(size_t)rand(0, 39)];
        const CTaskItem* pPred = tasks[(size_t)rand(0, 39)];
        if (pSucc != pPred && !pPred->m_strName.IsEmpty())
            AddLink(pSucc, pPred);
    }
    doc.m_nMaxRowInGrid = nRow;
}
} // namespace

using TaskLinkCandidatesTest = ProjectWindowTest;

TEST_F(TaskLinkCandidatesTest, LazyListsYieldExactlyTheArraysEntries)
{
    int nCompared = 0, nFormerAppended = 0;
    for (unsigned nSeed : {5u, 23u, 71u})
    {
        ASSERT_TRUE(Open([nSeed](CProjectDoc& doc) { FillRandomProject(doc, nSeed); }));
        std::mt19937 rng(nSeed);
        const std::vector<CTaskItem*> rows = Tree()->TaskRows();
        // Links whose stored names are no longer their predecessors' (renamed since): one
        // another task's name, one a name of no task, twice.
        int nRenamed = 0;
        for (CTaskItem* pTask : rows)
            for (POSITION pos = pTask ? pTask->m_listLinks.GetHeadPosition() : NULL; pos != NULL;)
            {
                CTaskLink* pLink = pTask->m_listLinks.GetNext(pos);
                const int nKind = nRenamed++ % 4;
                if (nKind == 1)
                    pLink->m_strPredName = "任务7";
                else if (nKind == 2)
                    pLink->m_strPredName = "早已改名";
            }
        std::vector<int> taskRows;
        for (int r = 1; r < (int)rows.size(); r++)
            if (rows[(size_t)r])
                taskRows.push_back(r);
        for (int nTry = 0; nTry < 8; nTry++)
        {
            const int a = taskRows[(size_t)std::uniform_int_distribution<int>(0, (int)taskRows.size() - 1)(rng)];
            // The sheet's entries: the arrays against the page's source.
            CStringArray names;
            CUIntArray ids;
            TaskPredecessorCandidates(*m_pDoc, *rows[(size_t)a], names, ids);
            const Entries whole = FromArrays(names, ids);
            Entries lazy;
            TaskPredecessorChoices(*m_pDoc, *rows[(size_t)a])->ForEachChoice([&](const CString& str, UINT nId) {
                lazy.emplace_back(str, nId);
                return TRUE;
            });
            EXPECT_EQ(lazy, whole) << "seed " << nSeed << " row " << a;

            // The view's list: read a few entries at a time, once more from the start, and
            // from an entry further on, against GetLinkableTasks.
            Tree()->GetLinkableTasks(a, names, ids);
            const Entries linkable = FromArrays(names, ids);
            nFormerAppended += (int)(whole.size() - linkable.size());
            CTaskLinkCandidates candidates(*Tree(), a);
            CStringArray pagedNames;
            CUIntArray pagedIds;
            for (int nFirst = 0; candidates.Read(nFirst, 3, pagedNames, pagedIds) > 0; nFirst += 3)
                ;
            EXPECT_EQ(FromArrays(pagedNames, pagedIds), linkable) << "seed " << nSeed << " row " << a;
            pagedNames.RemoveAll();
            pagedIds.RemoveAll();
            const int nFrom = (int)linkable.size() / 2;
            const int nRead = candidates.Read(nFrom, 1000, pagedNames, pagedIds);
            EXPECT_EQ(nRead, (int)linkable.size() - nFrom);
            EXPECT_EQ(FromArrays(pagedNames, pagedIds), Entries(linkable.begin() + nFrom, linkable.end()))
                << "seed " << nSeed << " row " << a;
            nCompared++;
        }
        Close();
    }
    EXPECT_GT(nCompared, 15);
    EXPECT_GT(nFormerAppended, 0);
}

// The checks keep the proof that the schedule holds the grid's rows only while neither moved:
// a task the grid alone holds (as a name typed into a blank row stands before the rows
// change) is offered at once, though a list was read just before.
TEST_F(TaskLinkCandidatesTest, ATaskOnlyTheGridHoldsIsOfferedRightAfterAnotherList)
{
    ASSERT_TRUE(Open([](CProjectDoc& doc) {
        const char* const names[] = {"甲", "乙", "丙"};
        for (int row = 1; row <= 3; row++)
        {
            CTaskItem* pTask = AddTask(doc.m_listTasks, names[row - 1], Day(2004, 3, 1), Day(2004, 3, 5), 5);
            pTask->m_nRowInGrid = row;
            pTask->m_nTaskID = 600 + row;
        }
        doc.m_nMaxRowInGrid = 3;
    }));
    CStringArray names;
    CUIntArray ids;
    Tree()->GetLinkableTasks(1, names, ids);
    ASSERT_EQ(names.GetSize(), 2);

    CGridCtrl& grid = *Tree()->GetTaskGrid();
    ASSERT_GT(grid.GetRowCount(), 4);
    ASSERT_EQ(grid.GetRowTask(4), nullptr);
    CTaskItem typed;
    typed.m_strName = "新任务";
    typed.m_nTaskID = 777;
    typed.m_nRowInGrid = 4;
    grid.GetCell(4, 0)->SetTask(&typed);
    grid.GetCell(4, 2)->SetText("新任务");
    Tree()->GetLinkableTasks(1, names, ids);
    grid.GetCell(4, 0)->SetTask(nullptr);
    grid.GetCell(4, 2)->SetText("");
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[2], CString("新任务"));
    EXPECT_EQ(ids[2], 777u);
}
