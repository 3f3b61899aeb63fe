// The controls of a command bar (toolbar buttons, popup entries) and their
// list.
#pragma once

#include "XTPCmdTarget.h"

#include <vector>

class CXTPCommandBar;
class CXTPControls;

enum XTPControlType {
    xtpControlError = 0,
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3,
    xtpControlSplitButtonPopup = 4,
    xtpControlComboBox = 5,
    xtpControlEdit = 6,
    xtpControlCustom = 7,
    xtpControlLabel = 8,
    xtpControlCheckBox = 9
};

enum XTPButtonStyle {
    xtpButtonAutomatic = 0,
    xtpButtonCaption = 1,
    xtpButtonIcon = 2,
    xtpButtonIconAndCaption = 3
};

class CXTPControl : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPControl)
public:
    CXTPControl() = default;

    XTPControlType GetType() const { return m_type; }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; Changed(TRUE); }
    int GetIndex() const;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; Changed(TRUE); }
    CString GetTooltip() const { return m_strTooltip.IsEmpty() ? m_strCaption : m_strTooltip; }
    void SetTooltip(LPCSTR lpszTooltip) { m_strTooltip = lpszTooltip ? lpszTooltip : ""; }
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(LPCSTR lpszDescription) { m_strDescription = lpszDescription ? lpszDescription : ""; }
    CString GetParameter() const { return m_strParameter; }
    void SetParameter(LPCSTR lpszParameter) { m_strParameter = lpszParameter ? lpszParameter : ""; }
    DWORD_PTR GetTag() const { return m_dwTag; }
    void SetTag(DWORD_PTR dwTag) { m_dwTag = dwTag; }

    XTPButtonStyle GetStyle() const { return m_buttonStyle; }
    void SetStyle(XTPButtonStyle style) { m_buttonStyle = style; Changed(TRUE); }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled);
    BOOL GetChecked() const { return m_bChecked; }
    void SetChecked(BOOL bChecked);
    BOOL IsVisible() const { return !m_bHidden; }
    void SetVisible(BOOL bVisible) { m_bHidden = !bVisible; Changed(TRUE); }
    // A separator line before the control.
    BOOL GetBeginGroup() const { return m_bBeginGroup; }
    void SetBeginGroup(BOOL bBeginGroup) { m_bBeginGroup = bBeginGroup; Changed(TRUE); }
    // The image of the control is the command bar's image of this id
    // (the command id unless set).
    int GetIconId() const { return m_nIconId > 0 ? m_nIconId : m_nId; }
    void SetIconId(int nId) { m_nIconId = nId; Changed(TRUE); }

    CXTPCommandBar* GetParent() const { return m_pParent; }
    CXTPControls* GetControls() const { return m_pControls; }
    // Where the control lies in its bar's client area (empty while hidden).
    CRect GetRect() const { return m_rcControl; }
    void SetRect(const CRect& rc) { m_rcControl = rc; }

    // Carries the command out: the bar notifies its site (see CXTPCommandBar).
    virtual void OnExecute();

protected:
    // Tells the bar that the control changed (bLayout: its size may differ).
    void Changed(BOOL bLayout);

private:
    friend class CXTPControls;
    XTPControlType m_type = xtpControlButton;
    int m_nId = 0;
    int m_nIconId = 0;
    CString m_strCaption;
    CString m_strTooltip;
    CString m_strDescription;
    CString m_strParameter;
    DWORD_PTR m_dwTag = 0;
    XTPButtonStyle m_buttonStyle = xtpButtonAutomatic;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bBeginGroup = FALSE;
    CRect m_rcControl;
    CXTPCommandBar* m_pParent = nullptr;  // not owned
    CXTPControls* m_pControls = nullptr;  // not owned
};

class CXTPControls : public CXTPCmdTarget {
    DECLARE_DYNAMIC(CXTPControls)
public:
    explicit CXTPControls(CXTPCommandBar* pParent = nullptr) : m_pParent(pParent) {}
    ~CXTPControls() override;

    // A new control; nBefore -1 appends. The caption is the text after the
    // last line break of the string resource with the command id, or
    // lpszParameter when given.
    CXTPControl* Add(XTPControlType type, int nId, LPCSTR lpszParameter = nullptr, int nBefore = -1,
                     BOOL bTemporary = FALSE);
    // Takes a control made elsewhere (the list holds a reference).
    CXTPControl* Add(CXTPControl* pControl, int nId, LPCSTR lpszParameter = nullptr, int nBefore = -1);
    int GetCount() const { return (int)m_controls.size(); }
    CXTPControl* GetAt(int nIndex) const;
    int IndexOf(const CXTPControl* pControl) const;
    // The first control with the id.
    CXTPControl* FindControl(int nId) const;
    void Remove(CXTPControl* pControl);
    void Remove(int nIndex) { Remove(GetAt(nIndex)); }
    void RemoveAll();
    CXTPCommandBar* GetParent() const { return m_pParent; }
    void SetParent(CXTPCommandBar* pParent);

private:
    std::vector<CXTPControl*> m_controls; // one reference each
    CXTPCommandBar* m_pParent;             // not owned
};

// What a command bar sends its site when a control is executed
// (WM_NOTIFY, code CBN_XTP_EXECUTE, idFrom the control's id, no hwndFrom).
#define CBN_XTP_EXECUTE 100
struct NMXTPCONTROL {
    NMHDR hdr;
    CXTPControl* pControl;
};
// Message-map entry: void OnExecute(NMHDR* pNMHDR, LRESULT* pResult); a
// handler that sets *pResult to non-zero keeps the WM_COMMAND from being sent.
#define ON_XTP_EXECUTE(id, memberFxn) ON_NOTIFY(CBN_XTP_EXECUTE, id, memberFxn)

// Command update of one control (ON_UPDATE_COMMAND_UI handlers see it).
class CXTPControlCmdUI : public CCmdUI {
public:
    explicit CXTPControlCmdUI(CXTPControl* pControl);
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetText(LPCSTR lpszText) override;

private:
    CXTPControl* m_pControl; // not owned
};
