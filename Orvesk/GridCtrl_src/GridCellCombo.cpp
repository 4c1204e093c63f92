// The list cell.
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "GridEditHooks.h"

IMPLEMENT_DYNCREATE(CGridCellCombo, CGridCell)

CGridCellCombo::CGridCellCombo()
    : m_dwStyle(CBS_DROPDOWN)
{
}

CGridCellCombo::~CGridCellCombo()
{
}

void CGridCellCombo::SetOptions(const CStringArray& ar)
{
    m_pSource.reset();
    m_Strings.RemoveAll();
    for (int i = 0; i < (int)ar.GetSize(); i++)
        m_Strings.Add(ar[i]);
}

void CGridCellCombo::SetOptions(std::shared_ptr<const CGridChoiceSource> pSource)
{
    m_Strings.RemoveAll();
    m_pSource = std::move(pSource);
}

const CStringArray& CGridCellCombo::GetOptions() const
{
    // Read afresh each time: the source may be made on demand.
    if (m_pSource)
    {
        m_Strings.RemoveAll();
        m_pSource->AppendTexts(m_Strings);
    }
    return m_Strings;
}

CSize CGridCellCombo::GetCellExtent(CDC* pDC)
{
    CSize size = CGridCell::GetCellExtent(pDC);
    size.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    size.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return size;
}

BOOL CGridCellCombo::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    CGridCtrl* pGrid = GetGrid();
    if (pGrid && pDC && pGrid->IsCellEditable(nRow, nCol) && !IsEditing()
        && pGrid->GetFocusCell() == CGridCellId(nRow, nCol))
    {
        CRect ScrollRect = DropButtonRect(rect.Size());
        if (!ScrollRect.IsRectEmpty())
        {
            ScrollRect.OffsetRect(rect.TopLeft());
            pDC->DrawFrameControl(ScrollRect, DFC_SCROLL, DFCS_SCROLLDOWN);
            rect.right = ScrollRect.left;
        }
    }

    // While the list is open only the editor shows the text.
    if (IsEditing())
    {
        CString strText(GetText());
        SetText(_T(""));
        BOOL bResult = CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
        SetText(strText);
        return bResult;
    }
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd);
}

CRect CGridCellCombo::DropButtonRect(CSize sizeCell)
{
    int cx = ::GetSystemMetrics(SM_CXVSCROLL);
    int cy = ::GetSystemMetrics(SM_CYHSCROLL);
    if (cy >= sizeCell.cx || cy >= sizeCell.cy)
        return CRect(0, 0, 0, 0);
    return CRect(sizeCell.cx - cx, 0, sizeCell.cx, cy);
}

BOOL CGridCellCombo::IsOnDropButton(CPoint PointCellRelative, CSize sizeCell)
{
    return DropButtonRect(sizeCell).PtInRect(PointCellRelative);
}

BOOL CGridCellCombo::Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar)
{
    m_bEditing = TRUE;
    CGridCtrl* pGrid = GetGrid();
    CGridEditorHooks* pHooks = GridGetEditorHooks();
    m_pEditWnd = (pHooks && pGrid)
        ? pHooks->CreateList(pGrid, rect, m_dwStyle, nID, nRow, nCol, GetOptions(), GetText(), nChar)
        : NULL;
    // The list holds its own texts now.
    if (m_pSource)
        m_Strings.RemoveAll();
    // Opened by a press on the drawn drop-down button, the editor opens with its list down,
    // as the button promised.
    if (m_pEditWnd && m_pEditWnd->GetSafeHwnd() && nChar == VK_LBUTTON && IsOnDropButton(point, rect.Size()))
        m_pEditWnd->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
    return TRUE;
}

void CGridCellCombo::EndEdit()
{
    CGridEditorHooks* pHooks = GridGetEditorHooks();
    if (m_pEditWnd && pHooks)
        pHooks->EndEdit(m_pEditWnd);
}

CWnd* CGridCellCombo::GetEditWnd() const
{
    if (!m_pEditWnd || (m_dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
        return NULL;
    CGridEditorHooks* pHooks = GridGetEditorHooks();
    return pHooks ? pHooks->GetListEdit(m_pEditWnd) : NULL;
}
