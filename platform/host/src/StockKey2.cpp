/*
 * Keeps per-symbol records over a host that is read field by field, and a pool that shares them by
 * reference count. Quote, price and volume getters ask the host on each call; a record stores its
 * attributes, the versions last seen and the counts of tick and bar followers. Notifications
 * compare those versions or counts to tell whether there is anything to do. The pool keeps a
 * record whose count falls to zero, so a pointer handed out earlier lasts until the pool is
 * cleared. Neither the pool's lock nor a record's is held while the host is read.
 */
#include <StockKey2.h>

#include <HostBridge.h>

#include "ScopedLock.h"

#include <limits.h>
#include <string.h>

namespace {

// Stands for a quote or price the host could not supply; the formatting methods turn it into "--".
const long kNoValue = (long)0x80000000;
const double kNoVolume = -2147483648.0;

bool ReadHost(LPCSTR symbol, int kind, int field, int a, int b, HostFieldValue& out)
{
    // Looked up once: reads run inside sorts and paints.
    static const PFN_HostSymbolField read = HostBridgeFind<PFN_HostSymbolField>("HostSymbolField");
    if (!read || !symbol || !*symbol)
        return false;
    // Zeroed first, so a member the host does not fill reads as 0.
    memset(&out, 0, sizeof out);
    if (!read(symbol, kind, field, a, b, &out))
        return false;
    // Ends the text even if the host filled the whole buffer, since callers read it as a C string.
    out.text[sizeof out.text - 1] = '\0';
    return true;
}

bool HostKnowsSymbol(LPCSTR symbol)
{
    HostFieldValue v;
    return ReadHost(symbol, HOST_FIELD_ATTRTEXT, 1, -1, -1, v);
}

bool IsFrequency(int freq)
{
    return freq >= VXService::FREQ_INTRADAY_1 && freq <= VXService::FREQ_YEAR;
}

} // namespace

// The live bar of one frequency, read from the host on each call.
class CStockKey2::CKData : public CInstantKData {
public:
    CKData(const CStockKey2& owner, int freq) : m_owner(owner), m_freq(freq) {}
    int GetFreq() const override { return m_freq; }
    long GetDate() const override { return Item(1); }
    long GetTime() const override { return Item(2); }
    long GetSessionDate() const override { return Item(3); }
    long GetTradeDate() const override { return Item(4); }

private:
    long Item(int item) const { return m_owner.ReadNumber(HOST_FIELD_KDATA, item, m_freq, -1, 0); }
    // The record owns this object through m_kdata, so the reference holds for as long as the
    // object lives.
    const CStockKey2& m_owner;
    int m_freq;
};

CStockKey2::CStockKey2(LPCSTR symbol) : CStockKey2(symbol, nullptr) {}

CStockKey2::CStockKey2(LPCSTR symbol, CStockkeyPoolMgr2* pool) : m_symbol(symbol ? symbol : ""), m_pPool(pool)
{
    ::InitializeCriticalSection(&m_lock);
    // Each slot starts at the current version, so a notification reports a change only if one came
    // after construction.
    long version = ReadVersion();
    for (long& seen : m_seen)
        seen = version;
    RefreshAttr();
}

CStockKey2::~CStockKey2()
{
    ::DeleteCriticalSection(&m_lock);
}

// The host is never called with the record's lock held: a host that holds a
// lock of its own while it notifies cannot deadlock against a reader.

long CStockKey2::ReadNumber(int kind, int field, int a, int b, long absent) const
{
    HostFieldValue v;
    return ReadHost(m_symbol, kind, field, a, b, v) ? v.number : absent;
}

long CStockKey2::ReadVersion() const
{
    return ReadNumber(HOST_FIELD_VERSION, 0, -1, -1, 0);
}

// Compares and records in one step under the lock. Each kind of event has its own slot, so a quote
// notification does not use up the change that a minute-data one has still to report. The test is
// for a difference, not for a higher number, so a version that starts again lower counts as a
// change.
bool CStockKey2::VersionChanged(int which)
{
    long version = ReadVersion();
    CScopedLock hold(m_lock);
    bool changed = version != m_seen[which];
    m_seen[which] = version;
    return changed;
}

