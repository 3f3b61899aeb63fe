/*
 * Provides the application-wide services: module and resource handles, message boxes, window class
 * registration, message pumping, menu wrappers and the updating of command items. A process-wide
 * module state is filled on first use, and each thread can put another in front of it for a scope.
 * Constructing a CWinApp records it in a global pointer, through which message boxes find their
 * owner and title and the DLL attach and detach calls reach the application. Pumped messages are
 * offered to the window wrappers before normal dispatch. Idle processing sweeps the handle maps,
 * but not while a lock or modal loop is active.
 */
#include "handlemap.h"

#include <map>
#include <mutex>
#include <string>

int AfxModalDepth();

namespace {

AFX_MODULE_STATE g_moduleState;
// Null means that the thread uses the process-wide state.
thread_local AFX_MODULE_STATE* t_pCurrentState = nullptr;
CWinApp* g_pApp = nullptr;
thread_local int t_tempMapLocks = 0;

HINSTANCE ThisModule()
{
    // Looks the module up by the address of this very function, so code built into a DLL gets the
    // DLL's handle and not that of the host program. The reference count stays unchanged, so there
    // is nothing to release.
    HMODULE h = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&ThisModule, &h);
    return h;
}

AFX_MODULE_STATE& State()
{
    if (!g_moduleState.m_hCurrentInstanceHandle) {
        g_moduleState.m_hCurrentInstanceHandle = ThisModule();
        if (!g_moduleState.m_hCurrentResourceHandle)
            g_moduleState.m_hCurrentResourceHandle = g_moduleState.m_hCurrentInstanceHandle;
    }
    return g_moduleState;
}

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &State(); }
AFX_MODULE_STATE* AfxGetAppModuleState() { return &State(); }
AFX_MODULE_STATE* AfxGetModuleState() { return t_pCurrentState ? t_pCurrentState : &State(); }

