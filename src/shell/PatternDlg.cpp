#include "PatternDlg.h"

#include <ConnProxy.h>

#include "KBHook.h"
#include "PatternMessages.h"
#include "TqVarnelApp.h"

IMPLEMENT_DYNCREATE(CPatternDlg, CDialog)

namespace {
// Every live window object, so that a stale module pointer is recognised.
CPtrArray g_liveDialogs;
} // namespace

CPatternDlg* CPatternDlg::FromModule(EXTUIMODULE::IExtUIModule* module)
{
    if (!module)
        return nullptr;
    for (INT_PTR i = 0; i < g_liveDialogs.GetSize(); ++i) {
        CPatternDlg* p = (CPatternDlg*)g_liveDialogs[i];
        if (static_cast<EXTUIMODULE::IExtUIModule*>(static_cast<IPatternUIAction*>(p)) == module)
            return p;
    }
    return nullptr;
}

BEGIN_MESSAGE_MAP(CPatternDlg, CDialog)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_PTN_DESTROY_MAIN, OnDestroyMain)
END_MESSAGE_MAP()

CPatternDlg::CPatternDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    int state = 0;
    if (TQSGetConnState(&state) && state == 2)
        m_bOffline = 0;
    g_liveDialogs.Add(this);
}

CPatternDlg::~CPatternDlg()
{
    if (m_pHostApp)
        m_pHostApp->Unadvise(this);
    if (m_pMarketData)
        m_pMarketData->Unadvise(this);
    if (m_pCmdService)
        m_pCmdService->Unadvise(this);
    if (m_pFontMgr)
        m_pFontMgr->Unadvise(this);
    m_listeners.RemoveAll();
    m_pHostApp = nullptr;
    m_pCmdService = nullptr;
    m_pMarketData = nullptr;
    m_pFontMgr = nullptr;
    for (INT_PTR i = 0; i < g_liveDialogs.GetSize(); ++i) {
        if (g_liveDialogs[i] == this) {
            g_liveDialogs.RemoveAt(i);
            break;
        }
    }
    if (m_pDestroyedFlag)
        *m_pDestroyedFlag = TRUE;
}

void CPatternDlg::SetHostApp(IYPApp* pHost)
{
    m_pHostApp = pHost;
    if (!pHost)
        return;
    m_pCmdService = (IVXCmdService*)pHost->GetService(3);
    m_pMarketData = (VXService::IVXService*)pHost->GetService(2);
    m_pFontMgr = (IYPFontMgr*)pHost->GetService(6);
    m_colorProxy.SetColorSet((IYPColorSet*)pHost->GetService(16), 1);

    CString garbled;
    pHost->GetSetting(garbled, "TQINI.LanguageGarbled");
    if (garbled == "1") {
        CString lang;
        pHost->GetSetting2(lang, "NeuturalLang");
        g_langIdXml = lang == "CN" ? 2052 : 1028;
    } else {
        g_langIdXml = 0;
    }
}

CString CPatternDlg::GetHostSetting(LPCSTR key) const
{
    CString value;
    if (m_pHostApp && key && *key)
        m_pHostApp->GetSetting(value, key);
    return value;
}

void CPatternDlg::InitPlacement()
{
    if (!m_hWnd)
        return;
    int cx = (int)(::GetSystemMetrics(SM_CXSCREEN) * 0.85);
    int cy = (int)(::GetSystemMetrics(SM_CYSCREEN) * 0.85);
    MoveWindow(0, 0, cx, cy);
    CenterWindow();
}

BOOL CPatternDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pHostApp)
        m_pHostApp->Advise(this);
    if (m_pMarketData)
        m_pMarketData->Advise(this);
    if (m_pCmdService)
        m_pCmdService->Advise(this);
    if (m_pFontMgr)
        m_pFontMgr->Advise(this);
    return TRUE;
}

void CPatternDlg::PostNcDestroy()
{
    theApp.FreeResourceLibrary();
    CKBHook::Instance().Uninstall();
    ::OleUninitialize();
    delete this;
}

