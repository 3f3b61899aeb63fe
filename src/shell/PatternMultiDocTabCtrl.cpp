/*
 * OnWndMsg hands window messages, with the cursor in screen coordinates, to the tip filter before
 * the base class handles them. The filter registers at most one hit tab as a tool at a time and
 * remembers it in m_nLastHit, where -1 means none. The hot-key strip adds its window to the
 * keyboard hook on creation and takes it out on destruction; in between, the hook's posted
 * WM_PTN_HOTKEY is compared with the tab captions. Tip texts are not stored with the tools but
 * answered when the tip control asks for them.
 */
#include "PatternMultiDocTabCtrl.h"

#include "KBHook.h"
#include "PatternMessages.h"

static_assert(TQUI_WM_TAB_CHANGED == WM_PTN_TAB_CHANGED, "the strips' change message is the module's");

IMPLEMENT_DYNAMIC(CPatternMultiDocTabCtrl, CRectangleMultiDocTabCtrl)
IMPLEMENT_DYNAMIC(CHotKeyMultiDocTabCtrl, CPatternMultiDocTabCtrl)

BEGIN_MESSAGE_MAP(CPatternMultiDocTabCtrl, CRectangleMultiDocTabCtrl)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CHotKeyMultiDocTabCtrl, CPatternMultiDocTabCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_PTN_HOTKEY, OnHotKeyMsg)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------
// CPatternMultiDocTabCtrl

namespace {

// A tool that asks to be shown while its window is inactive.
const UINT kAlwaysShowTip = 0x80000000u;

} // namespace

int CPatternMultiDocTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    int result = CRectangleMultiDocTabCtrl::OnCreate(lpCreateStruct);
    if (result != -1)
        m_toolTip.Create(this);
    return result;
}

BOOL CPatternMultiDocTabCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Messages that arrive before OnCreate has made the tip window go straight to the base class.
    if (m_hWnd && m_toolTip.GetSafeHwnd()) {
        // The cursor where the message says it was: client mouse messages in
        // client coordinates, non-client ones on the screen.
        CPoint cursor((short)LOWORD(lParam), (short)HIWORD(lParam));
        // The wheel message is left out because its lParam is already in screen coordinates; it
        // takes the GetMessagePos branch. The casts to short keep positions left of or above the
        // primary monitor negative: a low word of 0xFFF6 is -10.
        if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL) {
            ClientToScreen(&cursor);
        } else if (message < WM_NCMOUSEMOVE || message > WM_NCMBUTTONDBLCLK) {
            DWORD pos = ::GetMessagePos();
            cursor = CPoint((short)LOWORD(pos), (short)HIWORD(pos));
        }
        RelayToolTipEvent(message, wParam, lParam, cursor);
    }
    return CRectangleMultiDocTabCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

void CPatternMultiDocTabCtrl::DropLastTool()
{
    // The tip control finds a tool by hwnd and uId, so this relies on the hit test having put the
    // number it returned into uId.
    if (m_nLastHit != -1) {
        TOOLINFOA last = {};
        last.cbSize = sizeof(last);
        last.hwnd = m_hWnd;
        last.uId = (UINT_PTR)m_nLastHit;
        m_toolTip.SendMessage(TTM_DELTOOLA, 0, (LPARAM)&last);
    }
    m_nLastHit = -1;
}

