/*
 * Fills the fields shared by pattern settings, either from another setting through Copy or with
 * defaults through Reset, which hands its colours and grid size to SetBaseFields.
 */
#include "BasePatternSetting.h"

IMPLEMENT_DYNCREATE(CBasePatternSetting, CObject)

CBasePatternSetting::CBasePatternSetting()
{
    // A virtual call made during construction stops at this class, so only the base fields are set
    // here.
    CBasePatternSetting::Reset();
}

void CBasePatternSetting::Copy(const CBasePatternSetting* source)
{
    if (!source || source == this)
        return;
    m_crBk = source->m_crBk;
    m_crGrid = source->m_crGrid;
    m_bShowGrid = source->m_bShowGrid;
    m_nGridWidth = source->m_nGridWidth;
    m_nColumns = source->m_nColumns;
    m_nRows = source->m_nRows;
    m_dMinValue = source->m_dMinValue;
    m_dMaxValue = source->m_dMaxValue;
    m_dDefaultValue = source->m_dDefaultValue;
}

void CBasePatternSetting::Reset()
{
    SetBaseFields(RGB(0, 0, 0), RGB(0, 255, 0), 20, 20);
}

void CBasePatternSetting::SetBaseFields(COLORREF bk, COLORREF grid, int columns, int rows)
{
    m_crBk = bk;
    m_crGrid = grid;
    m_bShowGrid = TRUE;
    m_nGridWidth = 1;
    m_nColumns = columns;
    m_nRows = rows;
    m_dMinValue = 0.0;
    m_dMaxValue = 100.0;
    // Lies outside the 0 to 100 range, so it cannot pass for a drawn value.
    m_dDefaultValue = -1.0;
}
