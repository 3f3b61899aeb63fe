// A search-parameter view: the form of one pattern kind in the search panel.
// It fills its market and frequency boxes from the "PatConf" configuration of
// its kind, offering only what the user's exchange rights allow, keeps the
// pattern picked in the library, checks the inputs, tells the result table
// which search is coming and sends the "PatSearch" request, busy until the
// reply, an error, a cancel or the time-out.
#pragma once

#include <afxwin.h>

#include <DeltaSpinBox.h>

class CPatCmdSvcMgr;
class CPatConfigFrequency;
class CPatConfigMarket;
class CPatConfigResponse;
class CPatProgressDlg;
class CPatSearchRequest;
class CPatternConfigWnd;
class CPatternDlg;
struct PatternSummary;

class CSearchParamsViewBase : public CDialog {
    DECLARE_DYNCREATE(CSearchParamsViewBase)
public:
    enum {
        IDC_MARKET = 2049,
        IDC_FREQUENCY = 2050,
        IDC_INTRADAY = 2051,
        IDC_APPEND = 2052,
        IDC_SUBMARKET = 2057,
        IDC_SEARCH = 2058,
        IDC_MATCHRATE = 2059,
    };
    enum { TIMER_SEARCH = 1, SEARCH_TIMEOUT_MS = 180000, MAX_RESULTS = 100 };
    // Posted to itself: a running search was stopped by the lost connection.
    enum { WM_SEARCH_STOPPED_OFFLINE = WM_APP + 1 };
    enum { MATCHRATE_MIN = 50, MATCHRATE_MAX = 100, MATCHRATE_STEP = 5, MATCHRATE_DEFAULT = 85 };

    CSearchParamsViewBase();
    ~CSearchParamsViewBase() override;

    // Creates the view's dialog as a child of parent (the panel).
    virtual BOOL CreateView(CWnd* pParent);
    // Checks the inputs and fills the request for the pattern; FALSE (after
    // its message) when an input is wrong.
    virtual BOOL BuildRequest(CPatSearchRequest* pRequest, PatternSummary* pPattern);
    // Enables (TRUE) or disables the inputs and the search button.
    virtual void SetBusy(BOOL bEnable);
    // Hot key D: focus to the kind's own input; FALSE when the kind has none.
    virtual BOOL FocusOwnInput();

    // Applies the panel's configuration when its type is this view's kind: 1;
    // otherwise 0 and nothing changes.
    int OnConfigReceived();
    // Ends a running search: no more listening, the pending search task
    // cancelled, inputs enabled, busy dialog hidden.
    void StopSearch();
    // The main window online and a pattern picked: build the request and send
    // it. 1 after the refusal of a second search, else what was sent.
    int OnSearch();

    int GetKind() const { return m_nKind; }
    // "L", "K" or "S".
    CString GetKindLetter() const;
    int GetPreferredHeight() const { return m_nPreferredHeight; }
    BOOL IsBusy() const { return m_bBusy; }
    const PatternSummary* GetPickedPattern() const { return m_pPattern; }
    const CPatConfigResponse* GetConfig() const { return m_pConfig; }
    CPatProgressDlg* GetBusyDialog() const { return m_pBusyDlg; }
    // The full (unshortened) text of a market item.
    CString GetFullMarketText(int index) const;
    // The selected market and frequency; null without a selection.
    CPatConfigMarket* GetSelectedMarket() const;
    CPatConfigFrequency* GetSelectedFrequency() const;

    // The exchange-rights tests (host settings "USER.EXCHAUTH" and
    // "USER.RTEXCHAUTH").
    BOOL HasExchangeRights(const CString& codes) const;
    BOOL HasRTExchangeRights(const CString& codes) const;
    BOOL IsDelayedOnly(const CString& codes) const;

    CComboBox m_marketCombo;
    CComboBox m_freqCombo;
    CButton m_intradayBox;
    CButton m_appendBox;
    CButton m_subMarketButton;
    CButton m_searchButton;
    CDeltaSpinBox m_matchRateSpin;
    int m_nMatchRate = MATCHRATE_DEFAULT;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    // Creates the dialog of template nIDTemplate on the parent; FALSE (and
    // no window) when the view could not be set up.
    BOOL CreateFromTemplate(UINT nIDTemplate, CWnd* pParent);
    // The base's part of the dialog initialisation; may throw.
    BOOL InitView();

