// Which chart shapes reach into a band of rows: the chart paints only those, so a repaint
// costs the same for a small and a large project. Bars are short; a link arrow may span
// many rows. The shapes are kept in order of their tops, in blocks that know the lowest
// bottom of their shapes: a query passes over the blocks that end above the band. Built in
// one sort after each layout.
#pragma once

#include <ClassLib/Afx.h>

#include <vector>

class CObList;
class CTaskBase;

class AFX_EXT_CLASS CShapeIndex
{
public:
    // Indexes every shape of the list by its vertical extent; the list's order is kept.
    void Build(const CObList& listShapes);
    void Clear();
    // The shapes whose extent meets [nTop, nBottom], in list order.
    void Query(int nTop, int nBottom, std::vector<CTaskBase*>& out) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Whether both hold the same shapes with the same extents in the same order.
    bool operator==(const CShapeIndex& o) const;

    // After a row was put in or taken out: the shapes gone taken out; of the others, those
    // wholly at or below nY (their tops within 10 pixels above it) moved by dy, those reaching
    // from above across nY (arrows) stretched by dy at their bottom. A shape's ends lie 10
    // pixels or more above nY unless they moved.
    void MoveRows(int nY, int dy, std::vector<CTaskBase*> gone);
    // A shape put into the list right after pAfter (NULL: first).
    void Insert(CTaskBase* pShape, CTaskBase* pAfter);
    // Shapes made again in their places in the list: the shape pOld, which reached from nOldTop
    // when the index last saw it, is now pNew (the same or another object in its place) with
    // the extent it has now; each shape named once. False when a shape is not found as named
    // (the index is then to be built again).
    struct Renewal
    {
        CTaskBase* pOld;
        int nOldTop;
        CTaskBase* pNew;
    };
    bool Renew(const std::vector<Renewal>& renewals);

    // The vertical extent a shape may paint over (its label and its arrow head included).
    static void GetExtent(CTaskBase* pShape, int& nTop, int& nBottom);

private:
    struct Item
    {
        int nTop;
        int nBottom;
        int nOrder;
        CTaskBase* pShape;
        bool operator==(const Item& o) const
        {
            return nTop == o.nTop && nBottom == o.nBottom && nOrder == o.nOrder && pShape == o.pShape;
        }
    };
    enum { kBlock = 64 };

    // The order by top, equal tops in list order (a fresh build and a kept index agree).
    bool Before(int a, int b) const
    {
        return m_items[a].nTop != m_items[b].nTop ? m_items[a].nTop < m_items[b].nTop : a < b;
    }
    void MakeBlocks();
    // Those of the blocks over the places nFrom to nTo (included) of m_byTop.
    void MakeBlocks(size_t nFrom, size_t nTo);

    std::vector<Item> m_items;
    std::vector<int> m_byTop;            // all items by top ascending
    std::vector<int> m_blockMaxBottom;   // per kBlock items of m_byTop: their lowest bottom
};
