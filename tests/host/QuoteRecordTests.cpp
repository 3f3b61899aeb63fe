// The quote-record library: records reading the host, and the shared pool
// with its reference counts, used from two threads at once.
#include <gtest/gtest.h>

#include <StockKey2.h>

#include "FakeHostBridge.h"

#include <atomic>
#include <limits.h>
#include <stdio.h>
#include <set>
#include <thread>

namespace {

// The lowest 32-bit long, -2147483648, which records answer where the host has no price or quote
// value. Volumes answer the same number as a double.
const long kNoValue = (long)0x80000000;

// Writes the arguments it receives into the text, so a test can read from P1025/10/21/3 the price,
// base, price field and precision that the record passed.
class FakeFormatter : public VXService::IFormatHelper {
public:
    void FormatPrice(CString& out, long price, int base, long attrPriceField, int precision) override
    {
        out.Format("P%ld/%d/%ld/%d", price, base, attrPriceField, precision);
    }
    void FormatVolume(CString& out, double value, int, int) override { out.Format("V%.0f", value); }
    void FormatDate(CString& out, long date, int) override { out.Format("%ld", date); }
    void FormatTime(CString& out, long time, int) override { out.Format("%ld", time); }
    void FormatAttrVolume(CString& out, const void*, double value, const double*, int, int, int, int) override
    {
        out.Format("A%.0f", value);
    }
    void GetPricePrecision(const void* attr, long price, int* precision) override
    {
        lastAttr = attr;
        lastPrecisionPrice = price;
        // A negative override leaves the caller's precision untouched, which lets a test see the
        // value the record had put there beforehand.
        if (precisionOverride >= 0)
            *precision = precisionOverride;
    }
    const void* lastAttr = nullptr;
    long lastPrecisionPrice = 0;
    int precisionOverride = -1;
};

class FakeMarketData : public VXService::IVXService {
public:
    void Advise(VXService::IVXServiceEvent*) override {}
    void Unadvise(VXService::IVXServiceEvent*) override {}
    VXService::IFormatHelper* GetFormatHelper() override { return &formatter; }
    FakeFormatter formatter;
};

const char* const kBank = "600000.SH";

// Gives the bank the values the tests read. The lot size is stored under FREQ_1D, so asking at
// another frequency finds nothing. These numbers, and the version that AddSymbol sets to 1, are
// what the expectations below are worked out from.
void AddBank()
{
    fake_host::AddSymbol(kBank, "Pudong Bank");
    fake_host::SetNumber(kBank, HOST_FIELD_PRICE, 48, 1025);
    fake_host::SetNumber(kBank, HOST_FIELD_PRICE, 6, 1000);
    fake_host::SetNumber(kBank, HOST_FIELD_QUOTE, 714, 1440);
    fake_host::SetReal(kBank, HOST_FIELD_VOLUME, 52, 123456.0);
    fake_host::SetNumber(kBank, HOST_FIELD_ATTR, 110, 2);
    fake_host::SetNumber(kBank, HOST_FIELD_ATTR, 111, 1);
    fake_host::SetNumber(kBank, HOST_FIELD_ATTR, 112, 7);
    fake_host::SetNumber(kBank, HOST_FIELD_ATTR, HOST_ATTR_PRICEFORMAT, 21);
    fake_host::SetNumber(kBank, HOST_FIELD_DECIMALS, 0, 2);
    fake_host::SetNumber(kBank, HOST_FIELD_SPREAD, 1, 1);
    fake_host::SetNumber(kBank, HOST_FIELD_LOTSIZE, 0, 100, VXService::FREQ_1D);
    fake_host::SetNumber(kBank, HOST_FIELD_UNITCODE, 0, 10);
}

// Hands each test a record taken from an initialised pool. The host must know the symbol before
// AddPoolStockKey, which refuses unknown ones. The pool is declared after the service, so it is
// destroyed first and does not outlive the formatter it was given.
class QuoteRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_host::Reset();
        AddBank();
        pool.Init(&service);
        ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
        record = pool.GetPoolStockKey(kBank);
        ASSERT_NE(record, nullptr);
    }
    FakeMarketData service;
    CStockkeyPoolMgr2 pool{20};
    CStockKey2* record = nullptr;
};

} // namespace

