/*
 * Creates a parameter set, looks up the defaults of its type and copies the default values into
 * it. Type 2001 and the single-value types get values; other types come back with only their type
 * number set.
 */
#include "TAParamFactory.h"

#include "ChartTAParam.h"
#include "TAParamDefaultValueMgr.h"

#include <memory>
#include <new>

namespace {

bool IsSingleValueType(TADataUtil::TAType type)
{
    return (type >= 2002 && type <= 2019) || (type >= 3000 && type <= 3006);
}

} // namespace

CChartTAParam* CTAParamFactory::CreateTAParam(TADataUtil::TAType type, int freq)
{
    // The smart pointer frees the set on the early null returns below; release() hands it to the
    // caller.
    std::unique_ptr<CChartTAParam> param(new (std::nothrow) CChartTAParam);
    if (!param)
        return nullptr;
    param->m_nType = type;

    _tagTAParamDefaults defaults;
    CTAParamDefaultValueMgr::GetDefaults(type, freq, defaults);
    const auto& triplets = defaults.m_triplets;

    if (type == 2001) {
        // The volume sub chart: shown, a leading 1, then its two averages.
        if (triplets.GetSize() < 2)
            return nullptr;
        param->m_bShow = 1;
        param->AddValue(1);
        param->AddValue(triplets[0].m_nDefault);
        param->AddValue(triplets[1].m_nDefault);
    } else if (IsSingleValueType(type)) {
        if (triplets.GetSize() < 1)
            return nullptr;
        param->AddValue(triplets[0].m_nDefault);
    }
    return param.release();
}
