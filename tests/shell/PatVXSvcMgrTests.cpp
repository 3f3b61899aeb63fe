// The market-data relay and the catalogue of the module's messages.
#include <gtest/gtest.h>

#include "PatternMessages.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <StockKey2.h>

#include "TqVarnelApp.h"

#include <functional>
#include <thread>

using namespace fakehost;
using namespace shelltest;

// Numbers the windows of every subsystem rely on.
static_assert(WM_PTN_QUOTE_UPDATE == 0x464 && WM_PTN_SET_SEARCH_KEY == 0x600 && WM_PTN_SHOW_MATCH == 0x601, "");
// These checks run at compile time, so renumbering a message stops the build before a test runs.
// The values are written as literals on purpose: comparing a constant with another constant would
// let both drift together.
static_assert(WM_PTN_COLORSET_CHANGED == 0x604 && WM_PTN_FONT_CHANGED == 0x609 && WM_PTN_TAB_CHANGED == 0x65C, "");
static_assert(WM_PTN_CMD_RESULT == 0x7ED && WM_PTN_CMD_ERROR == 0x7EE && WM_PTN_TOPMOST_CMD == 0x857, "");
// The same number as the hexadecimal check above, in decimal: 8 * 256 + 5 * 16 + 7 = 2135.
static_assert(WM_PTN_TOPMOST_CMD == 2135, "the caption button's message");
static_assert(WM_PTN_APP_STATE == 0x8B0 && WM_PTN_MAIN_ACTIVATED == 0x8B1 && WM_PTN_MAIN_CLOSING == 0x8B2, "");
static_assert(WM_PTN_TASK_DONE == 0x8B3 && WM_PTN_DESTROY_MAIN == 0x8B4, "");
static_assert(WM_PTN_RESULT_CHANGED == 0x911 && WM_PTN_SHOW_MATCH_COUNT == 0x912, "");
static_assert(WM_PTN_SEND_CHECKED == 0x920 && WM_PTN_CHECK_ALL == 0x921 && WM_PTN_UNCHECK_ALL == 0x922, "");
static_assert(WM_PTN_TAWND_PING == 0x979 && WM_PTN_THUMBNAIL_READY == 0xBD0 && WM_PTN_LIST_NOTIFY == 0xBD1, "");
static_assert(WM_PTN_GROUPBAR_NOTIFY == 0xBD2 && WM_PTN_LIBRARY_NOTIFY == 0xBD3, "");
static_assert(WM_PTN_HOTKEY == 0xC88 && WM_PTN_PROGRESS_CANCEL == 0xC89 && WM_PTN_GOTO_GROUP == 0xC99, "");
// These codes travel as the wParam of WM_PTN_QUOTE_UPDATE; the relay tests below compare the
// received wParam with them.
static_assert(PTN_QU_ALL == 0 && PTN_QU_SUNRISE == 3 && PTN_QU_QUOTE == 4 && PTN_QU_TICK == 5 && PTN_QU_TICKLIST == 6 &&
                  PTN_QU_HISTDATA == 10 && PTN_QU_MINDATA == 43, "");
static_assert(PTN_LN_CONTEXTMENU == 2 && PTN_LN_ENDRENAME == 3 && PTN_LN_BEGINRENAME == 4 && PTN_LN_SELCHANGED == 5 &&
                  PTN_LN_DBLCLK == 6, "");
static_assert(PTN_GN_SELCHANGING == 1 && PTN_GN_RBUTTONDOWN == 2 && PTN_GN_SELCHANGED == 3 &&
                  PTN_GN_CLICKSELECTED == 4 && PTN_GN_ENDRENAME == 5, "");
static_assert(PTN_LIB_KINDCHANGED == 1 && PTN_LIB_MODECHANGED == 2 && PTN_LIB_PATTERNSELECTED == 3 &&
                  PTN_LIB_PATTERNINFO == 5, "");

