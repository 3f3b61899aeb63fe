// The design of one design window: the only way views and tools change it.
// It checks every edit against the design kind and the window's setting and
// keeps the modified flag.
#pragma once

#include <afx.h>

class CBasePatternDesignObj;
class CBasePatternDesignWnd;
class CBasePatternSetting;
class CPatDataMgr;

class CBasePatternDesignDoc : public CObject {
    DECLARE_DYNCREATE(CBasePatternDesignDoc)
public:
    CBasePatternDesignDoc() = default;
    ~CBasePatternDesignDoc() override;

    // Builds the design object and prepares it from the owner's setting.
    virtual BOOL CreateDesign();

    // The design object back to the owner's setting (no bars, or every point
    // unset). The modified flag is the caller's.
    void ResetDesign();
    // -1 without a design object.
    int GetValidPointCount() const;
    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL modified) { m_bModified = modified; }
    // Not owned.
    void SetOwnerWnd(CBasePatternDesignWnd* owner) { m_pOwnerWnd = owner; }
    CBasePatternDesignWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    // Null until CreateDesign has run; owned by the document.
    CBasePatternDesignObj* GetDesignObj() const { return m_pDesignObj; }

    // Loads the pattern that the manager's current key names: a system
    // pattern from the owner's group XML, a user pattern from its file under
    // the plug-in folder. FALSE (the design unchanged) when it cannot be read.
    BOOL LoadFromDataMgr(CPatDataMgr* dataMgr);
    // FALSE without a design object; else the write's result.
    BOOL SaveToFile(CString path);

protected:
    // The owner window's setting; null when the owner is not a design window.
    CBasePatternSetting* GetOwnerSetting() const;

    CBasePatternDesignObj* m_pDesignObj = nullptr;  // owned
    BOOL m_bModified = FALSE;
    CBasePatternDesignWnd* m_pOwnerWnd = nullptr;   // not owned
};
