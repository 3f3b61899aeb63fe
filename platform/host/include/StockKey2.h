// Host quote-record library: one record per symbol, shared through a pool.
#pragma once

#include <afx.h>

namespace VXService {
class IVXService;
}

class CStockKey2;

class CStockkeyPoolMgr2 {
public:
    explicit CStockkeyPoolMgr2(int initialSize);
    ~CStockkeyPoolMgr2();

    bool Init(VXService::IVXService* service);
    // Takes one reference; true when the pool holds the symbol afterwards.
    bool AddPoolStockKey(LPCSTR symbol, bool arg1, bool arg2);
    CStockKey2* GetPoolStockKey(LPCSTR symbol);
    void DelPoolStockKey(LPCSTR symbol);
    void ClearPoolStockKey();

private:
    VXService::IVXService* m_pService = nullptr;
    int m_nInitialSize;
};
