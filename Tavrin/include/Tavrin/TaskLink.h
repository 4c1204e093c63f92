// One predecessor link of a task. The successor task owns its links in an object list.
#pragma once

#include <ClassLib/Afx.h>

#include <cstdint>

class CTaskItem;

// A row number that either holds its own value or follows a row kept elsewhere (read through
// a pointer to it): a resolved link's predecessor row follows its predecessor's row, so that
// rows moving do not have to visit the links that name them. A number written detaches it
// unless it is the number followed already; a copy holds the value.
class CFollowingRow
{
public:
    CFollowingRow(int n = 0) : m_v(Own(n)) {}
    CFollowingRow(const CFollowingRow& o) : m_v(Own((int)o)) {}
    CFollowingRow& operator=(const CFollowingRow& o) { return *this = (int)o; }
    CFollowingRow& operator=(int n)
    {
        if (m_v & 1 || *reinterpret_cast<const int*>(m_v) != n)
            m_v = Own(n);
        return *this;
    }
    operator int() const { return (m_v & 1) ? (int)(m_v >> 1) : *reinterpret_cast<const int*>(m_v); }
    CFollowingRow& operator+=(int n) { return *this = (int)*this + n; }
    CFollowingRow& operator-=(int n) { return *this = (int)*this - n; }

    // Follows the row at p (which must stay while followed), or holds its value again.
    void Follow(const int* p) { m_v = reinterpret_cast<intptr_t>(p); }
    void Hold() { m_v = Own((int)*this); }
    // The row followed, or null.
    const int* Followed() const { return (m_v & 1) ? nullptr : reinterpret_cast<const int*>(m_v); }

private:
    static intptr_t Own(int n) { return (intptr_t)((uintptr_t)(intptr_t)n << 1) | 1; }
    intptr_t m_v;  // a value shifted up with the low bit set, or the address followed
};

class AFX_EXT_CLASS CTaskLink : public CObject
{
    DECLARE_SERIAL(CTaskLink)

public:
    CTaskLink();
    CTaskLink(const CTaskLink& src);
    CTaskLink& operator=(const CTaskLink& src);
    virtual ~CTaskLink();

    // Archive form: lag, type, logical type, predecessor task id, predecessor row,
    // sequence, predecessor name.
    virtual void Serialize(CArchive& ar);

    CString m_strPredName;          // predecessor task's name as the user chose it
    int m_nPredID;                  // predecessor's task id (0 until the server numbers it)
    // The predecessor's row in the task grid; the project XML sends it as PREDID. While the
    // link is resolved (m_pSchedulePred) it follows that task's row.
    CFollowingRow m_nSuccID;
    int m_nType;                    // 1 FS, 2 FF, 3 SF, 4 SS
    int m_nLogicalType;
    int m_nSequence;
    int m_nLag;                     // whole working days
    // The task the link resolves to in the schedule of the task that holds it (null: none,
    // or not read yet). Kept by that schedule; neither stored nor copied.
    CTaskItem* m_pSchedulePred = nullptr;
};
