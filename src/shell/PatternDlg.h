// The module's top-level window: owns the host connection (host application,
// services, event sinks, command-service client, market-data relay), hands
// the host its module interface, and shows the split layout of the screener.
#pragma once

#include <afxwin.h>

#include <ExtUIModule.h>
#include <FontRef.h>
#include <TQOwnerDrawCaptionWnd.h>
#include <VXCmdSvr.h>
#include <VXService.h>
#include <YPApp.h>
#include <YPColorSet.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"
#include "PatternEditResult.h"
#include "PatVXSvcMgr.h"
#include "UIThreadCall.h"

class CLRSplitWnd;
class CPatCmdSvcMgr;
class CPatProgressDlg;
class CPatternGroupWnd;

class CPatternDlg : public CTQOwnerDrawCaptionWnd,
                    public YPAPPV2::IYPAppEventV2,
                    public VXService::IVXServiceEvent,
                    public VXCmdSvr::IVXCmdServiceEvent,
                    public IYPColorSetEvent,
                    public IYPFontMgrEvent,
                    public IPatternUIAction {
    DECLARE_DYNCREATE(CPatternDlg)
public:
    enum { IDD = 2021 };
    // Ids of the layout and of the topmost button and menu item.
    enum { IDC_SPLITWND = 2023, IDC_GROUPWND = 2025, IDC_RESULTWND = 2026 };
    enum { ID_TOPMOST_BTN = 3, ID_TOPMOST_MENU = 16 };

    explicit CPatternDlg(CWnd* pParent = nullptr);
    ~CPatternDlg() override;

    // Keeps the host and takes its services; before the window is created.
    void SetHostApp(IYPApp* pHost);
    // 85% of the primary screen, centred; the busy dialog is placed again.
    void InitPlacement();
    // Set to TRUE by the destructor (start-up uses it to tell whether a failed
    // creation already ended the object).
    void SetDestroyedFlag(BOOL* pFlag) { m_pDestroyedFlag = pFlag; }
    // The live window object behind a module interface handed out; null for
    // one that has been destroyed.
    static CPatternDlg* FromModule(EXTUIMODULE::IExtUIModule* module);

    CPatCmdSvcMgr* m_pCmdSvcMgr = nullptr;   // owned; made by OnInitDialog
    CPatVXSvcMgr m_vxSvcMgr;                 // the market-data relay
    int m_bOffline = 1;

    // Accessors for every window of the module.
    int GetDpi() const { return m_nDpi; }
    CColorSetProxy* GetColorSetProxy() { return &m_colorProxy; }
    CFontRefCatcher* GetFontRefCatcher() { return &m_fontCatcher; }
    IYPFontMgr* GetFontMgr() const { return m_pFontMgr; }
    IYPApp* GetHostApp() const { return m_pHostApp; }
    IVXCmdService* GetCmdService() const { return m_pCmdService; }
    VXService::IVXService* GetMarketData() const { return m_pMarketData; }
    int CanOpenDialog() const { return 1; }
    CString GetHostSetting(LPCSTR key) const;
    CString GetAppID() const { return GetHostSetting("System.APPID"); }
    CString GetInstallFolder() const { return GetHostSetting("InstallFolder"); }
    CLRSplitWnd* GetSplitWnd() const { return m_pSplitWnd; }
    CPatternGroupWnd* GetPatternGroupWnd() const;
    CPatProgressDlg* GetProgressDlg() const { return m_pProgressDlg; }
    int IsTopmost() const { return m_bTopmost; }

    // Setup requests of the system library pages (which 1, "PatPreset") and
    // of the search configuration (which 2, "PatConf"), with the busy dialog.
    void RequestPatternSetup(int kind, int which, HWND hListener);
    static CString GetSetupCommand(int which);
    void CancelRequest(LPCSTR command, int kind);
    void RemoveCmdListener(HWND hWnd);
    void OnPresetReceived();
    void OnConfReceived();
    int IsConfReceived() const { return m_bConfReceived; }
    int IsPresetReceived() const { return m_bPresetReceived; }
    void SetPresetReceived(int value) { m_bPresetReceived = value; }
    void HideProgressDlg();
    void ToggleTopmost();

    // IYPAppEventV2
    void OnAppStateChanged(int state, int noRefresh) override;
    // IVXServiceEvent: passed on to the relay.
    void OnServiceNotify(int arg) override;
    void OnSymbolSunrise(LPCSTR symbol) override;
    void OnSymbolQuote(LPCSTR symbol, int arg1, int arg2) override;
    void OnSymbolTick(LPCSTR symbol, const VXService::RTDataArgs* tick, int count) override;
    void OnSymbolTickList(LPCSTR symbol, const VXService::RTDataArgs* ticks, int count) override;
    void OnSymbolNotifyOther(LPCSTR symbol, int arg1, int arg2) override;
    void OnServiceNotifyOther() override;
    void OnHistDataChange(LPCSTR symbol, int v1, long v2, long v3, long v4, int v5, int v6, long v7,
                          int arg) override;
    void OnMinData(LPCSTR symbol) override;
    // IVXCmdServiceEvent: passed on to the command-service client.
    void OnTaskResult(DWORD taskId, int resultArg, int arg2, int arg3) override;
    void OnTaskError(DWORD taskId, int code, LPCSTR text) override;
    // IYPColorSetEvent, IYPFontMgrEvent
    void OnColorSetChanged() override;
    void OnFontChanged() override;

    // IPatternUIAction
    int Initialize() override;
    int Show(unsigned int mode) override;
    HWND GetHwnd() override;
    void OnHostEvent(DWORD arg) override;
    void OnHostCommand(DWORD arg) override;
    void AddListener(IExtUIModuleListener* listener) override;
    void RemoveListener(IExtUIModuleListener* listener) override;
    int AskPatternType(int flag, HWND parent) override;
    void OpenDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent) override;

    // The design editor of the kind (1 line, 2 K-line) on the user library,
    // started from the chart bars, run modally on parent while this window
    // is disabled; its edit result in result. 0 when it did not run (another
    // kind, or the host has a modal dialog open).
    int RunImportDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent, _tagPatternEditResult* result);

    void FireModuleEvent(int event);
    int GetListenerCount() const { return (int)m_listeners.GetSize(); }

