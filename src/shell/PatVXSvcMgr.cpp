/*
 * Turns market-data events into updates of pooled quote records and messages to windows. Symbol
 * events that change a record pass a lambda to UpdateRecord, which finds the record, runs the
 * lambda and broadcasts only when it returns true. A general service event broadcasts without
 * touching a record, and two other events are ignored.
 */
#include "PatVXSvcMgr.h"

#include <StockKey2.h>

#include "PatternMessages.h"
#include "TqVarnelApp.h"

#include <vector>

CPatVXSvcMgr::~CPatVXSvcMgr()
{
    Reset();
    m_uiThread.Destroy();
}

BOOL CPatVXSvcMgr::InitPool(VXService::IVXService* pService)
{
    return GetStockKeyPoolMgr()->Init(pService) ? TRUE : FALSE;
}

void CPatVXSvcMgr::Reset()
{
    GetStockKeyPoolMgr()->ClearPoolStockKey();
    RemoveAllListeners();
}

void CPatVXSvcMgr::Broadcast(int code, LPCSTR symbol)
{
    // A window may leave while it handles the message.
    std::vector<HWND> windows;
    for (int i = 0; i < GetListenerCount(); ++i)
        windows.push_back(GetListener(i));
    // Each send returns only after the window has handled it, so a window that keeps the symbol
    // must copy the text. IsWindow is asked just before each send because an earlier handler may
    // have destroyed a later window.
    for (HWND h : windows)
        if (h && ::IsWindow(h))
            ::SendMessageA(h, WM_PTN_QUOTE_UPDATE, (WPARAM)code, (LPARAM)symbol);
}

void CPatVXSvcMgr::UpdateRecord(LPCSTR symbol, int code, const std::function<bool(CStockKey2&)>& update)
{
    m_uiThread.Run([&] {
        // Looked up inside the hand-over, so finding and updating the record share one thread; a
        // null or unpooled symbol ends here without a message.
        CStockKey2* pRecord = symbol ? GetStockKeyPoolMgr()->GetPoolStockKey(symbol) : nullptr;
        if (pRecord && update(*pRecord))
            Broadcast(code, symbol);
    });
}

void CPatVXSvcMgr::OnServiceNotify(int)
{
    // The symbol is null here, so handlers must check the code before reading it.
    m_uiThread.Run([&] { Broadcast(PTN_QU_ALL, nullptr); });
}

void CPatVXSvcMgr::OnSymbolSunrise(LPCSTR symbol)
{
    UpdateRecord(symbol, PTN_QU_SUNRISE, [](CStockKey2& r) { return r.OnSymbolSunriseNotify(); });
}

void CPatVXSvcMgr::OnSymbolQuote(LPCSTR symbol, int, int)
{
    UpdateRecord(symbol, PTN_QU_QUOTE, [](CStockKey2& r) { return r.OnSymbolQuoteNotify(); });
}

void CPatVXSvcMgr::OnSymbolTick(LPCSTR symbol, const VXService::RTDataArgs* tick, int count)
{
    UpdateRecord(symbol, PTN_QU_TICK, [&](CStockKey2& r) {
        // The record call needs this list, but it is dropped: windows get only the code and
        // symbol.
        std::vector<VXService::RTDataArgs> discarded;
        return r.OnSymbolTickNotify(tick, count, discarded);
    });
}

void CPatVXSvcMgr::OnSymbolTickList(LPCSTR symbol, const VXService::RTDataArgs* ticks, int count)
{
    UpdateRecord(symbol, PTN_QU_TICKLIST, [&](CStockKey2& r) {
        std::vector<VXService::RTDataArgs> discarded;
        return r.OnSymbolTickListNotify(ticks, count, discarded);
    });
}

void CPatVXSvcMgr::OnSymbolNotifyOther(LPCSTR, int, int) {}

void CPatVXSvcMgr::OnServiceNotifyOther() {}

void CPatVXSvcMgr::OnHistDataChange(LPCSTR symbol, int v1, long v2, long v3, long v4, int v5, int v6, long v7, int)
{
    UpdateRecord(symbol, PTN_QU_HISTDATA, [&](CStockKey2& r) {
        int out1 = -1, out2 = -1;
        return r.OnHistDataChangeNotify(v1, v2, v3, v4, v5, v6, v7, out1, out2);
    });
}

void CPatVXSvcMgr::OnMinData(LPCSTR symbol)
{
    UpdateRecord(symbol, PTN_QU_MINDATA, [](CStockKey2& r) { return r.OnMinDataNotify(); });
}
