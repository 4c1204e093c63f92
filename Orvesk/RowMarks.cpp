// The pool of row marks.
#include "RowMarks.h"

#include <algorithm>

void (*CRowMarks::s_pfnTaken)(bool bAllZero) = nullptr;

namespace
{
std::vector<std::unique_ptr<CRowMarks>>& Pool()
{
    static std::vector<std::unique_ptr<CRowMarks>> pool;
    return pool;
}
} // namespace

CRowMarks::Handle CRowMarks::Take(size_t nRows)
{
    std::vector<std::unique_ptr<CRowMarks>>& pool = Pool();
    std::unique_ptr<CRowMarks> pMarks;
    if (pool.empty())
        pMarks = std::make_unique<CRowMarks>();
    else
    {
        pMarks = std::move(pool.back());
        pool.pop_back();
    }
    // Grown with zeros: only a larger project than any before pays for its rows.
    if (pMarks->m_marks.size() < nRows)
        pMarks->m_marks.resize(nRows, 0);
    if (s_pfnTaken)
        s_pfnTaken(std::all_of(pMarks->m_marks.begin(), pMarks->m_marks.end(), [](unsigned char m) { return m == 0; }));
    return Handle(pMarks.release());
}

void CRowMarks::Clear()
{
    for (size_t r : m_set)
        m_marks[r] = 0;
    m_set.clear();
}

void CRowMarks::Return::operator()(CRowMarks* pMarks) const
{
    if (!pMarks)
        return;
    pMarks->Clear();
    Pool().emplace_back(pMarks);
}
