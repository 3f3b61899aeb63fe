/*
 * Makes sure the zoom width table is filled when parameters are constructed.
 */
#include "TAChartGlobalParam.h"

IMPLEMENT_DYNCREATE(CTAChartGlobalParam, CObject)

CTAChartGlobalParam::CTAChartGlobalParam()
{
    CZoomStatusMgr::FillZoomWidths();
}
