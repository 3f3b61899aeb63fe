// A type page of the library frame: the library of one kind, with the
// toolbar "TypePageToolBar" (the two mode buttons and the eight library
// commands) over one group page of the mode shown.
#pragma once

#include <afxwin.h>

#include "resource.h"

#include <map>
#include <vector>

class CPatternGroupBasePageWnd;
class CPatternGroupEditWnd;
class CXTPCommandBars;
class CXTPToolBar;

class CPatternTypeBasePageWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternTypeBasePageWnd)
public:
    enum { IDR_TOOLBAR = 40017, IDC_GROUPPAGE = 2044, TOOLBAR_DOCKING = 97 };

    explicit CPatternTypeBasePageWnd(int mode = 1);
    ~CPatternTypeBasePageWnd() override;

    int GetMode() const { return m_nMode; }
    int GetKind() const { return m_nKind; }
    CPatternGroupBasePageWnd* GetGroupPage() const { return m_pGroupPage; }
    CXTPToolBar* GetToolBar() const { return m_pToolBar; }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    CPatternGroupEditWnd* GetEditWnd() const;

    // Modes the page offers with the string ids of their labels.
    virtual void GetModes(std::vector<int>& modes, std::vector<UINT>& labels) const;
    // A new group page object of the mode; 0 when the page has none.
    virtual int CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode);

    // A new group page of the mode with the group selected; 1 on success.
    int SwitchMode(int mode, CString group, BOOL notify);
    int ShowGroup(CString group) { return SwitchMode(m_nMode, group, FALSE); }
    // The answer of the mode buttons: -1 for the mode shown, else 0.
    int SetMode(int mode);
    // 0 when the command is not one of the eight; else stores the state.
    int SetCommandEnabled(int command, int enabled);
    // -1 for a command that is not one of the eight.
    int GetCommandState(int command) const;
    void RefreshToolbar();
    void UpdateToolbarLayout();
    const CRect& GetPageRect() const { return m_rcPage; }

protected:
    BOOL CreateCommandBars();
    void DestroyGroupPage();
    // The group the page going away had, kept by the left pane, and the one
    // the left pane remembers for the kind and the new mode.
    CString SwapPageGroup(int newMode);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnColorSetChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnGotoGroup(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSystemMode();
    afx_msg void OnUserMode();
    afx_msg void OnLibraryCommand(UINT id);
    afx_msg void OnUpdateSystemMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUserMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLibraryCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    int m_nMode;
    int m_nKind = 0;
    CXTPToolBar* m_pToolBar = nullptr;          // owned by the command bars
    CXTPCommandBars* m_pCommandBars = nullptr;  // released with the window
    CPatternGroupBasePageWnd* m_pGroupPage = nullptr;  // owned
    CRect m_rcPage;
    std::map<int, int> m_commandStates;
};

class CPatternTypeKPageWnd : public CPatternTypeBasePageWnd {
    DECLARE_DYNCREATE(CPatternTypeKPageWnd)
public:
    explicit CPatternTypeKPageWnd(int mode = 1);
    int CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode) override;
};

class CPatternTypeLinePageWnd : public CPatternTypeBasePageWnd {
    DECLARE_DYNCREATE(CPatternTypeLinePageWnd)
public:
    explicit CPatternTypeLinePageWnd(int mode = 1);
    int CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode) override;
};

// Sakata patterns live in the system library only.
class CPatternTypeSakataPageWnd : public CPatternTypeBasePageWnd {
    DECLARE_DYNCREATE(CPatternTypeSakataPageWnd)
public:
    explicit CPatternTypeSakataPageWnd(int mode = 1);
    void GetModes(std::vector<int>& modes, std::vector<UINT>& labels) const override;
    int CreateGroupPage(CPatternGroupBasePageWnd*& page, int mode) override;
};
