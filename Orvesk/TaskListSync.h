// A task list made to hold given tasks in order, reusing its nodes.
#pragma once

#include <vector>

#include "TaskItem.h"

// Makes the list hold exactly the tasks [first, last) in order, reusing its nodes: a list
// that did not change costs a walk and no allocation. The tasks that lose their place go
// into dropped. TRUE when the list changed.
inline bool SyncTaskList(CTaskItemList& list, CTaskItem* const* first, CTaskItem* const* last,
                         std::vector<CTaskItem*>& dropped)
{
    const size_t nDropped = dropped.size();
    const INT_PTR nCount = list.GetCount();
    POSITION pos = list.GetHeadPosition();
    for (; first != last && pos != NULL; ++first)
    {
        POSITION posAt = pos;
        CTaskItem* pOld = list.GetNext(pos);
        if (pOld == *first)
            continue;
        dropped.push_back(pOld);
        list.SetAt(posAt, *first);
    }
    for (; first != last; ++first)
        list.AddTail(*first);
    while (pos != NULL)
    {
        POSITION posAt = pos;
        dropped.push_back(list.GetNext(pos));
        list.RemoveAt(posAt);
    }
    return dropped.size() != nDropped || list.GetCount() != nCount;
}