// Saves the thread's current pointer before replacing it, and the destructor puts it back. Nested
// scopes must therefore end in reverse order, on the thread that opened them.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevState(t_pCurrentState)
{
    t_pCurrentState = pNewState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2()
{
    t_pCurrentState = m_pPrevState;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource; }

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE h = AfxGetResourceHandle();
    if (h && ::FindResourceA(h, lpszName, lpszType))
        return h;
    HINSTANCE own = AfxGetInstanceHandle();
    // The module itself is searched only if it differs from the resource module.
    if (own && own != h && ::FindResourceA(own, lpszName, lpszType))
        return own;
    // With no match in either, the resource handle is still returned, and the caller's own load
    // call then reports the failure.
    return h;
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->GetMainWnd() : nullptr;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWnd* pMain = AfxGetMainWnd();
    HWND hOwner = pMain ? pMain->GetSafeHwnd() : nullptr;
    if (!hOwner)
        hOwner = ::GetActiveWindow();
    // If the owner already has a popup open, the box belongs to that popup, so it doesn't appear
    // behind it.
    if (hOwner)
        hOwner = ::GetLastActivePopup(hOwner);
    char title[MAX_PATH] = "";
    if (g_pApp && g_pApp->m_pszAppName)
        lstrcpynA(title, g_pApp->m_pszAppName, sizeof(title));
    return ::MessageBoxA(hOwner, lpszText ? lpszText : "", title, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination, named after its parameters. Windows are
    // also made on worker threads (thumbnail drawing), hence the lock.
    static std::map<std::string, std::string> registered;
    // Guards lookup, registration and insertion as one step, so two threads can't both register
    // the same combination.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    // The longest name fits: 10 characters of prefix, four pointers of 16 digits, 8 digits of
    // style and 4 separators make 86, plus the terminator.
    char name[96];
    wsprintfA(name, "VarnelWnd:%p:%x:%p:%p:%p", AfxGetInstanceHandle(), nClassStyle, hCursor, hbrBackground, hIcon);
    auto it = registered.find(name);
    if (it != registered.end())
        return it->second.c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    WNDCLASSA existing;
    // Windows may already know the class although the map doesn't, and registering a name twice
    // fails.
    if (!::GetClassInfoA(wc.hInstance, name, &existing))
        ::RegisterClassA(&wc);
    // Returns the map's copy, since the local buffer ends with the call. Map entries don't move,
    // so the pointer stays valid as more classes are added.
    return registered.emplace(name, name).first->second.c_str();
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    if (g_pApp)
        return g_pApp->PreTranslateMessage(pMsg);
    // Without an application object, a temporary CWinThread does the same walk through the parent
    // windows.
    CWinThread walker;
    return walker.PreTranslateMessage(pMsg);
}

BOOL AfxPumpMessage()
{
    MSG msg;
    // Empties the queue and returns without waiting for further messages.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has taken the quit message out, so it is posted again with the same exit code
        // for the outer loop to see.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            return FALSE;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return TRUE;
}

void AfxLockTempMaps()
{
    ++t_tempMapLocks;
}

BOOL AfxUnlockTempMaps()
{
    if (t_tempMapLocks > 0)
        --t_tempMapLocks;
    // Code further up the stack may still hold wrapper pointers, so nothing is deleted until the
    // outermost lock is gone and no modal loop runs. Two locks need two unlocks: the first leaves
    // 1 and returns FALSE, the second sweeps.
    if (t_tempMapLocks > 0 || AfxModalDepth() > 0)
        return FALSE;
    // In each of these sweeps the handle is cleared before the delete, so the wrapper's destructor
    // has no handle left to act on.
    AfxWndMap().DeleteDead([](CWnd* p) { p->m_hWnd = nullptr; delete p; });
    AfxGdiMap().DeleteDead([](CGdiObject* p) { p->m_hObject = nullptr; delete p; });
    AfxDCMap().DeleteDead([](CDC* p) { p->m_hDC = p->m_hAttribDC = nullptr; delete p; });
    AfxMenuMap().DeleteDead([](CMenu* p) { p->m_hMenu = nullptr; delete p; });
    AfxImageListMap().DeleteDead([](CImageList* p) { p->m_hImageList = nullptr; delete p; });
    return TRUE;
}

void AfxDllProcessAttach(HINSTANCE hInstance)
{
    State().m_hCurrentInstanceHandle = hInstance;
    State().m_hCurrentResourceHandle = hInstance;
    // The application object must already exist here, for example as a global; otherwise
    // InitInstance is not called. Its instance handle is set first so that InitInstance can use
    // it.
    if (g_pApp) {
        g_pApp->m_hInstance = hInstance;
        g_pApp->InitInstance();
    }
}

void AfxDllProcessDetach()
{
    if (g_pApp)
        g_pApp->ExitInstance();
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // From the window the message is for up to its top-level window.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // For a popup GetParent returns the owner, so without this stop a dialog's messages would
        // also be offered to the window behind it.
        if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    // The pair leaves the count as it was but triggers the sweep when no other lock is held. With
    // one held, the count goes 1, 2, 1 and nothing is deleted.
    AfxLockTempMaps();
    AfxUnlockTempMaps();
    return FALSE;
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    g_pApp = this;
    State().m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    // Clears the pointer only if it still means this object, so destroying an older application
    // doesn't unregister a newer one.
    if (g_pApp == this)
        g_pApp = nullptr;
    if (State().m_pCurrentWinApp == this)
        State().m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

// ---------------------------------------------------------------------------
// Menus and command update

IMPLEMENT_DYNAMIC(CMenu, CObject)

CHandleMap<HMENU, CMenu>& AfxMenuMap()
{
    static CHandleMap<HMENU, CMenu> map([](HMENU h) -> BOOL { return ::IsMenu(h); });
    return map;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return AfxMenuMap().FromHandle(hMenu, [](HMENU h) {
        CMenu* p = new CMenu;
        p->m_hMenu = h;
        return p;
    });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // This check also makes LoadMenu return FALSE when Windows can't load the resource.
    if (!hMenu)
        return FALSE;
    m_hMenu = hMenu;
    AfxMenuMap().SetPermanent(hMenu, this);
    return TRUE;
}

// The menu itself stays alive, and the caller becomes responsible for destroying it.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h)
        AfxMenuMap().RemovePermanent(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // The map entry goes first, because Windows can give the same handle value to a later menu.
    AfxMenuMap().RemovePermanent(m_hMenu, this);
    BOOL r = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return r;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Text beyond 511 characters is cut off.
    char buf[512] = "";
    int n = ::GetMenuStringA(m_hMenu, nIDItem, buf, sizeof(buf), nFlags);
    rString = buf;
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu) {
        // Items that stand for a submenu are left alone. Others are addressed by position, so
        // m_nIndex must match the menu's current order.
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A control that loses its enabled state gives the focus on first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            ::SendMessageA(::GetParent(m_pOther->m_hWnd), WM_NEXTDLGCTL, 0, FALSE);
        m_pOther->EnableWindow(bOn);
    }
    // Set even where nothing was changed, because it tells DoUpdate that the handler has decided
    // and no default is needed.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        char cls[16] = {};
        ::GetClassNameA(m_pOther->m_hWnd, cls, sizeof(cls));
        // Check boxes and radio buttons share this window class. The comparison ignores case, as
        // Windows reports it as "Button".
        if (lstrcmpiA(cls, "BUTTON") == 0)
            m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pMenu) {
        if (!m_pSubMenu) {
            // ModifyMenu replaces the item's state along with its text, so a checked or greyed
            // item would lose that unless the flags are read first and passed back.
            UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
        }
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget && pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // If no handler called Enable, the item is enabled exactly when the target has a handler for
    // the command. Passing info makes OnCmdMsg look the handler up instead of running it, as is
    // usual in MFC.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(pTarget && pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    // Reports only whether the update request was handled, not whether a command handler exists.
    return handled;
}