TEST_F(QuoteRecord, ReadsItsFieldsFromTheHost)
{
    EXPECT_EQ(record->GetAttrFieldString(1, -1, -1), "600000.SH");
    EXPECT_EQ(record->GetAttrFieldString(1, 7, -1), "600000");
    EXPECT_EQ(record->GetAttrFieldString(1, 8, -1), "X600000");
    EXPECT_EQ(record->GetAttrFieldString(2, -1, -1), "Pudong Bank");
    EXPECT_EQ(record->GetPriceField(48), 1025);
    EXPECT_EQ(record->GetField(714), 1440);
    EXPECT_EQ(record->GetVolumeField(52), 123456.0);
    EXPECT_EQ(record->GetAttrField(112), 7);
    EXPECT_EQ(record->GetDecimalPoint(), 2);
    EXPECT_EQ(record->GetDBLotSize(VXService::FREQ_1D), 100);
    EXPECT_EQ(record->GetUnitCode(), 10);
    EXPECT_FALSE(record->IsTFXStockM());
    // No notification is sent between this write and the next read, so the flag has to come from
    // the host on each call.
    fake_host::SetNumber(kBank, HOST_FIELD_TFXM, 0, 1);
    EXPECT_TRUE(record->IsTFXStockM());
    int decimals = -1;
    EXPECT_EQ(record->FindSpread(&service.formatter, 1, &decimals), 1);
    EXPECT_EQ(decimals, 2);

    const CStockAttrBlock* attr = record->GetAttr();
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->market, 2);
    EXPECT_EQ(attr->subType, 1);
    EXPECT_EQ(attr->priceField, 21);
}

TEST_F(QuoteRecord, AnswersNoValueForWhatTheHostDoesNotGive)
{
    EXPECT_EQ(record->GetPriceField(49), kNoValue);
    EXPECT_EQ(record->GetField(1001), kNoValue);
    EXPECT_EQ(record->GetVolumeField(53), -2147483648.0);
    // Attributes and lot sizes answer 0 when absent, unlike prices, whose missing value is
    // kNoValue.
    EXPECT_EQ(record->GetAttrField(150), 0);
    EXPECT_EQ(record->GetDBLotSize(VXService::FREQ_1W), 0);
    EXPECT_EQ(record->GetAttrFieldString(3, -1, -1), "");
    // A negative spread counts as none, and both the formatter and the decimals pointer may be
    // null.
    fake_host::SetNumber(kBank, HOST_FIELD_SPREAD, 1, -4);
    EXPECT_EQ(record->FindSpread(nullptr, 1, nullptr), 0);

    // Decimals stay where ten to their power fits 32 bits.
    fake_host::SetNumber(kBank, HOST_FIELD_DECIMALS, 0, 14);
    // Ten to the ninth, 1,000,000,000, fits a 32-bit signed number and ten to the tenth does not,
    // so 14 is cut to 9; a negative count becomes 0.
    EXPECT_EQ(record->GetDecimalPoint(), 9);
    fake_host::SetNumber(kBank, HOST_FIELD_DECIMALS, 0, -3);
    EXPECT_EQ(record->GetDecimalPoint(), 0);
}

TEST_F(QuoteRecord, AttributeBlockFollowsTheHost)
{
    // Without a price-format code the decimals are handed to the formatter.
    fake_host::Forget(kBank);
    AddBank();
    // Erasing straight from the map bypasses Upper(), so the key must be spelled as stored, in
    // upper case, with -1 for the two unused numbers.
    fake_host::Host().fields.erase(std::make_tuple(std::string(kBank), (int)HOST_FIELD_ATTR,
                                                   (int)HOST_ATTR_PRICEFORMAT, -1, -1));
    fake_host::SetNumber(kBank, HOST_FIELD_ATTR, 110, 15);
    // AddBank put the version back to 1, so no higher version announces the change; this call has
    // to bring in the new attributes by itself.
    record->UpdateQuote();
    ASSERT_NE(record->GetAttr(), nullptr);
    EXPECT_EQ(record->GetAttr()->market, 15);
    EXPECT_EQ(record->GetAttr()->priceField, 2);

    // A symbol without a market attribute has no block.
    fake_host::Host().fields.erase(std::make_tuple(std::string(kBank), (int)HOST_FIELD_ATTR, 110, -1, -1));
    record->OnSymbolSunriseNotify();
    EXPECT_EQ(record->GetAttr(), nullptr);
}

