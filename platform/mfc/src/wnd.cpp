/*
 * Connects window handles to CWnd objects and carries messages from Windows to their handlers. A
 * thread hook attaches the object while its window is being created; AfxWndProc then finds the
 * object through the handle map, and WindowProc searches the message maps or falls back to the
 * previous window procedure. Commands and notifications are offered to the child control first and
 * then routed by OnCmdMsg. The message in progress is kept per thread in t_lastMsg, on which
 * Default and ReflectLastMsg rely. The rest covers modal loops, walks over children and owners,
 * and helpers for text, styles and placement.
 */
#include "handlemap.h"

#include <vector>

namespace {

// The object being created on this thread, taken by the creation hook.
thread_local CWnd* t_pWndInit = nullptr;
// Set between AfxHookWindowCreate and AfxUnhookWindowCreate.
thread_local HHOOK t_hHookCbt = nullptr;
// The message being processed, for Default().
thread_local MSG t_lastMsg = {};

// Records whether a command's update handler disables it.
class CTestCmdUI : public CCmdUI {
public:
    // Starts TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // No menu item or control stands behind this object, so the other changes are dropped.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
};

// Factory for handles without an object. It sets m_hWnd directly, not through Attach, and the flag
// keeps the destructor from destroying a window that the wrapper does not own.
CWnd* MakeTempWnd(HWND h)
{
    CWnd* p = new CWnd;
    p->m_hWnd = h;
    p->m_nFlags |= CWnd::WF_TEMPORARY;
    return p;
}

// Relies on the WM_CTLCOLOR messages having consecutive numbers.
BOOL IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Attaches the object to the window and routes the window through AfxWndProc.
void AttachAndSubclass(CWnd* pWnd, HWND hWnd)
{
    // Mapped before the procedure is exchanged, so AfxWndProc finds the object from the first
    // message on.
    pWnd->Attach(hWnd);
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    // If the class already uses AfxWndProc, storing it would make DefWindowProc call back into
    // AfxWndProc without end.
    if (old != &AfxWndProc)
        pWnd->m_pfnSuper = old;
}

// Windows calls this with HCBT_CREATEWND before the new window receives its first message, so even
// WM_NCCREATE reaches the object.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_pWndInit) {
        HWND hWnd = (HWND)wParam;
        char cls[16] = {};
        ::GetClassNameA(hWnd, cls, sizeof(cls));
        // The input-method windows that the system creates are never ours.
        if (lstrcmpiA(cls, "IME") != 0) {
            CWnd* pWnd = t_pWndInit;
            // Cleared before anything else is created: child windows made while this one handles
            // WM_CREATE must not get the same object. Null also tells AfxUnhookWindowCreate that
            // the object was taken.
            t_pWndInit = nullptr;
            AttachAndSubclass(pWnd, hWnd);
        }
    }
    return ::CallNextHookEx(t_hHookCbt, code, wParam, lParam);
}

} // namespace

CHandleMap<HWND, CWnd>& AfxWndMap()
{
    // The callback lets the map check whether a handle still names a window.
    static CHandleMap<HWND, CWnd> map([](HWND h) -> BOOL { return ::IsWindow(h); });
    return map;
}

// Creations can nest. If a frame creates a child in its WM_CREATE handler, the installed hook is
// reused and t_pWndInit names the child. The child's unhook call removes the hook; the frame's
// later call finds nothing left and returns TRUE, since the frame had been taken already.
void AfxHookWindowCreate(CWnd* pWnd)
{
    if (!t_hHookCbt)
        t_hHookCbt = ::SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    if (t_hHookCbt) {
        ::UnhookWindowsHookEx(t_hHookCbt);
        t_hHookCbt = nullptr;
    }
    if (t_pWndInit) {
        t_pWndInit = nullptr;
        return FALSE; // nothing was created
    }
    return TRUE;
}

