// Tab strips of the module: CPatternMultiDocTabCtrl shows the host strip's
// tool tips from its own mouse messages; CHotKeyMultiDocTabCtrl (the kind
// tabs of the library frame) also selects a tab on Alt and the letter in
// brackets of its caption, e.g. "K-line(K)", and shows the caption without
// that bracket as its tool tip.
#pragma once

#include <afxwin.h>

#include <MultiDocTabCtrl.h>
#include <TQToolTip.h>

class CPatternMultiDocTabCtrl : public CRectangleMultiDocTabCtrl {
    DECLARE_DYNAMIC(CPatternMultiDocTabCtrl)
public:
    explicit CPatternMultiDocTabCtrl(int style = 0) : CRectangleMultiDocTabCtrl(style) {}

    CTQToolTip& GetToolTip() { return m_toolTip; }
    int GetLastToolHit() const { return m_nLastHit; }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The control's own tool-tip filter: mouse moves and button-ups make the
    // tab under the cursor the tip's tool; keys and button-downs cancel tips.
    void RelayToolTipEvent(UINT message, WPARAM wParam, LPARAM lParam, CPoint cursor);
    // Removes the tool of the last hit tab.
    void DropLastTool();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CTQToolTip m_toolTip;
    int m_nLastHit = -1;
};

class CHotKeyMultiDocTabCtrl : public CPatternMultiDocTabCtrl {
    DECLARE_DYNAMIC(CHotKeyMultiDocTabCtrl)
public:
    CHotKeyMultiDocTabCtrl(int style, int hotKeysOn) : CPatternMultiDocTabCtrl(style), m_bHotKeys(hotKeysOn) {}

    // When set, hot keys count only while this window is the active window. Borrowed.
    void SetHotKeyOwner(CWnd* pOwner) { m_pOwnerWnd = pOwner; }
    CWnd* GetHotKeyOwner() const { return m_pOwnerWnd; }
    int AreHotKeysOn() const { return m_bHotKeys; }

    // The first character, upper-cased, of the text between the last "(" and
    // the last ")" when ")" follows "("; 0 for none.
    static UINT GetHotKey(const CString& caption);
    // The text before the last "("; empty without "(".
    static CString StripHotKey(const CString& caption);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnHotKeyMsg(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int m_bHotKeys;
    CWnd* m_pOwnerWnd = nullptr;  // borrowed
};
