// The module's tab strips: tool tips from their own mouse messages, hot keys.
#include <gtest/gtest.h>

#include "KBHook.h"
#include "PatternMessages.h"
#include "PatternMultiDocTabCtrl.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <memory>

using shelltest::Recorder;
using testing_support::PumpMessages;

// The last opening bracket counts, and the key needs a closing bracket after it. "a(b)c(d"
// therefore has no key, but its tip is still cut at the last bracket, to "a(b)c". Keys come out in
// upper case, "x(ab)" takes only its first letter, and a caption with no bracket gives an empty
// tip, not the caption.
TEST(HotKeyCaption, KeyIsTheBracketsFirstLetter)
{
    struct Case {
        const char* caption;
        UINT key;
        const char* tip;
    } cases[] = {
        {"K-line(K)", 'K', "K-line"}, {"Line(l)", 'L', "Line"},     {"Sakata(S) x", 'S', "Sakata"},
        {"x(ab)", 'A', "x"},          {"Plain", 0, ""},             {"a)b(", 0, "a)b"},
        {"()", 0, ""},                {"a(b)c(d", 0, "a(b)c"},      {"(1)", '1', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(CHotKeyMultiDocTabCtrl::GetHotKey(c.caption), c.key);
        EXPECT_EQ(CHotKeyMultiDocTabCtrl::StripHotKey(c.caption), c.tip);
    }
}

namespace {

class KindTabs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook outlives each test, so it is emptied before the strip is made and again after
        // it is gone.
        CKBHook::Instance().Uninstall();
        main = std::make_unique<Recorder>();
        main->SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Make(tabs, 1);
    }
    void TearDown() override
    {
        tabs.reset();
        CKBHook::Instance().Uninstall();
        main.reset();
    }
    void Make(std::unique_ptr<CHotKeyMultiDocTabCtrl>& strip, int hotKeys)
    {
        // The second argument switches hot keys on (1) or off (0). The owner is set before Create
        // because the strip registers itself during creation.
        strip = std::make_unique<CHotKeyMultiDocTabCtrl>(1, hotKeys);
        strip->SetHotKeyOwner(main.get());
        ASSERT_TRUE(strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), main.get(), 2027));
        // Inserting at the current count appends, so the tabs are 0 Line, 1 K-line and 2 Sakata.
        // The tests rely on these positions.
        for (const char* caption : {"Line(L)", "K-line(K)", "Sakata(S)"})
            strip->InsertTab(strip->GetTabItemCount(), caption);
        strip->RecalcLayout();
    }
    // The main window active, as when the user types into it.
    void ActivateMain()
    {
        main->SetForegroundWindow();
        main->SetActiveWindow();
        PumpMessages(10);
    }
    std::unique_ptr<Recorder> main;
    std::unique_ptr<CHotKeyMultiDocTabCtrl> tabs;
};

} // namespace

TEST_F(KindTabs, AltLetterSelectsItsTabWhileTheOwnerIsActive)
{
    ActivateMain();
    ASSERT_EQ(::GetActiveWindow(), main->m_hWnd);
    // Sent straight to the strip, with no hook involved. The answer is 1 and the owner is told
    // once that the tab changed.
    EXPECT_EQ(tabs->SendMessage(WM_PTN_HOTKEY, 'K'), 1);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_EQ(main->Count(WM_PTN_TAB_CHANGED), 1);
    tabs->SendMessage(WM_PTN_HOTKEY, 'K');
    tabs->SendMessage(WM_PTN_HOTKEY, 'Z');
    EXPECT_EQ(tabs->GetCurSel(), 1) << "the selected tab's key and an unknown key change nothing";
    EXPECT_EQ(main->Count(WM_PTN_TAB_CHANGED), 1);

    // Each case switches a condition on, in which the key is still answered with 1 but selects
    // nothing, and then off again so that the next case starts clean. The S after the loop shows
    // that the strip works again.
    struct Case {
        const char* what;
        void (*set)(CHotKeyMultiDocTabCtrl&, bool);
    } ignored[] = {
        {"hidden", [](CHotKeyMultiDocTabCtrl& t, bool on) { t.ShowWindow(on ? SW_HIDE : SW_SHOWNA); }},
        {"disabled", [](CHotKeyMultiDocTabCtrl& t, bool on) { t.EnableWindow(!on); }},
        {"owner not active", [](CHotKeyMultiDocTabCtrl& t, bool on) {
             // Static because the strip keeps using the pointer after the lambda has returned. It
             // never gets a window, so it cannot be the active one.
             static CWnd other;
             t.SetHotKeyOwner(on ? &other : t.GetParent());
         }},
    };
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.what);
        c.set(*tabs, true);
        EXPECT_EQ(tabs->SendMessage(WM_PTN_HOTKEY, 'S'), 1);
        EXPECT_EQ(tabs->GetCurSel(), 1);
        c.set(*tabs, false);
    }
    tabs->SendMessage(WM_PTN_HOTKEY, 'S');
    EXPECT_EQ(tabs->GetCurSel(), 2);
}