// Window procedure of the attached windows. A handle without a permanent object gets default
// processing.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);

    // Handlers may send further messages, which come through here again. Restoring the saved copy
    // lets the outer handler still call Default() for its own message.
    MSG saved = t_lastMsg;
    t_lastMsg.hwnd = hWnd;
    t_lastMsg.message = nMsg;
    t_lastMsg.wParam = wParam;
    t_lastMsg.lParam = lParam;

    // This 0 is the result when a handler throws.
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        e->Delete(); // no exception crosses a window procedure
    } catch (...) {
    }

    // The map is asked again because a handler may have detached or deleted the object; comparing
    // the pointer does not touch it.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // Last message: give the window back its procedure, detach, and let
        // the object finish (objects created with new delete themselves here).
        if ((WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == &AfxWndProc && pWnd->m_pfnSuper)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pWnd->m_pfnSuper);
        pWnd->m_pfnSuper = nullptr;
        // Detached before PostNcDestroy, so m_hWnd is null if the object deletes itself there and
        // its destructor does not destroy the window again. pWnd must not be used after that call.
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    t_lastMsg = saved;
    return lResult;
}

// ---------------------------------------------------------------------------
// CCmdTarget

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // An entry with message 0 ends a table, and the null base function below ends the walk through
    // the maps.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID)
{
    // The first match in table order wins.
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nMessage != 0; ++e) {
        if (e->nMessage == AFX_REGISTERED_MESSAGE) {
            // The number of a registered message is known only at run time, so the entry points to
            // a variable. Registered numbers start at 0xC000; the check keeps a variable that is
            // still 0 from matching.
            if (e->pnRegistered && *e->pnRegistered == nMsg && nMsg >= 0xC000)
                return e;
            continue;
        }
        // An entry covers an id range: 100 to 105 takes 103 but not 106.
        if (e->nMessage == nMsg && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
            return e;
    }
    return nullptr;
}

// Routes a command, notification or update request through this object's maps. nCode may carry the
// message in its high word: OnNotify packs code -2 with WM_NOTIFY (0x004E), which is split here
// into message 0x004E and code 0xFFFE. A high word of 0 means WM_COMMAND. The update code is
// compared whole, before the split. When no map has an entry, the result is FALSE.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT code = (UINT)nCode;
    if (code != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    // The most derived entry decides; the base maps are not asked after it.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, nMsg, code, nID);
        if (!e)
            continue;
        if (pHandlerInfo) {
            // Only asked whether a handler exists.
            AFX_CMDHANDLERINFO* pInfo = (AFX_CMDHANDLERINFO*)pHandlerInfo;
            pInfo->pTarget = this;
            pInfo->pEntry = e;
            return TRUE;
        }
        AFX_MSGCALL call = {nMsg, 0, 0, nID, pExtra, 0};
        if (code == CN_UPDATE_COMMAND_UI) {
            CCmdUI* pCmdUI = (CCmdUI*)pExtra;
            // For updates the handler's return value is not used: the request counts as handled
            // unless the handler sets this flag. It is reset afterwards so that the next user of
            // the object starts with FALSE.
            pCmdUI->m_bContinueRouting = FALSE;
            e->pfn(this, call);
            BOOL handled = !pCmdUI->m_bContinueRouting;
            pCmdUI->m_bContinueRouting = FALSE;
            return handled;
        }
        // A FALSE from the handler goes to the caller, which can try another target.
        return e->pfn(this, call);
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// CWnd

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Only the permanent object owns its window. The derived part is already gone, so the closing
    // messages reach CWnd's own methods and no overrides; cleanup that needs an override must
    // happen before the destructor.
    if (m_hWnd && !(m_nFlags & WF_TEMPORARY) && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_hWnd)
        Detach();
}

// Returns the permanent object if there is one, otherwise a temporary wrapper made by MakeTempWnd.
// Temporary ones are not for keeping.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return AfxWndMap().FromHandle(hWnd, MakeTempWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? AfxWndMap().LookupPermanent(hWnd) : nullptr;
}

// Points to the thread's current slot, whose contents change with each nested message; copy it if
// it is needed later.
const MSG* CWnd::GetCurrentMessage()
{
    return &t_lastMsg;
}

// Records the pairing but leaves the window procedure alone, so messages reach the object only
// after subclassing. From here on the destructor destroys the window.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew)
        return FALSE;
    m_hWnd = hWndNew;
    m_nFlags &= ~WF_TEMPORARY;
    AfxWndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