TEST_F(QuoteRecord, FormatsPricesThroughTheFormatter)
{
    FakeFormatter own;
    own.precisionOverride = 3;
    // 1025 is price field 48, 10 the unit code, 21 the price format and 3 the formatter's
    // override, which wins over the host's 2 decimals.
    EXPECT_EQ(record->GetPriceFieldString(&own, 48), "P1025/10/21/3");
    EXPECT_EQ(own.lastAttr, record->GetAttr());
    EXPECT_EQ(own.lastPrecisionPrice, 1025);
    // Without one given, the pool's market-data formatter; the precision is
    // then the formatter's or else the decimals.
    EXPECT_EQ(record->GetPriceFieldString(nullptr, 48), "P1025/10/21/2");
    EXPECT_EQ(record->GetPriceFieldString(&own, 49), "--");

    // The difference is formatted without its sign: 1025 - 1000 and 1000 - 1025 both give 25.
    EXPECT_EQ(record->GetPriceDiffString(&own, 1000, 1025), "P25/10/21/3");
    EXPECT_EQ(record->GetPriceDiffString(&own, 1025, 1000), "P25/10/21/3");
    EXPECT_EQ(record->GetPriceDiffString(&own, 1000, 1000), "P0/10/21/3");
    EXPECT_EQ(record->GetPriceDiffString(&own, kNoValue, 1000), "--");
    EXPECT_EQ(record->GetPriceDiffString(&own, 1000, kNoValue), "--");
    // 2147483647 minus -2147483647 is 4294967294, which no 32-bit long holds, so the answer is the
    // no-value text rather than a wrapped number.
    EXPECT_EQ(record->GetPriceDiffString(&own, LONG_MAX, -LONG_MAX), "--");

    // A record outside any pool has no formatter of its own.
    CStockKey2 alone(kBank);
    EXPECT_EQ(alone.GetPriceFieldString(nullptr, 48), "--");
    EXPECT_EQ(alone.GetPriceFieldString(&own, 48), "P1025/10/21/3");
}

TEST_F(QuoteRecord, NotificationsAnswerWhetherTheHostsDataChanged)
{
    // The record already knows version 1 from SetUp, so nothing is new until BumpVersion makes it
    // 2.
    EXPECT_FALSE(record->OnSymbolQuoteNotify());
    fake_host::BumpVersion(kBank);
    EXPECT_TRUE(record->OnSymbolQuoteNotify());
    EXPECT_FALSE(record->OnSymbolQuoteNotify());
    // Each kind of notification sees a change once.
    EXPECT_TRUE(record->OnMinDataNotify());
    EXPECT_FALSE(record->OnMinDataNotify());
    EXPECT_TRUE(record->OnSymbolSunriseNotify());
    EXPECT_FALSE(record->OnSymbolSunriseNotify());
}

TEST_F(QuoteRecord, TicksCountOnlyWhileTheyAreFollowed)
{
    VXService::RTDataArgs ticks[2] = {{20240105, 93000, 1020, 100.0, 1}, {20240105, 93003, 1021, 50.0, 2}};
    std::vector<VXService::RTDataArgs> out;
    EXPECT_FALSE(record->OnSymbolTickNotify(ticks, 1, out));
    // The argument is an amount added to a count, not an identifier: UnrefTickID(5) below ends the
    // following although 5 was never passed here.
    record->RefTickID(1);
    record->RefTickID(1);
    EXPECT_TRUE(record->OnSymbolTickNotify(ticks, 1, out));
    EXPECT_TRUE(record->OnSymbolTickListNotify(ticks, 2, out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].serial, 2);
    EXPECT_FALSE(record->OnSymbolTickNotify(nullptr, 1, out));
    EXPECT_FALSE(record->OnSymbolTickNotify(ticks, 0, out));
    record->UnrefTickID(1);
    EXPECT_TRUE(record->OnSymbolTickNotify(ticks, 1, out));
    // Taking off 5 with 1 left stops at 0. Were the count to reach -4, the next RefTickID(1) would
    // give -3 and the last tick would be refused.
    record->UnrefTickID(5);
    EXPECT_FALSE(record->OnSymbolTickNotify(ticks, 1, out));
    record->RefTickID(1);
    EXPECT_TRUE(record->OnSymbolTickNotify(ticks, 1, out));
}

