/*
 * Ties a design object to the setting of the window that owns it, and picks the source of a
 * pattern by the manager's mode. Nothing here makes the design object, so each operation tests for
 * it first and does nothing or reports failure when it is null. Loading and saving leave the
 * modified flag alone; the caller keeps it.
 */
#include "BasePatternDesignDoc.h"

#include "BasePatNode.h"
#include "BasePatternDesignObj.h"
#include "BasePatternDesignWnd.h"
#include "PatDataMgr.h"

IMPLEMENT_DYNCREATE(CBasePatternDesignDoc, CObject)

CBasePatternDesignDoc::~CBasePatternDesignDoc()
{
    delete m_pDesignObj;
}

BOOL CBasePatternDesignDoc::CreateDesign()
{
    return TRUE;
}

CBasePatternSetting* CBasePatternDesignDoc::GetOwnerSetting() const
{
    if (!m_pOwnerWnd || !m_pOwnerWnd->IsKindOf(RUNTIME_CLASS(CBasePatternDesignWnd)))
        return nullptr;
    return m_pOwnerWnd->GetSetting();
}

void CBasePatternDesignDoc::ResetDesign()
{
    if (m_pDesignObj)
        m_pDesignObj->InitFromSetting(GetOwnerSetting());
}

int CBasePatternDesignDoc::GetValidPointCount() const
{
    if (!m_pDesignObj)
        return -1;
    return m_pDesignObj->GetValidPointCount(GetOwnerSetting());
}

BOOL CBasePatternDesignDoc::LoadFromDataMgr(CPatDataMgr* dataMgr)
{
    if (!m_pDesignObj || !dataMgr)
        return FALSE;
    switch (dataMgr->GetMode()) {
    case PATTERN_MODE_SYSTEM: {
        CString xml;
        if (m_pOwnerWnd && m_pOwnerWnd->IsKindOf(RUNTIME_CLASS(CBasePatternDesignWnd)))
            xml = m_pOwnerWnd->GetPatternXml();
        // The XML stays empty when the owner is not a design window; the load is still tried and
        // its result returned.
        return m_pDesignObj->LoadFromXmlEntry(dataMgr->GetCurrentKey(), xml);
    }
    case PATTERN_MODE_USER: {
        CBasePatNode* node = dataMgr->GetCurrentPatternNode();
        CString relative = node ? node->GetPath() : CString();
        CString folder = dataMgr->GetPluginFolderPath();
        // Without either part the path would name the drive root or a folder.
        if (relative.IsEmpty() || folder.IsEmpty())
            return FALSE;
        // Folder C:\Plug and node path Group\a.xml give C:\Plug\Group\a.xml.
        return m_pDesignObj->LoadFromFile(folder + "\\" + relative);
    }
    default:
        return FALSE;
    }
}

BOOL CBasePatternDesignDoc::SaveToFile(CString path)
{
    if (!m_pDesignObj)
        return FALSE;
    return m_pDesignObj->SaveToFile(path);
}
