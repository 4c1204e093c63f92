#include "Gantt_src/ShapeIndex.h"

#include "Gantt_src/TaskShapes.h"

#include <algorithm>

void CShapeIndex::Clear()
{
    m_items.clear();
    m_byTop.clear();
    m_blockMaxBottom.clear();
}

void CShapeIndex::GetExtent(CTaskBase* pShape, int& nTop, int& nBottom)
{
    if (CTaskLineArrow* pArrow = DYNAMIC_DOWNCAST(CTaskLineArrow, pShape)) {
        pArrow->GetVerticalExtent(nTop, nBottom);
        return;
    }
    // Bars: the milestone diamond reaches 5 pixels above the bar line; the label is a
    // line of text from the bar's top.
    const CRect& rc = pShape->m_rect;
    nTop = rc.top - 6;
    nBottom = rc.bottom > rc.top + 20 ? rc.bottom + 1 : rc.top + 20;
}

void CShapeIndex::Build(const CObList& listShapes)
{
    Clear();
    m_items.reserve(listShapes.GetCount());
    int nOrder = 0;
    for (POSITION pos = listShapes.GetHeadPosition(); pos != NULL;) {
        CTaskBase* pShape = static_cast<CTaskBase*>(listShapes.GetNext(pos));
        Item item;
        GetExtent(pShape, item.nTop, item.nBottom);
        item.nOrder = nOrder++;
        item.pShape = pShape;
        m_items.push_back(item);
    }
    m_byTop.resize(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i)
        m_byTop[i] = static_cast<int>(i);
    // The layout adds bars row by row and then the arrows: nearly sorted already.
    std::sort(m_byTop.begin(), m_byTop.end(), [this](int a, int b) { return Before(a, b); });
    MakeBlocks();
}

void CShapeIndex::MakeBlocks()
{
    m_blockMaxBottom.assign((m_byTop.size() + kBlock - 1) / kBlock, 0);
    MakeBlocks(0, m_byTop.size());
}

void CShapeIndex::MakeBlocks(size_t nFrom, size_t nTo)
{
    for (size_t k = nFrom - nFrom % kBlock; k < std::min(m_byTop.size(), nTo + kBlock - nTo % kBlock); ++k) {
        const int nBottom = m_items[m_byTop[k]].nBottom;
        int& nMax = m_blockMaxBottom[k / kBlock];
        if (k % kBlock == 0 || nBottom > nMax)
            nMax = nBottom;
    }
}

bool CShapeIndex::operator==(const CShapeIndex& o) const
{
    return m_items == o.m_items && m_byTop == o.m_byTop && m_blockMaxBottom == o.m_blockMaxBottom;
}

void CShapeIndex::Query(int nTop, int nBottom, std::vector<CTaskBase*>& out) const
{
    out.clear();
    if (m_items.empty() || nBottom < nTop)
        return;
    // The shapes that begin at or above the band's bottom, less those that end above it.
    const size_t nEnd = static_cast<size_t>(
        std::upper_bound(m_byTop.begin(), m_byTop.end(), nBottom,
                         [this](int v, int i) { return v < m_items[i].nTop; }) -
        m_byTop.begin());
    std::vector<int> found;
    for (size_t b = 0; b * kBlock < nEnd; ++b) {
        if (m_blockMaxBottom[b] < nTop)
            continue;
        const size_t nLast = std::min(nEnd, (b + 1) * kBlock);
        for (size_t k = b * kBlock; k < nLast; ++k)
            if (m_items[m_byTop[k]].nBottom >= nTop)
                found.push_back(m_byTop[k]);
    }
    std::sort(found.begin(), found.end(), [this](int a, int b) {
        return m_items[a].nOrder < m_items[b].nOrder;
    });
    out.reserve(found.size());
    for (int i : found)
        out.push_back(m_items[i].pShape);
}

