// Market-data relay: each event of the host's market-data service lets the
// symbol's quote record in the module's pool update itself, then tells every
// registered window which symbol changed and how (WM_PTN_QUOTE_UPDATE).
//
// The host may raise events on a thread of its own; the relay hands each event
// to the UI thread, where the windows add and drop the pool's records, and the
// host's thread waits until the windows were told.
#pragma once

#include <afxwin.h>

#include <VXService.h>

#include "PatVXMgr.h"
#include "UIThreadCall.h"

#include <functional>

class CStockKey2;

class CPatVXSvcMgr : public VXService::IVXServiceEvent, public CPatVXMgr {
public:
    CPatVXSvcMgr() = default;
    ~CPatVXSvcMgr() override;

    // Binds the hand-over of events to the calling thread, the UI thread;
    // before the sink is advised, so that no event comes first.
    BOOL BindUIThread() { return m_uiThread.Create(); }
    // Gives the pool the market-data service; 1 when the pool took it. On the UI thread.
    BOOL InitPool(VXService::IVXService* pService);
    // Empties the pool and the window list.
    void Reset();
    // Sends WM_PTN_QUOTE_UPDATE (code, symbol) to every live registered window.
    void Broadcast(int code, LPCSTR symbol);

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

private:
    // On the UI thread: the symbol's record, when the pool has one, updates
    // itself; when it answers true, code is broadcast.
    void UpdateRecord(LPCSTR symbol, int code, const std::function<bool(CStockKey2&)>& update);

    CUIThreadCall m_uiThread;
};
