// The project's schedule without a window: the task tree, each link resolved to the task it
// names, one working-day calendar and the dependency graph, kept by the schedule's own
// operations. One entry, Recalculate, settles what an edit reaches (links, summaries), then
// the header dates and critical marks, and tells what changed with a revision number.
//
// It lives beside the document, not in the task library: it schedules the document's own
// records (CTaskItem and its lists are this library's), and the document's views are to be
// its readers.
//
// A link's m_nSuccID (the predecessor's row) stays the form that is stored and sent: while
// the link is resolved it follows its predecessor's row (CFollowingRow), and the rows of the
// tasks held lie in the schedule's row store (TaskRowStore.h), so that a row put in or taken
// out moves them in one pass over the store. What the tasks store of such a step beyond that
// (their successor rows, the mark of a changed record) is brought up to date when next read
// (BringStoredRowsUpToDate).
//
// What the project window keeps between edits is three structures, each checked against a
// fresh computation in every test of the views' suite by a test environment:
//  1. This schedule: its rows and summary rows, the row store (every task held keeps its row
//     there; each resolved link follows its predecessor's), the link graph (each link's
//     task, each task's successors), the critical chains with the header dates, the
//     first-day count and the span index. VerifyKept; tests/ScheduleKeptCheck.cpp runs it as every Recalculate ends
//     and whenever the task tree view has settled the schedule (as
//     tests/schedule/ScheduleSettledCheck.cpp does in the schedule's own suite). The task
//     tree view keeps no tree of its own beside these rows and parents. (The
//     row-step record beside them is a history, which no reading of the tree gives: what
//     its readers replay it into is checked, as 2 and 3.)
//  2. The task grid's row places (each row's index in its place, kept in the grid's store of
//     places, GridRowPlaces.h, and read by its cells). CGridCtrl::VerifyRowPlaces (the store's
//     free slots and chunk bounds too); tests/TaskGridRowPlacesCheck.cpp, whenever the grid
//     has renumbered its rows.
//  3. The chart's layout: its shapes and the lookups beside them (row shapes, summary and
//     critical rows, arrows, the collapsed rows it was laid out with and their index, as the
//     task tree view reads them off the grid and hands them on). LayoutIsFresh, with the view's
//     CollapsedRowsAreFresh; tests/ChartLayoutCheck.cpp, whenever a sync keeps the shapes.
#pragma once

#include <ClassLib/Afx.h>
#include <ClassLib/Core/WorkingDays.h>

#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TaskItem.h"
#include "TaskRowStore.h"

class CProjectSchedule
{
public:
    struct ChangeSet
    {
        unsigned long long nRevision = 0;   // the schedule's revision after the change
        // The revision the change started from: the last Recalculate's, unless a change this
        // set cannot name came since (tasks or rows that came, went or moved, the calendar, a
        // change reported without its task): then the revision after it.
        unsigned long long nBaseRevision = 0;
        // Tasks whose links or shown fields changed since, their dates not, by row.
        std::vector<CTaskItem*> fields;
        std::vector<CTaskItem*> dates;      // tasks whose start, finish or duration moved, by row
        std::vector<CTaskItem*> critical;   // tasks whose critical mark turned, by row
        bool bHeaderChanged = false;
        // Tasks a level change hung under another summary since the base revision (no row
        // moved), by row, with the summaries they left and joined (null: the top). The rows
        // it reached run from nRehungFirst to nRehungEnd (past the last): every task whose
        // summaries changed, with the rows of its subtree before and after; no row outside
        // changed its summaries or the end of its subtree unless it holds all of them. The
        // rows revision moved by one from nRehungRowsFrom.
        struct Rehung
        {
            CTaskItem* pTask;
            CTaskItem* pOldParent;
            CTaskItem* pNewParent;
        };
        std::vector<Rehung> rehung;
        int nRehungFirst = 0, nRehungEnd = 0;
        unsigned long long nRehungRowsFrom = 0;
    };

