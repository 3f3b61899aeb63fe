// Identifies one pattern search for the result table.
#pragma once

#include <afx.h>

struct _tagPatternSearchKey {
    int nFreqType = 0;        // bar frequency code of the chosen frequency
    int nFreqCode = 0;        // frequency value the request carries; the reply echoes it in "Freq"
    CString strPatternKind;   // "K", "L" or "S"
    CString strMarket;        // market ID
    CString strPatternName;
    int nAppend = 0;          // 1: keep the groups of earlier searches
    int nOption = 0;          // 1: intraday matching ticked and enabled

    // The empty key: no search pending.
    BOOL IsEmpty() const
    {
        return nFreqType == 0 && nFreqCode == 0 && strPatternKind.IsEmpty() && strMarket.IsEmpty() &&
               strPatternName.IsEmpty() && nAppend == 0 && nOption == 0;
    }
};
