// One chart pane of the search-result dialog. The dialog gives each of its
// four panes a fixed view mode before creating it: 0 the K-line chart of the
// focused match with its quote title bar, 1 the history of earlier matches,
// 2 the profit statistics of a trend group, 3 the trend chart of a group.
//
// A pane shows one symbol at a time: WM_PTN_SHOW_MATCH takes the symbol's
// record from the module's quote-record pool, loads its bars from the host
// and marks the matched period; the K-line pane asks the pattern service for
// the pattern's profit statistics and passes the reply on to the other panes.
// Live quotes arrive as WM_PTN_QUOTE_UPDATE from the market-data relay.
//
// Lifetime: the dialog owns the panes as members; everything a pane points to
// without owning it (host application, relay, quote record) outlives it.
#pragma once

#include <afxwin.h>

#include <FlatScrollbar.h>
#include <TADataUtil.h>
#include <TQIconButton.h>
#include <TQToolTip.h>
#include <VXService.h>
#include <XTPReportControl.h>
#include <YPApp.h>

#include "ModeData.h"
#include "TABackBuffer.h"
#include "TACanvasMgr.h"
#include "TACanvasOwner.h"
#include "TAQuoteTitleWnd.h"
#include "TASlotRange.h"
#include "TAStatsPainter.h"
#include "TASymbolCaption.h"

#include <vector>

class CColorSetProxy;
class CPatCmdSvcMgr;
class CPatProgressDlg;
class CPatVXSvcMgr;
class CPatternDlg;
class CStockKey2;
struct _tagTAShowMatch;
class IYPFontMgr;

class CTAWnd : public CWnd, public ITACanvasOwner {
    DECLARE_DYNAMIC(CTAWnd)
public:
    enum {
        TAWND_MODE_KCHART = 0,
        TAWND_MODE_HISTORY = 1,
        TAWND_MODE_PROFIT = 2,
        TAWND_MODE_TREND = 3,
        TAWND_MODE_COUNT = 4,
    };
    enum { MIN_HEIGHT = 60, DEFAULT_BAR_HEIGHT = 16 };

    CTAWnd();
    ~CTAWnd() override;

    // Set-up by the dialog before the window is created: owner window (the
    // main window), relay, host application, view mode, mode data.
    void SetVXSvcMgr(CPatVXSvcMgr* pRelay) { m_pVXSvcMgr = pRelay; }
    void SetHostApp(IYPApp* pHost) { m_pHostApp = pHost; }
    void SetViewMode(int mode) { m_nViewMode = mode; }
    // 1 when both are given and the mode data took them and its defaults.
    int InitModeData(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet);
    // A visible child (clipping siblings and children) with id 2080 + index.
    BOOL Create(CWnd* pParent, UINT nID);

    // The smallest height the dialog's splitter leaves the pane.
    int GetMinHeight() const { return MIN_HEIGHT; }
    // The host's font manager (service 6); null without one.
    IYPFontMgr* GetHostFontMgr() const;
    // The host's number formatter (market-data service 2); null without one.
    VXService::IFormatHelper* GetFormatHelper() override;
    // Empties the bars and loads them again from the host (mode 0 only).
    void LoadBars();
    void ClearBars();

    // ITACanvasOwner
    CTAModeData* GetModeData() override { return &m_modeData; }
    CStockKey2* GetStockKey() override { return m_pStockKey; }
    const std::vector<TADataUtil::CTAData>& GetBars() override { return m_bars; }
    int GetFirstVisibleBar() override { return m_slots.first; }
    int GetLastVisibleBar() override { return m_slots.last; }
    int GetViewMode() override { return m_nViewMode; }
    CWnd* GetCanvasWnd() override { return m_hWnd ? this : nullptr; }

    // State, read by the dialog, the title bar and the statistics views.
    int GetBarCount() const { return m_nBarCount; }
    int GetTotalSlots() const { return m_slots.total; }
    const TASlotRange& GetSlots() const { return m_slots; }
    double GetLoaderValue() const { return m_dLoaderValue; }
    const CString& GetStartDate() const { return m_strStartDate; }
    const CString& GetEndDate() const { return m_strEndDate; }
    const CString& GetPatternCaption() const { return m_strPattern; }
    int IsFollowing() const { return m_bFollow; }
    // The profit-request flag that the dialog moves between panes.
    int GetProfitRequested() const { return m_bProfitRequested; }
    void SetProfitRequested(int value) { m_bProfitRequested = value; }
    // 1 while the pane belongs to the chart tab the dialog shows.
    int IsShownPane() const { return m_bShown; }
    void SetShownPane(int value) { m_bShown = value; }
    CTACanvasMgr& GetCanvasMgr() { return m_canvasMgr; }
    CTAQuoteTitleWnd& GetTitleWnd() { return m_titleWnd; }
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    CPatProgressDlg* GetProgressDlg() const { return m_pProgressDlg; }
    CComboBox& GetCombo() { return m_combo; }
    CXTPReportControl& GetReport() { return m_report; }
    const RECT& GetCaptionRect() const { return m_caption.m_rect; }
    int IsCaptionHovered() const { return m_caption.m_bHover; }