void CShapeIndex::MoveRows(int nY, int dy, std::vector<CTaskBase*> gone)
{
    std::sort(gone.begin(), gone.end());
    // The items that stay, renumbered in list order; which of them moved.
    std::vector<int> newIndex(m_items.size(), -1);
    std::vector<char> moved;
    moved.reserve(m_items.size());
    size_t w = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item item = m_items[i];
        if (!gone.empty() && std::binary_search(gone.begin(), gone.end(), item.pShape))
            continue;
        const bool bMoved = item.nTop >= nY - 10;
        if (bMoved) {
            item.nTop += dy;
            item.nBottom += dy;
        } else if (item.nBottom > nY)
            item.nBottom += dy;
        item.nOrder = static_cast<int>(w);
        newIndex[i] = static_cast<int>(w);
        moved.push_back(bMoved ? 1 : 0);
        m_items[w++] = item;
    }
    m_items.resize(w);
    // Those that moved and those that did not each keep their order by top: merged.
    std::vector<int> stay, went;
    stay.reserve(w);
    for (const int i : m_byTop) {
        const int n = newIndex[static_cast<size_t>(i)];
        if (n >= 0)
            (moved[static_cast<size_t>(n)] ? went : stay).push_back(n);
    }
    m_byTop.resize(w);
    std::merge(stay.begin(), stay.end(), went.begin(), went.end(), m_byTop.begin(),
               [this](int a, int b) { return Before(a, b); });
    MakeBlocks();
}

void CShapeIndex::Insert(CTaskBase* pShape, CTaskBase* pAfter)
{
    size_t nAt = 0;
    if (pAfter != NULL) {
        while (nAt < m_items.size() && m_items[nAt].pShape != pAfter)
            nAt++;
        nAt = nAt < m_items.size() ? nAt + 1 : m_items.size();
    }
    Item item;
    GetExtent(pShape, item.nTop, item.nBottom);
    item.nOrder = static_cast<int>(nAt);
    item.pShape = pShape;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(nAt), item);
    for (size_t i = nAt + 1; i < m_items.size(); ++i)
        m_items[i].nOrder = static_cast<int>(i);
    for (int& i : m_byTop)
        if (i >= static_cast<int>(nAt))
            i++;
    const int nNew = static_cast<int>(nAt);
    m_byTop.insert(std::lower_bound(m_byTop.begin(), m_byTop.end(), nNew, [this](int a, int b) { return Before(a, b); }),
                   nNew);
    MakeBlocks();
}

bool CShapeIndex::Renew(const std::vector<Renewal>& renewals)
{
    // The places in m_byTop that changed, for the blocks over them.
    size_t nFrom = m_byTop.size(), nTo = 0;
    for (const Renewal& r : renewals) {
        // Among the items of the old top, the one holding the shape.
        auto at = std::lower_bound(m_byTop.begin(), m_byTop.end(), r.nOldTop,
                                   [this](int i, int nTop) { return m_items[i].nTop < nTop; });
        while (at != m_byTop.end() && m_items[*at].nTop == r.nOldTop && m_items[*at].pShape != r.pOld)
            ++at;
        if (at == m_byTop.end() || m_items[*at].nTop != r.nOldTop)
            return false;
        const int i = *at;
        size_t k = static_cast<size_t>(at - m_byTop.begin());
        nFrom = std::min(nFrom, k);
        nTo = std::max(nTo, k);
        Item& item = m_items[i];
        item.pShape = r.pNew;
        int nTop = 0;
        GetExtent(r.pNew, nTop, item.nBottom);
        if (nTop != item.nTop) {
            m_byTop.erase(at);
            item.nTop = nTop;
            const auto to = m_byTop.insert(
                std::lower_bound(m_byTop.begin(), m_byTop.end(), i, [this](int a, int b) { return Before(a, b); }), i);
            k = static_cast<size_t>(to - m_byTop.begin());
            nFrom = std::min(nFrom, k);
            nTo = std::max(nTo, k);
        }
    }
    if (nFrom <= nTo)
        MakeBlocks(nFrom, nTo);
    return true;
}
