/*
 * Keeps the hover state of a caption drawn by its owner and passes the record's symbol to the
 * host's symbol service. Moves, double clicks and context menus are all tested against m_rect, so
 * it has to follow the caption whenever that is drawn elsewhere; while it is empty, no point hits.
 */
#include "TASymbolCaption.h"

#include <HostSymbolService.h>
#include <StockKey2.h>
#include <YPApp.h>

namespace {

IHostSymbolService* SymbolService(IYPApp* pHost)
{
    return pHost ? static_cast<IHostSymbolService*>(pHost->GetService(YPSERVICE_SYMBOLACTIONS)) : nullptr;
}

} // namespace

bool CTASymbolCaption::OnMouseMove(HWND hWnd, POINT point)
{
    // TrackMouseEvent reports one leave and then ends, so OnMouseLeave clears this flag and the
    // next move asks again. After a failed request the flag stays 0 and the next move retries.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme) ? 1 : 0;
    }
    const int hover = Contains(point) ? 1 : 0;
    const bool changed = hover != m_bHover;
    m_bHover = hover;
    return changed;
}

bool CTASymbolCaption::OnMouseLeave()
{
    const bool changed = m_bHover != 0;
    m_bHover = 0;
    m_bTracking = 0;
    return changed;
}

void CTASymbolCaption::OnDoubleClick(IYPApp* pHost, CStockKey2* pRecord, POINT point, BOOL offline)
{
    if (offline || !pRecord || !Contains(point))
        return;
    if (IHostSymbolService* pSymbols = SymbolService(pHost))
        pSymbols->OpenSymbol(pRecord->GetAttrFieldString(1, -1, -1), 0);
}

void CTASymbolCaption::OnContextMenu(IYPApp* pHost, CStockKey2* pRecord, HWND hWnd, POINT screen, BOOL offline)
{
    if (offline || !pRecord)
        return;
    // The hit test needs client coordinates, while the menu position is the caption's lower left
    // corner turned back into screen coordinates.
    POINT point = screen;
    ::ScreenToClient(hWnd, &point);
    if (!Contains(point))
        return;
    POINT corner = {m_rect.left, m_rect.bottom};
    ::ClientToScreen(hWnd, &corner);
    if (IHostSymbolService* pSymbols = SymbolService(pHost))
        pSymbols->ShowSymbolMenu(pRecord->GetAttrFieldString(1, -1, -1), corner.x, corner.y, hWnd);
}

void CTASymbolCaption::SendSymbol(IYPApp* pHost, CStockKey2* pRecord, HWND hWnd)
{
    if (!pRecord)
        return;
    if (IHostSymbolService* pSymbols = SymbolService(pHost))
        pSymbols->SendSymbols(hWnd, pRecord->GetAttrFieldString(1, -1, -1), 1);
}
