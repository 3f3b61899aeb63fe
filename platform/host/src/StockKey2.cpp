#include <StockKey2.h>

// Records that read nothing yet: the host data arrives with the bridge.

CStockKey2::CStockKey2(LPCSTR symbol) : m_symbol(symbol) {}
CStockKey2::~CStockKey2() = default;

bool CStockKey2::OnSymbolSunriseNotify() { return false; }
bool CStockKey2::OnSymbolQuoteNotify() { return false; }
bool CStockKey2::OnSymbolTickNotify(const VXService::RTDataArgs*, int, std::vector<VXService::RTDataArgs>&) { return false; }
bool CStockKey2::OnSymbolTickListNotify(const VXService::RTDataArgs*, int, std::vector<VXService::RTDataArgs>&) { return false; }
bool CStockKey2::OnHistDataChangeNotify(int, long, long, long, int, int, long, int&, int&) { return false; }
bool CStockKey2::OnMinDataNotify() { return false; }
void CStockKey2::UpdateQuote() {}
void CStockKey2::RefTickID(int) {}
void CStockKey2::UnrefTickID(int) {}
bool CStockKey2::AddRefKData(int) { return false; }
bool CStockKey2::RemoveRefKData(int) { return false; }
CInstantKData* CStockKey2::GetKData(int) { return nullptr; }
CString CStockKey2::GetAttrFieldString(int, int, int) const { return m_symbol; }
long CStockKey2::GetField(int) const { return 0; }
long CStockKey2::GetPriceField(int) const { return (long)0x80000000; }
double CStockKey2::GetVolumeField(int) const { return 0; }
long CStockKey2::GetAttrField(int) const { return 0; }
const CStockAttrBlock* CStockKey2::GetAttr() const { return nullptr; }
int CStockKey2::GetDecimalPoint() const { return 2; }
long CStockKey2::FindSpread(VXService::IFormatHelper*, int, int* out) const { if (out) *out = 0; return 0; }
long CStockKey2::GetDBLotSize(int) const { return 1; }
int CStockKey2::GetUnitCode() const { return 0; }
CString CStockKey2::GetPriceFieldString(VXService::IFormatHelper*, int) const { return "--"; }
CString CStockKey2::GetPriceDiffString(VXService::IFormatHelper*, long, long) const { return "--"; }
bool CStockKey2::IsTFXStockM() const { return false; }

CStockkeyPoolMgr2::CStockkeyPoolMgr2(int initialSize) : m_nInitialSize(initialSize)
{
    ::InitializeCriticalSection(&m_lock);
}

CStockkeyPoolMgr2::~CStockkeyPoolMgr2()
{
    ClearPoolStockKey();
    ::DeleteCriticalSection(&m_lock);
}

bool CStockkeyPoolMgr2::Init(VXService::IVXService* service)
{
    m_pService = service;
    return service != nullptr;
}

bool CStockkeyPoolMgr2::AddPoolStockKey(LPCSTR, bool, bool) { return false; }
CStockKey2* CStockkeyPoolMgr2::GetPoolStockKey(LPCSTR) { return nullptr; }
void CStockkeyPoolMgr2::DelPoolStockKey(LPCSTR) {}

void CStockkeyPoolMgr2::ClearPoolStockKey()
{
    ::EnterCriticalSection(&m_lock);
    for (auto& e : m_records)
        delete e.second.record;
    m_records.clear();
    ::LeaveCriticalSection(&m_lock);
}
