// The period of one match, handed to the chart panes with WM_PTN_SHOW_MATCH.
// The sender builds it on its stack for the one synchronous send.
#pragma once

#include <afx.h>

struct _tagTAShowMatch {
    CString m_strText;     // always empty
    int m_nFreqType = 0;   // the group's frequency (VXService::FREQ_TYPE)
    int m_nOption = 0;     // the group's option flag
    CString m_strStart;    // the earlier of the match's two date texts
    CString m_strEnd;      // the later one
    CString m_strPattern;  // the pattern name of the row
};