namespace {

// Gives each test its own host and main window, plus the event interface through which the test
// plays the host's part. The window is declared after the host, so it is destroyed first, while
// the host still exists.
class Relay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bridge is shared between tests. Assigning a fresh one before the window is built
        // keeps a quoteVersion set by one test from leaking into the next.
        TheBridge() = Bridge();
        win = std::make_unique<MainWindow>(host, false);
        events = win->Get();
    }
    FakeHost host;
    std::unique_ptr<MainWindow> win;
    VXService::IVXServiceEvent* events = nullptr;
};

} // namespace

TEST_F(Relay, ServiceNotificationReachesEveryLiveListener)
{
    Recorder a, b;
    auto* gone = new Recorder;
    CPatVXSvcMgr& relay = (*win)->m_vxSvcMgr;
    EXPECT_TRUE(relay.AddListener(a, FALSE));
    EXPECT_FALSE(relay.AddListener(a, FALSE)) << "no duplicates";
    // This listener is destroyed without RemoveListener, so the relay has to cope with an entry
    // whose window no longer exists.
    relay.AddListener(*gone, FALSE);
    relay.AddListener(b, FALSE);
    // The handle is copied first because the object can't be read after the delete.
    HWND goneHwnd = gone->m_hWnd;
    delete gone;
    ASSERT_FALSE(::IsWindow(goneHwnd));

    // b was registered after the destroyed listener, so its single message shows that a dead entry
    // does not cut off the others.
    events->OnServiceNotify(0);
    for (Recorder* r : {&a, &b}) {
        ASSERT_EQ(r->Count(WM_PTN_QUOTE_UPDATE), 1);
        EXPECT_EQ(r->entries[0].wParam, (WPARAM)PTN_QU_ALL);
        EXPECT_EQ(r->entries[0].lParam, 0);
    }
    // Counts accumulate over the test: a stays at 1 after its removal while b goes from 1 to 2.
    EXPECT_TRUE(relay.RemoveListener(a));
    events->OnServiceNotify(0);
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 1);
    EXPECT_EQ(b.Count(WM_PTN_QUOTE_UPDATE), 2);
}

TEST_F(Relay, EventsOfSymbolsOutsideThePoolSendNothing)
{
    Recorder a;
    (*win)->m_vxSvcMgr.AddListener(a, FALSE);
    VXService::RTDataArgs tick = {20240102, 93000, 1000, 5.0, 1};
    events->OnSymbolSunrise("NOPE");
    events->OnSymbolQuote("NOPE", 0, 0);
    events->OnSymbolTick("NOPE", &tick, 1);
    events->OnSymbolTickList("NOPE", &tick, 1);
    events->OnHistDataChange("NOPE", 1, 2, 3, 4, 5, 6, 7, 0);
    events->OnMinData("NOPE");
    events->OnSymbolNotifyOther("NOPE", 0, 0);
    events->OnServiceNotifyOther();
    // A null symbol has to be tolerated just like an unknown one.
    events->OnSymbolQuote(nullptr, 0, 0);
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 0);
}

TEST_F(Relay, EventsFromAHostThreadReachWindowsOnTheUIThread)
{
    Recorder a;
    (*win)->m_vxSvcMgr.AddListener(a, FALSE);
    std::atomic<bool> done{false};
    std::thread hostThread([&] {
        events->OnServiceNotify(0);
        done = true;
    });
    // This thread has to keep pumping messages while the host thread raises the event. Joining
    // first would stop the dispatching, and would hang if the event waits for the UI thread. The
    // flag is set only after the event call has returned.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return done.load(); }));
    hostThread.join();
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 1);
}

TEST_F(Relay, ResetForgetsTheListeners)
{
    Recorder a;
    CPatVXSvcMgr& relay = (*win)->m_vxSvcMgr;
    relay.AddListener(a, FALSE);
    relay.Reset();
    EXPECT_EQ(relay.GetListenerCount(), 0);
    // The listener's window is still alive here, so a count of zero comes from the reset and not
    // from a dead window.
    events->OnServiceNotify(0);
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 0);
}

