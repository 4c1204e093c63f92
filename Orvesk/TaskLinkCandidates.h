// The candidate predecessors of one task, kept lazily: the link checks of the task's row are
// built once (they read only what the task reaches: its summaries, subtree, successors and
// what follows from it), and a candidate's name and id are read only when asked for. Reading
// the first entries costs what the checks reach and the rows walked to them, not the
// project's size; every entry at once is GetLinkableTasks' arrays.
//
// The candidates are the named task rows the checks allow (CTaskLinkCheck::Allows), rows
// rising, the task's own row never.
#pragma once

#include <ClassLib/AfxWin.h>

#include <functional>
#include <memory>
#include <vector>

class CGridCtrl;
class CTaskItem;
class CTaskLinkCheck;
class CTaskTreeView;

class CTaskLinkCandidates
{
public:
    // The checks of row nRow on the document's schedule (taken in again when its rows are
    // not the grid's), or on the grid's rows when the schedule cannot hold them.
    CTaskLinkCandidates(CTaskTreeView& view, int nRow);
    ~CTaskLinkCandidates();
    CTaskLinkCandidates(const CTaskLinkCandidates&) = delete;
    CTaskLinkCandidates& operator=(const CTaskLinkCandidates&) = delete;

    const CTaskLinkCheck& Checks() const { return *m_pCheck; }
    // One past the last row the checks know.
    int RowCount() const;
    // TRUE when row r's task is a candidate (allowed and named).
    BOOL Offers(int r) const;
    // The named task of a row (a task in column 0 and a name in column 2), NULL otherwise.
    CTaskItem* NamedTask(int r) const;

    // fn(row, pTask) for each candidate from row nFromRow on, rows rising, while fn returns
    // true; the row after the last one looked at is returned.
    int ForEach(const std::function<bool(int, CTaskItem*)>& fn, int nFromRow = 1) const;

    // Up to nCount entries from entry nFirst on appended to the arrays (of one size); the number
    // appended. A read that goes on from where the last one ended walks on from there;
    // any other starts over from the first row.
    int Read(int nFirst, int nCount, CStringArray& arNames, CUIntArray& arIds);

private:
    // The tasks' names and ids written into the arrays from nAt on, the arrays sized to end
    // with them.
    static void WriteAt(INT_PTR nAt, const std::vector<const CTaskItem*>& tasks, CStringArray& arNames,
                        CUIntArray& arIds);
    // The row's task when it is a candidate.
    CTaskItem* OfferedTask(int r) const;

    CGridCtrl& m_grid;
    // The grid's rows, kept only for checks built on them (the checks refer to them), and
    // the rows the checks read (the schedule's or those).
    std::vector<CTaskItem*> m_rows;
    const std::vector<CTaskItem*>* m_pRows = nullptr;
    std::unique_ptr<CTaskLinkCheck> m_pCheck;
    // Where the last Read ended: the next entry's number and the row to go on from.
    int m_nNextEntry = 0;
    int m_nNextRow = 1;
};
