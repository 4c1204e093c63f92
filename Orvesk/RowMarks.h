// Marks of one byte a row, all zero between uses, for walks that reach a few rows of a large
// project: a walk sets the marks of the rows it reaches and, when it is done, zeroes just
// those, so that neither costs the project's size. Kept in a pool (one window thread reads
// them), each as large as the largest project asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class CRowMarks
{
public:
    // Zeroed marks for at least nRows rows, taken from the pool (zeroed again and put back
    // when the handle goes).
    struct Return
    {
        void operator()(CRowMarks* pMarks) const;
    };
    using Handle = std::unique_ptr<CRowMarks, Return>;
    static Handle Take(size_t nRows);

    unsigned char operator[](size_t r) const { return m_marks[r]; }
    // Adds bits to row r's mark.
    void Or(size_t r, unsigned char bits)
    {
        unsigned char& mark = m_marks[r];
        if (!mark)
            m_set.push_back(r);
        mark |= bits;
    }
    // Row r's mark set to n where it is zero (n nonzero); TRUE when it was.
    bool SetIfZero(size_t r, unsigned char n)
    {
        unsigned char& mark = m_marks[r];
        if (mark)
            return false;
        m_set.push_back(r);
        mark = n;
        return true;
    }
    size_t Size() const { return m_marks.size(); }

    // Called, when set (the tests set it), with each marks taken: whether every mark is zero,
    // read afresh.
    static void (*s_pfnTaken)(bool bAllZero);

private:
    void Clear();

    std::vector<unsigned char> m_marks;
    std::vector<size_t> m_set; // the rows marked since the marks were taken
};
