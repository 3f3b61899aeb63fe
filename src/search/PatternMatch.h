// One symbol that matched a pattern search.
#pragma once

#include <afx.h>

class CStockKey2;

struct _tagPatternMatch {
    CString strSymbol;      // "SymbolID"; the key of the match in its group
    CString strStartDate;   // yyyymmdd, optionally followed by "-" and a time
    CString strEndDate;
    double dRanking = 0;
    CString strReserved1;   // always empty
    CString strReserved2;
    CStockKey2* pStockKey = nullptr;  // the pool's record while the match holds a reference; not owned
};
