// A text cell that is edited through a list of options; draws a drop-down button while it
// holds the focus.
#pragma once

#include "GridCell.h"
#include "GridChoiceSource.h"

#include <memory>

#ifndef CBS_DROPDOWN
#define CBS_DROPDOWN 0x0002L
#endif
#ifndef CBS_DROPDOWNLIST
#define CBS_DROPDOWNLIST 0x0003L
#endif

class CGridCellCombo : public CGridCell
{
    DECLARE_DYNCREATE(CGridCellCombo)

public:
    CGridCellCombo();
    virtual ~CGridCellCombo();

    virtual CSize GetCellExtent(CDC* pDC);
    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar);
    virtual void EndEdit();
    // The edit part of the open list, NULL when no list is open or it is a drop-down list.
    virtual CWnd* GetEditWnd() const;
    virtual BOOL IsOnDropButton(CPoint PointCellRelative, CSize sizeCell);
    // The drop-down button at the right of a focus cell of the given size, relative to the
    // cell; empty when the cell is too small to show it.
    static CRect DropButtonRect(CSize sizeCell);

    void SetOptions(const CStringArray& ar);
    // Options shared with other cells, read when the list opens (or GetOptions is asked).
    void SetOptions(std::shared_ptr<const CGridChoiceSource> pSource);
    const CStringArray& GetOptions() const;
    void SetStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetStyle() const { return m_dwStyle; }

protected:
    // The options: the cell's own, or those read from the shared source when asked.
    mutable CStringArray m_Strings;
    std::shared_ptr<const CGridChoiceSource> m_pSource;
    DWORD        m_dwStyle;
};