    // A schedule of its own tasks, deleted with it (and so their links).
    CProjectSchedule();
    // A schedule of the tasks in a list kept elsewhere (the document's task tree), worked on
    // in place and left to the list's owner; rows and links are taken as Adopt takes them.
    explicit CProjectSchedule(CTaskItemList& roots);
    // The same, the tasks taken in by the first TakeInStoredRows (ProjectScheduleSync.cpp).
    struct TakenInLater
    {
    };
    CProjectSchedule(CTaskItemList& roots, TakenInLater);
    ~CProjectSchedule();

    void SetCalendar(const workdays::CWorkingCalendar& calendar);
    const workdays::CWorkingCalendar& Calendar() const { return m_calendar; }

    // Takes over a stored task tree (the list is left empty): rows numbered in tree order,
    // the blank rows the stored rows leave between tasks kept (the grid shows them),
    // links read by the row, id and name they name as the task tree view reads them (one
    // naming no task, a removed one or its own task is deleted). Dates are kept as stored: a project whose tasks
    // already keep their links opens unchanged.
    void Adopt(CTaskItemList& roots);
    // Takes the tree it works on in again after its owner changed it (ProjectScheduleSync.cpp):
    // each task in the row it stores (the grid's row: blank rows between kept), each link
    // resolved by the row it stores, as the grid resolves it; nothing is rewritten or
    // deleted (a link naming a blank row or its own task stays, resolving to nothing).
    void TakeInStoredRows();
    // The same when only the tree and the rows changed: every link it resolves still names
    // the task it named (none was added or deleted).
    void TakeInStoredTree();
    // A task whose dates its owner is about to change itself: its dates before the change
    // are kept, so that Recalculate follows it as one of its own edits.
    void Note(CTaskItem* pTask);
    // The links the last TakeInStoredRows read (resolved or not): an owner that counts
    // another number has added or deleted some since.
    size_t StoredLinkCount() const { return m_nResolvedLinks + m_nUnresolvedLinks; }
    // Of those, the links that name no task (a blank row, or their own task).
    size_t UnresolvedLinkCount() const { return m_nUnresolvedLinks; }
    // A summary made to span its children at once, as Recalculate would; the next
    // Recalculate follows the change as one of this schedule's edits.
    void RollUp(CTaskItem* pTask);
    // The summaries whose children the tree operations changed since the last call (every
    // summary after the tree was taken in), those not spanning their children, the last row
    // first: named to Recalculate, they are rolled up with those over them.
    std::vector<CTaskItem*> TakeReshapedSummaries();