// Gathers a whole block from the host first and takes the lock only to compare and store it. The
// market field decides: without it the block is all zeros and GetAttr gives null.
void CStockKey2::RefreshAttr()
{
    HostFieldValue market;
    bool has = ReadHost(m_symbol, HOST_FIELD_ATTR, 110, -1, -1, market);
    CStockAttrBlock block = {0, 0, 0};
    if (has) {
        block.market = market.number;
        block.subType = ReadNumber(HOST_FIELD_ATTR, 111, -1, -1, 0);
        HostFieldValue format;
        block.priceField = ReadHost(m_symbol, HOST_FIELD_ATTR, HOST_ATTR_PRICEFORMAT, -1, -1, format)
                               ? format.number
                               : GetDecimalPoint();
    }
    CScopedLock hold(m_lock);
    // Written only when it changed: a formatter may be reading it.
    if (block.priceField != m_attr.priceField || block.market != m_attr.market || block.subType != m_attr.subType)
        m_attr = block;
    m_hasAttr = has;
}

bool CStockKey2::OnSymbolSunriseNotify()
{
    // Done whatever the version says, since the attributes are not covered by the version test.
    RefreshAttr();
    return VersionChanged(SEEN_SUNRISE);
}

bool CStockKey2::OnSymbolQuoteNotify()
{
    return VersionChanged(SEEN_QUOTE);
}

// Appends to out, keeping what is there, and only while somebody holds a tick reference. The lock
// covers just the count and is released before the copy.
bool CStockKey2::OnSymbolTickNotify(const VXService::RTDataArgs* tick, int count,
                                    std::vector<VXService::RTDataArgs>& out)
{
    if (!tick || count <= 0)
        return false;
    {
        CScopedLock hold(m_lock);
        if (m_tickRefs <= 0)
            return false;
    }
    out.insert(out.end(), tick, tick + count);
    return true;
}

bool CStockKey2::OnSymbolTickListNotify(const VXService::RTDataArgs* ticks, int count,
                                        std::vector<VXService::RTDataArgs>& out)
{
    return OnSymbolTickNotify(ticks, count, out);
}

// Tells whether anyone follows bars of frequency v1. A v1 outside the frequency range stands for
// all of them, so one live reference of any frequency is enough.
bool CStockKey2::OnHistDataChangeNotify(int v1, long v2, long v3, long v4, int v5, int v6, long v7, int& out1,
                                        int& out2)
{
    CScopedLock hold(m_lock);
    if (IsFrequency(v1)) {
        auto it = m_kdataRefs.find(v1);
        return it != m_kdataRefs.end() && it->second > 0;
    }
    for (const auto& ref : m_kdataRefs)
        if (ref.second > 0)
            return true;
    return false;
}

bool CStockKey2::OnMinDataNotify()
{
    return VersionChanged(SEEN_MINDATA);
}

void CStockKey2::UpdateQuote()
{
    RefreshAttr();
}

void CStockKey2::RefTickID(int n)
{
    if (n <= 0)
        return;
    CScopedLock hold(m_lock);
    m_tickRefs += n;
}

void CStockKey2::UnrefTickID(int n)
{
    if (n <= 0)
        return;
    CScopedLock hold(m_lock);
    // Stops at zero, so surplus releases do not cancel later references: 2 held less 5 leaves 0.
    m_tickRefs = m_tickRefs > n ? m_tickRefs - n : 0;
}

bool CStockKey2::AddRefKData(int freq)
{
    if (!IsFrequency(freq))
        return false;
    CScopedLock hold(m_lock);
    ++m_kdataRefs[freq];
    return true;
}

bool CStockKey2::RemoveRefKData(int freq)
{
    CScopedLock hold(m_lock);
    auto it = m_kdataRefs.find(freq);
    if (it == m_kdataRefs.end() || it->second <= 0)
        return false;
    // The entry stays in the map at zero, which is why lookups test the count as well as presence.
    --it->second;
    return true;
}

// Serves only a frequency that has a reference. The bar object is made once and reused, and
// belongs to the record, so callers must not delete it. The date is then read outside the lock as
// a probe: null comes back when the host has no bar.
CInstantKData* CStockKey2::GetKData(int freq)
{
    CKData* kdata = nullptr;
    {
        CScopedLock hold(m_lock);
        auto it = m_kdataRefs.find(freq);
        if (it == m_kdataRefs.end() || it->second <= 0)
            return nullptr;
        std::unique_ptr<CKData>& slot = m_kdata[freq];
        if (!slot)
            slot.reset(new CKData(*this, freq));
        kdata = slot.get();
    }
    HostFieldValue date;
    return ReadHost(m_symbol, HOST_FIELD_KDATA, 1, freq, -1, date) ? kdata : nullptr;
}

