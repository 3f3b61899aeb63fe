#include "SearchUiSupport.h"

#include "PatCmdSvcMgr.h"
#include "PatternConfigWnd.h"
#include "PatternGroupWnd.h"
#include "PatternMessages.h"
#include "SearchParamsViewBase.h"
#include "TestSupport.h"

using namespace fakehost;

namespace searchui_test {

ResultTableStandIn::ResultTableStandIn(HWND parent, const FakeHost* host) : m_host(host)
{
    // The window stays invisible, which is enough to be sent messages. m_host is set before this
    // call because WindowProc already runs during creation.
    CreateEx(0, AfxRegisterWndClass(0), "table", WS_CHILD, 0, 0, 10, 10, parent, nullptr);
}

ResultTableStandIn::~ResultTableStandIn()
{
    // Destroyed here, while the derived part still exists, because the messages of the destruction
    // pass through WindowProc. The handle is already null if the parent window went first and took
    // its child with it.
    if (m_hWnd)
        DestroyWindow();
}

int ResultTableStandIn::Count(UINT msg) const
{
    int n = 0;
    for (const Event& e : events)
        n += e.msg == msg;
    return n;
}

// The pointer leads into events, so the next recorded message may invalidate it. Null if no such
// message came.
const ResultTableStandIn::Event* ResultTableStandIn::Last(UINT msg) const
{
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->msg == msg)
            return &*it;
    return nullptr;
}