protected:
    BOOL InitTitleButtons() override;
    void InitSystemMenu() override;
    int GetTitleBtnGap(CTQTitleBtn* pBtn) override;
    BOOL GetCaptionRect(CRect& rect) override;
    int GetCaptionTextIndent() override { return 0; }
    void OnCaptionDrawn(CDC*) override {}

    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    // Esc and Enter on the window itself end nothing; WM_CLOSE closes it.
    void OnOK() override {}
    void OnCancel() override {}

    BOOL AddTopmostButton();
    int CreateSplitWnd();
    void DestroySplitWnd();
    BOOL CreatePanes();
    BOOL CreateProgressDlg();
    void DestroyProgressDlg();
    void PlaceProgressDlg();
    // Takes back what OnInitDialog did; the window stays without panes.
    void UndoInit();
    // Unadvises the sinks, forgets the host listeners, ends the client and
    // empties the relay.
    void ReleaseHost();
    void SendToDescendants(UINT message, WPARAM wParam, LPARAM lParam);
    // The app-state event's work, on the UI thread.
    void ApplyAppState(int state, int noRefresh);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTopmostCmd(WPARAM, LPARAM);
    afx_msg void OnTopmostMenu();
    afx_msg void OnUpdateTopmostMenu(CCmdUI* pCmdUI);
    afx_msg LRESULT OnProgressCancel(WPARAM, LPARAM);
    afx_msg LRESULT OnTaskDone(WPARAM, LPARAM);
    afx_msg LRESULT OnDestroyMain(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    int m_bTopmost = 0;
    IYPApp* m_pHostApp = nullptr;                   // borrowed
    IVXCmdService* m_pCmdService = nullptr;         // borrowed
    VXService::IVXService* m_pMarketData = nullptr; // borrowed
    IYPFontMgr* m_pFontMgr = nullptr;               // borrowed
    CColorSetProxy m_colorProxy;
    CArray<IExtUIModuleListener*, IExtUIModuleListener*> m_listeners; // borrowed
    int m_nDpi = 96;
    CFontRefCatcher m_fontCatcher;
    CLRSplitWnd* m_pSplitWnd = nullptr;             // owned
    CPatProgressDlg* m_pProgressDlg = nullptr;      // owned
    int m_bPresetReceived = 0;
    int m_bConfReceived = 0;
    CRect m_rcProgress;
    BOOL* m_pDestroyedFlag = nullptr;
    CUIThreadCall m_uiThread;                       // hands host events to the UI thread
};
