// Indicator parameter sets per bar frequency: the ordered list of one
// frequency and the map of the lists of all frequencies.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <TADataUtil.h>

class CChartTAParam;
class CFreqTypeContainer;

typedef CArray<TADataUtil::TAType, TADataUtil::TAType> CTATypeArray;

// The sets of one frequency, in order; owns them.
class CChartTAParamArrayMgr {
public:
    explicit CChartTAParamArrayMgr(int kind);
    virtual ~CChartTAParamArrayMgr();

    void RemoveAll();
    // Appends a new default set per type, skipping types the factory makes
    // none for and stopping when the list is full. Returns 1.
    int AddDefaults(const CTATypeArray& types, int freq);
    int GetCount() const;
    // Null outside the list.
    CChartTAParam* GetAt(int index) const;

    int GetKind() const { return m_nKind; }
    // Kind 0 holds at most 6 sets, every other kind 15.
    int GetMaxCount() const;

private:
    CChartTAParamArrayMgr(const CChartTAParamArrayMgr&) = delete;
    CChartTAParamArrayMgr& operator=(const CChartTAParamArrayMgr&) = delete;

    int m_nKind;
    CArray<CChartTAParam*, CChartTAParam*> m_params;
};

// The lists of all frequencies, keyed by frequency code; owns them.
class CChartTAParamMultiFreqMgr {
public:
    explicit CChartTAParamMultiFreqMgr(int kind);
    virtual ~CChartTAParamMultiFreqMgr();

    // The list of the frequency, or null; never creates one.
    CChartTAParamArrayMgr* Find(int freq) const;
    // The list of the frequency, made empty when missing; null when it cannot be made.
    CChartTAParamArrayMgr* GetOrCreate(int freq);
    // Every frequency of the list gets the default sets of the manager's
    // kind, its old sets deleted first. 0 without a list, else 1.
    int ResetDefaults(const CFreqTypeContainer* freqs);
    void RemoveAll();

    int GetKind() const { return m_nKind; }
    int GetCount() const { return (int)m_lists.GetCount(); }

    // The default indicator types of a list of that kind.
    static void GetDefaultTypes(int kind, CTATypeArray& types);

private:
    CChartTAParamMultiFreqMgr(const CChartTAParamMultiFreqMgr&) = delete;
    CChartTAParamMultiFreqMgr& operator=(const CChartTAParamMultiFreqMgr&) = delete;

    int m_nKind;
    CMap<int, int, CChartTAParamArrayMgr*, CChartTAParamArrayMgr*> m_lists;
};
