// The result table: the matches of the pattern searches in a report of nine
// columns with live quotes. It takes the key of each search and its reply,
// keeps the matches per key, drives the chart panes with the focused match
// and hands checked symbols to the terminal.
//
// Lifetime: a member of the result dialog. The host application, the relay,
// the chart panes and the owner main window outlive it.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "PatternReportControl.h"
#include "PatternSearchKey.h"
#include "PatternSearchResults.h"
#include "PatternSrchRsltTableFontHelper.h"

class CPatVXSvcMgr;
class CPatternConfigWnd;
class CPatternDlg;
class CPatternReportHeader;
class IHostSymbolService;
class IYPApp;
struct XTP_NM_REPORTRECORDITEM;
struct _tagTAShowMatch;

class CPatternSrchRsltTable : public CWnd {
    DECLARE_DYNCREATE(CPatternSrchRsltTable)
public:
    enum { PANE_COUNT = 4 };

    CPatternSrchRsltTable();
    ~CPatternSrchRsltTable() override;

    // Set-up by the result dialog before the window is created (the owner
    // window, the main window, is set with SetOwner).
    void SetHostApp(IYPApp* pHost) { m_pHostApp = pHost; }
    void SetVXSvcMgr(CPatVXSvcMgr* pRelay) { m_pVXSvcMgr = pRelay; }
    // The chart panes, in pane order; any may be null.
    void SetChartPanes(CWnd* const panes[PANE_COUNT]);
    IYPApp* GetHostApp() const { return m_pHostApp; }
    CWnd* GetChartPane(int index) const;

    // A visible child of the parent with an empty rectangle.
    BOOL Create(CWnd* pParent, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

    // The owner main window; NULL when the owner is another window.
    CPatternDlg* GetOwnerDlg() const;
    BOOL IsOffline() const;
    CPatternReportControl& GetReport() { return m_report; }
    CPatternReportHeader* GetReportHeader() const;
    CPatternSrchRsltTableFontHelper& GetFontHelper() { return m_fonts; }
    // The caption fonts of the rows (kind 0 normal, 1 bold) as last resolved
    // for drawing; null until then and after every font or size change.
    CFont* GetItemFontCache(int kind) const { return kind == 0 || kind == 1 ? m_pItemFonts[kind] : nullptr; }
    void SetItemFontCache(int kind, CFont* pFont)
    {
        if (kind == 0 || kind == 1)
            m_pItemFonts[kind] = pFont;
    }
    const CPatternSearchResults& GetResults() const { return m_results; }
    const _tagPatternSearchKey& GetCurrentKey() const { return m_currentKey; }

    int GetRecordCount() const;
    int GetCheckedCount() const;

    // Releases the pool references of every group; unless keepGroups, the
    // groups go too. The rows are left alone.
    void ClearResults(BOOL keepGroups);
    // The rows again from the groups, sorted, the first one focused.
    void FillRows();
    void ApplyColors();
    void ApplyFonts();

protected:
    BOOL CreateReport();
    BOOL CreateColumns();
    // Takes a reply (local code page): 0 when it is not XML.
    LRESULT OnSearchResult(const char* text);
    void OnFocusedRowChanged();
    void OnRClickReport(const XTP_NM_REPORTRECORDITEM* pItem);
    void OnReportSortChanged();
    LRESULT OnSendChecked();
    void OnSendFocused();
    // Sends WM_PTN_SHOW_MATCH to every pane with a window.
    void ShowMatchInPanes(LPCSTR symbol, const _tagTAShowMatch* pMatch);
    void ClearPanes();
    // The rows go, and with them every quote record they point at.
    void RemoveRows();
    void NotifyParent();
    IHostSymbolService* GetSymbolService() const;
    // The search panel of the main window's left pane: found through the
    // nearest split window; NULL when there is none.
    CPatternConfigWnd* FindConfigWnd() const;
    void SetAllChecks(BOOL bChecked);
    // The check column's header shows a checked box while every row is
    // checked, an empty one otherwise.
    void UpdateHeaderCheck();
    BOOL UsesRelay() const { return m_pVXSvcMgr != nullptr; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetSearchKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowMatchCount(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendCheckedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCheckAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUncheckAll(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSendSymbolCommand();
    afx_msg LRESULT OnQuoteUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMainClosing(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReportFocusChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReportRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReportChecked(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReportSortOrderChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnReportColumnWidthChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC* pDC);

    IYPApp* m_pHostApp = nullptr;            // not owned
    CPatVXSvcMgr* m_pVXSvcMgr = nullptr;     // not owned: the main window's relay
    CWnd* m_pPanes[PANE_COUNT] = {};         // not owned: the dialog's chart panes
    CPatternReportControl m_report;
    CImageList m_checkImages;
    CPatternSearchResults m_results;
    _tagPatternSearchKey m_currentKey;
    CPatternSrchRsltTableFontHelper m_fonts;
    CFont* m_pItemFonts[2] = {};             // not owned: the host's fonts of the helper
};
