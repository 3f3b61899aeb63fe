// The cells of a history row that give the history table its captions and
// its sort order: the period of a match, its ranking and its percentages.
#pragma once

#include <XTPReportRecordItem.h>

// The period of a match. The two texts ("yyyymmdd" or "yyyymmdd-hhmmss") are
// kept earlier first; the caption shows the second text as handed over.
class CProfitReportRecordItemTime : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CProfitReportRecordItemTime)
public:
    CProfitReportRecordItemTime(LPCSTR start, LPCSTR end);

    const CString& GetStart() const { return m_strStart; }
    const CString& GetEnd() const { return m_strEnd; }

    // "yyyy/mm/dd" for a date alone (time 0 or less), else "mm/dd hh:mm".
    static CString FormatPeriodText(LPCSTR text);
    // Date and time numbers of a period text: the parts before and after its
    // first "-" (time 0 without one).
    static void SplitPeriodText(LPCSTR text, long& date, long& time);

private:
    CString m_strStart;
    CString m_strEnd;
};

// The ranking as a number: "%.4f", or "0" for 1e-8 and less.
class CProfitReportRecordItemRank : public CXTPReportRecordItemNumber {
    DECLARE_DYNAMIC(CProfitReportRecordItemRank)
public:
    explicit CProfitReportRecordItemRank(double ranking);
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A percentage as text; "N/A" and "--" mean no value. Numbers compare by
// hundredths; no value sorts after every number in increasing order.
class CProfitReporRecordItemPercent : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CProfitReporRecordItemPercent)
public:
    CProfitReporRecordItemPercent() = default;
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

    // "N/A" or "--", without regard to case.
    static bool IsNoValue(const CString& caption);
    // What a number compares as against no value (and no value against a number).
    enum { NO_VALUE_ORDER = 99999999 };
};
