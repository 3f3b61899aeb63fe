/*
 * Decides what a user may search by splitting comma lists of exchange codes and testing whether
 * one list lies within another.
 */
#include "ExchangeRights.h"

#include "PatUtil.h"

void CExchangeRights::SplitCodes(const CString& list, CStringArray& out)
{
    out.RemoveAll();
    CStringArray pieces;
    CPatUtil::SplitString(list, ",", pieces);
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
        if (!pieces[i].IsEmpty())
            out.Add(pieces[i]);
}

BOOL CExchangeRights::Contains(const CStringArray& list, const CString& code)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].CompareNoCase(code) == 0)
            return TRUE;
    return FALSE;
}

BOOL CExchangeRights::HoldsAll(const CString& codes, const CString& granted)
{
    CStringArray wanted, held;
    SplitCodes(codes, wanted);
    SplitCodes(granted, held);
    for (INT_PTR i = 0; i < wanted.GetSize(); ++i)
        if (!Contains(held, wanted[i]))
            return FALSE;
    return TRUE;
}

// Takes the real-time codes out of the granted ones and requires each wanted code among the rest.
// With granted "A,B,C" and realTime "A" the rest is B and C, so codes "B,C" gives TRUE and "A,B"
// gives FALSE.
BOOL CExchangeRights::IsDelayedOnly(const CString& codes, const CString& granted, const CString& realTime)
{
    CStringArray wanted, held, live, delayed;
    SplitCodes(codes, wanted);
    // Without this test an empty list would pass the last loop and count as delayed.
    if (wanted.IsEmpty())
        return FALSE;
    SplitCodes(granted, held);
    SplitCodes(realTime, live);
    for (INT_PTR i = 0; i < held.GetSize(); ++i)
        if (!Contains(live, held[i]))
            delayed.Add(held[i]);
    for (INT_PTR i = 0; i < wanted.GetSize(); ++i)
        if (!Contains(delayed, wanted[i]))
            return FALSE;
    return TRUE;
}