    // A new leaf under pParent (null: at the top) before its nIndex-th child (past the end:
    // the last), starting on start (a rest day: the next working day) for nDays working days;
    // FLAG 1, as a task the server has not numbered. None under a task this schedule does
    // not hold. A leaf that gets its first child keeps its own duration, and gets it back
    // when its last child moves away (MoveTask); one whose last child is removed keeps the
    // span it had.
    CTaskItem* AddTask(CTaskItem* pParent, int nIndex, const CString& strName, const COleDateTime& start, int nDays);
    // Deletes the task and its subtree, and every link naming one of them.
    void RemoveTask(CTaskItem* pTask);
    // The same, the records left to the caller (the grid's delete keeps a deleted task for
    // the server): the task out of its summary's children, its subtree's links taken off
    // the graph. The blank rows before the tasks stay, above the task that follows. FALSE
    // (nothing changed) for a task this schedule does not hold.
    bool TakeOutTask(CTaskItem* pTask);
    // A new task record (no children, no links) put into the blank row nRow, as a name typed
    // into that row makes one: the sibling next after pAfter (null: the first at the top),
    // which must be the task nearest above the row and hold no children. The blank rows
    // around it stay where they are. FALSE (nothing changed) when it cannot stand there.
    bool PutInTask(CTaskItem* pTask, CTaskItem* pAfter, int nRow);
    // The tree re-hung by its owner with every task in the row it held (a level change in
    // the grid): parentRow gives each row's summary row (0 at the top or for a blank row)
    // as the owner's lists now stand; no link is added or deleted, no date moves. FALSE
    // (nothing changed) when rows are not the rows held.
    bool TakeInParents(const std::vector<CTaskItem*>& rows, const std::vector<int>& parentRow);
    // The same for the rows from nFirst on alone (a level change re-hangs no row outside
    // the rows it reaches): parentRows[i] is row nFirst + i's summary row. FALSE (nothing
    // changed) when a row there holds no task but is given a summary, or a summary row is
    // not a task's row above it. The next change set names the tasks re-hung (ChangeSet::
    // rehung) when nothing else changed rows since the last Recalculate.
    bool TakeInParents(int nFirst, const std::vector<int>& parentRows);
    // A blank row put in before row nRow, as the grid inserts one: the tasks from that row
    // on move one row down, their links' stored rows with them; no date changes.
    void InsertBlankRow(int nRow);
    // A blank row taken out, as the grid deletes one: the tasks below move one row up.
    // Nothing for a row holding a task.
    void RemoveBlankRow(int nRow);
    // Moves the task (with its subtree) under pParent (null: to the top) before its
    // nIndex-th child, counted without the task; refused (-1) into its own subtree. Every
    // link into or out of the subtree that the new tree puts on a cycle is deleted; their
    // number is returned.
    int MoveTask(CTaskItem* pTask, CTaskItem* pParent, int nIndex);
    // Several moves as one change, each as MoveTask makes it, in their order (a level change
    // in the grid re-hangs the rows below the changed one too); a refused one is left out.
    // Then every link into or out of a moved subtree that the new tree puts on a cycle is
    // deleted, all judged together; their number is returned (-1: every move refused). A
    // summary the moves leave without children gets its own duration back only for a level
    // change (bLevelChange); one emptied by rows re-hung under a new task keeps its span.
    struct Move
    {
        CTaskItem* pTask;
        CTaskItem* pParent;
        int nIndex;
    };
    int MoveTasks(const std::vector<Move>& moves, bool bLevelChange = true);
    // The grid's blank rows taken out (a fold in the grid trims them): the tasks numbered
    // again without gaps, every link's stored row following its predecessor.
    void TrimBlankRows();
    // Moves each date of the task's subtree to the nDays-th working day after it (as a
    // summary its links moved takes its children along); the next Recalculate reports them.
    void ShiftChildren(CTaskItem* pTask, long long nDays);

    // A link of the kind and lag from pPred to pSucc; null (nothing added) for a link to
    // itself, a second link between the two, or one that would close a cycle (summaries
    // count: a task is placed after its summary's placement and before its final dates).
    CTaskLink* AddLink(CTaskItem* pSucc, CTaskItem* pPred, int nType, int nLag);
    // Deletes one of the task's links.
    void RemoveLink(CTaskItem* pSucc, CTaskLink* pLink);
    // The task a link names; null when it names none (or the task that holds it).
    CTaskItem* Predecessor(const CTaskLink* pLink) const;

    // The task's own dates as the grid's columns edit them; Recalculate does the rest.
    void SetStart(CTaskItem* pTask, const COleDateTime& date);
    void SetFinish(CTaskItem* pTask, const COleDateTime& date);
    void SetDurationDays(CTaskItem* pTask, int nDays);

    // Settles the links and summaries the changed tasks reach, then the header dates and the
    // critical marks. The changed tasks are those edited through this schedule; one changed
    // from outside may be named too (the header dates and marks are then taken in from the
    // whole project).
    ChangeSet Recalculate(const std::vector<CTaskItem*>& changed);

