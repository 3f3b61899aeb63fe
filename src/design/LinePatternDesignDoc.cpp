/*
 * Passes point access from the document to its line design object. GetLineObj checks the object's
 * class on each call, so a missing object or one of another class gives the fallback answers, and
 * SetPoint then does nothing.
 */
#include "LinePatternDesignDoc.h"

#include "DesignAlloc.h"
#include "LineDesignObj.h"

IMPLEMENT_DYNCREATE(CLinePatternDesignDoc, CBasePatternDesignDoc)

CLineDesignObj* CLinePatternDesignDoc::GetLineObj() const
{
    return DYNAMIC_DOWNCAST(CLineDesignObj, m_pDesignObj);
}

BOOL CLinePatternDesignDoc::CreateDesign()
{
    return RunAllocating([this] {
        // An object already there is kept and set up again.
        if (!m_pDesignObj)
            m_pDesignObj = new CLineDesignObj;
        m_pDesignObj->InitFromSetting(GetOwnerSetting());
    });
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