TEST_F(Relay, ARecordThatChangedIsAnnouncedWithItsCodeAndSymbol)
{
    Recorder a;
    (*win)->m_vxSvcMgr.AddListener(a, FALSE);
    ASSERT_TRUE(GetStockKeyPoolMgr()->AddPoolStockKey("600000", false, true));
    // quoteVersion still has its initial value, so the event alone, without new data, must not
    // produce a message.
    events->OnSymbolQuote("600000", 0, 0);
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 0) << "nothing changed";

    TheBridge().quoteVersion = 2;
    events->OnSymbolQuote("600000", 0, 0);
    ASSERT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 1);
    EXPECT_EQ(a.entries[0].wParam, (WPARAM)PTN_QU_QUOTE);
    // The lParam is read after the event has returned, so the symbol text it points to must
    // outlive the call.
    EXPECT_STREQ((const char*)a.entries[0].lParam, "600000");

    // Another new version, so that the minute data event also finds a change to announce.
    TheBridge().quoteVersion = 3;
    std::atomic<bool> done{false};
    std::thread hostThread([&] {
        events->OnMinData("600000");
        done = true;
    });
    EXPECT_TRUE(testing_support::PumpUntil([&] { return done.load(); }));
    hostThread.join();
    ASSERT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 2);
    EXPECT_EQ(a.entries[1].wParam, (WPARAM)PTN_QU_MINDATA);
    GetStockKeyPoolMgr()->DelPoolStockKey("600000");
}

TEST_F(Relay, EachRecordEventIsAnnouncedWithItsOwnCode)
{
    Recorder a;
    (*win)->m_vxSvcMgr.AddListener(a, FALSE);
    ASSERT_TRUE(GetStockKeyPoolMgr()->AddPoolStockKey("600000", false, true));
    CStockKey2* record = GetStockKeyPoolMgr()->GetPoolStockKey("600000");
    ASSERT_NE(record, nullptr);
    record->RefTickID(1);
    // The 8 is the same value the history case passes to OnHistDataChange. Both references are
    // given back at the end of the test, before the symbol leaves the pool.
    record->AddRefKData(8);
    VXService::RTDataArgs tick = {20240102, 93000, 1000, 5.0, 1};
    struct Case {
        const char* what;
        std::function<void()> raise;
        WPARAM code;
    } cases[] = {
        {"sunrise", [&] { events->OnSymbolSunrise("600000"); }, PTN_QU_SUNRISE},
        {"quote", [&] { events->OnSymbolQuote("600000", 0, 0); }, PTN_QU_QUOTE},
        {"tick", [&] { events->OnSymbolTick("600000", &tick, 1); }, PTN_QU_TICK},
        {"tick list", [&] { events->OnSymbolTickList("600000", &tick, 1); }, PTN_QU_TICKLIST},
        {"history", [&] { events->OnHistDataChange("600000", 8, 0, 0, 0, 0, 0, 0, 0); }, PTN_QU_HISTDATA},
        {"minute data", [&] { events->OnMinData("600000"); }, PTN_QU_MINDATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a version not seen before, since an unchanged record is not announced.
        ++TheBridge().quoteVersion;
        // Emptying the recorder makes entries[0] the message of the current case.
        a.entries.clear();
        c.raise();
        ASSERT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 1);
        EXPECT_EQ(a.entries[0].wParam, c.code);
        EXPECT_STREQ((const char*)a.entries[0].lParam, "600000");
    }
    // Drops the message left by the last case, which would otherwise make the count 1.
    a.entries.clear();
    events->OnSymbolNotifyOther("600000", 0, 0);
    events->OnServiceNotifyOther();
    EXPECT_EQ(a.Count(WM_PTN_QUOTE_UPDATE), 0) << "the two other events tell nobody";
    record->UnrefTickID(1);
    record->RemoveRefKData(8);
    GetStockKeyPoolMgr()->DelPoolStockKey("600000");
}
