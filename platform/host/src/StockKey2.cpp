#include <StockKey2.h>

CStockkeyPoolMgr2::CStockkeyPoolMgr2(int initialSize) : m_nInitialSize(initialSize) {}

CStockkeyPoolMgr2::~CStockkeyPoolMgr2()
{
    ClearPoolStockKey();
}

bool CStockkeyPoolMgr2::Init(VXService::IVXService* service)
{
    m_pService = service;
    return service != nullptr;
}

bool CStockkeyPoolMgr2::AddPoolStockKey(LPCSTR symbol, bool, bool)
{
    return false;
}

CStockKey2* CStockkeyPoolMgr2::GetPoolStockKey(LPCSTR)
{
    return nullptr;
}

void CStockkeyPoolMgr2::DelPoolStockKey(LPCSTR) {}

void CStockkeyPoolMgr2::ClearPoolStockKey() {}
