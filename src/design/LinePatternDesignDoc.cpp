#include "LinePatternDesignDoc.h"

#include <new>

#include "LineDesignObj.h"

IMPLEMENT_DYNCREATE(CLinePatternDesignDoc, CBasePatternDesignDoc)

CLineDesignObj* CLinePatternDesignDoc::GetLineObj() const
{
    return DYNAMIC_DOWNCAST(CLineDesignObj, m_pDesignObj);
}

BOOL CLinePatternDesignDoc::CreateDesign()
{
    try {
        if (!m_pDesignObj)
            m_pDesignObj = new CLineDesignObj;
        m_pDesignObj->InitFromSetting(GetOwnerSetting());
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

int CLinePatternDesignDoc::GetPointCount() const
{
    CLineDesignObj* obj = GetLineObj();
    return obj ? obj->GetPointCount() : 0;
}

double CLinePatternDesignDoc::GetPoint(int index) const
{
    CLineDesignObj* obj = GetLineObj();
    return obj ? obj->GetPoint(index) : -1.0;
}

void CLinePatternDesignDoc::SetPoint(int index, double value)
{
    if (CLineDesignObj* obj = GetLineObj())
        obj->SetPoint(index, value);
}
