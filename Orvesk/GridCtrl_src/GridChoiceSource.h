// The options of a list cell handed over without copying them: a source that names its
// options (each with a value) in their order when asked, so that cells sharing one list hold
// it once and a list made on demand is read only when a cell's list opens or a text is looked
// up.
#pragma once

#include <ClassLib/AfxWin.h>

#include <functional>
#include <memory>

class CGridChoiceSource
{
public:
    virtual ~CGridChoiceSource() {}

    // fn(text, value) for each option in order, while fn returns TRUE.
    virtual void ForEachChoice(const std::function<BOOL(const CString&, UINT)>& fn) const = 0;

    // The number of the first option whose text is str, and its value; -1 when none is.
    int FindExact(const CString& str, UINT* pnValue = NULL) const
    {
        int nFound = -1, nAt = 0;
        ForEachChoice([&](const CString& strText, UINT nValue) {
            if (strText == str)
            {
                nFound = nAt;
                if (pnValue)
                    *pnValue = nValue;
                return FALSE;
            }
            nAt++;
            return TRUE;
        });
        return nFound;
    }

    // Every option's text appended to the array.
    void AppendTexts(CStringArray& ar) const
    {
        ForEachChoice([&](const CString& strText, UINT) {
            // Grown by doubling past a thousand texts (by steps of at most 1,024 the array
            // would copy itself again and again).
            const INT_PTR n = ar.GetSize();
            if (n >= 1024 && (n & (n - 1)) == 0)
                ar.SetSize(n, n);
            ar.Add(strText);
            return TRUE;
        });
    }
};

// Options held in arrays (values past the values array are 0).
class CGridChoiceArrays : public CGridChoiceSource
{
public:
    CGridChoiceArrays() {}
    CGridChoiceArrays(const CStringArray& arTexts, const CUIntArray& arValues)
    {
        m_arTexts.Append(arTexts);
        m_arValues.Append(arValues);
    }
    void Add(const CString& strText, UINT nValue = 0)
    {
        m_arValues.SetSize(m_arTexts.GetSize());
        m_arTexts.Add(strText);
        m_arValues.Add(nValue);
    }
    void ForEachChoice(const std::function<BOOL(const CString&, UINT)>& fn) const override
    {
        for (INT_PTR i = 0; i < m_arTexts.GetSize(); i++)
            if (!fn(m_arTexts[i], i < m_arValues.GetSize() ? m_arValues[i] : 0u))
                return;
    }

private:
    CStringArray m_arTexts;
    CUIntArray m_arValues;
};

// The options of one source followed by those of another (either may be null).
class CGridChoiceChain : public CGridChoiceSource
{
public:
    CGridChoiceChain(std::shared_ptr<const CGridChoiceSource> pFirst, std::shared_ptr<const CGridChoiceSource> pThen)
        : m_pFirst(std::move(pFirst)), m_pThen(std::move(pThen))
    {
    }
    void ForEachChoice(const std::function<BOOL(const CString&, UINT)>& fn) const override
    {
        BOOL bGoOn = TRUE;
        auto relay = [&](const CString& strText, UINT nValue) { return bGoOn = fn(strText, nValue); };
        if (m_pFirst)
            m_pFirst->ForEachChoice(relay);
        if (bGoOn && m_pThen)
            m_pThen->ForEachChoice(relay);
    }

private:
    std::shared_ptr<const CGridChoiceSource> m_pFirst, m_pThen;
};