void CPatternDlg::OnClose()
{
    CDialog::OnClose();
    SendMessageToDescendants(WM_PTN_MAIN_CLOSING, 0, 0, TRUE, FALSE);
    FireModuleEvent(EXTUI_EVENT_CLOSED);
}

LRESULT CPatternDlg::OnDestroyMain(WPARAM, LPARAM)
{
    DestroyWindow();
    return 1;
}

void CPatternDlg::OnAppStateChanged(int state, int noRefresh)
{
    m_bOffline = state;
    if (m_hWnd)
        SendMessageToDescendants(WM_PTN_APP_STATE, (WPARAM)state, 0, TRUE, FALSE);
    if (m_hWnd && !noRefresh)
        SendMessageToDescendants(WM_PTN_QUOTE_UPDATE, 0, 0, TRUE, FALSE);
}

void CPatternDlg::OnServiceNotify(int) {}
void CPatternDlg::OnSymbolSunrise(LPCSTR) {}
void CPatternDlg::OnSymbolQuote(LPCSTR, int, int) {}
void CPatternDlg::OnSymbolTick(LPCSTR, const VXService::RTDataArgs*, int) {}
void CPatternDlg::OnSymbolTickList(LPCSTR, const VXService::RTDataArgs*, int) {}
void CPatternDlg::OnSymbolNotifyOther(LPCSTR, int, int) {}
void CPatternDlg::OnServiceNotifyOther() {}
void CPatternDlg::OnHistDataChange(LPCSTR, int, long, long, long, int, int, long, int) {}
void CPatternDlg::OnMinData(LPCSTR) {}
void CPatternDlg::OnTaskResult(DWORD, int, int, int) {}
void CPatternDlg::OnTaskError(DWORD, int, LPCSTR) {}

void CPatternDlg::OnColorSetChanged()
{
    if (m_hWnd)
        SendMessageToDescendants(WM_PTN_COLORSET_CHANGED, 0, 0, TRUE, FALSE);
}

void CPatternDlg::OnFontChanged()
{
    if (m_hWnd)
        SendMessageToDescendants(WM_PTN_FONT_CHANGED, 0, 0, TRUE, FALSE);
}

int CPatternDlg::Initialize()
{
    return 1;
}

int CPatternDlg::Show(unsigned int mode)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!m_hWnd)
        return 0;
    switch (mode) {
    case 1:
        ShowWindow(SW_SHOW);
        if (IsIconic()) {
            ShowWindow(SW_RESTORE);
            SetForegroundWindow();
            GetLastActivePopup()->SetForegroundWindow();
        } else {
            BringWindowToTop();
        }
        FireModuleEvent(EXTUI_EVENT_SHOWN);
        break;
    case 5:
        EnableWindow(TRUE);
        break;
    case 2:
    case 3:
    case 4:
        EnableWindow(FALSE);
        SendMessage(WM_CLOSE);
        break;
    default:
        break;
    }
    return 0;
}

HWND CPatternDlg::GetHwnd()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return m_hWnd;
}

void CPatternDlg::OnHostEvent(DWORD) {}
void CPatternDlg::OnHostCommand(DWORD) {}

void CPatternDlg::AddListener(IExtUIModuleListener* listener)
{
    if (!listener)
        return;
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
        if (m_listeners[i] == listener)
            return;
    m_listeners.Add(listener);
}

void CPatternDlg::RemoveListener(IExtUIModuleListener* listener)
{
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i) {
        if (m_listeners[i] == listener) {
            m_listeners.RemoveAt(i);
            return;
        }
    }
}

void CPatternDlg::FireModuleEvent(int event)
{
    CArray<IExtUIModuleListener*, IExtUIModuleListener*> listeners;
    listeners.Copy(m_listeners);
    for (INT_PTR i = 0; i < listeners.GetSize(); ++i)
        listeners[i]->OnModuleEvent(this, event);
}

int CPatternDlg::AskPatternType(int flag, HWND parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return 0;
}

void CPatternDlg::OpenDesign(int kind, std::vector<_tagDesignBar> bars, HWND parent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
}
