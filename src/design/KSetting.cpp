/*
 * Holds the look and key step of K-line bars on top of the base setting; construction and Reset
 * give the same defaults.
 */
#include "KSetting.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CKSetting, CBasePatternSetting)

CKSetting::CKSetting()
{
    // Named with its class because virtual calls in a constructor do not reach derived classes
    // anyway.
    CKSetting::Reset();
}

void CKSetting::Copy(const CBasePatternSetting* source)
{
    CBasePatternSetting::Copy(source);
    // A source of another class has by now passed on its base fields; the bar fields keep their
    // values.
    if (!source || source == this || !source->IsKindOf(RUNTIME_CLASS(CKSetting)))
        return;
    const CKSetting* k = static_cast<const CKSetting*>(source);
    m_dBarWidthRatio = k->m_dBarWidthRatio;
    m_nMinBodyHeight = k->m_nMinBodyHeight;
    m_crRise = k->m_crRise;
    m_crFall = k->m_crFall;
    m_crFlat = k->m_crFlat;
    m_crShadow = k->m_crShadow;
    m_crHandle = k->m_crHandle;
    m_crDrag = k->m_crDrag;
    m_dStep = k->m_dStep;
}

void CKSetting::Reset()
{
    SetBaseFields(RGB(255, 255, 255), RGB(100, 100, 255), 10, 10);
    SetOwnDefaults();
}

void CKSetting::SetOwnDefaults()
{
    m_dBarWidthRatio = 0.8;
    m_nMinBodyHeight = 3;
    m_crRise = RGB(255, 0, 0);
    m_crFall = RGB(0, 0, 0);
    m_crFlat = RGB(0, 0, 0);
    m_crShadow = RGB(0, 0, 0);
    m_crHandle = RGB(255, 255, 255);
    m_crDrag = RGB(192, 192, 192);
    m_dStep = 5.0;
}

void CKSetting::SetBarWidthRatio(double ratio)
{
    // Written so that NaN is ignored as well.
    if (ratio >= 0.0 && ratio <= 1.0)
        m_dBarWidthRatio = ratio;
}

void CKSetting::SetStep(double step)
{
    // ShiftBar takes the direction separately, so a negative step would reverse the keys.
    m_dStep = std::fabs(step);
}
