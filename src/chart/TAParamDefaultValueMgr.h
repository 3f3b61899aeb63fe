// The fixed table of default indicator parameters, keyed by indicator type.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <TADataUtil.h>

// One default parameter: the default value with its allowed range.
struct TATriplet {
    int m_nDefault = 0;
    int m_nMin = 0;
    int m_nMax = 0;
};

// The defaults of one indicator type.
struct _tagTAParamDefaults {
    CArray<TATriplet, const TATriplet&> m_triplets; // one per parameter, in order
    CArray<int, int> m_ints;                        // further integer settings
    CStringArray m_texts;
};

class CTAParamDefaultValueMgr {
public:
    virtual ~CTAParamDefaultValueMgr() = default;

    // Fills the bundle for the type (the frequency does not change it);
    // 1 when it holds anything, 0 for a type without defaults.
    static int GetDefaults(TADataUtil::TAType type, int freq, _tagTAParamDefaults& defaults);
};
