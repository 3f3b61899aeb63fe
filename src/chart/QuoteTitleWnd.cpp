/*
 * Paints the title strip at the top of a pane. Create makes it without a size; PlaceInRect then
 * gives it the height of its text. WM_PAINT and WM_PRINTCLIENT both end in Render, which draws
 * through a back buffer, while colour and font messages cause an immediate repaint. Without mode
 * data the strip is not placed, and without a colour set it shows only a plain background.
 */
#include "QuoteTitleWnd.h"

#include <FontRef.h>

#include "ColorSetProxy.h"
#include "ModeData.h"
#include "TAPaneOwner.h"
#include "PatternMessages.h"
#include <XTPColorManager.h>
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CQuoteTitleWnd, CWnd)

BEGIN_MESSAGE_MAP(CQuoteTitleWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnFontChanged)
END_MESSAGE_MAP()

BOOL CQuoteTitleWnd::Create(CWnd* pParent, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

CTAModeData* CQuoteTitleWnd::GetTAModeData() const
{
    return DYNAMIC_DOWNCAST(CTAModeData, m_pModeData);
}

CWnd* CQuoteTitleWnd::GetPaneWnd() const
{
    return m_hWnd ? GetParent() : nullptr;
}

int CQuoteTitleWnd::PlaceInRect(RECT& rect)
{
    CTAModeData* pModeData = GetTAModeData();
    if (!m_hWnd || !GetParent() || !pModeData)
        return 0;
    CString sample;
    sample.LoadString(IDS_TA_TITLE_MEASURE);
    const int dpi = TAPaneOwner::Dpi(GetPaneWnd());
    int h = 0;
    CClientDC dc(this);
    // Both font styles are measured and the taller one wins, so the strip fits either; a style
    // without a font is skipped.
    for (int style = 0; style <= 1; ++style) {
        CFontRef* pFont = pModeData->m_fontHelper.m_fontSize.fnGetLargerFontRef(1, style, 1, dpi);
        if (pFont && pFont->GetFont())
            h = std::max(h, (int)pFont->CalcTextSizeCached(&dc, sample).cy);
    }
    CRect r(rect);
    r.DeflateRect(1, 1);
    // With a text height of 14 and a rect from 0 to 100, the top is 1 and the bottom 17. The
    // minimum keeps the strip from passing the bottom of a low rect.
    r.bottom = std::min(r.top + h + 2, rect.bottom);
    if (r.bottom < r.top)
        r.bottom = r.top;
    // The move itself repaints nothing; that needs a separate invalidation.
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The caller gets back the strip's place, not the space left below it.
    rect = r;
    return 1;
}

void CQuoteTitleWnd::Render(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CTAModeData* pModeData = GetTAModeData();
    const bool colors = pModeData && pModeData->m_pColorSet;
    // With colours the whole client area is filled again at once.
    CTABackBuffer::CPaint paint(m_backBuffer, pDC, client, colors ? CLR_INVALID : GetXtremeColor(COLOR_3DFACE));
    if (!colors)
        return;
    CDC* pBuffer = paint.GetDC();
    pBuffer->SetBkMode(TRANSPARENT);
    pBuffer->FillSolidRect(&client, pModeData->m_pColorSet->GetColor(20));
    DrawTitle(pBuffer);
}

int CQuoteTitleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CQuoteTitleWnd::OnDestroy()
{
    m_backBuffer.Release();
    CWnd::OnDestroy();
}

BOOL CQuoteTitleWnd::OnEraseBkgnd(CDC*)
{
    // TRUE says the background is handled, so it does not flash before Render fills the whole
    // area.
    return TRUE;
}

void CQuoteTitleWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
}

void CQuoteTitleWnd::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CQuoteTitleWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC)
        Render(pDC);
    return 0;
}

LRESULT CQuoteTitleWnd::OnColorSetChanged(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    UpdateWindow();
    return 1;
}

LRESULT CQuoteTitleWnd::OnFontChanged(WPARAM, LPARAM)
{
    // Repaints at the old height; a new font size needs another PlaceInRect.
    Invalidate(FALSE);
    UpdateWindow();
    return 1;
}
