// The window that binds one pattern design together: it owns the setting of
// its kind and keeps the library manager and the service's group XML from
// which its pattern is read.
#pragma once

#include <afxwin.h>

class CBasePatternSetting;
class CPatDataMgr;

class CBasePatternDesignWnd : public CWnd {
    DECLARE_DYNAMIC(CBasePatternDesignWnd)
public:
    explicit CBasePatternDesignWnd(CPatDataMgr* dataMgr = nullptr);
    ~CBasePatternDesignWnd() override;

    // Gives the window its own setting of the window's setting class when it
    // has none, then copies source into it when source is of that class and
    // resets it otherwise.
    virtual void SetSetting(CBasePatternSetting* source);
    // Null until SetSetting has run. Owned by the window.
    CBasePatternSetting* GetSetting() const { return m_pSetting; }

    // The service's group XML from which a system pattern is read.
    void SetPatternXml(CString xml) { m_strPatternXml = xml; }
    CString GetPatternXml() const { return m_strPatternXml; }

    // Names the pattern to show through its current key; not owned.
    CPatDataMgr* GetDataMgr() const { return m_pDataMgr; }

protected:
    // For the windows of one kind: the class of setting they own.
    CBasePatternDesignWnd(CPatDataMgr* dataMgr, CRuntimeClass* settingClass);

private:
    CPatDataMgr* m_pDataMgr;           // not owned
    CRuntimeClass* m_pSettingClass;    // a CBasePatternSetting class
    CBasePatternSetting* m_pSetting;   // owned
    CString m_strPatternXml;
};