// Gives the window up without destroying it; the caller gets the handle.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h)
        AfxWndMap().RemovePermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // A window can have just one permanent object.
    if (!hWnd || FromHandlePermanent(hWnd))
        return FALSE;
    AttachAndSubclass(this, hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = ::GetDlgItem(pParent->GetSafeHwnd(), nID);
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure is restored first, because Detach clears m_hWnd.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// Last chance to change the creation data; an override that returns FALSE stops the creation.
// Without a class name a default one is registered, its background given as system colour index
// plus 1, as window classes require.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                           (HBRUSH)(COLOR_BTNFACE + 1));
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is always added, and for a child the menu argument carries the control id. The
    // rectangle's corners become a size: left 10 and right 110 give width 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

// The other Create and CreateEx forms end here. An object that already has a window refuses and
// keeps it. On the other failures PostNcDestroy runs, so an object that deletes itself there is
// gone when FALSE comes back and must not be used again.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window was attached and then failed, its last message already
    // ran PostNcDestroy; otherwise the object ends here.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Reads the local handle and no member, since the object may no longer exist.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND h = m_hWnd;
    // Asked before the call, as a permanent object may delete itself during WM_NCDESTROY. In the
    // test after it, !permanent comes first, so m_hWnd is not read from a deleted object.
    BOOL permanent = FromHandlePermanent(h) == this;
    BOOL result = ::DestroyWindow(h);
    // A window that was never routed through AfxWndProc is detached here.
    if (!permanent && m_hWnd == h)
        Detach();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a subclassed control this is the control's own procedure. CallWindowProcA is required
    // because the stored value may be a conversion handle instead of a plain address.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the message as it arrived. Changing a handler's parameters has no effect on it; call
// DefWindowProc with the new values for that.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

// Returns TRUE when a handler dealt with the message; on FALSE, WindowProc goes on to the default
// procedure. WM_COMMAND and WM_NOTIFY leave for their own routing, the others are looked up by
// number in the maps from the most derived class down to the base.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        if (!pNMHDR || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    // The colour messages share one map entry, and nID says which control type asked:
    // WM_CTLCOLORSTATIC (0x138) minus WM_CTLCOLORMSGBOX (0x132) gives 6, which is CTLCOLOR_STATIC.
    // The call record keeps the original message number.
    UINT mapMessage = message;
    UINT nID = 0;
    if (IsCtlColor(message)) {
        mapMessage = AFX_WM_CTLCOLOR;
        nID = message - WM_CTLCOLORMSGBOX;
    } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
        mapMessage = WM_REFLECT_BASE + AFX_WM_CTLCOLOR;
        nID = message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX;
    }

    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMap, mapMessage, 0, 0);
        if (!e)
            continue;
        AFX_MSGCALL call = {message, wParam, lParam, nID, nullptr, 0};
        // A handler that declines leads to default processing; the base maps are not tried.
        if (e->pfn(this, call)) {
            *pResult = call.lResult;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // Menu or accelerator: a command that its update handler disables
        // is dropped.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // state starts as enabled, so the command is dropped only if an update handler disables
        // it. This also covers accelerators whose menu was never opened.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator; both become the same code.
        nCode = CN_COMMAND;
    } else {
        // A control's own map sees its notification first.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The id is the sender's control id (a tool tip's is 0 whatever tool it names).
    UINT nID = hWndCtrl ? (UINT)::GetDlgCtrlID(hWndCtrl) : (UINT)pNMHDR->idFrom;
    int nCode = (int)pNMHDR->code;
    // The control itself goes first; the parent's map is asked only if it declines.
    if (hWndCtrl && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

// Offers the message in progress to the child it came from. It takes t_lastMsg, so it works only
// while the parent is still handling that message. A child without a permanent object has no
// handlers and gives FALSE.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (!pWnd)
        return FALSE;
    const MSG* m = GetCurrentMessage();
    return pWnd->OnChildNotify(m->message, m->wParam, m->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Adds WM_REFLECT_BASE to the message number, so that a control's map can tell its parent's
// messages from its own. Messages not named here are not reflected and give FALSE.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // Id 0 is used because the control is handling its own notification. The call is
        // qualified, so an OnCmdMsg override that routes elsewhere is passed by.
        return CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        LRESULT dummy = 0;
        // The handler needs a place for its result even when the caller passed none.
        AFX_NOTIFY notify = {pResult ? pResult : &dummy, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG((int)pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (IsCtlColor(message)) {
            LRESULT r = 0;
            // A null brush counts as not handled, and the parent then chooses the colours.
            if (OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &r) && r) {
                if (pResult)
                    *pResult = r;
                return TRUE;
            }
        }
        return FALSE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    return FALSE;
}

// TRUE moves data from the controls into the members, FALSE the other way. A failed check leaves
// DoDataExchange by an exception, which becomes FALSE here; members set before that point keep
// their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        e->Delete();
    } catch (CException* e) {
        e->Delete();
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    // The children are listed before anything is sent, so that a child that
    // goes away during the walk does not end it early.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
        children.push_back(h);
    for (HWND h : children) {
        // An earlier message may have destroyed this child.
        if (!::IsWindow(h))
            continue;
        // With bOnlyPerm a window without an object is skipped, but its children are still visited
        // when bDeep is set.
        if (bOnlyPerm) {
            CWnd* pWnd = FromHandlePermanent(h);
            if (pWnd)
                ::SendMessageA(h, message, wParam, lParam);
        } else {
            ::SendMessageA(h, message, wParam, lParam);
        }
        // Checked again, as the message just sent may have destroyed h.
        if (bDeep && ::IsWindow(h) && ::GetTopWindow(h))
            SendMessageToDescendants(h, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* pChild = FromHandlePermanent(h);
        // Children without a permanent object are left as they are, and grandchildren are not
        // visited.
        if (!pChild)
            continue;
        CCmdUI ui;
        ui.m_nID = (UINT)::GetDlgCtrlID(h);
        ui.m_pOther = pChild;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored even when no loop is running. The result is set before the flag falls, and the posted
    // WM_NULL wakes a loop that sleeps in WaitMessage so that it sees the change.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

// Runs messages until EndModalLoop clears the flag, the window disappears or WM_QUIT arrives, then
// returns the stored result. The handle is copied first, because m_hWnd becomes null when the
// window is destroyed inside the loop.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    HWND hWnd = m_hWnd;
    // A hidden window is shown once the queue runs empty for the first time, after its pending
    // start-up messages.
    BOOL bShowIdle = !(GetStyle() & WS_VISIBLE);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    // Held for the length of the loop and paired with the unlock after it, which the WM_QUIT exit
    // also reaches because it uses break.
    AfxLockTempMaps();
    MSG msg;
    while (::IsWindow(hWnd) && ContinueModal()) {
        // Looks without removing, so that an empty queue can be told apart and the idle step run
        // before waiting.
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ::ShowWindow(hWnd, SW_SHOWNORMAL);
                ::UpdateWindow(hWnd);
                bShowIdle = FALSE;
            }
            ::WaitMessage();
            continue;
        }
        // GetMessage returns 0 for WM_QUIT. The quit is posted again so that the outer loop ends
        // as well.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    AfxUnlockTempMaps();
    if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this)
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
    // Removal comes before adding, so a bit in both masks ends up set: 0x5 without 0x4 and with
    // 0x2 gives 0x3. FALSE means that nothing changed.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, GWL_STYLE, (LONG)newStyle);
    // Frame styles show only after SWP_FRAMECHANGED, which the caller passes in nFlags.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_EXSTYLE);
    // Same rules as ModifyStyle, applied to the extended style bits.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, GWL_EXSTYLE, (LONG)newStyle);
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length can be larger than the real text, so ReleaseBuffer measures again up to
    // the terminator.
    int n = ::GetWindowTextLengthA(m_hWnd);
    if (n <= 0) {
        rString.Empty();
        return;
    }
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(n), n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    // Emptied before the lookup, so a missing control gives an empty string and 0.
    rString.Empty();
    if (!h)
        return 0;
    CWnd::FromHandle(h)->GetWindowText(rString);
    return rString.GetLength();
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The special insert-after values (HWND_TOPMOST and so on) arrive as fake objects.
    HWND after = (HWND)pWndInsertAfter;
    // Values near zero or near the top of the address range are handle constants such as
    // HWND_TOPMOST (-1) and must not be dereferenced. Null passes through as HWND_TOP.
    if ((UINT_PTR)pWndInsertAfter > 16 && (UINT_PTR)pWndInsertAfter < (UINT_PTR)-16)
        after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

// Centres on the owner, or on the monitor's work area if there is no owner or it is hidden or
// minimized. rcCenter is what to centre on, rcArea the limits to stay within. A child is centred
// in its parent's client area instead.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (GetStyle() & WS_CHILD)
        hOwner = ::GetParent(m_hWnd);
    HMONITOR hMon = ::MonitorFromWindow(hOwner ? hOwner : m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi = {sizeof(mi)};
    ::GetMonitorInfoA(hMon, &mi);
    rcArea = mi.rcWork;
    RECT rcCenter = rcArea;
    if (hOwner && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCenter);
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(hOwner, &rcArea);
        // A child is positioned in its parent's client coordinates, so all three rectangles are
        // brought into that system.
        rcCenter = rcArea;
        ::MapWindowPoints(nullptr, hOwner, (LPPOINT)&rcDlg, 2);
    }
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    // With a centre area from 100 to 900 and a width of 300, x is 500 - 150 = 350.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The right limit is applied before the left one, so a window wider than the area keeps its
    // left edge visible. The vertical pair does the same for the top.
    if (x + w > rcArea.right)
        x = rcArea.right - w;
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + h > rcArea.bottom)
        y = rcArea.bottom - h;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Treats the rectangle as two points and converts each corner.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

// An owner set explicitly comes before the parent.
CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

namespace {

// The parent of a child window, else the owner; never the desktop.
HWND ParentOrOwner(HWND h)
{
    HWND next;
    // For a window with an object the explicit owner wins; for others the style decides between
    // parent and owner.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(h))
        next = pWnd->m_hWndOwner ? pWnd->m_hWndOwner : ::GetParent(h);
    else
        next = (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : ::GetWindow(h, GW_OWNER);
    // Null ends the climb in GetTopLevelParent, so the desktop is not returned as a parent.
    return next == ::GetDesktopWindow() ? nullptr : next;
}

} // namespace

// Up through parents and owners: the top window of a modal dialog's controls
// is the window that owns the dialog.
CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_hWnd)
        return nullptr;
    HWND h = m_hWnd;
    for (HWND next; (next = ParentOrOwner(h)) != nullptr;)
        h = next;
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const
{
    if (!m_hWnd)
        return nullptr;
    HWND h = m_hWnd;
    // Climbs through child windows and stops at the first one without WS_CHILD; its owner is not
    // followed.
    while (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) {
        HWND p = ::GetParent(h);
        if (!p)
            break;
        h = p;
    }
    return FromHandle(h);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (!m_hWnd)
        return nullptr;
    HWND h = m_hWnd;
    // Prefers the owner and tries the parent after it; the last window that has neither is the
    // answer.
    for (HWND o; (o = ::GetWindow(h, GW_OWNER)) != nullptr || (o = ::GetParent(h)) != nullptr;)
        h = o;
    return FromHandle(h);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// The caller must fill fMask, which selects the fields that take effect. The position that Windows
// returns is dropped and the result is always TRUE.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

// Default handlers.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These defaults ignore their parameters, because Default() takes the message from t_lastMsg. An
// override may call them before or after its own work, but only while its message is being
// handled.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
LRESULT CWnd::OnDpiChanged(WPARAM, LPARAM) { return Default(); }

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu item hwndItem holds a menu handle and not a window, so it cannot be reflected.
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // This structure carries no window handle, so the control is found by its id.
        HWND hCtl = ::GetDlgItem(m_hWnd, nIDCtl);
        if (hCtl && ReflectLastMsg(hCtl))
            return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT r = 0;
    // Reflection succeeds only with a brush that is not null, so r can be returned directly.
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &r))
        return (HBRUSH)r;
    return (HBRUSH)Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // The pointer is null for the window's own scroll bar, which has no control to ask.
    if (pScrollBar && ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // Same order as for horizontal scrolling: the scroll bar object first, then default
    // processing.
    if (pScrollBar && ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        return;
    Default();
}

// Brings the items of a menu up to date just before it is shown, by running the command update for
// each position with this window as the target.
void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    Default();
    if (!pPopupMenu)
        return;
    CCmdUI ui;
    ui.m_pMenu = pPopupMenu;
    ui.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = pPopupMenu->GetMenuItemID((int)ui.m_nIndex);
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu; neither
        // has a command to update.
        if (ui.m_nID == 0 || ui.m_nID == (UINT)-1)
            continue; // separators and submenus
        ui.DoUpdate(this, FALSE);
    }
}