    const CTaskItemList& Roots() const { return m_roots; }
    // Row r's task at index r (index 0 and blank rows hold none).
    const std::vector<CTaskItem*>& Rows() const { return m_rows; }
    // The task's summary (null at the top, or for a task this schedule does not hold).
    CTaskItem* Parent(const CTaskItem* pTask) const;
    // Whether the task is one of this schedule's.
    bool Holds(const CTaskItem* pTask) const;
    // The revisions its views compare. Revision() moves with every change a chart shows: a
    // task's dates, duration, marks, name, progress or status, a task, link or row that came,
    // went or moved, the calendar. RowsRevision() moves only when tasks came, went or changed
    // rows or summary, or the calendar changed: a link added or removed leaves it.
    unsigned long long Revision() const { return m_nRevision; }
    unsigned long long RowsRevision() const { return m_nRowsRevision; }
    // One step of the rows as a view that keeps a picture of them replays it: a row put in
    // before row nRow (nDelta +1; the rows from nRow on move down), row nRow taken out with
    // the task it held, if any (-1; the rows below move up), or a new task put into the
    // blank row nRow (0; no row moves). ProjectScheduleRowRecord.cpp.
    struct RowStep
    {
        int nRow;
        int nDelta;
    };
    // The row steps that led from revision nFrom to nTo, in order, when every change between
    // them was one of those steps (each revision between them moved by one, none by another
    // change) and no link names a row without resolving; false otherwise (the record is
    // short: only the last few changes are kept).
    bool RowStepsBetween(unsigned long long nFrom, unsigned long long nTo, std::vector<RowStep>& steps) const;
    // The same for a reader of the rows alone: the steps since rows revision nRowsFrom, each
    // change of rows since one of them (whatever else moved the revision between).
    bool RowStepsSinceRows(unsigned long long nRowsFrom, std::vector<RowStep>& steps) const;
    // Whether a Recalculate now would change nothing: no task changed since the last one and
    // the header dates and critical marks known.
    bool NothingToSettle() const { return m_touched.empty() && m_bSpanKnown; }
    // A change of a task's shown fields that the schedule's owner made itself (a name or a
    // status typed, the sheet's values): a new revision; the next Recalculate names the task
    // (one this schedule does not hold, or none, is a change no change set names).
    void ShownChanged(CTaskItem* pTask = nullptr);
    COleDateTime FirstStart() const { return m_dtFirst; }
    COleDateTime LastFinish() const { return m_dtLast; }

    // A task whose links its owner is about to replace itself (ProjectScheduleSync.cpp): its
    // links are let go (left to the owner, who may delete them); TakeInLinksOf then resolves
    // the links it holds afterwards by the rows they store, as TakeInStoredRows does. The
    // header dates and critical chains stay known when the links name the same tasks by the
    // same kinds and lags as those let go, or when the task is on no critical chain (its
    // links lead into none then).
    void LetGoLinksOf(CTaskItem* pTask);
    void TakeInLinksOf(CTaskItem* pTask);

    // What the link checks read (ProjectScheduleReach.cpp). Each row's summary row, by row
    // (0 at the top and for a blank row).
    const std::vector<int>& ParentRows() const { return m_parentRow; }
    // The rows whose final dates follow from the placement of row nRow's task: its own, its
    // subtree's, its summaries' and everything after any of them, by row (none for a row
    // without a task).
    std::vector<char> ReachedRows(int nRow) const;
    // The same walk reading only what it reaches: nodes gets one byte a row (kPlacedNode,
    // kFinalNode where the walk came), reached the rows whose final dates it reached, in the
    // order it reached them.
    enum : unsigned char
    {
        kPlacedNode = 1,
        kFinalNode = 2
    };
    void ReachRows(int nRow, std::vector<unsigned char>& nodes, std::vector<int>& reached) const;
    // The nodes that follow a node: 2r places row r's task, 2r + 1 is its final dates.
    void NodesAfter(int nNode, std::vector<int>& next) const { NextNodes(nNode, next); }

    // The successor rows (CTaskItem::m_arrSuccessors) and the changed marks (FLAG 2) of the
    // tasks the row steps since the last call moved, or whose links or successors they
    // moved, as an eager shift would have left them. Called before either is read: by the
    // schedule before any change other than a row step, by its owner before saving or
    // sending the tasks or reading successor rows. Safe while the tree has changed under
    // the schedule (it reads only tasks still alive).
    void BringStoredRowsUpToDate();
    bool StoredRowsUpToDate() const { return m_pendingShifts.empty(); }
    // The task's successor rows and successor mark as BringStoredRowsUpToDate would leave
    // them, the task left as it is (for a check that reads without changing anything).
    void UpToDateSuccessorRows(const CTaskItem* pTask, std::vector<DWORD>& rows, int& nSuccessor) const;
    // Every link's row holds its number instead of following its predecessor's row: for an
    // owner about to number the tasks again itself and carry the links' rows along (the
    // rows are taken in again after it).
    void HoldLinkRows();

