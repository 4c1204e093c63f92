// The chunked store of a grid's row places.
#include "GridRowPlaces.h"

#include <algorithm>

int CGridRowPlaces::Take(int nRow)
{
    int nSlot;
    if (!m_free.empty())
    {
        nSlot = m_free.back();
        m_free.pop_back();
    }
    else
    {
        nSlot = m_nSlots++;
        if ((size_t)nSlot / kChunk >= m_chunks.size())
        {
            m_chunks.emplace_back(new CGridRowPlace[kChunk]);
            m_chunkMaxRow.push_back(kFreeRow);
        }
    }
    At(nSlot) = CGridRowPlace();
    SetRow(nSlot, nRow);
    return nSlot;
}

void CGridRowPlaces::SetRow(int nSlot, int nRow)
{
    At(nSlot).nRow = nRow;
    int& nMaxRow = m_chunkMaxRow[(size_t)nSlot / kChunk];
    if (nRow > nMaxRow)
        nMaxRow = nRow;
}

void CGridRowPlaces::Give(int nSlot)
{
    if (nSlot < 0 || nSlot >= m_nSlots)
        return;
    At(nSlot) = CGridRowPlace();
    At(nSlot).nRow = kFreeRow;
    m_free.push_back(nSlot);
    // With no row left the store starts afresh.
    if (m_free.size() == (size_t)m_nSlots)
        Clear();
}

void CGridRowPlaces::Clear()
{
    m_chunks.clear();
    m_chunkMaxRow.clear();
    m_free.clear();
    m_nSlots = 0;
}

CString CGridRowPlaces::Verify() const
{
    CString strFault;
    std::vector<bool> bFree((size_t)m_nSlots, false);
    for (int nSlot : m_free)
    {
        if (nSlot < 0 || nSlot >= m_nSlots || bFree[(size_t)nSlot] || At(nSlot).nRow != kFreeRow)
        {
            strFault.Format(_T("free slot %d is listed twice or holds a row"), nSlot);
            return strFault;
        }
        bFree[(size_t)nSlot] = true;
    }
    for (int nSlot = 0; nSlot < m_nSlots; nSlot++)
        if (!bFree[(size_t)nSlot] && At(nSlot).nRow > m_chunkMaxRow[(size_t)nSlot / kChunk])
        {
            strFault.Format(_T("slot %d holds row %d, below its chunk's bound %d"), nSlot, At(nSlot).nRow,
                            m_chunkMaxRow[(size_t)nSlot / kChunk]);
            return strFault;
        }
    return strFault;
}

void CGridRowPlaces::Step(int nFrom, int nDelta, bool bHeads, std::vector<int>& rowsToSettle)
{
    if (nFrom < 0)
        nFrom = 0;
    for (size_t c = 0; c < m_chunks.size(); c++)
    {
        // Every place of the chunk lies above the step. Otherwise its highest row moves
        // with it, and stays at or below every row there.
        int& nMaxRow = m_chunkMaxRow[c];
        if (nMaxRow < nFrom)
            continue;
        nMaxRow = nDelta < 0 ? std::max(nMaxRow + nDelta, nFrom - 1) : nMaxRow + nDelta;
        CGridRowPlace* pPlace = m_chunks[c].get();
        const int nInChunk = std::min<int>(kChunk, m_nSlots - (int)(c * kChunk));
        for (int i = 0; i < nInChunk; i++, pPlace++)
        {
            if (pPlace->nRow < nFrom)
                continue;
            pPlace->nRow += nDelta;
            if (pPlace->bLoose || (bHeads && !pPlace->bNumbered))
                rowsToSettle.push_back(pPlace->nRow);
        }
    }
}
