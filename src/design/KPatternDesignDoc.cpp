/*
 * Carries out the edits of a K-line design on behalf of its window. Each user edit fetches the
 * design object, lets it change the bars and marks the document modified only if that succeeded.
 * CreateDesign must have made the object first; until then edits are refused and the bar count is
 * 0.
 */
#include "KPatternDesignDoc.h"

#include "DesignAlloc.h"
#include "KDesignObj.h"
#include "KSetting.h"

IMPLEMENT_DYNCREATE(CKPatternDesignDoc, CBasePatternDesignDoc)

CKDesignObj* CKPatternDesignDoc::GetKObj() const
{
    return DYNAMIC_DOWNCAST(CKDesignObj, m_pDesignObj);
}

CKSetting* CKPatternDesignDoc::GetKSetting() const
{
    return DYNAMIC_DOWNCAST(CKSetting, GetOwnerSetting());
}

BOOL CKPatternDesignDoc::CreateDesign()
{
    // The object is made once; later calls reuse it and empty it through InitFromSetting.
    if (!m_pDesignObj && !RunAllocating([this] { m_pDesignObj = new CKDesignObj; }))
        return FALSE;
    CBasePatternSetting* setting = GetOwnerSetting();
    m_pDesignObj->InitFromSetting(setting);
    CKSetting* k = DYNAMIC_DOWNCAST(CKSetting, setting);
    if (!k)
        return FALSE;
    m_tracker.SetShowHandles(FALSE);
    m_tracker.SetAllowInvert(TRUE);
    m_tracker.SetHandleColor(k->GetHandleColor());
    return TRUE;
}

BOOL CKPatternDesignDoc::InsertBar(int kind, int after, int* newIndex)
{
    CKSetting* setting = GetKSetting();
    CKDesignObj* obj = GetKObj();
    // The limit is the setting's present column count. A design already holding more bars keeps
    // them but takes no new one.
    if (!setting || !obj || obj->GetBarCount() >= setting->GetColumns())
        return FALSE;
    if (!obj->InsertBar(kind, after, newIndex))
        return FALSE;
    SetModified(TRUE);
    return TRUE;
}

BOOL CKPatternDesignDoc::SetBar(int index, int kind, double open, double high, double low, double close)
{
    CKDesignObj* obj = GetKObj();
    if (!obj || !obj->SetBar(index, kind, open, high, low, close))
        return FALSE;
    SetModified(TRUE);
    return TRUE;
}

BOOL CKPatternDesignDoc::DeleteBar(int* index)
{
    CKDesignObj* obj = GetKObj();
    // When IsBarIndex refuses, *index keeps its value; the object's own DeleteBar would set a bad
    // one to -1.
    if (!obj || !index || !IsBarIndex(*index) || !obj->DeleteBar(index))
        return FALSE;
    SetModified(TRUE);
    return TRUE;
}

BOOL CKPatternDesignDoc::MoveBar(int dest, int* index)
{
    CKDesignObj* obj = GetKObj();
    if (!obj || !index || !obj->MoveBar(dest, index))
        return FALSE;
    SetModified(TRUE);
    return TRUE;
}

BOOL CKPatternDesignDoc::ShiftBar(int index, BOOL up)
{
    CKSetting* setting = GetKSetting();
    CKDesignObj* obj = GetKObj();
    if (!setting || !obj || !IsBarIndex(index))
        return FALSE;
    KData bar = obj->GetBar(index);
    double step = setting->GetStep();
    if (up) {
        // The step shrinks to what is left: with a maximum of 100, a high of 98 and a step of 5,
        // the bar rises by 2. All four prices move by the same amount, so the bar keeps its shape
        // and kind.
        if (bar.high + step > setting->GetMaxValue())
            step = setting->GetMaxValue() - bar.high;
        // A bar already above the range does not move down on Up.
        if (step < 0.0)
            step = 0.0;
    } else {
        step = -step;
        // Mirrors the upward case: a low of 3 above a minimum of 0 turns -5 into -3. A low of -2
        // would give +2, which the next test makes 0.
        if (bar.low + step < setting->GetMinValue())
            step = setting->GetMinValue() - bar.low;
        if (step > 0.0)
            step = 0.0;
    }
    if (!obj->SetBar(index, bar.kind, bar.open + step, bar.high + step, bar.low + step, bar.close + step))
        return FALSE;
    // Reached even when the step was cut to 0.
    SetModified(TRUE);
    return TRUE;
}

// Unlike the edits above, neither marks the document modified nor checks the column limit.
void CKPatternDesignDoc::PutBar(int index, int kind, double open, double high, double low, double close)
{
    if (CKDesignObj* obj = GetKObj())
        obj->PutBar(index, kind, open, high, low, close);
}

BOOL CKPatternDesignDoc::GetBar(int index, KData* out) const
{
    if (!out)
        return FALSE;
    *out = KData(KBAR_KIND_NONE, 0.0, 0.0, 0.0, 0.0);
    // From here on a refusal leaves the caller with an all-zero bar, not stale data.
    CKDesignObj* obj = GetKObj();
    if (!obj || !IsBarIndex(index))
        return FALSE;
    *out = obj->GetBar(index);
    return TRUE;
}

int CKPatternDesignDoc::GetBarCount() const
{
    CKDesignObj* obj = GetKObj();
    return obj ? obj->GetBarCount() : 0;
}
