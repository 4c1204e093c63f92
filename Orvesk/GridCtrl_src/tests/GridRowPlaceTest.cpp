// Rows that move: each cell reports the row it is in after inserts, deletes and sorts,
// a task grid's heading cells show their rows' numbers, and a cell taken out of the grid
// keeps the coordinates it had.
#include "GridCtrl.h"
#include "GridCell.h"
#include "GridCellCombo.h"
#include "GridRowPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace
{
CString Text(const CGridCtrl& grid, int row, int col)
{
    return grid.GetItemText(row, col);
}

int RowOf(const CGridCellBase* pCell)
{
    int nRow = -1, nCol = -1;
    pCell->GetRowCol(nRow, nCol);
    return nRow;
}

CString Number(int n)
{
    CString s;
    s.Format(_T("%d"), n);
    return s;
}
} // namespace

TEST(GridRowPlace, TaskGridHeadingsShowTheirRowsThroughInsertsAndDeletes)
{
    CGridCtrl grid(6, 3, 1, 1);
    grid.SetTaskGrid();
    for (int row = 1; row < 6; row++)
        grid.SetItemText(row, 2, CString(_T("任务")) + Number(row));
    grid.DeleteRow(1);
    for (int row = 1; row < 5; row++)
        EXPECT_EQ(Number(row), Text(grid, row, 0)) << row;
    // A heading given its own text above an insertion keeps it; one below gets its number.
    grid.SetItemText(1, 0, _T("甲"));
    grid.SetItemText(3, 0, _T("乙"));
    ASSERT_EQ(2, grid.InsertRow(_T("新"), 2));
    EXPECT_EQ(CString(_T("甲")), Text(grid, 1, 0));
    EXPECT_EQ(CString(_T("2")), Text(grid, 2, 0));
    EXPECT_EQ(CString(_T("3")), Text(grid, 3, 0));
    EXPECT_EQ(CString(_T("4")), Text(grid, 4, 0));
    EXPECT_EQ(CString(_T("任务4")), Text(grid, 4, 2));
    grid.DeleteRow(2);
    grid.DeleteRow(2);
    ASSERT_EQ(4, grid.GetRowCount());
    EXPECT_EQ(CString(_T("甲")), Text(grid, 1, 0));
    EXPECT_EQ(CString(_T("2")), Text(grid, 2, 0));
    EXPECT_EQ(CString(_T("3")), Text(grid, 3, 0));
    EXPECT_EQ(CString(_T("任务5")), Text(grid, 3, 2));
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 3; col++)
            EXPECT_EQ(row, RowOf(grid.GetCell(row, col))) << row << "," << col;
}

TEST(GridRowPlace, TaskGridPredecessorCellsShowTheirTasksLinksOnceTheLinksMoved)
{
    // The view's part: each task's links as text (the tasks stand in by address only).
    static std::map<const CTaskItem*, std::string> links;
    CGridCellBase::s_pfnLinkText = [](const CTaskItem* pTask, std::string& strText) { strText = links[pTask]; };
    CTaskItem* pA = reinterpret_cast<CTaskItem*>(0x1000);
    CTaskItem* pB = reinterpret_cast<CTaskItem*>(0x2000);
    CGridCtrl grid(4, 7, 1, 1);
    grid.SetTaskGrid();
    grid.GetCell(1, 0)->SetTask(pA);
    grid.GetCell(2, 0)->SetTask(pB);
    grid.SetItemText(1, 6, _T("2"));
    grid.SetItemText(3, 6, _T("7,8"));
    links[pA] = "3";
    links[pB] = "1";
    // A text written stands until the links move; then each task row shows its links, a
    // row without a task what it was given.
    EXPECT_EQ(CString(_T("2")), Text(grid, 1, 6));
    CGridCellBase::LinkRowsMoved();
    EXPECT_EQ(CString(_T("3")), Text(grid, 1, 6));
    EXPECT_EQ(CString(_T("1")), Text(grid, 2, 6));
    EXPECT_EQ(CString(_T("7,8")), Text(grid, 3, 6));
    // Rows put in above: each cell reads the task of the row it moved to, and the new row's
    // cell follows too once it holds a task.
    ASSERT_EQ(1, grid.InsertRow(_T(""), 1));
    links[pA] = "4,1";
    CGridCellBase::LinkRowsMoved();
    EXPECT_EQ(CString(_T("4,1")), Text(grid, 2, 6));
    EXPECT_EQ(CString(_T("1")), Text(grid, 3, 6));
    grid.GetCell(1, 0)->SetTask(pB);
    links[pB] = "5";
    CGridCellBase::LinkRowsMoved();
    EXPECT_EQ(CString(_T("5")), Text(grid, 1, 6));
    // Other columns, and a plain grid's, keep their own texts.
    grid.SetItemText(2, 5, _T("x"));
    CGridCtrl plain(3, 7, 1, 1);
    plain.GetCell(1, 0)->SetTask(pA);
    plain.SetItemText(1, 6, _T("y"));
    CGridCellBase::LinkRowsMoved();
    EXPECT_EQ(CString(_T("x")), Text(grid, 2, 5));
    EXPECT_EQ(CString(_T("y")), Text(plain, 1, 6));
    CGridCellBase::s_pfnLinkText = nullptr;
}

