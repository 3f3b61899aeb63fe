// The search-parameter panel below the pattern library: one view per pattern
// kind, of which it shows the current kind's; the search configuration; the
// window registered for the "PatConf" and "PatSearch" replies, which it
// routes; and the way the library's notifications reach the current view.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

class CPatConfigDataMgr;
class CPatternDlg;
class CSearchParamsViewBase;

class CPatternConfigWnd : public CWnd {
    DECLARE_DYNAMIC(CPatternConfigWnd)
public:
    enum { IDC_CONFIGWND = 2042 };

    // pOwner: the left pane (not owned), through which the main window is reached.
    explicit CPatternConfigWnd(CObject* pOwner);
    ~CPatternConfigWnd() override;

    // Shows the view of the kind; the old kind's listener registration goes.
    void SetPatternType(int kind);
    // Asks the main window for the kind's configuration; 0.
    int LoadSearchConfig(int kind);
    int ReloadSearchConfig(int kind);
    // The current view's preferred height; 0 without one.
    int GetPreferredHeight() const;

    int GetCurrentKind() const { return m_nCurrentKind; }
    int GetPreviousKind() const { return m_nPreviousKind; }
    CPatConfigDataMgr* GetConfigDataMgr() const { return m_pConfigMgr; }
    CSearchParamsViewBase* GetView(int kind) const;
    CSearchParamsViewBase* GetCurrentView() const { return GetView(m_nCurrentKind); }
    // 1 while the kind's view still takes a configuration from a "PatConf" reply.
    int GetRefreshFlag(int kind) const;

    // The result table stores itself here when it is created and clears the
    // field when it goes; not owned.
    void SetResultTable(CWnd* pTable) { m_pResultTable = pTable; }
    CWnd* GetResultTable() const { return m_pResultTable; }

    // The main window: the left pane's owner window; null when the owner is
    // not the left pane or has no owner.
    CPatternDlg* GetMainDlg() const;

protected:
    // Replies and errors: lParam is the command's text.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnCmdResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLibraryNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMainClosing(WPARAM wParam, LPARAM lParam);
    // Back online (wParam 0): asks for the current kind's configuration
    // while its view has none.
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Deletes the configuration and the views of a creation that failed.
    void FailCreation();
    BOOL BuildViews();
    void DestroyViews();
    void PlaceView(CSearchParamsViewBase* pView);
    CSearchParamsViewBase* GetCurrentViewWnd() const;

    CPatConfigDataMgr* m_pConfigMgr = nullptr; // owned
    int m_nCurrentKind = 1;
    int m_nPreviousKind = 1;
    CObject* m_pOwner = nullptr;               // the left pane, borrowed
    CMap<int, int, CSearchParamsViewBase*, CSearchParamsViewBase*> m_views; // owned views
    CMap<int, int, int, int> m_refreshFlags;
    CWnd* m_pResultTable = nullptr;            // borrowed
};