TEST_F(QuoteRecord, BarReferencesDecideHistoryChangesAndLiveBars)
{
    int out1 = -1, out2 = -1;
    EXPECT_FALSE(record->OnHistDataChangeNotify(11, 0, 0, 0, 0, 0, 0, out1, out2));
    EXPECT_EQ(record->GetKData(8), nullptr);
    EXPECT_FALSE(record->AddRefKData(0));
    EXPECT_FALSE(record->AddRefKData(17));
    EXPECT_FALSE(record->RemoveRefKData(8));

    ASSERT_TRUE(record->AddRefKData(8));
    EXPECT_TRUE(record->OnHistDataChangeNotify(8, 0, 0, 0, 0, 0, 0, out1, out2));
    EXPECT_FALSE(record->OnHistDataChangeNotify(11, 0, 0, 0, 0, 0, 0, out1, out2));
    // A change notice for frequency 0 is accepted on the strength of the reference to 8, although
    // 0 itself cannot be referenced.
    EXPECT_TRUE(record->OnHistDataChangeNotify(0, 0, 0, 0, 0, 0, 0, out1, out2));
    EXPECT_EQ(out1, -1);
    EXPECT_EQ(out2, -1);

    // Referenced, but the host keeps no live bar at that frequency yet.
    EXPECT_EQ(record->GetKData(8), nullptr);
    // Live-bar values sit in the slot numbered by the frequency, here 8: field 1 is the date, 2
    // the time, and 3 and 4 the pair behind the session and trade dates compared further down.
    fake_host::SetNumber(kBank, HOST_FIELD_KDATA, 1, 20240105, 8);
    fake_host::SetNumber(kBank, HOST_FIELD_KDATA, 2, 150000, 8);
    fake_host::SetNumber(kBank, HOST_FIELD_KDATA, 3, 20240105, 8);
    fake_host::SetNumber(kBank, HOST_FIELD_KDATA, 4, 20240104, 8);
    CInstantKData* live = record->GetKData(8);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetFreq(), 8);
    EXPECT_EQ(live->GetDate(), 20240105);
    EXPECT_EQ(live->GetTime(), 150000);
    EXPECT_NE(live->GetSessionDate(), live->GetTradeDate());
    // The bar object reads through to the host: changing field 4 makes the two dates equal on the
    // pointer already held, with no notification and no new GetKData call.
    fake_host::SetNumber(kBank, HOST_FIELD_KDATA, 4, 20240105, 8);
    EXPECT_EQ(live->GetSessionDate(), live->GetTradeDate());
    EXPECT_EQ(record->GetKData(8), live);

    EXPECT_TRUE(record->RemoveRefKData(8));
    EXPECT_EQ(record->GetKData(8), nullptr);
    EXPECT_FALSE(record->OnHistDataChangeNotify(8, 0, 0, 0, 0, 0, 0, out1, out2));
}

// Leaves the pool without Init, so these tests cover counting and lookup with no market-data
// service behind it.
class QuotePool : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake_host::Reset();
        AddBank();
        fake_host::AddSymbol("000001.SZ", "Ping An");
    }
    CStockkeyPoolMgr2 pool{20};
};

TEST_F(QuotePool, CountsReferencesPerSymbolWithoutRegardToCase)
{
    EXPECT_EQ(pool.GetPoolStockKey(kBank), nullptr);
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    CStockKey2* first = pool.GetPoolStockKey(kBank);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetSymbol(), kBank);
    ASSERT_TRUE(pool.AddPoolStockKey("600000.sh", false, true));
    EXPECT_EQ(pool.GetPoolStockKey("600000.Sh"), first);
    EXPECT_EQ(pool.GetRefCount(kBank), 2);

    pool.DelPoolStockKey("600000.sh");
    EXPECT_EQ(pool.GetPoolStockKey(kBank), first);
    pool.DelPoolStockKey(kBank);
    EXPECT_EQ(pool.GetPoolStockKey(kBank), nullptr);
    EXPECT_EQ(pool.GetRefCount(kBank), 0);
    pool.DelPoolStockKey(kBank);  // one too many: nothing happens
    EXPECT_EQ(pool.GetRefCount(kBank), 0);

    // Taken again, the symbol gets its record back.
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    // The same pointer comes back, so a record released by its last reference was put aside, not
    // destroyed; holders of an old pointer depend on that.
    EXPECT_EQ(pool.GetPoolStockKey(kBank), first);
    EXPECT_EQ(pool.GetRefCount(kBank), 1);
}

