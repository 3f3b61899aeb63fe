// A client pane of a shortcut bar item: a caption over one or more pane
// items, each a caption band over a child window.
#pragma once

#include "XTPShortcutBar.h"

class CXTPShortcutBarPaneItem {
public:
    CXTPShortcutBarPaneItem(CXTPShortcutBarPane* pPane, LPCSTR lpszCaption, CWnd* pWnd, int nHeight);
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCSTR lpszCaption) { m_strCaption = lpszCaption ? lpszCaption : ""; }
    // The child window (not owned); NULL when destroyed.
    CWnd* GetClient() const;
    // The child's height; 0 for the last item fills the rest of the pane.
    int GetHeight() const { return m_nHeight; }
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    CRect GetCaptionRect() const { return m_rcCaption; }
    CXTPShortcutBarPane* GetPane() const { return m_pPane; }

private:
    friend class CXTPShortcutBarPane;
    CXTPShortcutBarPane* m_pPane;
    CString m_strCaption;
    HWND m_hwndClient;
    int m_nHeight;
    CRect m_rcCaption;
};

class CXTPShortcutBarPane : public CWnd {
    DECLARE_DYNAMIC(CXTPShortcutBarPane)
public:
    CXTPShortcutBarPane();
    ~CXTPShortcutBarPane() override;

    // A hidden child of the bar (the bar shows it when its item is selected).
    virtual BOOL Create(LPCSTR lpszCaption, CXTPShortcutBar* pParent);
    CXTPShortcutBarPaneItem* AddItem(LPCSTR lpszCaption, CWnd* pWnd, int nHeight);
    CXTPShortcutBarPaneItem* GetItem(int nIndex) const;
    int GetItemCount() const { return (int)m_items.size(); }

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCSTR lpszCaption);
    void ShowCaption(BOOL bShow) { m_bShowCaption = bShow; RecalcLayout(); }
    void SetIndent(int left, int top, int right, int bottom);
    // The height the pane needs at least (captions and indents).
    virtual int GetMinimumClientHeight() const;
    CXTPShortcutBar* GetShortcutBar() const { return m_pShortcutBar; }
    // Places the items' captions and windows.
    virtual void RecalcLayout();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CString m_strCaption;
    BOOL m_bShowCaption = TRUE;
    CRect m_rcIndent;
    CRect m_rcCaption;
    std::vector<CXTPShortcutBarPaneItem*> m_items; // owned
    CXTPShortcutBar* m_pShortcutBar = nullptr;     // not owned: the parent
};
