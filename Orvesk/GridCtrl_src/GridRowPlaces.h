// The places of a grid's rows, kept side by side in chunks so that moving every row below a
// put-in or taken-out row is one pass over a few hundred kilobytes, not a visit to each row
// object and its cells. A place keeps its address while it lives: cells point to it, and the
// grid names it by its slot.
#pragma once

#include "GridCellBase.h"

#include <memory>
#include <vector>

class CGridRowPlaces
{
public:
    CGridRowPlaces() = default;
    CGridRowPlaces(const CGridRowPlaces&) = delete;
    CGridRowPlaces& operator=(const CGridRowPlaces&) = delete;

    // The slot of a new place for a row at nRow (neither numbered nor loose).
    int Take(int nRow);
    // The place in a slot of a row that has gone: free for the next row taken.
    void Give(int nSlot);
    // Every place free: when no row is left.
    void Clear();
    // Gives the place in a slot another row (rows exchanged); a step's own moves aside,
    // every change of a place's row goes through here or Step.
    void SetRow(int nSlot, int nRow);

    CGridRowPlace& At(int nSlot) { return m_chunks[(size_t)nSlot / kChunk][(size_t)nSlot % kChunk]; }
    const CGridRowPlace& At(int nSlot) const
    {
        return m_chunks[(size_t)nSlot / kChunk][(size_t)nSlot % kChunk];
    }

    // Every place at row nFrom (>= 0) or below moves by nDelta. The new rows of the moved
    // places whose cells still need telling (marked loose, or with bHeads not numbered) are
    // added to rowsToSettle, in no particular order.
    void Step(int nFrom, int nDelta, bool bHeads, std::vector<int>& rowsToSettle);

    // The places in use.
    int Count() const { return m_nSlots - (int)m_free.size(); }
    // "" when every free slot is free (above every row, listed once) and each chunk's bound
    // is at or below every row of its places; else what differs first.
    CString Verify() const;

private:
    // Slots per chunk: 8 KiB each.
    enum { kChunk = 1024 };
    // A free slot's row: above every row a step moves.
    enum { kFreeRow = -1 };

    std::vector<std::unique_ptr<CGridRowPlace[]>> m_chunks;
    // Per chunk, a row at or below every row of its places: a step passes over the chunks
    // wholly above it unread (rows put in one after another fill the chunks in row order,
    // so an edit near the end reads only the last few).
    std::vector<int> m_chunkMaxRow;
    // Slots handed out at least once; the free ones among them.
    int m_nSlots = 0;
    std::vector<int> m_free;
};
