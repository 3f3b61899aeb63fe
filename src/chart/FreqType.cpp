/*
 * Classifies bar frequency codes, finds their captions and lists the codes a chart offers. The
 * tests share one range check, and both the caption lookup and the container use the validity
 * test, so they accept the same codes.
 */
#include "FreqType.h"

#include "resource.h"

namespace {

// Both ends count as inside, so a test for a single code passes it as first and last.
int InRange(int freq, int first, int last)
{
    return freq >= first && freq <= last ? 1 : 0;
}

} // namespace

int GetFreqTypeName(int freq, CString& name)
{
    name.Empty();
    if (!IsValidFreqType(freq))
        return 0;
    // Caption ids must stay consecutive and in code order: code 11 gives 35111 + 10 = 35121, the
    // id of IDS_FREQ_1D.
    name.LoadString(IDS_FREQ_INTRADAY_1 + (freq - VXService::FREQ_INTRADAY_1));
    return 1;
}

// The classes overlap: code 8 passes both IsFreqRt1DTo1M and IsFreqRt1D, so the order of tests
// matters when a caller branches on them.
int IsValidFreqType(int freq) { return InRange(freq, VXService::FREQ_INTRADAY_1, VXService::FREQ_YEAR); }
int IsFreqIntraday1(int freq) { return InRange(freq, VXService::FREQ_INTRADAY_1, VXService::FREQ_INTRADAY_1); }
int IsFreqIntraday2To7(int freq) { return InRange(freq, VXService::FREQ_INTRADAY_2, VXService::FREQ_INTRADAY_7); }
int IsFreqRt1DTo1M(int freq) { return InRange(freq, VXService::FREQ_RT_1D, VXService::FREQ_RT_1M); }
int IsFreqRt1D(int freq) { return InRange(freq, VXService::FREQ_RT_1D, VXService::FREQ_RT_1D); }
int IsFreqRt1W(int freq) { return InRange(freq, VXService::FREQ_RT_1W, VXService::FREQ_RT_1W); }
int IsFreqRt1M(int freq) { return InRange(freq, VXService::FREQ_RT_1M, VXService::FREQ_RT_1M); }
int IsFreq1DTo1M(int freq) { return InRange(freq, VXService::FREQ_1D, VXService::FREQ_1M); }
int IsFreq1D(int freq) { return InRange(freq, VXService::FREQ_1D, VXService::FREQ_1D); }
int IsFreq1W(int freq) { return InRange(freq, VXService::FREQ_1W, VXService::FREQ_1W); }
int IsFreq1M(int freq) { return InRange(freq, VXService::FREQ_1M, VXService::FREQ_1M); }
int IsFreqQuarterOrLonger(int freq) { return InRange(freq, VXService::FREQ_QUARTER, VXService::FREQ_YEAR); }
int IsFreqYear(int freq) { return InRange(freq, VXService::FREQ_YEAR, VXService::FREQ_YEAR); }

CFreqTypeContainer::CFreqTypeContainer()
{
    SetDefault();
}

void CFreqTypeContainer::SetDefault()
{
    // Clearing first keeps a repeated call from doubling the codes.
    m_freqs.RemoveAll();
    for (int freq = VXService::FREQ_INTRADAY_1; freq <= VXService::FREQ_YEAR; ++freq) {
        if (IsValidFreqType(freq))
            m_freqs.Add(freq);
    }
}

int CFreqTypeContainer::GetCount() const
{
    return (int)m_freqs.GetSize();
}

int CFreqTypeContainer::GetAt(int index) const
{
    // Zero is no valid code, so it cannot be mistaken for an entry.
    return index >= 0 && index < GetCount() ? m_freqs.GetAt(index) : 0;
}