LRESULT ResultTableStandIn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The two recorded messages end here with 0. The key and the text are copied at once, since
    // the sender's pointers need not outlive the call.
    if (message == WM_PTN_SET_SEARCH_KEY || message == WM_PTN_CMD_RESULT) {
        Event e;
        e.msg = message;
        e.lParam = lParam;
        e.tasksAtArrival = m_host->cmdService.tasks.size();
        if (message == WM_PTN_SET_SEARCH_KEY && wParam)
            e.key = *(const _tagPatternSearchKey*)wParam;
        if (message == WM_PTN_CMD_RESULT && wParam)
            e.text = (const char*)wParam;
        events.push_back(e);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The name goes in unescaped, so it has to be valid XML text already.
std::string Freq(int type, const char* name, int isDefault, int reqType)
{
    char buf[256];
    snprintf(buf, sizeof(buf), "<Freq Type=\"%d\" Default=\"%d\" ReqType=\"%d\">%s</Freq>", type, isDefault, reqType,
             name);
    return buf;
}

std::string SubMarket(const char* type, const char* name)
{
    return std::string("<Submarket Type=\"") + type + "\">" + name + "</Submarket>";
}

// Optional elements are left out, not written empty: a blank exchange or an intraday of -1 gives
// no element, while an intraday of 0 does.
std::string MarketXml(const MarketSpec& m)
{
    std::string s = "<Market><ID>" + m.id + "</ID><Name>" + m.name + "</Name>";
    if (!m.exch.empty())
        s += "<RequiredExch>" + m.exch + "</RequiredExch>";
    if (!m.rtExch.empty())
        s += "<RequiredRTExch>" + m.rtExch + "</RequiredRTExch>";
    if (m.intraday >= 0)
        s += "<Intraday>" + std::to_string(m.intraday) + "</Intraday>";
    return s + m.freqs + m.subMarkets + "</Market>";
}

std::string ConfReply(const char* type, const std::vector<MarketSpec>& markets)
{
    std::string s = std::string("<Result><Type>") + type + "</Type><Markets>";
    for (const MarketSpec& m : markets)
        s += MarketXml(m);
    return s + "</Markets></Result>";
}

// With the rights sh,SZ,HK, SHX passes although the case differs, and BOTH passes despite the
// empty entry in its list. PART fails because US is missing, and SH2 because its name repeats SSE.
// HKX is offered without HK among the real-time rights.
std::vector<MarketSpec> StandardMarkets()
{
    std::string day = Freq(11, "Day");
    return {
        {"SHX", "SSE", "SH", "", 1,
         Freq(1, "1 Min") + Freq(8, "Day") + Freq(9, "Week", 1, 12) + Freq(11, "day"),
         SubMarket("m", "Main") + SubMarket("n", "North") + SubMarket("o", "No")},
        {"HKX", "Hong Kong", "hk", "HK", 1, Freq(8, "Day (live)") + Freq(11, "Day", 1) + Freq(12, "Week"), ""},
        {"FREE", "No rights asked", "", "", 1, day, ""},
        {"USX", "New York", "US", "", 1, day, ""},
        {"SH2", "sse", "SH", "", 1, day, ""},
        {"BOTH", "Both", "SH,,SZ", "sz", 0, day, ""},
        {"PART", "Partial", "SH,US", "", 1, day, ""},
        {"LIVE", "Live elsewhere", "SH", "US", 1, day, ""},
    };
}

// The second set spells its market shx, and HKX has a Main of its own, so a lookup has to ignore
// case and match the market as well as the sub-market.
std::string StandardMemberDocument()
{
    return "<Root><Data>"
           "<Set V2=\"SHX\" V1=\"Main\"><M V1=\"main-a\" V2=\"600000\"/><M V1=\"main-b\" V2=\"600001\"/></Set>"
           "<Set V2=\"shx\" V1=\"North\"><M V1=\"north-a\" V2=\"601000\"/><M V1=\"north-b\" V2=\"601001\"/></Set>"
           "<Set V2=\"SHX\" V1=\"No\"><M V1=\"no-a\" V2=\"602000\"/></Set>"
           "<Set V2=\"HKX\" V1=\"Main\"><M V1=\"hk\" V2=\"00001\"/></Set>"
           "</Data></Root>";
}

PatternSummary Picked(const char* name, const char* id, const char* data)
{
    PatternSummary s;
    s.Name = name;
    s.ID = id;
    s.Data = data;
    s.Desc = "picked in a test";
    s.item = {1, 0, 3, 0};
    return s;
}

void SearchUi::SetUp()
{
    // The bridge is global and outlives a test, so messages left by the previous one are wiped
    // first.
    TheBridge() = Bridge();
    TheBridge().withMemberDocument = true;
    TheBridge().memberDocument = StandardMemberDocument();
    host.settings["USER.EXCHAUTH"] = "sh,SZ,HK";
    host.settings["USER.RTEXCHAUTH"] = "SH,SZ";
}

void SearchUi::Start()
{
    // Not quiet: the panel asks for its configuration as the window is made.
    win = std::make_unique<shelltest::MainWindow>(host, true, false);
    ASSERT_TRUE(::IsWindow(win->Hwnd()));
    (*win)->Show(1);
    // The main window's busy dialog for the setup requests would take the
    // activation 300 ms from now; the tests answer those requests themselves.
    (*win)->HideProgressDlg();
    CPatternGroupWnd* pane = (*win)->GetPatternGroupWnd();
    ASSERT_NE(pane, nullptr);
    panel = pane->GetConfigWnd();
    ASSERT_NE(panel, nullptr);
    table = std::make_unique<ResultTableStandIn>(win->Hwnd(), &host);
    panel->SetResultTable(table.get());
    testing_support::PumpMessages(5);
}

// Also runs when Start gave up half way, hence the null checks. The panel has to let go of the
// table before it is deleted, and the child table goes before its parent window. The
// use-after-release count is read last, so that it covers the closing too.
void SearchUi::TearDown()
{
    if (panel && table)
        panel->SetResultTable(nullptr);
    table.reset();
    win.reset();
    EXPECT_EQ(host.cmdService.usesAfterRelease, 0);
}

// SendMessage returns after the panel has handled the reply, so the string only has to live for
// this call.
LRESULT SearchUi::SendReply(const char* command, const std::string& utf8)
{
    return ::SendMessageA(panel->GetSafeHwnd(), WM_PTN_CMD_RESULT, (WPARAM)utf8.c_str(), (LPARAM)command);
}

LRESULT SearchUi::SendError(const char* command, DWORD taskId, int code, const char* text)
{
    _tagPatCmdError error = {taskId, code, ""};
    // Cuts a long text to the field and still ends it with a null.
    lstrcpynA(error.szText, text, sizeof(error.szText));
    return ::SendMessageA(panel->GetSafeHwnd(), WM_PTN_CMD_ERROR, (WPARAM)&error, (LPARAM)command);
}

void SearchUi::HostReply(FakeTask* task, const std::string& utf8)
{
    ASSERT_NE(task, nullptr);
    // The event carries no text, so the reply must be in the task before it is reported. Pumping
    // afterwards lets posted messages arrive before the test checks.
    task->reply = utf8;
    static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskResult(task->Id(), 7, 0, 0);
    testing_support::PumpMessages(5);
}

void SearchUi::HostError(FakeTask* task, int code, const char* text)
{
    ASSERT_NE(task, nullptr);
    static_cast<VXCmdSvr::IVXCmdServiceEvent*>(win->Get())->OnTaskError(task->Id(), code, text);
    testing_support::PumpMessages(5);
}

// The kind, 1 to 3, picks the letter: 1 is L, 2 is K, 3 is S. A failed ASSERT leaves this helper
// but not the calling test.
void SearchUi::Configure(int kind)
{
    panel->SetPatternType(kind);
    const char* letters[] = {"", "L", "K", "S"};
    ASSERT_EQ(SendReply("PatConf", ConfReply(letters[kind], StandardMarkets())), 1);
    ASSERT_EQ(panel->GetRefreshFlag(kind), 0);
}

LRESULT SearchUi::Notify(int code, PatternSummary* summary)
{
    return ::SendMessageA(panel->GetSafeHwnd(), WM_PTN_LIBRARY_NOTIFY, (WPARAM)code, (LPARAM)summary);
}

CSearchParamsViewBase* SearchUi::View(int kind) const
{
    return panel ? panel->GetView(kind) : nullptr;
}

FakeTask* SearchUi::LastTask(const char* command) const
{
    for (auto it = host.cmdService.tasks.rbegin(); it != host.cmdService.tasks.rend(); ++it)
        if ((*it)->command == command)
            return it->get();
    return nullptr;
}

// Counts tasks whose sending failed as well, because the host has recorded them.
int SearchUi::TaskCount(const char* command) const
{
    int n = 0;
    for (const auto& t : host.cmdService.tasks)
        n += t->command == command;
    return n;
}

std::string SearchUi::ItemText(CWnd* view, int id) const
{
    char text[512] = "";
    ::GetDlgItemTextA(view->GetSafeHwnd(), id, text, sizeof(text));
    return text;
}

std::vector<std::string> SearchUi::ComboItems(CWnd* view, int id) const
{
    std::vector<std::string> items;
    HWND combo = ::GetDlgItem(view->GetSafeHwnd(), id);
    int n = (int)::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        char text[512] = "";
        ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

std::string SearchUi::ComboSelection(CWnd* view, int id) const
{
    HWND combo = ::GetDlgItem(view->GetSafeHwnd(), id);
    int sel = (int)::SendMessageA(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, which becomes an empty string.
    if (sel < 0)
        return "";
    char text[512] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, sel, (LPARAM)text);
    return text;
}

} // namespace searchui_test
