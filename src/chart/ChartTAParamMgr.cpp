/*
 * Holds indicator parameter sets in two owning levels: a map from frequency to list, and the sets
 * in each list. ResetDefaults picks the types for the manager's kind, finds or makes each
 * frequency's list, empties it and refills it through the factory. Deletion runs the same way
 * down, from map to lists to sets.
 */
#include "ChartTAParamMgr.h"

#include "ChartTAParam.h"
#include "FreqType.h"
#include "TAParamFactory.h"

#include <new>

CChartTAParamArrayMgr::CChartTAParamArrayMgr(int kind) : m_nKind(kind) {}

CChartTAParamArrayMgr::~CChartTAParamArrayMgr()
{
    RemoveAll();
}

void CChartTAParamArrayMgr::RemoveAll()
{
    // The array holds bare pointers, so the sets are deleted before the slots are dropped.
    for (INT_PTR i = 0; i < m_params.GetSize(); ++i)
        delete m_params[i];
    m_params.RemoveAll();
}

int CChartTAParamArrayMgr::GetMaxCount() const
{
    return m_nKind == 0 ? 6 : 15;
}

int CChartTAParamArrayMgr::AddDefaults(const CTATypeArray& types, int freq)
{
    // The limit counts sets already present: with 13 of 15 places taken, four types add at most
    // two sets. A type without a set uses no place.
    for (INT_PTR i = 0; i < types.GetSize() && GetCount() < GetMaxCount(); ++i) {
        CChartTAParam* param = CTAParamFactory::CreateTAParam(types[i], freq);
        if (param)
            m_params.Add(param);
    }
    return 1;
}

int CChartTAParamArrayMgr::GetCount() const
{
    return (int)m_params.GetSize();
}

CChartTAParam* CChartTAParamArrayMgr::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_params.GetAt(index) : nullptr;
}

CChartTAParamMultiFreqMgr::CChartTAParamMultiFreqMgr(int kind) : m_nKind(kind) {}

CChartTAParamMultiFreqMgr::~CChartTAParamMultiFreqMgr()
{
    RemoveAll();
}

CChartTAParamArrayMgr* CChartTAParamMultiFreqMgr::Find(int freq) const
{
    CChartTAParamArrayMgr* list = nullptr;
    return m_lists.Lookup(freq, list) ? list : nullptr;
}

CChartTAParamArrayMgr* CChartTAParamMultiFreqMgr::GetOrCreate(int freq)
{
    CChartTAParamArrayMgr* list = Find(freq);
    if (list)
        return list;
    list = new (std::nothrow) CChartTAParamArrayMgr(m_nKind);
    // A failed allocation is not stored, so Find never meets a null entry and a later call tries
    // again.
    if (list)
        m_lists[freq] = list;
    return list;
}

void CChartTAParamMultiFreqMgr::GetDefaultTypes(int kind, CTATypeArray& types)
{
    types.RemoveAll();
    if (kind == 0) {
        types.Add(2001); // the volume sub chart
        return;
    }
    for (TADataUtil::TAType type : {3001, 3002, 3003, 3004})
        types.Add(type);
}

int CChartTAParamMultiFreqMgr::ResetDefaults(const CFreqTypeContainer* freqs)
{
    if (!freqs)
        return 0;
    CTATypeArray types;
    GetDefaultTypes(m_nKind, types);
    // Frequencies missing from the container keep their lists unchanged, and one list that cannot
    // be made does not stop the rest.
    for (int i = 0; i < freqs->GetCount(); ++i) {
        int freq = freqs->GetAt(i);
        CChartTAParamArrayMgr* list = GetOrCreate(freq);
        if (!list)
            continue;
        list->RemoveAll();
        list->AddDefaults(types, freq);
    }
    return 1;
}

void CChartTAParamMultiFreqMgr::RemoveAll()
{
    POSITION pos = m_lists.GetStartPosition();
    while (pos) {
        int freq = 0;
        CChartTAParamArrayMgr* list = nullptr;
        // GetNextAssoc moves the position on before the list is deleted; the map itself is cleared
        // only after the walk.
        m_lists.GetNextAssoc(pos, freq, list);
        delete list;
    }
    m_lists.RemoveAll();
}