TEST_F(QuotePool, RefusesSymbolsTheHostDoesNotKnow)
{
    EXPECT_FALSE(pool.AddPoolStockKey("999999.XX", false, true));
    EXPECT_EQ(pool.GetPoolStockKey("999999.XX"), nullptr);
    EXPECT_FALSE(pool.AddPoolStockKey("", false, true));
    EXPECT_FALSE(pool.AddPoolStockKey(nullptr, false, true));
    EXPECT_EQ(pool.GetPoolStockKey(nullptr), nullptr);
    pool.DelPoolStockKey(nullptr);

    // A released symbol the host has since forgotten is not taken back.
    ASSERT_TRUE(pool.AddPoolStockKey("000001.SZ", false, true));
    pool.DelPoolStockKey("000001.SZ");
    fake_host::Forget("000001.SZ");
    EXPECT_FALSE(pool.AddPoolStockKey("000001.SZ", false, true));
    // A held one keeps its record, whatever the host says meanwhile.
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    fake_host::Forget(kBank);
    EXPECT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    EXPECT_EQ(pool.GetRefCount(kBank), 2);
}

TEST_F(QuotePool, ARecordLeftByItsLastReferenceFollowsNothing)
{
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    CStockKey2* record = pool.GetPoolStockKey(kBank);
    record->RefTickID(1);
    record->AddRefKData(VXService::FREQ_1D);
    pool.DelPoolStockKey(kBank);

    // Still a valid object for whoever took it just before.
    VXService::RTDataArgs tick = {20240105, 93000, 1020, 100.0, 1};
    std::vector<VXService::RTDataArgs> out;
    int o1 = -1, o2 = -1;
    EXPECT_FALSE(record->OnSymbolTickNotify(&tick, 1, out));
    EXPECT_FALSE(record->OnHistDataChangeNotify(VXService::FREQ_1D, 0, 0, 0, 0, 0, 0, o1, o2));
    EXPECT_EQ(record->GetPriceField(48), 1025);

    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    // Taking the symbol again returns the record without its earlier tick reference; whoever wants
    // ticks must call RefTickID again.
    EXPECT_FALSE(record->OnSymbolTickNotify(&tick, 1, out));
}

TEST_F(QuotePool, ClearDropsEveryRecord)
{
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    ASSERT_TRUE(pool.AddPoolStockKey("000001.SZ", false, true));
    pool.ClearPoolStockKey();
    EXPECT_EQ(pool.GetPoolStockKey(kBank), nullptr);
    EXPECT_EQ(pool.GetPoolStockKey("000001.SZ"), nullptr);
    EXPECT_EQ(pool.GetRefCount(kBank), 0);
    EXPECT_TRUE(pool.AddPoolStockKey(kBank, false, true));
}