    // Reading the inputs: each failing check says what is wrong, focuses the
    // control and answers FALSE.
    BOOL GetMarket(CString& id, CString& exch);
    BOOL GetSubmarkets(CString& list);
    BOOL GetFrequency(int& value);
    BOOL GetIntraday(int& value);
    BOOL GetMatchRate(double& rate);

    // What every kind sends, read in this order.
    struct CommonInputs {
        CString strMarket;
        CString strExch;
        CString strSubmarkets;
        int nFrequency = 0;
        int nIntraday = 0;
    };
    // A pattern, then the controls read into the members, then market,
    // sub-markets, frequency and intraday. FALSE at the first failure (no
    // message without a pattern).
    BOOL ReadCommonInputs(const PatternSummary* pPattern, CommonInputs& inputs);
    // The request's common fields: group, type, pattern, market, exchange,
    // sub-markets, frequency, intraday, ranking and the result count.
    void FillRequest(CPatSearchRequest* pRequest, const PatternSummary& pattern, const CommonInputs& inputs,
                     double rate);
    // Says what is wrong with an input (string id, flags 48) and focuses the
    // control, with its text selected when asked.
    void Refuse(UINT nStringId, CWnd* pControl, BOOL bSelectText = FALSE);

    CPatternConfigWnd* GetPanel() const;
    CPatternDlg* GetMainDlg() const;
    void EnableIntradayBox(BOOL bEnable);
    // The inputs every kind has, and the search button.
    void EnableCommonInputs(BOOL bEnable);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMarketChanged();
    afx_msg void OnSubMarketButton();
    afx_msg void OnSearchButton();
    afx_msg LRESULT OnLibraryNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMainActivated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProgressCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSearchStoppedOffline(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nKind = 0;

private:
    // The host's exchange rights; FALSE without a main window or host.
    BOOL ReadRights(CString& granted, CString& realTime) const;
    void RebuildBackgroundBrush();
    void CreateBusyDialog();
    void DestroyBusyDialog();
    // Centred over the main window, keeping its size.
    void PlaceBusyDialog();
    // Fills the boxes from a copy of the configuration: 1, or 0 when the
    // copy could not be made (the boxes stay empty).
    int ApplyConfig(const CPatConfigResponse& response);
    // The configuration that arrived while the picker was open, applied
    // when it closes.
    void ApplyPendingConfig();
    void DeletePendingConfig();
    void RebuildMarketTexts();
    void SetMarketItemText(int index, const CString& fullText);
    CString ShortenComboText(const CString& text);
    int OnPatternSummary(const PatternSummary* pSummary);
    void SetPatternDescriptor(const PatternSummary& summary);
    int SendSearch(CPatSearchRequest& request);
    int StartSearch(CPatSearchRequest& request);
    void UpdatePreferredHeight();
    BOOL IsUsable(CWnd& control) const;

    int m_bPickerOpen = 0;
    BOOL m_bInitFailed = FALSE;
    CBrush m_bkBrush;
    COLORREF m_labelColor = 0;
    CStringArray m_fullMarketTexts;
    CPatConfigResponse* m_pConfig = nullptr;     // owned copy of the last applied configuration
    CPatConfigResponse* m_pPendingConfig = nullptr; // owned: arrived while the picker was open
    PatternSummary* m_pPattern = nullptr;        // owned copy of the last valid pick
    int m_bAutoTickIntraday = 0;
    CPatCmdSvcMgr* m_pCmdSvcMgr = nullptr;       // borrowed from the main window
    HWND m_hPanelWnd = nullptr;                  // the panel, registered for "PatSearch"
    int m_bBusy = 0;
    CPatProgressDlg* m_pBusyDlg = nullptr;       // owned
    int m_nPreferredHeight = 0;
    int m_nFontWidth = 0;
    int m_nFontHeight = 0;
};
