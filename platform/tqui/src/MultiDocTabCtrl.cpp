/*
 * Tab controls that keep a caption and a tool tip for each tab beside the native items and, in the
 * rectangle variant, paint the whole strip themselves. InsertTab puts an entry at the same index
 * in both lists, and drawing and tool tips rely on that match. A selection made by the user, or by
 * code that asks for it, ends in one message to the owner. For tool tips, OnToolHitTest encodes
 * the tab in an id, and OnNeedText decodes it and supplies the text.
 */
#include "MultiDocTabCtrl.h"

#include <algorithm>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CBaseMultiDocTabCtrl, CTabCtrl)
IMPLEMENT_DYNAMIC(CRectangleMultiDocTabCtrl, CBaseMultiDocTabCtrl)
IMPLEMENT_DYNAMIC(CMultiDocTabCtrl, CRectangleMultiDocTabCtrl)

BEGIN_MESSAGE_MAP(CBaseMultiDocTabCtrl, CTabCtrl)
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelChange)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnNeedText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedText)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CRectangleMultiDocTabCtrl, CBaseMultiDocTabCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

// Black or white, whichever reads better on the face, judged by weighted brightness. Pure green
// comes to 149 and gets black text, pure blue to 29 and gets white.
COLORREF TextColorOn(COLORREF face)
{
    int luminance = (GetRValue(face) * 299 + GetGValue(face) * 587 + GetBValue(face) * 114) / 1000;
    return luminance >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

void Fill(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

void Frame(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FrameRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

} // namespace

// ---------------------------------------------------------------------------
// CBaseMultiDocTabCtrl

CBaseMultiDocTabCtrl::CBaseMultiDocTabCtrl(int style) : m_nStyle(style)
{
    // DrawStrip uses these by index: 0 the strip behind the tabs, 1 the selected tab, 2 the tab
    // frames, 3 the other tabs, 4 the line below the tabs.
    m_colors[0] = ::GetSysColor(COLOR_BTNFACE);
    m_colors[1] = ::GetSysColor(COLOR_WINDOW);
    m_colors[2] = ::GetSysColor(COLOR_BTNSHADOW);
    m_colors[3] = ::GetSysColor(COLOR_BTNFACE);
    m_colors[4] = ::GetSysColor(COLOR_BTNSHADOW);
}

BOOL CBaseMultiDocTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Keeps the strip from painting over sibling windows, such as pages, that lie above it.
    return CTabCtrl::Create(dwStyle | WS_CLIPSIBLINGS, rect, pParentWnd, nID);
}

int CBaseMultiDocTabCtrl::InsertTab(int index, LPCSTR caption, LPCSTR toolTip)
{
    if (!m_hWnd)
        return -1;
    if (index < 0 || index > (int)m_items.size())
        index = (int)m_items.size();
    CMultiDocTabItem item;
    item.caption = caption ? caption : "";
    // A tab without a tool tip of its own shows its caption, which helps when the caption is drawn
    // shortened.
    item.toolTip = toolTip ? toolTip : (LPCSTR)item.caption;
    // The native item comes first: if it fails, m_items is still untouched, and if it succeeds,
    // the index it reports decides where the entry goes.
    int at = (int)InsertItem(index, item.caption);
    if (at < 0)
        return -1;
    m_items.insert(m_items.begin() + at, item);
    return at;
}

int CBaseMultiDocTabCtrl::SetCurSel(int index, BOOL notify)
{
    if (index < 0 || index >= GetTabItemCount())
        return -1;
    // The control sends no TCN_SELCHANGE for a selection made by code, so the owner is told here
    // instead of through OnSelChange.
    int previous = CTabCtrl::SetCurSel(index);
    if (notify && previous != index)
        NotifyOwner();
    Invalidate(FALSE);
    return previous;
}

const CMultiDocTabItem* CBaseMultiDocTabCtrl::GetTabItem(int index) const
{
    // The pointer leads into m_items, so do not keep it across a later InsertTab.
    return index >= 0 && index < GetTabItemCount() ? &m_items[(size_t)index] : nullptr;
}

CString CBaseMultiDocTabCtrl::GetToolTipText(int index) const
{
    const CMultiDocTabItem* item = GetTabItem(index);
    return item ? item->toolTip : CString();
}

int CBaseMultiDocTabCtrl::HitTestTab(CPoint point) const
{
    TCHITTESTINFO hit = {};
    hit.pt = point;
    return HitTest(&hit);
}

INT_PTR CBaseMultiDocTabCtrl::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int index = HitTestTab(point);
    if (index < 0)
        return -1;
    // OnNeedText divides by the same step to get the tab back, so the two must change together.
    INT_PTR id = (INT_PTR)index * TOOL_ID_STEP;
    if (pTI) {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)id;
        pTI->uFlags = 0;
        GetItemRect(index, &pTI->rect);
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return id;
}

