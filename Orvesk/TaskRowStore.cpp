// The schedule's store of task rows.
#include "TaskRowStore.h"

#include <climits>
#include <cstdint>
#include <new>

namespace
{
const int kFreeSlot = INT_MIN;  // below every row: no shift moves it
}

void CTaskRow::ReleaseTaskRowSlot(int* pSlot)
{
    // The task is going: links that followed its row read the slot until they are read again.
    CTaskRowStore::ChunkOf(pSlot)->pStore->Release(pSlot, true);
}

CTaskRowStore::Chunk* CTaskRowStore::ChunkOf(const int* pSlot)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(pSlot) & ~(uintptr_t)(kAlign - 1));
}

CTaskRowStore::~CTaskRowStore()
{
    for (Chunk* pChunk : m_chunks)
    {
        for (size_t i = 0; i < kSlots; i++)
            if (CTaskItem* pTask = pChunk->owners[i])
            {
                for (POSITION pos = pTask->m_listLinks.GetHeadPosition(); pos != NULL;)
                    if (CTaskLink* pLink = pTask->m_listLinks.GetNext(pos))
                        if (pLink->m_nSuccID.Followed())
                            pLink->m_nSuccID.Hold();
            }
    }
    for (Chunk* pChunk : m_chunks)
    {
        for (size_t i = 0; i < kSlots; i++)
            if (CTaskItem* pTask = pChunk->owners[i])
                pTask->m_nRowInGrid.MoveOut();
        ::operator delete(pChunk, std::align_val_t(kAlign));
    }
}

bool CTaskRowStore::Holds(const CTaskItem* pTask) const
{
    const int* pSlot = pTask->m_nRowInGrid.Slot();
    return pSlot && ChunkOf(pSlot)->pStore == this;
}

void CTaskRowStore::Take(CTaskItem* pTask)
{
    if (int* pOld = pTask->m_nRowInGrid.Slot())
    {
        if (ChunkOf(pOld)->pStore == this)
            return;
        ChunkOf(pOld)->pStore->LetGo(pTask, true);
    }
    int* pSlot;
    if (!m_free.empty())
    {
        pSlot = m_free.back();
        m_free.pop_back();
    }
    else
    {
        if (m_chunks.empty() || m_nUsed == kSlots)
        {
            static_assert(offsetof(Chunk, rows) == 0, "a slot's chunk is found from the slot's address");
            Chunk* pChunk = static_cast<Chunk*>(::operator new(sizeof(Chunk), std::align_val_t(kAlign)));
            for (size_t i = 0; i < kSlots; i++)
            {
                pChunk->rows[i] = kFreeSlot;
                pChunk->owners[i] = nullptr;
            }
            pChunk->pStore = this;
            m_chunks.push_back(pChunk);
            m_nUsed = 0;
        }
        pSlot = &m_chunks.back()->rows[m_nUsed++];
    }
    Chunk* pChunk = ChunkOf(pSlot);
    pChunk->owners[pSlot - pChunk->rows] = pTask;
    pTask->m_nRowInGrid.MoveInto(pSlot);
    m_nHeld++;
}

void CTaskRowStore::LetGo(CTaskItem* pTask, bool bFollowed)
{
    int* pSlot = pTask->m_nRowInGrid.Slot();
    if (!pSlot || ChunkOf(pSlot)->pStore != this)
        return;
    pTask->m_nRowInGrid.MoveOut();
    Release(pSlot, bFollowed);
}

void CTaskRowStore::Release(int* pSlot, bool bFollowed)
{
    Chunk* pChunk = ChunkOf(pSlot);
    pChunk->owners[pSlot - pChunk->rows] = nullptr;
    m_nHeld--;
    if (bFollowed)
        m_released.push_back(pSlot);  // keeps its row (and moves with the rows) meanwhile
    else
    {
        *pSlot = kFreeSlot;
        m_free.push_back(pSlot);
    }
}

void CTaskRowStore::ReuseReleased()
{
    for (int* pSlot : m_released)
    {
        *pSlot = kFreeSlot;
        m_free.push_back(pSlot);
    }
    m_released.clear();
}

void CTaskRowStore::Shift(int nFrom, int nDelta)
{
    for (size_t c = 0; c < m_chunks.size(); c++)
    {
        int* pRows = m_chunks[c]->rows;
        const size_t n = c + 1 == m_chunks.size() ? m_nUsed : kSlots;
        for (size_t i = 0; i < n; i++)
            pRows[i] += pRows[i] >= nFrom ? nDelta : 0;
    }
}
