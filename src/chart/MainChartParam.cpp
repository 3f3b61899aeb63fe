/*
 * Registers CMainChartParam with MFC so that it can be created dynamically.
 */
#include "MainChartParam.h"

IMPLEMENT_DYNCREATE(CMainChartParam, CObject)
