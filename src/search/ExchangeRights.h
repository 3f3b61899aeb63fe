// The user's exchange rights: comma lists of exchange codes from the host's
// settings, compared without regard to case; empty items do not count.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CExchangeRights {
public:
    // TRUE when every code of codes occurs in granted (also for a list
    // without codes).
    static BOOL HoldsAll(const CString& codes, const CString& granted);
    // TRUE when codes has a code and every one is held without real-time
    // rights: it occurs in granted but not in realTime.
    static BOOL IsDelayedOnly(const CString& codes, const CString& granted, const CString& realTime);
    // The non-empty items of a comma list, in order.
    static void SplitCodes(const CString& list, CStringArray& out);

private:
    static BOOL Contains(const CStringArray& list, const CString& code);
};
