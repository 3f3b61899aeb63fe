// The dialog of the result pane: a toolbar with the result commands, the
// result table above, and below it a tab strip over four chart panes of
// which the one of the selected tab shows. A bar between table and tab strip
// moves the split, by mouse or by the arrow keys while it is dragged.
//
// Lifetime: a member of the result pane window. The main window outlives it;
// the table, the panes and the tab strip are its own.
#pragma once

#include <afxwin.h>

#include <FontSize2.h>
#include <MultiDocTabCtrl.h>
#include <XTPDialogBase.h>

#include "PatternSrchRsltTable.h"
#include "TAWnd.h"

class CPatternDlg;
class CXTPToolBar;

// The chart pane and tab strip classes of the dialog.
typedef CTAWnd CResultPaneWnd;
typedef CMultiDocTabCtrl CResultTabCtrl;

class CPatternSearchResultDlg : public CXTPDialog {
    DECLARE_DYNAMIC(CPatternSearchResultDlg)
public:
    enum { PANE_COUNT = 4, BAR_HEIGHT = 3 };

    CPatternSearchResultDlg();
    ~CPatternSearchResultDlg() override;

    // The main window; set before the dialog is created.
    void SetMainDlg(CPatternDlg* pMain) { m_pMainDlg = pMain; }
    CPatternDlg* GetMainDlg() const { return m_pMainDlg; }

    // The pane of an index 0 to 3; NULL for any other.
    CResultPaneWnd* GetTAWnd(int index);
    CPatternSrchRsltTable& GetResultTable() { return m_table; }
    CXTPToolBar* GetToolBar() const { return m_pToolBar; }
    CXTPCommandBars* GetBars() const { return m_pCommandBars; }
    CResultTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }

    const CRect& GetWorkRect() const { return m_rcWork; }
    const CRect& GetSplitterRect() const { return m_rcSplitter; }
    const CRect& GetDragLimits() const { return m_rcDragLimits; }
    double GetChartShare() const { return m_dChartShare; }
    int GetCurrentTab() const { return m_nCurrentTab; }
    BOOL IsDragging() const { return m_bDragging; }
    BOOL AreChartsShown() const { return m_bChartsShown; }

    // Places the bars and works out the area below them.
    void RecalcLayout();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The dialog is a child: Enter and Esc close nothing.
    void OnOK() override {}
    void OnCancel() override {}

    BOOL CreateCommandBars();
    BOOL CreateTable();
    BOOL CreateTabCtrl();
    BOOL CreatePanes();
    CFont* GetTabFont();
    // The tab font's size from the main window's font manager, when it has one.
    void ReadTabFontSize();
    // The strip's colours from the main window's colour set.
    void ApplyTabColors();
    // Whether the commands may run: a main window that is online.
    BOOL IsActive() const;
    void UpdateToolBar();
    void StartTrack();
    void EndTrack(BOOL commit);
    void InvertSplitter();
    void SetTrackCursor();
    BOOL IsOverSplitter() const;
    void SendSizeToSelf();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResultChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSendChecked();
    afx_msg void OnCheckAll();
    afx_msg void OnUncheckAll();
    afx_msg void OnToggleCharts();
    afx_msg void OnUpdateSendChecked(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCheckAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToggleCharts(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC* pDC);
    CSize TabGlyph();
    int TabTextHeight();

    CPatternDlg* m_pMainDlg = nullptr;         // not owned
    CXTPCommandBars* m_pCommandBars = nullptr; // one reference, released at the end
    CXTPToolBar* m_pToolBar = nullptr;         // owned by the command bars
    CResultTabCtrl* m_pTabCtrl = nullptr;      // owned
    CRect m_rcWork;
    CPatternSrchRsltTable m_table;
    CResultPaneWnd m_panes[PANE_COUNT];
    double m_dChartShare = 0.5;
    CRect m_rcDragLimits;
    CRect m_rcSplitter;
    CRect m_rcSplitterBeforeDrag;
    int m_nBarHeight = BAR_HEIGHT;
    int m_nCurrentTab = 0;
    BOOL m_bDragging = FALSE;
    LONG m_nSavedStyle = 0;
    BOOL m_bChartsShown = TRUE;
    CFontSize2 m_tabFont;
    HCURSOR m_hTrackCursor = nullptr;          // from the resource library
};
