#include "BasePatternDesignWnd.h"

#include <new>

#include "BasePatternSetting.h"

IMPLEMENT_DYNAMIC(CBasePatternDesignWnd, CWnd)

CBasePatternDesignWnd::CBasePatternDesignWnd(CPatDataMgr* dataMgr)
    : CBasePatternDesignWnd(dataMgr, RUNTIME_CLASS(CBasePatternSetting))
{
}

CBasePatternDesignWnd::CBasePatternDesignWnd(CPatDataMgr* dataMgr, CRuntimeClass* settingClass)
    : m_pDataMgr(dataMgr), m_pSettingClass(settingClass), m_pSetting(nullptr)
{
}

CBasePatternDesignWnd::~CBasePatternDesignWnd()
{
    delete m_pSetting;
}

void CBasePatternDesignWnd::SetSetting(CBasePatternSetting* source)
{
    if (!m_pSetting) {
        CObject* created = nullptr;
        try {
            created = m_pSettingClass->CreateObject();
        } catch (const std::bad_alloc&) {
            created = nullptr;
        }
        m_pSetting = DYNAMIC_DOWNCAST(CBasePatternSetting, created);
        if (!m_pSetting) {
            delete created;
            return;
        }
    }
    if (source && source != m_pSetting && source->IsKindOf(m_pSettingClass))
        m_pSetting->Copy(source);
    else if (source != m_pSetting)
        m_pSetting->Reset();
}
