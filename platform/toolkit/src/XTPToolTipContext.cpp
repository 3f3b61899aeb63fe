/*
 * Keeps one tooltip window showing a tip for one hit area of an owner window at a time.
 * FillInToolInfo packs heap copies of text and title into a TOOLINFO, and UpdateTool takes them
 * out, frees them and registers the area with the tip window. The window is created on first use
 * and rebuilt when the owner changes. The remembered hit, rectangle and text let a repeated call
 * leave the current tip alone.
 */
#include "XTPToolTipContext.h"

#include <stdlib.h>
#include <string.h>

CXTPToolTipContext::~CXTPToolTipContext()
{
    // Windows destroys an owned tip window together with its owner, so the stored handle may
    // already be dead here.
    if (m_hWndTip && ::IsWindow(m_hWndTip))
        ::DestroyWindow(m_hWndTip);
}

void CXTPToolTipContext::SetFont(CFont* pFont)
{
    m_font.DeleteObject();
    LOGFONTA lf;
    if (pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&lf))
        m_font.CreateFontIndirect(&lf);
}

void CXTPToolTipContext::ApplySettings(HWND hWndToolTip) const
{
    if (!hWndToolTip)
        return;
    if (m_nMaxTipWidth > 0)
        ::SendMessageA(hWndToolTip, TTM_SETMAXTIPWIDTH, 0, m_nMaxTipWidth);
    if (m_bMarginSet)
        ::SendMessageA(hWndToolTip, TTM_SETMARGIN, 0, (LPARAM)(LPCRECT)&m_rcMargin);
    if (m_font.GetSafeHandle())
        ::SendMessageA(hWndToolTip, WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), FALSE);
}

void CXTPToolTipContext::FillInToolInfo(TOOLINFO* pTI, HWND hWnd, const CRect& rc, INT_PTR nHit, const CString& strTip,
                                         const CString& strTitle)
{
    if (!pTI)
        return;
    pTI->cbSize = sizeof(TOOLINFO);
    pTI->hwnd = hWnd;
    pTI->uId = (UINT_PTR)nHit;
    pTI->rect = rc;
    pTI->uFlags = 0;
    pTI->lpszText = _strdup(strTip);
    // The title travels as a heap pointer in lParam, with 0 meaning none; FreeToolInfo must
    // release both copies.
    pTI->lParam = strTitle.IsEmpty() ? 0 : (LPARAM)_strdup(strTitle);
}

void CXTPToolTipContext::FreeToolInfo(TOOLINFO* pTI)
{
    if (!pTI)
        return;
    // LPSTR_TEXTCALLBACKA is a marker value, not heap memory, so it must not reach free.
    if (pTI->lpszText && pTI->lpszText != LPSTR_TEXTCALLBACKA)
        free(pTI->lpszText);
    if (pTI->lParam)
        free((void*)pTI->lParam);
    pTI->lpszText = nullptr;
    pTI->lParam = 0;
}

void CXTPToolTipContext::CancelToolTips()
{
    if (m_hWndTip && ::IsWindow(m_hWndTip) && m_nCurrentHit != -1) {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_hWndOwner;
        ti.uId = (UINT_PTR)m_nCurrentHit;
        ::SendMessageA(m_hWndTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    // Reset even when the window is gone, or the next UpdateTool could take its early return for a
    // tool that no longer exists.
    m_nCurrentHit = -1;
    m_rcCurrent.SetRectEmpty();
    m_strText.Empty();
    m_strTitle.Empty();
}

void CXTPToolTipContext::UpdateTool(CWnd* pOwner, INT_PTR nHit, TOOLINFO* pTI)
{
    // The strings are copied before FreeToolInfo releases the buffers they come from.
    CString text = pTI && pTI->lpszText && pTI->lpszText != LPSTR_TEXTCALLBACKA ? CString(pTI->lpszText) : CString();
    CString title = pTI && pTI->lParam ? CString((LPCSTR)pTI->lParam) : CString();
    CRect rc = pTI ? CRect(pTI->rect) : CRect();
    FreeToolInfo(pTI);
    HWND hOwner = pOwner->GetSafeHwnd();
    if (nHit == -1 || !hOwner) {
        CancelToolTips();
        return;
    }
    if (nHit == m_nCurrentHit && hOwner == m_hWndOwner && rc == m_rcCurrent && text == m_strText)
        return;
    // The old tool is found by m_hWndOwner and m_nCurrentHit, so it must be removed before either
    // changes.
    CancelToolTips();
    if (!m_hWndTip || !::IsWindow(m_hWndTip) || m_hWndOwner != hOwner) {
        if (m_hWndTip && ::IsWindow(m_hWndTip))
            ::DestroyWindow(m_hWndTip);
        DWORD style = TTS_ALWAYSTIP | TTS_NOPREFIX | (m_style == xtpToolTipBalloon ? TTS_BALLOON : 0);
        m_hWndTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                      CW_USEDEFAULT, CW_USEDEFAULT, hOwner, nullptr, nullptr, nullptr);
        ApplySettings(m_hWndTip);
    }
    m_hWndOwner = hOwner;
    if (!m_hWndTip)
        return;
    TOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    // The control subclasses the owner to see its mouse messages, so nobody has to relay them.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = hOwner;
    ti.uId = (UINT_PTR)nHit;
    ti.rect = rc;
    ti.lpszText = (LPSTR)(LPCSTR)text;
    ::SendMessageA(m_hWndTip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
    ::SendMessageA(m_hWndTip, TTM_SETTITLEA, TTI_NONE,
                   (LPARAM)(m_bShowTitle ? (LPCSTR)title : ""));
    ::SendMessageA(m_hWndTip, TTM_ACTIVATE, TRUE, 0);
    m_nCurrentHit = nHit;
    m_rcCurrent = rc;
    m_strText = text;
    m_strTitle = title;
}
