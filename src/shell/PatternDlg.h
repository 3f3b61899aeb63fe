// The module's top-level window: owns the host connection and the split
// layout of the screener.
#pragma once

#include <afxwin.h>

#include <ExtUIModule.h>
#include <VXCmdSvr.h>
#include <VXService.h>
#include <YPApp.h>
#include <YPColorSet.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"

class CPatternDlg : public CDialog,
                    public YPAPPV2::IYPAppEventV2,
                    public VXService::IVXServiceEvent,
                    public VXCmdSvr::IVXCmdServiceEvent,
                    public IYPColorSetEvent,
                    public IYPFontMgrEvent,
                    public IPatternUIAction {
    DECLARE_DYNCREATE(CPatternDlg)
public:
    enum { IDD = 2021 };
    explicit CPatternDlg(CWnd* pParent = nullptr);
    ~CPatternDlg() override;

    // Keeps the host and takes its services; before the window is created.
    void SetHostApp(IYPApp* pHost);
    // 85% of the primary screen, centred.
    void InitPlacement();
    // Set to TRUE by the destructor (start-up uses it to tell whether a failed
    // creation already ended the object).
    void SetDestroyedFlag(BOOL* pFlag) { m_pDestroyedFlag = pFlag; }
    // The live window object behind a module interface handed out; null for
    // one that has been destroyed.
    static CPatternDlg* FromModule(EXTUIMODULE::IExtUIModule* module);

    int m_bOffline = 1;

    int GetDpi() const { return m_nDpi; }
    CColorSetProxy* GetColorSetProxy() { return &m_colorProxy; }
    IYPFontMgr* GetFontMgr() const { return m_pFontMgr; }
    IYPApp* GetHostApp() const { return m_pHostApp; }
    IVXCmdService* GetCmdService() const { return m_pCmdService; }
    CString GetHostSetting(LPCSTR key) const;
    CString GetAppID() const { return GetHostSetting("System.APPID"); }
    CString GetInstallFolder() const { return GetHostSetting("InstallFolder"); }

    // IYPAppEventV2
    void OnAppStateChanged(int state, int noRefresh) override;
    // IVXServiceEvent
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
    // IVXCmdServiceEvent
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

    void FireModuleEvent(int event);

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg LRESULT OnDestroyMain(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    IYPApp* m_pHostApp = nullptr;              // borrowed
    IVXCmdService* m_pCmdService = nullptr;    // borrowed
    VXService::IVXService* m_pMarketData = nullptr; // borrowed
    IYPFontMgr* m_pFontMgr = nullptr;          // borrowed
    CColorSetProxy m_colorProxy;
    CArray<IExtUIModuleListener*, IExtUIModuleListener*> m_listeners; // borrowed
    int m_nDpi = 96;
    BOOL* m_pDestroyedFlag = nullptr;
};
