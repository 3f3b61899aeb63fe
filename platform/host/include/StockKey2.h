// Host quote-record library: one record per symbol, shared through a pool
// with reference counts. The records read the host's data for their symbol.
#pragma once

#include <afx.h>

#include <VXService.h>

#include <map>
#include <string>
#include <vector>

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

class CStockKey2 {
public:
    explicit CStockKey2(LPCSTR symbol);
    virtual ~CStockKey2();

    // The record updates itself from the host's data; true when it changed.
    bool OnSymbolSunriseNotify();
    bool OnSymbolQuoteNotify();
    bool OnSymbolTickNotify(const VXService::RTDataArgs* tick, int count, std::vector<VXService::RTDataArgs>& out);
    bool OnSymbolTickListNotify(const VXService::RTDataArgs* ticks, int count,
                                std::vector<VXService::RTDataArgs>& out);
    bool OnHistDataChangeNotify(int v1, long v2, long v3, long v4, int v5, int v6, long v7, int& out1, int& out2);
    bool OnMinDataNotify();
    void UpdateQuote();

    void RefTickID(int n);
    void UnrefTickID(int n);
    bool AddRefKData(int freq);
    bool RemoveRefKData(int freq);
    // The live bar record at a frequency that was referenced, else null.
    CInstantKData* GetKData(int freq);

    // (1, -1, -1) the code handed to the host, (1, 7, -1) the code shown,
    // (1, 8, -1) the code the pattern service expects, (2, -1, -1) the name.
    CString GetAttrFieldString(int field, int a, int b) const;
    long GetField(int field) const;
    long GetPriceField(int field) const;
    double GetVolumeField(int field) const;
    long GetAttrField(int field) const;
    const CStockAttrBlock* GetAttr() const;
    int GetDecimalPoint() const;
    // Minimum price step (may be 0).
    long FindSpread(VXService::IFormatHelper* formatter, int which, int* out) const;
    // Trading-unit size at a frequency (callers use 1 when it is 0 or less).
    long GetDBLotSize(int freq) const;
    // The host's unit code of the symbol's volumes.
    int GetUnitCode() const;
    CString GetPriceFieldString(VXService::IFormatHelper* formatter, int field) const;
    // The change text without a sign.
    CString GetPriceDiffString(VXService::IFormatHelper* formatter, long price, long basePrice) const;
    // True: no chart at frequencies 9, 10, 12 and 13, and no sub chart but volume.
    bool IsTFXStockM() const;

    LPCSTR GetSymbol() const { return m_symbol; }

private:
    CString m_symbol;
};

class CStockkeyPoolMgr2 {
public:
    explicit CStockkeyPoolMgr2(int initialSize);
    ~CStockkeyPoolMgr2();

    bool Init(VXService::IVXService* service);
    VXService::IVXService* GetService() const { return m_pService; }
    // Takes one reference; true when the pool holds the symbol afterwards,
    // false when the host does not know the symbol.
    bool AddPoolStockKey(LPCSTR symbol, bool arg1, bool arg2);
    CStockKey2* GetPoolStockKey(LPCSTR symbol);
    // Releases one reference; the record goes with the last one.
    void DelPoolStockKey(LPCSTR symbol);
    void ClearPoolStockKey();

private:
    struct Entry {
        CStockKey2* record;
        int refs;
    };
    VXService::IVXService* m_pService = nullptr; // borrowed
    int m_nInitialSize;
    std::map<std::string, Entry> m_records;
    CRITICAL_SECTION m_lock;
};
