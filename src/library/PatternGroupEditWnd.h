// The library frame: kind tabs (line, K-line, Sakata) over one type page.
// It speaks for the library to one listener, the search-parameter panel,
// with WM_PTN_LIBRARY_NOTIFY whenever the kind or mode shown changes or a
// pattern is selected or picked.
#pragma once

#include <afxwin.h>

#include "PatternMultiDocTabCtrl.h"

class CPatternTypeBasePageWnd;

class CPatternGroupEditWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternGroupEditWnd)
public:
    enum { IDC_TABCTRL = 2027, IDC_TYPEPAGE = 2043, TAB_COLOR_COUNT = 5 };

    CPatternGroupEditWnd();
    ~CPatternGroupEditWnd() override;

    // Before creation.
    void SetModeAndKind(int mode, int kind);
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }
    int GetKind() const { return m_nKind; }
    CPatternTypeBasePageWnd* GetTypePage() const { return m_pTypePage; }
    CHotKeyMultiDocTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }
    const COLORREF* GetTabColors() const { return m_tabColors; }

    int ShowGroup(CString group);
    // A new type page of the kind in the mode with the group selected; 0 for
    // a kind and mode that have no page.
    int ShowTypePage(int mode, int kind, CString group, BOOL notify);

    // The group page ran its last modal loop: a rebuild put off meanwhile
    // is done now (from the message queue, once the page's code returned).
    void OnPageIdle();
    // Whether the page shown runs a modal loop of its own.
    BOOL IsPageBusy() const;
    BOOL IsRebuildPending() const { return m_bRebuildPending; }

    void SetListener(HWND hWnd) { m_hListener = hWnd; }
    HWND GetListener() const { return m_hListener; }
    // The listener's answer; 0 without one.
    LRESULT NotifyListener(UINT code, LPARAM data);

protected:
    BOOL CreateTabCtrl();
    void SetTabColors();
    void LayoutTabCtrl(int cx);
    void DestroyTypePage();
    // The selected kind tab, -1 for none.
    int GetSelectedTab() const;
    // The tab font from the main window's font (10 points without one) and
    // the face name of the tab font string.
    void MakeTabFont(const LOGFONT* base);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnKindTabChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRebuildPending(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    // Builds the libraries again for a connection that came back.
    void RebuildPages();

    CHotKeyMultiDocTabCtrl* m_pTabCtrl = nullptr;  // owned
    CRect m_rcTab;
    COLORREF m_tabColors[TAB_COLOR_COUNT];
    int m_nMode = 1;
    int m_nKind = 1;
    CPatternTypeBasePageWnd* m_pTypePage = nullptr;  // owned
    CRect m_rcPage;
    HWND m_hListener = nullptr;
    int m_bBusy = 0;
    BOOL m_bRebuildPending = FALSE;  // back online while the page was busy
    CFont m_tabFont;
};