TEST_F(KindTabs, RealAltKeyThroughTheHookAndHotKeysOff)
{
    // The hook comes first and the strips are made after it, so that they register with the
    // installed hook.
    CKBHook::Instance().Install();
    CKBHook::Instance().SetMainWnd(*main);
    // The strip registered itself when it was created; Uninstall emptied the lists.
    tabs.reset();
    Make(tabs, 1);
    std::unique_ptr<CHotKeyMultiDocTabCtrl> off;
    // Lies over the first strip with the same captions. Alt+K must move only the strip that has
    // hot keys on.
    Make(off, 0);
    ActivateMain();
    shelltest::SendKeys({"+alt", "+K", "-K", "-alt"});
    EXPECT_TRUE(testing_support::PumpUntil([&] { return tabs->GetCurSel() == 1; }, 2000));
    EXPECT_EQ(off->GetCurSel(), 0) << "not registered";
    off->SendMessage(WM_PTN_HOTKEY, 'K');
    EXPECT_EQ(off->GetCurSel(), 0) << "ignores hot keys";

    tabs.reset();
    shelltest::SendKeys({"+alt", "+K", "-K", "-alt"});
    PumpMessages(30);  // a destroyed strip is no longer told
    // The hook must not go on holding the main window, which TearDown destroys.
    CKBHook::Instance().SetMainWnd(nullptr);
}

// A tool's id is the tab's index times 10000, so 10000 is tab 1, K-line. 70000 would be tab 7,
// which does not exist, and a negative id matches no tab; both must give an empty text.
TEST_F(KindTabs, ToolTipIsTheCaptionWithoutItsBracket)
{
    struct Case {
        UINT_PTR id;
        UINT code;
        const char* expected;
    } cases[] = {
        {10000, TTN_NEEDTEXTA, "K-line"},
        {0, TTN_NEEDTEXTA, "Line"},
        {70000, TTN_NEEDTEXTA, ""},
        {(UINT_PTR)-10000, TTN_NEEDTEXTA, ""},
        {20000, TTN_NEEDTEXTW, "Sakata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The wide structure serves both codes. It is the larger one, and its text begins at the
        // same offset as in the ANSI one.
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = tabs->GetToolTip().m_hWnd;
        info.hdr.code = c.code;
        info.hdr.idFrom = c.id;
        // Old text is put in first, so an empty result proves that the strip has written to the
        // buffer.
        strcpy((char*)info.szText, "stale");
        tabs->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        CString text = c.code == TTN_NEEDTEXTA ? CString(((NMTTDISPINFOA*)&info)->szText) : CString(info.szText);
        EXPECT_EQ(text, c.expected);
    }
    tabs->InsertTab(3, "Plain");
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = tabs->GetToolTip().m_hWnd;
    info.hdr.code = TTN_NEEDTEXTA;
    info.hdr.idFrom = 30000;
    tabs->SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    EXPECT_STREQ(info.szText, "") << "a caption without a bracket shows an empty tip";
}

TEST_F(KindTabs, MouseMovesMakeTheTabUnderTheCursorTheTipsTool)
{
    ASSERT_TRUE(tabs->GetToolTip().GetSafeHwnd());
    CRect rc;
    tabs->GetItemRect(2, &rc);
    CPoint p = rc.CenterPoint();
    // The position travels in the message and the real cursor does not move. The centre of tab 2
    // must give tool 20000.
    tabs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(tabs->GetLastToolHit(), 20000);
    TOOLINFOA ti = {};
    // The tool tip control checks the size, and finds the tool by the window and id together.
    ti.cbSize = sizeof(ti);
    ti.hwnd = tabs->m_hWnd;
    ti.uId = 20000;
    EXPECT_TRUE(tabs->GetToolTip().SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&ti));

    // A key cancels the tip; off the tabs there is no tool.
    tabs->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(tabs->GetLastToolHit(), -1);
    tabs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(tabs->GetLastToolHit(), 20000);
    // Still inside the 400 pixel wide strip, but to the right of its three short tabs.
    tabs->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(395, 12));
    EXPECT_EQ(tabs->GetLastToolHit(), -1);
    EXPECT_FALSE(tabs->GetToolTip().SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)&ti)) << "the old tab's tool is gone";
}