TEST(GridRowPlace, SortedTaskGridRowsKeepTheHeadingsTheyShow)
{
    CGridCtrl grid(5, 2, 1, 1);
    grid.SetTaskGrid();
    grid.InsertRow(_T(""), 1);
    const char* const names[] = {"d", "c", "a", "b"};
    for (int row = 2; row < 6; row++)
        grid.SetItemText(row, 1, names[row - 2]);
    ASSERT_EQ(CString(_T("5")), Text(grid, 5, 0));
    grid.SortTextItems(1, TRUE);
    // "", a, b, c, d: the rows 1, 4, 5, 3, 2 before.
    EXPECT_EQ(CString(_T("1")), Text(grid, 1, 0));
    EXPECT_EQ(CString(_T("4")), Text(grid, 2, 0));
    EXPECT_EQ(CString(_T("5")), Text(grid, 3, 0));
    EXPECT_EQ(CString(_T("3")), Text(grid, 4, 0));
    EXPECT_EQ(CString(_T("2")), Text(grid, 5, 0));
    EXPECT_EQ(CString(_T("d")), Text(grid, 5, 1));
    for (int row = 0; row < 6; row++)
        EXPECT_EQ(row, RowOf(grid.GetCell(row, 1))) << row;
    // The next renumbering numbers the rows below it again.
    grid.DeleteRow(1);
    for (int row = 1; row < 5; row++)
        EXPECT_EQ(Number(row), Text(grid, row, 0)) << row;
}

TEST(GridRowPlace, ACellTakenOutKeepsItsCoordinatesAndText)
{
    CGridCtrl grid(6, 2, 1, 1);
    grid.SetTaskGrid();
    grid.DeleteRow(1);
    std::unique_ptr<CGridCellBase> pHead(grid.GetCell(3, 0));
    std::unique_ptr<CGridCellBase> pCell(grid.GetCell(3, 1));
    ASSERT_EQ(CString(_T("3")), CString(pHead->GetText()));
    ASSERT_TRUE(grid.SetCell(3, 0, new CGridCell));
    ASSERT_TRUE(grid.SetCell(3, 1, new CGridCell));
    grid.DeleteRow(1);
    grid.InsertRow(_T(""), 1);
    grid.InsertRow(_T(""), 1);
    EXPECT_EQ(3, RowOf(pCell.get()));
    EXPECT_EQ(3, RowOf(pHead.get()));
    EXPECT_EQ(CString(_T("3")), CString(pHead->GetText()));
    // The cells put in their place are told their rows like every other.
    EXPECT_EQ(4, RowOf(grid.GetCell(4, 1)));
    EXPECT_EQ(CString(_T("4")), Text(grid, 4, 0));
}

TEST(GridRowPlace, ACellGivenOtherCoordinatesIsPlacedAgainByTheNextRenumbering)
{
    CGridCtrl grid(6, 2, 1, 0);
    grid.GetCell(4, 1)->SetRowCol(9, 7);
    grid.GetCell(1, 1)->SetRowCol(8, 6);
    grid.InsertRow(_T(""), 3);
    int nRow = -1, nCol = -1;
    grid.GetCell(5, 1)->GetRowCol(nRow, nCol);
    EXPECT_EQ(5, nRow);
    EXPECT_EQ(1, nCol);
    // Above the insertion nothing is told again.
    grid.GetCell(1, 1)->GetRowCol(nRow, nCol);
    EXPECT_EQ(8, nRow);
    EXPECT_EQ(6, nCol);
    grid.DeleteRow(0);
    grid.GetCell(0, 1)->GetRowCol(nRow, nCol);
    EXPECT_EQ(0, nRow);
    EXPECT_EQ(1, nCol);
}

TEST(GridRowPlace, ColumnsInsertedBeforeTheHeadingsKeepTheirTexts)
{
    CGridCtrl grid(4, 2, 1, 1);
    grid.SetTaskGrid();
    grid.DeleteRow(1);
    ASSERT_EQ(CString(_T("2")), Text(grid, 2, 0));
    grid.InsertColumn(_T("前"), DT_LEFT, 0);
    grid.InsertRow(_T(""), 1);
    // The old headings moved to column 1 with their texts; column 0 takes the numbers.
    EXPECT_EQ(CString(_T("1")), Text(grid, 2, 1));
    EXPECT_EQ(CString(_T("2")), Text(grid, 3, 1));
    EXPECT_EQ(CString(_T("2")), Text(grid, 2, 0));
    EXPECT_EQ(CString(_T("3")), Text(grid, 3, 0));
}

