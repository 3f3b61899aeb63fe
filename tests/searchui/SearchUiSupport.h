// The search panel inside a real main window over the fake host, a stand-in
// for the result table, and the replies the pattern service would send.
#pragma once

#include <afxwin.h>

#include "FakeHost.h"
#include "PatternSearchKey.h"
#include "PatternSummary.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CPatternConfigWnd;
class CSearchParamsViewBase;

namespace searchui_test {

// What the result table is sent: the search keys (copied on arrival, with the
// number of tasks the host had made by then) and the replies.
class ResultTableStandIn : public CWnd {
public:
    struct Event {
        UINT msg = 0;
        _tagPatternSearchKey key;
        std::string text;
        LPARAM lParam = 0;
        size_t tasksAtArrival = 0;
    };
    ResultTableStandIn(HWND parent, const fakehost::FakeHost* host);
    ~ResultTableStandIn() override;
    std::vector<Event> events;
    int Count(UINT msg) const;
    const Event* Last(UINT msg) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const fakehost::FakeHost* m_host;
};

// "PatConf" replies: a market element and the reply around markets.
struct MarketSpec {
    std::string id, name, exch, rtExch;
    int intraday = -1;           // -1: no element
    std::string freqs;           // Freq elements
    std::string subMarkets;      // Submarket elements
};
std::string Freq(int type, const char* name, int isDefault = 0, int reqType = 0);
std::string SubMarket(const char* type, const char* name);
std::string MarketXml(const MarketSpec& m);
std::string ConfReply(const char* type, const std::vector<MarketSpec>& markets);

// The markets most tests use (rights "sh,SZ,HK", real time "SH,SZ"):
// SSE (offered, intraday, sub-markets Main, North and No), Hong Kong
// (offered, delayed only), Both (offered) and four that are not offered.
std::vector<MarketSpec> StandardMarkets();
// The member document for SSE's sub-markets.
std::string StandardMemberDocument();

// A pattern picked in the library: one item.
PatternSummary Picked(const char* name, const char* id, const char* data = "");

// A main window with its panel, the stand-in table stored in the panel, and
// the host settings of StandardMarkets.
class SearchUi : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the main window (after the test set the host up).
    void Start();

    // The panel is sent a reply or an error of a command, as the client sends it.
    LRESULT SendReply(const char* command, const std::string& utf8);
    LRESULT SendError(const char* command, DWORD taskId, int code, const char* text);
    // The host reports a reply or an error for a task.
    void HostReply(fakehost::FakeTask* task, const std::string& utf8);
    void HostError(fakehost::FakeTask* task, int code, const char* text);
    // Shows the kind's view and applies the standard configuration to it.
    void Configure(int kind);
    LRESULT Notify(int code, PatternSummary* summary);

    CSearchParamsViewBase* View(int kind) const;
    // The last task of that command, or null.
    fakehost::FakeTask* LastTask(const char* command) const;
    int TaskCount(const char* command) const;
    std::vector<std::string> Messages() const { return fakehost::TheBridge().messages; }
    // The text of the view's control.
    std::string ItemText(CWnd* view, int id) const;
    std::vector<std::string> ComboItems(CWnd* view, int id) const;
    std::string ComboSelection(CWnd* view, int id) const;

    fakehost::FakeHost host;
    std::unique_ptr<shelltest::MainWindow> win;
    CPatternConfigWnd* panel = nullptr;
    std::unique_ptr<ResultTableStandIn> table;
};

} // namespace searchui_test
