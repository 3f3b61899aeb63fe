/*
 * Gives the history table's cells their captions and sort order. The time cell orders its two
 * period texts once, in its constructor. The rank and percent cells answer Compare, the first
 * through the number held by its base class, the second by reading the captions back as numbers. A
 * null item compares as equal in both.
 */
#include "ProfitReportRecordItems.h"

#include "ProfitNumbers.h"

#include <climits>
#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CProfitReportRecordItemTime, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CProfitReportRecordItemRank, CXTPReportRecordItemNumber)
IMPLEMENT_DYNAMIC(CProfitReporRecordItemPercent, CXTPReportRecordItem)

// Period cell ------------------------------------------------------------------

void CProfitReportRecordItemTime::SplitPeriodText(LPCSTR text, long& date, long& time)
{
    // "20240105-093000" gives date 20240105 and time 93000.
    CString s(text);
    const int dash = s.Find('-');
    date = ProfitNumbers::IntValue(dash < 0 ? (LPCSTR)s : (LPCSTR)s.Left(dash));
    time = dash < 0 ? 0 : ProfitNumbers::IntValue(s.Mid(dash + 1));
}

CString CProfitReportRecordItemTime::FormatPeriodText(LPCSTR text)
{
    long d = 0, t = 0;
    SplitPeriodText(text, d, t);
    CString caption;
    // Date 20240105 with time 93000 shows as "01/05 09:30": the year and the seconds are dropped.
    if (t <= 0)
        caption.Format("%04d/%02d/%02d", (int)(d / 10000), (int)(d / 100 % 100), (int)(d % 100));
    else
        caption.Format("%02d/%02d %02d:%02d", (int)(d / 100 % 100), (int)(d % 100), (int)(t / 10000),
                       (int)(t / 100 % 100));
    return caption;
}

CProfitReportRecordItemTime::CProfitReportRecordItemTime(LPCSTR start, LPCSTR end)
    : m_strStart(start), m_strEnd(end)
{
    long d1 = 0, t1 = 0, d2 = 0, t2 = 0;
    SplitPeriodText(m_strStart, d1, t1);
    SplitPeriodText(m_strEnd, d2, t2);
    // The times decide only on equal dates. Swapping touches the members, not the arguments.
    if (d2 < d1 || (d2 == d1 && t2 < t1)) {
        CString earlier = m_strEnd;
        m_strEnd = m_strStart;
        m_strStart = earlier;
    }
    SetCaption(FormatPeriodText(end));
}

// Rank cell --------------------------------------------------------------------

CProfitReportRecordItemRank::CProfitReportRecordItemRank(double ranking) : CXTPReportRecordItemNumber(ranking)
{
    // The base class is given the full number, so 0.00001 shows as "0.0000" but still sorts above
    // 0.
    CString caption("0");
    if (ranking > 0.00000001)
        caption.Format("%.4f", ranking);
    SetCaption(caption);
}

int CProfitReportRecordItemRank::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!pItem)
        return 0;
    return CXTPReportRecordItemNumber::Compare(pColumn, pItem);
}

// Percent cell -----------------------------------------------------------------

bool CProfitReporRecordItemPercent::IsNoValue(const CString& caption)
{
    return caption.CompareNoCase("N/A") == 0 || caption.CompareNoCase("--") == 0;
}

int CProfitReporRecordItemPercent::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    if (!pItem)
        return 0;
    const CString mine = GetCaption(pColumn);
    const CString other = pItem->GetCaption(pColumn);
    const bool mineEmpty = IsNoValue(mine), otherEmpty = IsNoValue(other);
    // Two cells without a value are equal, so that the order is one.
    if (mineEmpty && otherEmpty)
        return 0;
    // A number against "--" gives -99999999 and the reverse gives 99999999, so both directions
    // agree.
    if (otherEmpty)
        return -NO_VALUE_ORDER;
    if (mineEmpty)
        return NO_VALUE_ORDER;
    // "1.50" against "1.25" gives 150 - 125 = 25; "1.256" against "1.25" gives about 0.6, cut to
    // 0. Two values that overflow with the same sign give NaN and count as equal.
    const double d = ProfitNumbers::DecimalValue(mine) * 100 - ProfitNumbers::DecimalValue(other) * 100;
    // Truncated toward zero: values closer than a hundredth are equal. Kept
    // within an int so that huge values keep their sign.
    if (!(d < (double)INT_MAX))
        return std::isnan(d) ? 0 : INT_MAX;
    if (!(d > (double)-INT_MAX))
        return -INT_MAX;
    return (int)d;
}
