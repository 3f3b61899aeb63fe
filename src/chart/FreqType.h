// Bar frequencies: captions, class tests and the list of frequencies a chart offers.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <VXService.h>

// Caption of a frequency code (1 to 16) from the resource library; 1 for a
// code, also when the library has no text; 0 and an empty text otherwise.
int GetFreqTypeName(int freq, CString& name);

int IsValidFreqType(int freq);        // 1 to 16
int IsFreqIntraday1(int freq);        // 1
int IsFreqIntraday2To7(int freq);     // 2 to 7
int IsFreqRt1DTo1M(int freq);         // 8 to 10
int IsFreqRt1D(int freq);             // 8
int IsFreqRt1W(int freq);             // 9
int IsFreqRt1M(int freq);             // 10
int IsFreq1DTo1M(int freq);           // 11 to 13
int IsFreq1D(int freq);               // 11
int IsFreq1W(int freq);               // 12
int IsFreq1M(int freq);               // 13
int IsFreqQuarterOrLonger(int freq);  // 14 to 16
int IsFreqYear(int freq);             // 16

// The frequencies one chart offers; only valid codes enter it.
class CFreqTypeContainer {
public:
    CFreqTypeContainer();
    virtual ~CFreqTypeContainer() = default;

    // All sixteen codes in ascending order.
    void SetDefault();
    int GetCount() const;
    // The code at the index; 0 outside the list.
    int GetAt(int index) const;

private:
    CArray<int, int> m_freqs;
};