TEST_F(QuotePool, TwoThreadsAddGetAndDeleteTogether)
{
    const char* symbols[] = {kBank, "000001.SZ", "600519.SH", "000002.SZ"};
    for (const char* s : symbols)
        fake_host::AddSymbol(s, "x");
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    // Every pointer the pool hands out for a symbol, per symbol.
    CRITICAL_SECTION seenLock;
    ::InitializeCriticalSection(&seenLock);
    std::map<std::string, std::set<CStockKey2*>> seen;

    auto work = [&](int offset) {
        while (!go)
            ::Sleep(0);
        for (int i = 0; i < 2000; ++i) {
            // The offset keeps the workers' sequences one symbol apart: at i = 0 one takes kBank
            // and the other 000001.SZ. With both adding and deleting, a symbol's count moves
            // between 0, 1 and 2.
            const char* s = symbols[(i + offset) % 4];
            if (!pool.AddPoolStockKey(s, false, true)) {
                ++failures;
                continue;
            }
            // This worker holds a reference here, so null is a failure. Even rounds look up the
            // lower-case spelling; the temporary CString lives until the call has returned.
            CStockKey2* r = pool.GetPoolStockKey(i % 2 ? s : CString(s).MakeLower().GetString());
            if (!r) {
                ++failures;
            } else {
                r->OnSymbolQuoteNotify();
                if (r->GetPriceField(6) == 0)
                    ++failures;
                ::EnterCriticalSection(&seenLock);
                seen[s].insert(r);
                ::LeaveCriticalSection(&seenLock);
            }
            pool.DelPoolStockKey(s);
        }
    };
    // A third thread plays the host's market-data thread: it takes records
    // and updates them while the others add and drop them.
    auto relay = [&]() {
        while (!go)
            ::Sleep(0);
        for (int i = 0; i < 4000; ++i) {
            // No reference is taken here, so null is a normal answer, and the record may lose its
            // last reference while it is in use. That works because released records stay valid
            // objects.
            if (CStockKey2* r = pool.GetPoolStockKey(symbols[i % 4])) {
                std::vector<VXService::RTDataArgs> out;
                VXService::RTDataArgs tick = {20240105, 93000, 1020, 1.0, i};
                r->OnSymbolTickNotify(&tick, 1, out);
                r->OnSymbolQuoteNotify();
                r->GetAttrFieldString(1, -1, -1);
            }
        }
    };
    fake_host::SetNumber("000001.SZ", HOST_FIELD_PRICE, 6, 900);
    fake_host::SetNumber("600519.SH", HOST_FIELD_PRICE, 6, 9000);
    fake_host::SetNumber("000002.SZ", HOST_FIELD_PRICE, 6, 700);
    std::thread a(work, 0), b(work, 1), c(relay);
    go = true;
    a.join();
    b.join();
    c.join();
    ::DeleteCriticalSection(&seenLock);

    EXPECT_EQ(failures, 0);
    for (const char* s : symbols) {
        EXPECT_EQ(pool.GetRefCount(s), 0) << s;
        EXPECT_EQ(pool.GetPoolStockKey(s), nullptr) << s;
        // Each symbol is added 1000 times, 500 by each worker, yet one record must have served
        // them all.
        EXPECT_EQ(seen[s].size(), 1u) << s;
    }
}

// Checks the order of locks. The host's thread holds the host lock and then enters the pool; if
// the pool asked the host while holding its own lock, the two threads could wait for each other
// for good.
TEST_F(QuotePool, AHostBusyNotifyingUnderItsOwnLockDoesNotDeadlock)
{
    ASSERT_TRUE(pool.AddPoolStockKey(kBank, false, true));
    std::atomic<bool> stop{false};
    // The host's thread holds its lock while it notifies the record.
    std::thread host([&]() {
        while (!stop) {
            fake_host::Lock();
            // The record asks the host from this thread, which enters the host's lock a second
            // time; that works because a critical section lets its owner back in.
            if (CStockKey2* r = pool.GetPoolStockKey(kBank))
                r->OnSymbolQuoteNotify();
            fake_host::Unlock();
        }
    });
    // Meanwhile the UI thread takes new symbols, which asks the host.
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread ui([&]() {
        for (int i = 0; i < 300; ++i) {
            // 000001.SZ goes from 0 to 1 in each round, so the pool has to ask the host each time.
            // The bank keeps its first reference and moves between 1 and 2, so the host's thread
            // continues to find it.
            pool.AddPoolStockKey("000001.SZ", false, true);
            pool.DelPoolStockKey("000001.SZ");
            pool.AddPoolStockKey(kBank, false, true);
            pool.DelPoolStockKey(kBank);
        }
        ::SetEvent(done);
    });
    // A join would never return from a deadlock, so the wait has a limit of 20 seconds and the
    // test can still report.
    if (::WaitForSingleObject(done, 20000) != WAIT_OBJECT_0) {
        // Both threads hang for good: end the program rather than the run.
        fprintf(stderr, "FAILED: the pool and the host waited for each other\n");
        // TerminateProcess skips the runtime's own clean-up, so the message has to be flushed
        // first.
        fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 3);
    }
    stop = true;
    host.join();
    ui.join();
    ::CloseHandle(done);
}