// Drops the counts but leaves m_kdata alone, so bar pointers already handed out stay valid.
void CStockKey2::StopFollowing()
{
    CScopedLock hold(m_lock);
    m_tickRefs = 0;
    m_kdataRefs.clear();
}

CString CStockKey2::GetAttrFieldString(int field, int a, int b) const
{
    HostFieldValue v;
    if (ReadHost(m_symbol, HOST_FIELD_ATTRTEXT, field, a, b, v))
        return CString(v.text);
    // Only field 1 has a fallback, the symbol itself; other fields come back empty.
    return field == 1 ? m_symbol : CString();
}

long CStockKey2::GetField(int field) const
{
    return ReadNumber(HOST_FIELD_QUOTE, field, -1, -1, kNoValue);
}

long CStockKey2::GetPriceField(int field) const
{
    return ReadNumber(HOST_FIELD_PRICE, field, -1, -1, kNoValue);
}

double CStockKey2::GetVolumeField(int field) const
{
    HostFieldValue v;
    return ReadHost(m_symbol, HOST_FIELD_VOLUME, field, -1, -1, v) ? v.real : kNoVolume;
}

long CStockKey2::GetAttrField(int field) const
{
    return ReadNumber(HOST_FIELD_ATTR, field, -1, -1, 0);
}

// Gives a pointer into the record, not a copy: it must not outlive the record, and later refreshes
// show through it.
const CStockAttrBlock* CStockKey2::GetAttr() const
{
    CScopedLock hold(m_lock);
    return m_hasAttr ? &m_attr : nullptr;
}

int CStockKey2::GetDecimalPoint() const
{
    // Callers raise ten to this power in 32 bits.
    long decimals = ReadNumber(HOST_FIELD_DECIMALS, 0, -1, -1, 0);
    // Ten to the 9th fits in a signed 32-bit number and ten to the 10th does not, hence the range
    // 0 to 9.
    return decimals < 0 ? 0 : decimals > 9 ? 9 : (int)decimals;
}

long CStockKey2::FindSpread(VXService::IFormatHelper* formatter, int which, int* out) const
{
    long step = ReadNumber(HOST_FIELD_SPREAD, which, -1, -1, 0);
    // The decimal places are written even when there is no step to return.
    if (out)
        *out = GetDecimalPoint();
    return step > 0 ? step : 0;
}

long CStockKey2::GetDBLotSize(int freq) const
{
    return ReadNumber(HOST_FIELD_LOTSIZE, 0, freq, -1, 0);
}

int CStockKey2::GetUnitCode() const
{
    return (int)ReadNumber(HOST_FIELD_UNITCODE, 0, -1, -1, 0);
}

bool CStockKey2::IsTFXStockM() const
{
    return ReadNumber(HOST_FIELD_TFXM, 0, -1, -1, 0) != 0;
}

// A formatter given by the caller wins over the one from the pool's service; with neither, the
// result is null and prices show as "--".
VXService::IFormatHelper* CStockKey2::Formatter(VXService::IFormatHelper* given) const
{
    if (given)
        return given;
    VXService::IVXService* service = m_pPool ? m_pPool->GetService() : nullptr;
    return service ? service->GetFormatHelper() : nullptr;
}

// value is the number shown, while precisionOf is the price that GetPricePrecision is asked about.
// They differ for a price difference, which is shown with the precision of the price it belongs
// to.
CString CStockKey2::FormatPrice(VXService::IFormatHelper* formatter, long value, long precisionOf) const
{
    formatter = Formatter(formatter);
    const CStockAttrBlock* attr = GetAttr();
    if (!formatter || !attr || value == kNoValue)
        return "--";
    int precision = GetDecimalPoint();
    formatter->GetPricePrecision(attr, precisionOf, &precision);
    CString text;
    formatter->FormatPrice(text, value, 10, attr->priceField, precision);
    return text;
}

CString CStockKey2::GetPriceFieldString(VXService::IFormatHelper* formatter, int field) const
{
    long price = GetPriceField(field);
    return FormatPrice(formatter, price, price);
}

CString CStockKey2::GetPriceDiffString(VXService::IFormatHelper* formatter, long price, long basePrice) const
{
    if (price == kNoValue || basePrice == kNoValue)
        return "--";
    // Taken in 64 bits because 2000000000 less -2000000000 does not fit in 32; a result too large
    // for long shows as "--".
    long long diff = (long long)price - basePrice;
    // The sign is dropped: 95 against 100 formats 5, so the caller has to show the direction.
    if (diff < 0)
        diff = -diff;
    if (diff > LONG_MAX)
        return "--";
    return FormatPrice(formatter, (long)diff, price);
}