void CPatternMultiDocTabCtrl::RelayToolTipEvent(UINT message, WPARAM wParam, LPARAM lParam, CPoint cursor)
{
    bool mouse = message == WM_NCMOUSEMOVE || message == WM_MOUSEMOVE || message == WM_LBUTTONUP ||
                 message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    if (!mouse) {
        bool cancels = (message >= WM_KEYFIRST && message <= WM_KEYLAST) || message == WM_LBUTTONDOWN ||
                       message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN || message == WM_NCLBUTTONDOWN ||
                       message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
        // With m_nLastHit back at -1, the next mouse move over the same tab counts as a new hit
        // and can bring the tip back.
        if (cancels && m_nLastHit != -1) {
            m_toolTip.SendMessage(TTM_POP);
            m_toolTip.Activate(FALSE);
            DropLastTool();
        }
        return;
    }
    // Tips stay as they are during a drag. On a button-up the released button already reads as up,
    // so that message gets past this test.
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0)
        return;

    // The control itself is a tool, as every window with tips is.
    TOOLINFOA self = {};
    self.cbSize = sizeof(self);
    self.hwnd = m_hWnd;
    self.uId = (UINT_PTR)m_hWnd;
    self.uFlags = TTF_IDISHWND;
    if (!m_toolTip.SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&self)) {
        self.lpszText = LPSTR_TEXTCALLBACKA;
        m_toolTip.SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&self);
    }

    CPoint point = cursor;
    ScreenToClient(&point);
    TOOLINFOA hitInfo = {};
    hitInfo.cbSize = sizeof(hitInfo);
    int hit = (int)OnToolHitTest(point, (TOOLINFO*)&hitInfo);
    MSG msg = {m_hWnd, message, wParam, lParam, (DWORD)::GetMessageTime(), cursor};
    // A new hit swaps the tool. Moves within the same tab are only relayed, which lets the tip
    // control run its own delays undisturbed.
    if (hit != m_nLastHit) {
        DropLastTool();
        if (hit == -1) {
            m_toolTip.Activate(FALSE);
        } else {
            // The hit test's high flag bits are requests to this filter, not tool flags.
            bool always = (hitInfo.uFlags & kAlwaysShowTip) != 0;
            hitInfo.uFlags &= 0x3FFFFFFF;
            m_toolTip.SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&hitInfo);
            CWnd* top = GetTopLevelParent();
            if (always || (top && top->m_hWnd == ::GetActiveWindow()))
                m_toolTip.Activate(TRUE);
            m_toolTip.SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
        }
        m_nLastHit = hit;
    } else if (hit != -1) {
        m_toolTip.SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&msg);
    }
}

// ---------------------------------------------------------------------------
// CHotKeyMultiDocTabCtrl

UINT CHotKeyMultiDocTabCtrl::GetHotKey(const CString& caption)
{
    // In "K-line(K)" the brackets are at 6 and 8, so Mid(7, 1) gives "K", code 75, which is also
    // the virtual-key code of that key. "K()" fails the test and gives 0.
    int open = caption.ReverseFind('(');
    int close = caption.ReverseFind(')');
    if (open < 0 || close <= open + 1)
        return 0;
    CString key = caption.Mid(open + 1, close - open - 1);
    key.MakeUpper();
    return (UINT)(BYTE)key[0];
}

CString CHotKeyMultiDocTabCtrl::StripHotKey(const CString& caption)
{
    int open = caption.ReverseFind('(');
    return open < 0 ? CString() : caption.Left(open);
}

int CHotKeyMultiDocTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPatternMultiDocTabCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_bHotKeys)
        CKBHook::Instance().AddHotKeyWnd(m_hWnd);
    return 0;
}

void CHotKeyMultiDocTabCtrl::OnDestroy()
{
    // Unregistered while m_hWnd is still valid, so the hook does not keep posting to a dead
    // window.
    if (m_bHotKeys)
        CKBHook::Instance().RemoveHotKeyWnd(m_hWnd);
    CPatternMultiDocTabCtrl::OnDestroy();
}

LRESULT CHotKeyMultiDocTabCtrl::OnHotKeyMsg(WPARAM wParam, LPARAM)
{
    if (!m_bHotKeys)
        return 1;
    if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd() != ::GetActiveWindow())
        return 1;
    // The hook posts to each registered window, so a strip that is hidden, disabled or empty has
    // to ignore the key itself.
    if (!IsWindowVisible() || !IsWindowEnabled() || GetTabItemCount() == 0)
        return 1;
    for (int i = 0; i < GetTabItemCount(); ++i) {
        UINT key = GetHotKey(GetTabItem(i)->caption);
        // The first tab with the letter wins, and a later tab with the same letter cannot be
        // reached by key. The key of the current tab selects nothing anew.
        if (key && key == (UINT)wParam) {
            if (i != GetCurSel())
                SetCurSel(i, TRUE);
            break;
        }
    }
    return 1;
}

BOOL CHotKeyMultiDocTabCtrl::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // Tool ids are spaced TOOL_ID_STEP apart, so the quotient is the tab index. An id beyond the
    // last tab gets an empty text.
    UINT_PTR tab = pNMHDR->idFrom / TOOL_ID_STEP;
    CString tip = tab < (UINT_PTR)GetTabItemCount() ? StripHotKey(GetToolTipText((int)tab)) : CString();
    FillToolTipText(pNMHDR, tip);
    *pResult = 0;
    return TRUE;
}
