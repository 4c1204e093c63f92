// The short record of the changes of rows, for the views that keep a picture of the rows: a
// view that drew the rows at one revision replays the steps to the next instead of drawing
// every row again. Only changes made of single rows put in, taken out or filled are told;
// any other change of rows (a renumbering, a move, the calendar) breaks the record there.
#include "ProjectSchedule.h"

namespace {
// Enough for the changes of one edit, with room for a few more before a view catches up.
const size_t kRecorded = 16;
} // namespace

void CProjectSchedule::NoteRowStep(int nRow, int nDelta)
{
    m_pendingRowSteps.push_back(RowStep{nRow, nDelta});
}

// Called at each change of rows, before the revisions move.
void CProjectSchedule::RecordRowChange()
{
    RowRecord record{m_nRevision, m_nRowsRevision, !m_bRowStepsUnknown && !m_pendingRowSteps.empty(), {}};
    if (record.bKnown)
        record.steps.swap(m_pendingRowSteps);
    m_pendingRowSteps.clear();
    m_bRowStepsUnknown = false;
    if (m_rowRecord.size() >= kRecorded)
        m_rowRecord.erase(m_rowRecord.begin());
    m_rowRecord.push_back(std::move(record));
}

bool CProjectSchedule::RowStepsBetween(unsigned long long nFrom, unsigned long long nTo,
                                       std::vector<RowStep>& steps) const
{
    steps.clear();
    // A link whose stored row names no task is not carried along with the rows.
    if (m_nUnresolvedLinks > 0 || nTo > m_nRevision)
        return false;
    return RecordedSteps(&RowRecord::nFrom, nFrom, nTo, steps);
}

bool CProjectSchedule::RowStepsSinceRows(unsigned long long nRowsFrom, std::vector<RowStep>& steps) const
{
    steps.clear();
    return RecordedSteps(&RowRecord::nRowsFrom, nRowsFrom, m_nRowsRevision, steps);
}

bool CProjectSchedule::RecordedSteps(unsigned long long RowRecord::*key, unsigned long long nFrom,
                                     unsigned long long nTo, std::vector<RowStep>& steps) const
{
    size_t i = 0;
    while (i < m_rowRecord.size() && m_rowRecord[i].*key < nFrom)
        i++;
    // Each revision from nFrom to nTo is one recorded change of rows after the other.
    for (unsigned long long nAt = nFrom; nAt < nTo; nAt++, i++)
    {
        if (i >= m_rowRecord.size() || m_rowRecord[i].*key != nAt || !m_rowRecord[i].bKnown)
            return false;
        steps.insert(steps.end(), m_rowRecord[i].steps.begin(), m_rowRecord[i].steps.end());
    }
    return true;
}