    // The kept structures against a fresh reading of the tree: "" when they agree.
    std::string VerifyKept() const;
    // Called, when set, as every Recalculate ends (the tests check the kept structures there).
    static void (*s_pfnSettled)(const CProjectSchedule& schedule);

    // Days as the calendar counts them (dates of whole days).
    bool IsRestDay(const COleDateTime& date) const;
    int WorkingDays(const COleDateTime& start, const COleDateTime& finish) const;

private:
    // The link read by the row it stores: resolved to the task there (not the task itself),
    // entered in that task's successors, counted resolved or not.
    void ResolveLink(CTaskItem* pTask, CTaskLink* pLink);
    // Every link the task holds let go of its predecessor (successor list and counts).
    void ReleaseLinksOf(CTaskItem* pTask);
    // One resolved link of pSucc let go of its predecessor: out of its successors, uncounted.
    void ReleaseLink(CTaskItem* pSucc, CTaskLink* pLink);
    // What LetGoLinksOf let go, for TakeInLinksOf to compare with: the task, each link's
    // predecessor (null: none), kind and lag in list order, and whether the span was known.
    struct LinkKind
    {
        const CTaskItem* pPred;
        int nType, nLag;
        bool operator==(const LinkKind& o) const { return pPred == o.pPred && nType == o.nType && nLag == o.nLag; }
    };
    const CTaskItem* m_pLetGo = nullptr;
    std::vector<LinkKind> m_letGoLinks;
    bool m_bLetGoSpanKnown = false;
    void LinkKindsOf(const CTaskItem* pTask, std::vector<LinkKind>& kinds) const;
    CProjectSchedule(const CProjectSchedule&) = delete;
    CProjectSchedule& operator=(const CProjectSchedule&) = delete;

    // A task, link or the calendar changed: a new revision, the span to be taken in afresh
    // (unless bSpanKept: the change moved no date and left the critical chains as they are).
    void StructureChanged(bool bSpanKept = false);
    // A link came or went: a new revision and the span to be taken in afresh, the rows kept.
    void LinksChanged();
    // After one row put in or taken out at nAt (nDelta +1 or -1; m_rows and m_parentRow
    // already spliced, a task taken out let go of its row): the rows below and their
    // parents' rows shifted in the row store (the links' stored rows follow them); the
    // successor rows and changed marks are left to BringStoredRowsUpToDate.
    void ShiftRowsBelow(int nAt, int nDelta);
    // The row steps whose successor rows and marks are not brought up to date yet (from,
    // delta, the row taken out or -1), and the lowest row a task moved to by them.
    struct PendingShift
    {
        int nFrom, nDelta, nGone;
    };
    std::vector<PendingShift> m_pendingShifts;
    int m_nLowestMoved = 0;
    // Whether HoldLinkRows left the links holding their numbers since the links were last
    // made to follow (by a renumbering or by reading them afresh).
    bool m_bLinkRowsHeld = false;
    // The link made resolved to pPred (its row following pPred's), or to none (null: it
    // holds the number it had). The one place the pair is set.
    void LinkTo(CTaskLink* pLink, CTaskItem* pPred);
    // With bLinks, every resolved link's stored row is rewritten to its predecessor's. The
    // blank rows are those kept, or those the rows the tasks store leave (a task storing a
    // row not below the one before it takes the next row); StoredAfresh empties the
    // successor lists as well, for the links to be read again.
    enum class RowsFrom
    {
        Kept,
        Stored,
        StoredAfresh
    };
    void Renumber(bool bLinks = true, RowsFrom from = RowsFrom::Kept);
    // TakeInStoredTree's step: the rows and the blank rows from the rows the tasks store.
    void TakeStoredRows(bool bSuccessorsAfresh = false);
    // Each link of the tasks held resolved by the row it stores, into empty successor lists.
    void ReadStoredLinks();
    // Blank rows before each task from the rows the tasks store.
    void TakeStoredGaps();
    int GapBefore(const CTaskItem* pTask) const;
    CTaskItem* TaskAfterRow(int nRow) const;
    void ResolveLinks();
    void ForgetSubtree(CTaskItem* pTask);
    // A summary whose children changed, for TakeReshapedSummaries.
    void Reshaped(CTaskItem* pSummary);
    bool MayMove(const Move& move) const;
    // The links into and out of the task's subtree not yet in taken, into touching as
    // (successor, link).
    void TakeOffLinksOf(CTaskItem* pTask, std::vector<std::pair<CTaskItem*, CTaskLink*>>& touching,
                        std::unordered_set<const CTaskLink*>& taken);
    CTaskItemList& ChildList(CTaskItem* pParent) { return pParent ? pParent->m_listChildren : m_roots; }
    // Whether node nFrom leads to node nTo (node 2r places row r's task, 2r + 1 is its
    // final dates).
    bool Reaches(int nFrom, int nTo) const;
    void NextNodes(int nNode, std::vector<int>& next) const;