void CBaseMultiDocTabCtrl::SetTabFont(CFont* pFont)
{
    SetTabFont(pFont ? (HFONT)pFont->GetSafeHandle() : (HFONT)nullptr);
}

void CBaseMultiDocTabCtrl::SetTabFont(HFONT hFont)
{
    // The handle is kept without a copy, so the font must live as long as the strip draws with it.
    // Before the window exists this is all that happens, and DrawStrip selects the font later.
    m_hFont = hFont;
    if (m_hWnd) {
        SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
        RecalcLayout();
    }
}

void CBaseMultiDocTabCtrl::SetColorStyle(const COLORREF* colors, int count)
{
    if (!colors)
        return;
    // A shorter array replaces just the first colours, and surplus entries are ignored.
    for (int i = 0; i < count && i < COLOR_STYLE_COUNT; ++i)
        m_colors[i] = colors[i];
    if (m_hWnd)
        Invalidate(FALSE);
}

COLORREF CBaseMultiDocTabCtrl::GetStyleColor(int index) const
{
    return index >= 0 && index < COLOR_STYLE_COUNT ? m_colors[index] : CLR_INVALID;
}

int CBaseMultiDocTabCtrl::GetTabImageHeight() const
{
    LOGFONTA lf = {};
    HFONT font = m_hFont ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    // A font height of -11 gives 11 + 8 = 19 pixels. An unreadable or zero height counts as 12,
    // giving 20.
    int height = ::GetObjectA(font, sizeof(lf), &lf) && lf.lfHeight ? abs(lf.lfHeight) : 12;
    return height + 8;
}

void CBaseMultiDocTabCtrl::RecalcLayout()
{
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
}

void CBaseMultiDocTabCtrl::NotifyOwner()
{
    CWnd* owner = GetOwner();
    // Sent, not posted: the owner has finished handling the change before the selection call or
    // notification goes on.
    if (owner && owner->GetSafeHwnd())
        owner->SendMessage(TQUI_WM_TAB_CHANGED, (WPARAM)GetDlgCtrlID(), (LPARAM)m_hWnd);
}

void CBaseMultiDocTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    Invalidate(FALSE);
    NotifyOwner();
}

BOOL CBaseMultiDocTabCtrl::OnNeedText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    FillToolTipText(pNMHDR, GetToolTipText((int)(pNMHDR->idFrom / TOOL_ID_STEP)));
    *pResult = 0;
    return TRUE;
}

void CBaseMultiDocTabCtrl::FillToolTipText(NMHDR* pNMHDR, LPCSTR text)
{
    if (!pNMHDR)
        return;
    if (!text)
        text = "";
    // The tip asks in ANSI or Unicode form, and the two structures differ, so the code decides
    // which one is filled.
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* info = (NMTTDISPINFOA*)pNMHDR;
        // The text is copied into the structure's own buffer because OnNeedText passes a temporary
        // string that is gone once it returns. Longer text is cut to fit.
        lstrcpynA(info->szText, text, (int)sizeof(info->szText));
        info->lpszText = info->szText;
        info->hinst = nullptr;
    } else if (pNMHDR->code == TTN_NEEDTEXTW) {
        NMTTDISPINFOW* info = (NMTTDISPINFOW*)pNMHDR;
        const int capacity = (int)(sizeof(info->szText) / sizeof(WCHAR));
        int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
        // Length includes the terminating zero. At least one zero element is kept, so a failed
        // conversion shows as empty text.
        std::vector<WCHAR> wide((size_t)std::max(length, 1), 0);
        if (length > 0)
            ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.data(), length);
        lstrcpynW(info->szText, wide.data(), capacity);
        info->lpszText = info->szText;
        info->hinst = nullptr;
    }
}