    // The main window the pane works for (its owner window, else its
    // parent) when that is the module's main window; null otherwise.
    CPatternDlg* GetOwnerDlg() const;
    // The owner's command-service client; null without one.
    CPatCmdSvcMgr* GetCmdSvcMgr() const;
    // The owner's DPI, 96 without an owner.
    int GetOwnerDpi() const;
    // The pane of that mode among the parent's panes; null when there is none.
    CTAWnd* FindSiblingPane(int mode) const;

    // Paints the whole client area into a context of the client's size.
    void Render(CDC* pDC);

    // Visible range.
    void UpdateTotalSlots();
    void ScrollToEnd();
    void SyncScrollBar();
    void KeepMatchInView();

    // Statistics views of modes 1 to 3: their controls, filling, layout and
    // painting live in TAWndViews.cpp.
    int CreateHistoryTable();
    int CreateProfitTable();
    int CreateTrendCombo();
    void FillHistoryTable();
    void FillProfitTable();
    void ShowTrendBars();
    void ApplyReportFonts();
    void LayoutCombo();
    void LayoutStatisticsReport();
    // Lays out the views of modes 1 to 3 in the pane's chart rect.
    void LayoutStatisticsViews(const CRect& chartRect);
    void DrawHistoryHeader(CDC* pDC);
    void DrawStatisticsHeader(CDC* pDC);
    void DrawProfitGroupBand(CDC* pDC);
    // Paints the views of modes 1 to 3 after the background.
    void DrawStatisticsViews(CDC* pDC);
    // The rectangles of the profit table's band (mode 2).
    const CRect* GetGroupHeaderRects() const { return m_rcGroupHeaders; }

protected:
    int CreateChildren();
    // Statistics views (TAWndViews.cpp).
    void LeaveChartForTable();
    bool GetSymbolCaption(CTAStatsPainter::SymbolCaption& caption) const;
    CRect GetTitleClientRect() const;
    COLORREF GetStatsTextColor() const;
    CFont* GetStatsFont();
    void ClearView();
    void ReleaseSymbol();
    void RequestProfit(const _tagTAShowMatch* pMatch);
    // The K-line pane gives up the statistics request still open.
    void CancelProfitRequest();
    // Modes 1 to 3 show the profit model again; nothing in mode 0.
    void RefillStatisticsView();
    // A new match's statistics are still to come: the shared model is
    // emptied and the statistics panes show their empty forms.
    void ClearStatistics();
    // The match band's highlighted periods of the profit model (mode 0).
    void ShowProfitPeriods();
    // Quote and bar updates of the record: what the pane holds is released
    // before it is taken again, so every reference is held once.
    void FollowRecord(bool withKData);
    void StopFollowing();
    void ReinitFont();
    void SendSizeToSelf();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowMatch(WPARAM wParam, LPARAM lParam);
    afx_msg void OnZoomCommand(UINT nID);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPing(WPARAM wParam, LPARAM lParam);
    afx_msg void OnComboSelChange();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCommandSendSymbol();
    DECLARE_MESSAGE_MAP()

private:
    IYPApp* m_pHostApp = nullptr;        // borrowed
    CPatVXSvcMgr* m_pVXSvcMgr = nullptr; // borrowed: the main window's relay
    CTAModeData m_modeData;
    CStockKey2* m_pStockKey = nullptr;   // borrowed from the pool; null when none
    std::vector<TADataUtil::CTAData> m_bars; // oldest first
    CTAQuoteTitleWnd m_titleWnd;
    CTACanvasMgr m_canvasMgr;
    CFlatScrollbar m_scrollBar;
    CTQIconButton m_btnZoomIn;
    CTQIconButton m_btnZoomOut;
    CTQIconButton m_btnZoomReset;
    CTQToolTip m_toolTip;
    CComboBox m_combo;                   // modes 2 and 3
    TASlotRange m_slots;
    int m_nBarCount = 0;
    int m_nViewMode = TAWND_MODE_KCHART;
    int m_bProfitRequested = 0;
    int m_bFollow = 1;
    int m_bShown = 0;
    CString m_strStartDate;
    CString m_strEndDate;
    CString m_strPattern;
    double m_dLoaderValue = -1.0;
    CPatProgressDlg* m_pProgressDlg = nullptr; // owned
    CXTPReportControl m_report;          // modes 1 and 2
    CRect m_rcGroupHeaders[4];           // the profit table's band (mode 2)
    CTASymbolCaption m_caption;          // the symbol caption drawn in modes 1 to 3
    CTABackBuffer m_backBuffer;          // what every paint draws into first
    // The host font size and owner DPI the tables' fonts were made for.
    int m_nReportFontSize = -1;
    int m_nReportFontDpi = -1;

    // What the pane holds of the pool and of its record, so that it gives
    // back exactly that.
    int m_bPoolRef = 0;        // one pool reference for the mode data's name
    int m_nTickRefs = 0;       // tick references taken on the record
    int m_nKDataFreq = 0;      // the frequency of the bar reference taken, 0 none
};
