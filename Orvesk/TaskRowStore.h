// The rows of the tasks a project schedule holds, in one store of ints the schedule owns
// (CTaskRow reads and writes a held task's row there): a row put in or taken out moves the
// rows below in one pass over the store instead of a visit to every task below. Slots sit
// in chunks whose addresses stay put; each records the task it belongs to.
#pragma once

#include <cstddef>
#include <vector>

#include "TaskItem.h"

class CTaskRowStore
{
public:
    CTaskRowStore() = default;
    // Every task still held gets its row back as its own number, and its links that follow
    // a row here hold their number.
    ~CTaskRowStore();
    CTaskRowStore(const CTaskRowStore&) = delete;
    CTaskRowStore& operator=(const CTaskRowStore&) = delete;

    // Whether the task's row is in this store.
    bool Holds(const CTaskItem* pTask) const;
    bool HoldsSlot(const int* pSlot) const { return ChunkOf(pSlot)->pStore == this; }
    // The task's row moved into this store (out of another one first), its value kept.
    void Take(CTaskItem* pTask);
    // The task's row moved back into the task. bFollowed: a link may still follow the slot
    // (it is not handed out again until ReuseReleased).
    void LetGo(CTaskItem* pTask, bool bFollowed = false);
    // Every row from nFrom on moved by nDelta.
    void Shift(int nFrom, int nDelta);
    // No link follows a slot let go or left by a task destroyed any more: they may be reused.
    void ReuseReleased();
    // The tasks held.
    size_t Count() const { return m_nHeld; }
    template <class F> void ForEachTask(F f) const
    {
        for (const Chunk* pChunk : m_chunks)
            for (size_t i = 0; i < kSlots; i++)
                if (CTaskItem* pTask = pChunk->owners[i])
                    f(pTask);
    }

private:
    friend class CTaskRow;
    static const size_t kSlots = 1024;
    static const size_t kAlign = kSlots * sizeof(int);  // a slot's chunk from its address
    struct Chunk
    {
        int rows[kSlots];
        CTaskItem* owners[kSlots];
        CTaskRowStore* pStore;
    };
    static Chunk* ChunkOf(const int* pSlot);
    // A slot given up: its task let go of it or was destroyed.
    void Release(int* pSlot, bool bFollowed);
    std::vector<Chunk*> m_chunks;
    std::vector<int*> m_free, m_released;
    size_t m_nUsed = 0;  // slots handed out of the last chunk
    size_t m_nHeld = 0;
};