    // The scheduling steps on one task.
    void SettleTask(CTaskItem* pTask);
    void ShiftForSummaryLinks(CTaskItem* pTask, long needStart, long needFinish);
    bool RequiredDates(const CTaskItem* pTask, long& needStart, long& needFinish) const;
    // Whether one of the two tasks is the other's summary, or its summary's, and so on: a link
    // between them can never hold (a stored file may still bring one).
    bool Lineal(const CTaskItem* pA, const CTaskItem* pB) const;
    void RollUpSummary(CTaskItem* pTask);
    void Touch(CTaskItem* pTask);
    // A leaf about to become a summary keeps its own duration; a summary left without
    // children gets it back (its finish following from its start).
    void KeepOwnDuration(CTaskItem* pTask);
    void RegainOwnDuration(CTaskItem* pTask);
    // Duration, finish, deadline and milestone mark from a number of working days.
    void ApplyDuration(CTaskItem* pTask, int nDays);

    COleDateTime SkipRestDays(const COleDateTime& date) const;
    COleDateTime FinishFromStart(const COleDateTime& start, int n) const;
    COleDateTime StartFromFinish(const COleDateTime& finish, int n) const;

    struct Before
    {
        COleDateTime start, finish;
        int nDuration;
    };
    // The header dates and critical marks after a change of the moved and changed tasks
    // alone; false (nothing changed) when the whole project must be taken in.
    bool MarkSpanOf(ChangeSet& changes, const std::vector<std::pair<CTaskItem*, Before>>& moved,
                    const std::vector<CTaskItem*>& changed);
    void MarkWholeSpan(ChangeSet& changes);
    std::unordered_set<const CTaskItem*> ChainOf(const std::vector<int>& latestRows) const;
    // The span index (below): built from the tasks' dates as the last Recalculate left them,
    // one task taken out or put in, one task's move from its dates before.
    void BuildSpanIndex();
    void IndexSpanOf(CTaskItem* pTask, const COleDateTime& start, const COleDateTime& finish, bool bIn);
    void MoveInSpanIndex(CTaskItem* pTask, const Before& before);
    // The dates a task stands under in the span index: those before its change since the
    // last Recalculate, if any, else its own.
    void IndexedDates(const CTaskItem* pTask, COleDateTime& start, COleDateTime& finish) const;
    // The task and all before it along links onto the critical chains (a new link made it
    // lead into one); the tasks new to them are marked by the next Recalculate.
    void JoinChain(const CTaskItem* pTask);
    std::string VerifySpan() const;

    // The record RowStepsBetween reads: each change of rows with the revision it moved from,
    // its steps (none known: another change), and the steps of the change under way.
    struct RowRecord
    {
        unsigned long long nFrom;
        unsigned long long nRowsFrom;
        bool bKnown;
        std::vector<RowStep> steps;
    };
    // The steps of the recorded changes whose key (RowRecord::nFrom or nRowsFrom) runs from
    // nFrom up to nTo, one change after the other; false when one of them is not recorded.
    bool RecordedSteps(unsigned long long RowRecord::*key, unsigned long long nFrom, unsigned long long nTo,
                       std::vector<RowStep>& steps) const;
    void NoteRowStep(int nRow, int nDelta);
    void NoteRowsRenumbered() { m_bRowStepsUnknown = true; }
    void RecordRowChange();
    std::vector<RowRecord> m_rowRecord;
    std::vector<RowStep> m_pendingRowSteps;
    bool m_bRowStepsUnknown = false;

