// A chart pane of the result dialog until the chart panes of the chart
// display take its place: it has their set-up and state operations, paints
// the pane background and keeps the last match it was shown.
#pragma once

#include <afxwin.h>

class CColorSetProxy;
class CPatVXSvcMgr;
class IYPApp;
class IYPFontMgr;

class CResultChartPane : public CWnd {
    DECLARE_DYNAMIC(CResultChartPane)
public:
    enum { MIN_HEIGHT = 60 };

    CResultChartPane() = default;
    ~CResultChartPane() override;

    void SetVXSvcMgr(CPatVXSvcMgr* pRelay) { m_pVXSvcMgr = pRelay; }
    void SetHostApp(IYPApp* pHost) { m_pHostApp = pHost; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    int GetViewMode() const { return m_nViewMode; }
    // 1 when both are given.
    int InitModeData(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet);
    BOOL Create(CWnd* pParent, UINT nID);

    int GetMinHeight() const { return MIN_HEIGHT; }
    int GetProfitRequested() const { return m_bProfitRequested; }
    void SetProfitRequested(int value) { m_bProfitRequested = value; }
    int IsShownPane() const { return m_bShown; }
    void SetShownPane(int value) { m_bShown = value; }
    // The symbol of the last match shown; empty after a clear.
    const CString& GetSymbol() const { return m_strSymbol; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnShowMatch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    IYPApp* m_pHostApp = nullptr;         // not owned
    CPatVXSvcMgr* m_pVXSvcMgr = nullptr;  // not owned
    CColorSetProxy* m_pColorSet = nullptr; // not owned: the main window's
    int m_nViewMode = 0;
    int m_bProfitRequested = 0;
    int m_bShown = 0;
    CString m_strSymbol;
};