// ---------------------------------------------------------------------------
// CRectangleMultiDocTabCtrl

void CRectangleMultiDocTabCtrl::RecalcLayout()
{
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Tabs fill the control except for two pixels: a height of 30 gives tabs of 28. A control of
    // two pixels or less takes the height from the font instead.
    int height = rc.Height() > 2 ? rc.Height() - 2 : GetTabImageHeight();
    SetItemSize(CSize(0, height));
    Invalidate(FALSE);
}

void CRectangleMultiDocTabCtrl::DrawStrip(CDC* pDC)
{
    HDC hdc = pDC->GetSafeHdc();
    CRect client;
    GetClientRect(&client);
    // Font, text colour and background mode are changed below; the matching RestoreDC hands the
    // caller's DC back as it came.
    int saved = ::SaveDC(hdc);
    // Covers the whole client area, which OnEraseBkgnd relies on when it erases nothing.
    Fill(hdc, client, m_colors[0]);
    if (m_hFont)
        ::SelectObject(hdc, m_hFont);
    else
        ::SelectObject(hdc, (HFONT)SendMessage(WM_GETFONT));
    ::SetBkMode(hdc, TRANSPARENT);
    int selected = GetCurSel();
    int bottom = 0;
    for (int i = 0; i < GetTabItemCount(); ++i) {
        CRect rc;
        if (!GetItemRect(i, &rc))
            continue;
        // With several rows of tabs this ends up as the lower edge of the lowest one, where the
        // closing line goes.
        bottom = std::max(bottom, (int)rc.bottom);
        COLORREF face = i == selected ? m_colors[1] : m_colors[3];
        Fill(hdc, rc, face);
        Frame(hdc, rc, m_colors[2]);
        ::SetTextColor(hdc, TextColorOn(face));
        CRect text = rc;
        ::DrawTextA(hdc, m_items[(size_t)i].caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    // No line without tabs, or when they reach the bottom and leave no room for it.
    if (bottom > 0 && bottom < client.bottom) {
        CRect line(client.left, bottom, client.right, bottom + 1);
        Fill(hdc, line, m_colors[4]);
    }
    ::RestoreDC(hdc, saved);
}

void CRectangleMultiDocTabCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    // Through a memory picture, so that the strip does not flicker.
    HDC mem = ::CreateCompatibleDC(hdc);
    // Made from the window's DC, because a new memory DC is monochrome and would give a bitmap
    // without colours. The size is at least 1 by 1, so an empty client area still has a bitmap to
    // draw on.
    HBITMAP bmp = ::CreateCompatibleBitmap(hdc, std::max(1, client.Width()), std::max(1, client.Height()));
    // The old bitmap is kept to be selected back, since a bitmap still selected in a DC cannot be
    // deleted.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    DrawStrip(CDC::FromHandle(mem));
    ::BitBlt(hdc, 0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CRectangleMultiDocTabCtrl::OnEraseBkgnd(CDC*)
{
    // Reports the background as done; erasing it here would bring back the flicker that the memory
    // picture avoids.
    return TRUE;
}

LRESULT CRectangleMultiDocTabCtrl::OnPrintClient(WPARAM wParam, LPARAM)
{
    // The caller supplies the DC in wParam, so the strip is drawn on it directly, without
    // BeginPaint.
    DrawStrip(CDC::FromHandle((HDC)wParam));
    return 0;
}