    // Before the tasks: the tasks it owns are deleted (their slots freed) before it goes.
    CTaskRowStore m_rowStore;
    CTaskItemList m_ownRoots;
    CTaskItemList& m_roots;  // m_ownRoots, or the list worked on in place
    std::vector<CTaskItem*> m_rows;                                 // null for a blank row
    // On the records (no lookups on the paths every change of rows takes): the grid's blank
    // rows kept right before a task (CTaskItem::m_nScheduleGap), so that rows and the links
    // that name them are numbered as the grid numbers them; each resolved link's task
    // (CTaskLink::m_pSchedulePred) and each task's successors (CTaskItem::m_scheduleSuccs).
    std::vector<int> m_parentRow;                                   // by row; 0 at the top
    size_t m_nResolvedLinks = 0;
    // The last walk of the rows (numbered across all schedules): a task the walk before did
    // not find brings no successors of this schedule along.
    unsigned long long m_nWalk = 0;
    size_t m_nLinksWalked = 0;  // the links the tasks that walk found hold
    workdays::CWorkingCalendar m_calendar;
    unsigned long long m_nRevision = 0;
    unsigned long long m_nRowsRevision = 0;
    unsigned long long m_nBaseRevision = 0;  // the next change set's (ChangeSet::nBaseRevision)
    COleDateTime m_dtFirst, m_dtLast;
    // The tasks changed since the last Recalculate, with their dates before the change.
    std::unordered_map<CTaskItem*, Before> m_touched;
    // The critical chains (the tasks finishing last and all before them), kept while no
    // task, link or calendar changes; the header dates are known with them.
    std::unordered_set<const CTaskItem*> m_chain;
    bool m_bSpanKnown = false;
    // Tasks a new link brought onto the chains since the last Recalculate (read only while
    // m_bSpanKnown: they are on the chains, which no removed task was).
    std::vector<CTaskItem*> m_chainJoined;
    // How many tasks start on the first day (m_dtFirst): while one is left after a task
    // moves off it, the first day stays without a walk of the project.
    size_t m_nAtFirst = 0;
    // The span index, for the edits that move the first or the last day inwards: the tasks
    // by the day they finish (those finishing last start the chains) and the number of tasks
    // starting on each day, each task under its dates as the last Recalculate left them.
    // Built by the first such edit, then kept by every task added, taken out or put in and
    // every move Recalculate follows; dropped when the tree is taken in again (Adopt, the
    // stored rows or tree) or a task is named to Recalculate as changed from outside.
    struct DateLess
    {
        bool operator()(const COleDateTime& a, const COleDateTime& b) const { return a < b; }
    };
    std::map<COleDateTime, std::vector<CTaskItem*>, DateLess> m_finishing;
    std::map<COleDateTime, size_t, DateLess> m_starting;
    bool m_bSpanIndexed = false;
    // Links the last TakeInStoredRows found naming a blank row or their own task: a change
    // of rows may give them a task, so that the links are read again then.
    size_t m_nUnresolvedLinks = 0;
    // The summaries whose children changed since the last TakeReshapedSummaries; every one
    // while m_bAllReshaped (before the tree is taken in, or more changes than rows).
    std::vector<CTaskItem*> m_reshaped;
    bool m_bAllReshaped = true;
    // The level change the next change set names (TakeInParents), while no other change of
    // rows came since the last Recalculate.
    struct PendingRehang
    {
        bool bPending = false;
        std::vector<ChangeSet::Rehung> rehung;
        int nFirst = 0, nEnd = 0;
        unsigned long long nRowsFrom = 0;
    } m_rehang;
    // Whether a link was taken away since the last Recalculate: a level change after it is
    // named by no change set (a view that keeps the link's arrow renews it from the change
    // set that names the link's task, not from the level change's run).
    bool m_bLinkRemovedSinceSettle = false;
    // The last task row of the subtree of row nRow's task by the parents m_parentRow holds.
    int SubtreeEnd(int nRow) const;
};