TEST(GridRowPlace, TheStoreMovesOnlyPlacesAtOrBelowTheStepAndNamesTheRowsToSettle)
{
    CGridRowPlaces places;
    // More than one chunk, so that a step crosses chunks and the first places stay put
    // while the store grows.
    std::vector<CGridRowPlace*> rows;
    std::vector<int> slots;
    for (int row = 0; row < 2500; row++)
    {
        slots.push_back(places.Take(row));
        rows.push_back(&places.At(slots.back()));
    }
    CGridRowPlace* const pFirst = &places.At(slots[0]);
    for (CGridRowPlace* pPlace : rows)
        pPlace->bNumbered = true;
    rows[2400]->bLoose = true;
    rows[1500]->bNumbered = false;
    rows[10]->bLoose = true;
    // A row gone: its place is not moved, and the next row taken reuses it.
    places.Give(slots[700]);
    const int nFreed = slots[700];
    rows.erase(rows.begin() + 700);
    std::vector<int> settle;
    places.Step(700, -1, true, settle);
    EXPECT_EQ(2499, places.Count());
    for (int row = 0; row < (int)rows.size(); row++)
        ASSERT_EQ(row, rows[(size_t)row]->nRow) << row;
    std::sort(settle.begin(), settle.end());
    EXPECT_EQ((std::vector<int>{1499, 2399}), settle);
    // Without headings to follow only the loose row is named.
    settle.clear();
    places.Step(20, 1, false, settle);
    EXPECT_EQ((std::vector<int>{2400}), settle);
    EXPECT_EQ(10, rows[10]->nRow);
    EXPECT_EQ(21, rows[20]->nRow);
    const int nNew = places.Take(20);
    EXPECT_EQ(nFreed, nNew);
    EXPECT_EQ(2500, places.Count());
    EXPECT_EQ(pFirst, &places.At(slots[0]));
    EXPECT_EQ(20, places.At(nNew).nRow);
    EXPECT_FALSE(places.At(nNew).bNumbered || places.At(nNew).bLoose);
    // A place taken again in the first chunk for a row far down moves with the rows there,
    // though the chunk's other rows all lie above the step.
    places.Give(slots[1]);
    const int nFar = places.Take(2600);
    ASSERT_EQ(slots[1], nFar);
    places.At(nNew).bNumbered = true;
    settle.clear();
    places.Step(2450, 1, true, settle);
    EXPECT_EQ(2601, places.At(nFar).nRow);
    EXPECT_EQ(2449, rows[2448]->nRow);
    EXPECT_EQ(2451, rows[2449]->nRow);
    EXPECT_EQ((std::vector<int>{2601}), settle);
    EXPECT_STREQ("", (LPCTSTR)places.Verify());
}

TEST(GridRowPlace, RowsPutInAndTakenOutFarAboveALooseRowAndANumberOfItsOwnReachThem)
{
    // Enough rows for several chunks of places, with places given back and taken again.
    const int nRows = 3000;
    CGridCtrl grid(nRows, 3, 1, 1);
    grid.SetTaskGrid();
    grid.DeleteRow(1);
    grid.InsertRow(_T(""), 1);
    ASSERT_EQ(CString(_T("2990")), Text(grid, 2990, 0));
    // Far down: a cell given other coordinates, and a heading of a kind that does not
    // follow its place (written anew on each move).
    grid.GetCell(2990, 1)->SetRowCol(5, 5);
    ASSERT_TRUE(grid.SetCellType(2995, 0, RUNTIME_CLASS(CGridCellCombo)));
    for (int i = 0; i < 40; i++)
        grid.DeleteRow(1 + i * 7);
    for (int i = 0; i < 25; i++)
        grid.InsertRow(_T(""), 3 + i * 11);
    ASSERT_EQ(nRows - 15, grid.GetRowCount());
    EXPECT_EQ(2975, RowOf(grid.GetCell(2975, 1)));
    EXPECT_STREQ("", (LPCTSTR)grid.VerifyRowPlaces());
    for (int row = 1; row < grid.GetRowCount(); row++)
    {
        ASSERT_EQ(row, RowOf(grid.GetCell(row, 1))) << row;
        ASSERT_EQ(Number(row), Text(grid, row, 0)) << row;
    }
}

TEST(GridRowPlace, RowsSortedInReverseThenMovedByAnInsertReadTheirNewRows)
{
    // Sorting in reverse hands the first places made the last rows: a later row step must
    // still reach them.
    const int nRows = 1500;
    CGridCtrl grid(nRows + 1, 2, 1, 1);
    for (int row = 1; row <= nRows; row++)
        grid.SetItemText(row, 1, Number(100000 + row));
    grid.SortTextItems(1, FALSE);
    ASSERT_EQ(Number(100000 + nRows), Text(grid, 1, 1));
    // Below every row the first chunk of places was made for.
    grid.InsertRow(_T(""), 1200);
    grid.DeleteRow(1300);
    for (int row = 0; row <= nRows; row++)
        ASSERT_EQ(row, RowOf(grid.GetCell(row, 1))) << row;
    EXPECT_EQ(Number(100001), Text(grid, nRows, 1));
}
