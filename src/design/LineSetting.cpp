/*
 * Keeps the look of a line design beside the base fields; the constructor goes through Reset, so a
 * new setting equals a reset one.
 */
#include "LineSetting.h"

IMPLEMENT_DYNCREATE(CLineSetting, CBasePatternSetting)

CLineSetting::CLineSetting()
{
    CLineSetting::Reset();
}

void CLineSetting::Copy(const CBasePatternSetting* source)
{
    CBasePatternSetting::Copy(source);
    // The look is taken only from another line setting; the cast below relies on this test.
    if (!source || source == this || !source->IsKindOf(RUNTIME_CLASS(CLineSetting)))
        return;
    const CLineSetting* line = static_cast<const CLineSetting*>(source);
    m_crPoint = line->m_crPoint;
    m_crLine = line->m_crLine;
    m_nPointSize = line->m_nPointSize;
    m_nLineWidth = line->m_nLineWidth;
}

void CLineSetting::Reset()
{
    SetBaseFields(RGB(255, 255, 255), RGB(100, 100, 255), 20, 20);
    SetOwnDefaults();
}

void CLineSetting::SetOwnDefaults()
{
    m_crPoint = RGB(255, 128, 128);
    m_crLine = RGB(255, 128, 128);
    m_nPointSize = 8;
    m_nLineWidth = 4;
}