// The pool.

CStockkeyPoolMgr2::CStockkeyPoolMgr2(int initialSize)
{
    ::InitializeCriticalSection(&m_lock);
    if (initialSize > 0)
        m_records.reserve(initialSize);
}

CStockkeyPoolMgr2::~CStockkeyPoolMgr2()
{
    // Clearing takes the lock, so it must come before the lock is deleted.
    ClearPoolStockKey();
    ::DeleteCriticalSection(&m_lock);
}

bool CStockkeyPoolMgr2::Init(VXService::IVXService* service)
{
    m_pService = service;
    return service != nullptr;
}

// Spellings that differ only in case share one record, so each lookup in m_records must use this
// key. The record itself keeps the spelling it was first added with.
std::string CStockkeyPoolMgr2::Key(LPCSTR symbol)
{
    CString key(symbol);
    key.MakeUpper();
    return key.str();
}

// Works in stages: a record in use is counted at once; otherwise the host is asked about the
// symbol, and the loop then takes back a kept record or inserts a new one. Each success adds one
// reference, to be given back with DelPoolStockKey.
bool CStockkeyPoolMgr2::AddPoolStockKey(LPCSTR symbol, bool arg1, bool arg2)
{
    if (!symbol || !*symbol)
        return false;
    std::string key = Key(symbol);
    {
        CScopedLock hold(m_lock);
        auto it = m_records.find(key);
        if (it != m_records.end() && it->second.refs > 0) {
            ++it->second.refs;
            return true;
        }
    }
    // The host is asked, and a new record reads it, outside the pool's lock;
    // a record the pool still keeps is taken back rather than made again.
    if (!HostKnowsSymbol(symbol))
        return false;
    std::unique_ptr<CStockKey2> fresh;
    // Runs at most twice. The first pass may find nothing and build a record without the lock; the
    // second inserts it, or takes the one another thread inserted meanwhile, and the spare is
    // freed on return.
    for (;;) {
        CStockKey2* revived = nullptr;
        bool taken = false;
        {
            CScopedLock hold(m_lock);
            auto it = m_records.find(key);
            if (it != m_records.end() && it->second.record) {
                // Only a record coming back from zero is refreshed, as its attributes may have
                // gone stale while nobody held it.
                revived = it->second.refs == 0 ? it->second.record.get() : nullptr;
                ++it->second.refs;
                taken = true;
            } else if (fresh) {
                Entry& entry = m_records[key];
                entry.record = std::move(fresh);
                ++entry.refs;
                return true;
            }
        }
        if (taken) {
            if (revived)
                revived->UpdateQuote();
            return true;
        }
        fresh.reset(new CStockKey2(symbol, this));
    }
}

// Adds no reference, unlike AddPoolStockKey, and gives null for a record that is kept but has no
// references.
CStockKey2* CStockkeyPoolMgr2::GetPoolStockKey(LPCSTR symbol)
{
    if (!symbol || !*symbol)
        return nullptr;
    CScopedLock hold(m_lock);
    auto it = m_records.find(Key(symbol));
    return it != m_records.end() && it->second.refs > 0 ? it->second.record.get() : nullptr;
}

void CStockkeyPoolMgr2::DelPoolStockKey(LPCSTR symbol)
{
    if (!symbol || !*symbol)
        return;
    CScopedLock hold(m_lock);
    auto it = m_records.find(Key(symbol));
    if (it == m_records.end() || it->second.refs <= 0)
        return;
    // The record stays for reuse, but its tick and bar counts go, so notifications find no
    // followers.
    if (--it->second.refs == 0)
        it->second.record->StopFollowing();
}

void CStockkeyPoolMgr2::ClearPoolStockKey()
{
    // Declared outside the inner scope so that the records are destroyed after the lock is
    // released. Reference counts are not consulted: record pointers handed out earlier end here.
    std::unordered_map<std::string, Entry> gone;
    {
        CScopedLock hold(m_lock);
        gone.swap(m_records);
    }
}

int CStockkeyPoolMgr2::GetRefCount(LPCSTR symbol) const
{
    if (!symbol || !*symbol)
        return 0;
    CScopedLock hold(m_lock);
    auto it = m_records.find(Key(symbol));
    return it != m_records.end() ? it->second.refs : 0;
}
