/*
 * Supplies the run-time class data for creating CChartTAParam objects dynamically.
 */
#include "ChartTAParam.h"

IMPLEMENT_DYNCREATE(CChartTAParam, CObject)
