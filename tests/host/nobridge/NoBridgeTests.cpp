// The host libraries in a process whose executable exports no bridge: each
// answers as a host without that data.
#include <gtest/gtest.h>

#include <CheckFileName.h>
#include <ConnProxy.h>
#include <Directory.h>
#include <HostBridge.h>
#include <InfoProxy.h>
#include <SingleDBChecker.h>
#include <StockKey2.h>
#include <TADataUtil.h>
#include <tqCommon.h>

#include "TestSupport.h"

using testing_support::DialogWatcher;

TEST(NoBridge, ProxiesAnswerThatTheyKnowNothing)
{
    // The tests here rest on this lookup failing; if a bridge function were found, the answers
    // below would prove nothing.
    ASSERT_EQ(HostBridgeFind<PFN_HostSymbolField>("HostSymbolField"), nullptr);
    int state = 7;
    EXPECT_EQ(TQSGetConnState(&state), 0);
    // The outputs start with values that are neither null nor zero, so the checks show that the
    // call clears them.
    const char* text = "x";
    int length = 5;
    EXPECT_EQ(VXGetInfoData(38, &text, &length), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(length, 0);
    int type = 5;
    // Here a result other than zero means failure, unlike the two calls above, which answer 0; the
    // output is still cleared.
    EXPECT_NE(CDirectory::instance()->FindExchangeQuoteType(7, &type), 0);
    EXPECT_EQ(type, 0);
}

TEST(NoBridge, ModalDialogsAreAlwaysAllowed)
{
    EXPECT_EQ(CSingleDBChecker::Check((HWND) nullptr, true), 1);
    // These calls return nothing to compare; the test requires just that they come back without a
    // host behind them.
    CSingleDBChecker::AddRef();
    CSingleDBChecker::Release();
    HWND one = ::GetDesktopWindow();
    tqSetFilterHwnd({one}, 0);
    tqRemoveFilterHwnd({one});
}

TEST(NoBridge, MessagesFallBackToTheSystemMessageBox)
{
    // The watcher has to exist before the call, because a system message box holds its caller
    // until someone answers it.
    DialogWatcher watcher(IDOK);
    EXPECT_EQ(CCheckFileName::IsValidName((HWND) nullptr, "a|b", 1), 0);
    auto texts = watcher.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CCheckFileName::GetMessageText(CCheckFileName::NAME_BAD_CHARACTER));
}

TEST(NoBridge, NoSymbolIsKnownAndNoBarIsLoaded)
{
    CStockkeyPoolMgr2 pool(20);
    EXPECT_FALSE(pool.AddPoolStockKey("600000.SH", false, true));
    EXPECT_EQ(pool.GetPoolStockKey("600000.SH"), nullptr);

    CStockKey2 record("600000.SH");
    // Field 1 is the code given to the constructor and needs no host, while field 2 is empty
    // without one.
    EXPECT_EQ(record.GetAttrFieldString(1, -1, -1), "600000.SH");
    EXPECT_EQ(record.GetAttrFieldString(2, -1, -1), "");
    // An unknown number is the smallest 32-bit integer, -2147483648, for the price and the same
    // value as a double for the volume. It is not zero, so callers must compare with it before
    // calculating.
    EXPECT_EQ(record.GetPriceField(48), (long)0x80000000);
    EXPECT_EQ(record.GetVolumeField(52), -2147483648.0);
    EXPECT_EQ(record.GetAttr(), nullptr);
    EXPECT_EQ(record.GetDecimalPoint(), 0);
    EXPECT_FALSE(record.OnSymbolQuoteNotify());
    // Success here does not mean that there is data: the next call still returns null.
    EXPECT_TRUE(record.AddRefKData(8));
    EXPECT_EQ(record.GetKData(8), nullptr);

    // The three bars put in beforehand must be gone after a load that finds nothing, whereas the
    // value keeps its -1.
    std::vector<TADataUtil::CTAData> bars(3);
    double value = -1.0;
    EXPECT_EQ(TADataUtil::LoadBars(bars, &record, VXService::FREQ_1D, &value, 0), 0);
    EXPECT_TRUE(bars.empty());
    EXPECT_EQ(value, -1.0);
}
