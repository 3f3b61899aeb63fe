// Makes indicator parameter sets filled with the defaults of their type.
#pragma once

#include <TADataUtil.h>

class CChartTAParam;

class CTAParamFactory {
public:
    virtual ~CTAParamFactory() = default;

    // A new set of the type (caller owns it); null when the type needs
    // default values that the table does not give.
    static CChartTAParam* CreateTAParam(TADataUtil::TAType type, int freq);
};
