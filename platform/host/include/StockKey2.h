// Host quote-record library: one record per symbol, shared through a pool
// with reference counts. The records read the host's data for their symbol.
#pragma once

#include <afx.h>

#include <VXService.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CStockkeyPoolMgr2;

// The symbol's attribute block, handed to the number formatter.
struct CStockAttrBlock {
    long priceField;  // the price field the formatter takes
    long market;      // attribute 110
    long subType;     // attribute 111
};

// The symbol's newest bar at one frequency as the host keeps it live.
class CInstantKData {
public:
    virtual ~CInstantKData() = default;
    virtual int GetFreq() const = 0;          // 0
    virtual long GetDate() const = 0;         // 1
    virtual long GetTime() const = 0;         // 2
    // 3 and 4: the two values a quote title compares to tell whether the
    // session's reference prices apply.
    virtual long GetSessionDate() const = 0;  // 3
    virtual long GetTradeDate() const = 0;    // 4
};

// Every read goes to the host at once, so a record always shows the host's
// current data; what the record keeps itself (references, the data version
// each notification saw last) is guarded by its own lock, so the host may
// notify on a thread of its own while the UI thread reads.
class CStockKey2 {
public:
    // A record of its own, outside any pool (formatting then needs a formatter).
    explicit CStockKey2(LPCSTR symbol);
    virtual ~CStockKey2();

    // The record updates itself from the host's data; true when it changed.
    // Sunrise, quote and minute data compare the host's data version with the
    // one the same notification saw last. Ticks count while tick updates run
    // (RefTickID) and are handed back in out. A history change counts while
    // bars are referenced at its frequency (the first value; any frequency
    // when it is none); its outputs are left as given.
    bool OnSymbolSunriseNotify();
    bool OnSymbolQuoteNotify();
    bool OnSymbolTickNotify(const VXService::RTDataArgs* tick, int count, std::vector<VXService::RTDataArgs>& out);
    bool OnSymbolTickListNotify(const VXService::RTDataArgs* ticks, int count,
                                std::vector<VXService::RTDataArgs>& out);
    bool OnHistDataChangeNotify(int v1, long v2, long v3, long v4, int v5, int v6, long v7, int& out1, int& out2);
    bool OnMinDataNotify();
    // Reads the attribute block again.
    void UpdateQuote();

    // Start and stop tick updates (counted).
    void RefTickID(int n);
    void UnrefTickID(int n);
    // Start and stop bar updates at a frequency (1 to 16, counted); false for
    // another frequency, or when no reference is left to remove.
    bool AddRefKData(int freq);
    bool RemoveRefKData(int freq);
    // The live bar record at a referenced frequency when the host keeps one,
    // else null. It stays valid as long as the record.
    CInstantKData* GetKData(int freq);

    // (1, -1, -1) the code handed to the host, (1, 7, -1) the code shown,
    // (1, 8, -1) the code the pattern service expects, (2, -1, -1) the name.
    // A code the host does not give is the record's own symbol; other texts
    // are empty.
    CString GetAttrFieldString(int field, int a, int b) const;
    // Fields the host does not give: 0x80000000 (no value) for GetField and
    // GetPriceField, -2147483648.0 for GetVolumeField, 0 for GetAttrField.
    long GetField(int field) const;
    long GetPriceField(int field) const;
    double GetVolumeField(int field) const;
    long GetAttrField(int field) const;
    // Null when the host gives no market attribute for the symbol.
    const CStockAttrBlock* GetAttr() const;
    // Price decimals, 0 to 9 (0 when the host does not say).
    int GetDecimalPoint() const;
    // Minimum price step (may be 0); out receives the price decimals.
    long FindSpread(VXService::IFormatHelper* formatter, int which, int* out) const;
    // Trading-unit size at a frequency (callers use 1 when it is 0 or less).
    long GetDBLotSize(int freq) const;
    // The host's unit code of the symbol's volumes.
    int GetUnitCode() const;
    // The host's text of price field "field"; "--" for no value, or without
    // a formatter (the given one, else the pool service's) or attribute block.
    CString GetPriceFieldString(VXService::IFormatHelper* formatter, int field) const;
    // The change text without a sign: the formatted distance between the two
    // prices; "--" when either is no value, or as above.
    CString GetPriceDiffString(VXService::IFormatHelper* formatter, long price, long basePrice) const;
    // True: no chart at frequencies 9, 10, 12 and 13, and no sub chart but volume.
    bool IsTFXStockM() const;

    LPCSTR GetSymbol() const { return m_symbol; }

private:
    friend class CStockkeyPoolMgr2;
    class CKData;
    enum { SEEN_SUNRISE, SEEN_QUOTE, SEEN_MINDATA, SEEN_COUNT };

    CStockKey2(LPCSTR symbol, CStockkeyPoolMgr2* pool);
    CStockKey2(const CStockKey2&) = delete;
    CStockKey2& operator=(const CStockKey2&) = delete;

    long ReadNumber(int kind, int field, int a, int b, long absent) const;
    long ReadVersion() const;
    bool VersionChanged(int which);
    void RefreshAttr();
    // The pool stopped holding the record: it follows nothing any more.
    void StopFollowing();
    VXService::IFormatHelper* Formatter(VXService::IFormatHelper* given) const;
    CString FormatPrice(VXService::IFormatHelper* formatter, long value, long precisionOf) const;

    CString m_symbol;
    CStockkeyPoolMgr2* m_pPool; // the pool holding the record, null outside one; outlives the record
    mutable CRITICAL_SECTION m_lock;
    CStockAttrBlock m_attr = {0, 0, 0};
    bool m_hasAttr = false;
    long m_seen[SEEN_COUNT];
    int m_tickRefs = 0;
    std::map<int, int> m_kdataRefs;
    std::map<int, std::unique_ptr<CKData>> m_kdata;
};

class CStockkeyPoolMgr2 {
public:
    explicit CStockkeyPoolMgr2(int initialSize);
    ~CStockkeyPoolMgr2();

    bool Init(VXService::IVXService* service);
    VXService::IVXService* GetService() const { return m_pService; }
    // Takes one reference; true when the pool holds the symbol afterwards,
    // false when the host does not know the symbol. Codes are compared
    // without regard to case. The two flags are the host's (callers pass
    // false, true) and change nothing here.
    bool AddPoolStockKey(LPCSTR symbol, bool arg1, bool arg2);
    // The record while the pool holds a reference to it, else null.
    CStockKey2* GetPoolStockKey(LPCSTR symbol);
    // Releases one reference. With the last one the pool stops holding the
    // record and it follows no ticks or bars any more, but the object itself
    // stays valid until ClearPoolStockKey or the pool's end, so that a
    // record taken just before on another thread is never left dangling; a
    // later AddPoolStockKey of the symbol takes the same record back.
    void DelPoolStockKey(LPCSTR symbol);
    // Drops every record (teardown: nobody may use one afterwards).
    void ClearPoolStockKey();
    // References held for the symbol (0 when none).
    int GetRefCount(LPCSTR symbol) const;

private:
    CStockkeyPoolMgr2(const CStockkeyPoolMgr2&) = delete;
    CStockkeyPoolMgr2& operator=(const CStockkeyPoolMgr2&) = delete;
    static std::string Key(LPCSTR symbol);

    struct Entry {
        std::unique_ptr<CStockKey2> record;
        int refs = 0;
    };
    VXService::IVXService* m_pService = nullptr; // borrowed
    std::unordered_map<std::string, Entry> m_records;
    mutable CRITICAL_SECTION m_lock;
};
