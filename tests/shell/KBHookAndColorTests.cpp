// The keyboard hook with real key input, and the colour-set proxy.
#include <gtest/gtest.h>

#include "ColorSetProxy.h"
#include "KBHook.h"
#include "PatternMessages.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <YPColorSet.h>

#include <memory>
#include <string>
#include <vector>

using shelltest::Recorder;
using testing_support::PumpMessages;

namespace {

// Sends real key input, "+" for a key going down and "-" for one coming up, then pumps messages,
// so that the hook's notices have reached the recorders before the caller counts them.
void Type(const std::vector<std::string>& keys)
{
    shelltest::SendKeys(keys);
    PumpMessages(30);
}

// Adds up the recorder's entries for one key; each match yields true, which counts as 1. Nothing
// clears the entries within a test, so the counts run on: 1 after one press, 4 after three more
// key-downs.
int HotKeys(const Recorder& r, WPARAM key)
{
    int n = 0;
    for (const auto& e : r.entries)
        n += e.msg == WM_PTN_HOTKEY && e.wParam == key;
    return n;
}

class HotKeyHook : public ::testing::Test {
protected:
    // One main window for the suite: Wine takes a while to hand the focus on
    // when the foreground window goes.
    static void SetUpTestSuite()
    {
        main = new Recorder;
        main->SetWindowPos(nullptr, 10, 10, 200, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    static void TearDownTestSuite()
    {
        delete main;
        main = nullptr;
    }
    void SetUp() override
    {
        // Start from no hook at all, whatever ran before. If Install then fails, the assertion
        // below ends the set-up and the test body is not run.
        CKBHook::Instance().Uninstall();
        Activate(*main);
        CKBHook::Instance().SetMainWnd(*main);
        ASSERT_TRUE(CKBHook::Instance().Install());
        CKBHook::Instance().AddHotKeyWnd(a);
        CKBHook::Instance().AddHotKeyWnd(b);
    }
    void TearDown() override
    {
        // Alt is let go even when a test stopped early with it held down; otherwise the next test
        // would start with Alt pressed.
        Type({"-alt"});
        CKBHook::Instance().Uninstall();
        CKBHook::Instance().SetMainWnd(nullptr);
    }
    static void Activate(CWnd& w)
    {
        w.SetForegroundWindow();
        w.SetActiveWindow();
        w.SetFocus();
        PumpMessages(10);
    }
    static Recorder* main;
    // New for each test, unlike the shared main window, so their counts start at 0.
    Recorder a, b;
};

Recorder* HotKeyHook::main = nullptr;

} // namespace

TEST_F(HotKeyHook, AltKeyDownsReachEveryHotKeyWindowAndKeyUpsNothing)
{
    ASSERT_EQ(::GetActiveWindow(), main->m_hWnd);
    Type({"+alt", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 1);
    EXPECT_EQ(HotKeys(b, 'C'), 1);

    // A held key repeats its key-down; every one counts.
    Type({"+alt", "+C", "+C", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 4);

    // Without Alt nothing is a hot key.
    Type({"+C", "-C", "+X", "-X"});
    EXPECT_EQ(HotKeys(a, 'C'), 4);
    EXPECT_EQ(HotKeys(a, 'X'), 0);
}

TEST_F(HotKeyHook, CountOnlyWhileAWindowOfTheModuleIsActive)
{
    Recorder other;
    other.SetWindowPos(nullptr, 300, 10, 200, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
    // a and b stay registered for hot keys throughout; only the active window changes, and that
    // decides whether a key counts.
    Activate(other);
    ASSERT_EQ(::GetActiveWindow(), other.m_hWnd);
    Type({"+alt", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 0) << "not a window of the module";

    CKBHook::Instance().AddOwnWnd(other);
    Type({"+alt", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 1) << "an own window of the module";

    CKBHook::Instance().RemoveOwnWnd(other);
    Type({"+alt", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 1);
    // other is destroyed at the end of this scope, so the shared main window takes the activation
    // back first.
    Activate(*main);
}

TEST_F(HotKeyHook, ListsKeepOneEntryPerWindowAndUninstallEndsIt)
{
    CKBHook::Instance().AddHotKeyWnd(a);
    Type({"+alt", "+K", "-K", "-alt"});
    EXPECT_EQ(HotKeys(a, 'K'), 1) << "added twice, told once";
    CKBHook::Instance().RemoveHotKeyWnd(a);
    Type({"+alt", "+K", "-K", "-alt"});
    EXPECT_EQ(HotKeys(a, 'K'), 1);
    // b heard both presses of K, a only the one before its removal.
    EXPECT_EQ(HotKeys(b, 'K'), 2);

    CKBHook::Instance().Uninstall();
    EXPECT_FALSE(CKBHook::Instance().IsInstalled());
    Type({"+alt", "+K", "-K", "-alt"});
    EXPECT_EQ(HotKeys(b, 'K'), 2);
}

TEST_F(HotKeyHook, NoOtherProgramsWindowIsTold)
{
    // Wine's and Windows' desktop window belongs to another process.
    HWND desktop = ::GetDesktopWindow();
    EXPECT_FALSE(CKBHook::IsProcessWindow(desktop));
    EXPECT_TRUE(CKBHook::IsProcessWindow(a));
    EXPECT_FALSE(CKBHook::IsProcessWindow(nullptr));
    CKBHook::Instance().AddHotKeyWnd(desktop);
    Type({"+alt", "+C", "-C", "-alt"});
    EXPECT_EQ(HotKeys(a, 'C'), 1);
    CKBHook::Instance().RemoveHotKeyWnd(desktop);
}

namespace {

// Host colour set that shows what it was asked: the index comes back as the red part, and the last
// set id and symbol are kept for the test to read.
class FakeColorSet : public IYPColorSet {
public:
    COLORREF GetColor(int index, int setId) override
    {
        lastSet = setId;
        return RGB(index & 0xFF, 1, 2);
    }
    COLORREF GetSymbolColor(LPCSTR symbol, int setId) override
    {
        lastSet = setId;
        // A std::string cannot be assigned from a null pointer, so the proxy has to pass on a real
        // text even for a null symbol.
        lastSymbol = symbol;
        return RGB(9, 9, 9);
    }
    int lastSet = -1;
    std::string lastSymbol;
};

} // namespace

TEST(ColorSetProxy, AsksTheHostSetOrAnswersTheFallback)
{
    CColorSetProxy proxy;
    EXPECT_EQ(proxy.GetColor(20), (COLORREF)CColorSetProxy::FALLBACK_COLOR) << "no host colour set";
    EXPECT_EQ(proxy.GetSymbolColor("600000"), (COLORREF)CColorSetProxy::FALLBACK_COLOR);

    FakeColorSet set;
    // From here on the proxy hands its calls to this set together with id 1, which lastSet, -1 at
    // first, then shows.
    proxy.SetColorSet(&set, 1);
    EXPECT_EQ(proxy.GetColor(20), RGB(20, 1, 2));
    EXPECT_EQ(set.lastSet, 1);
    EXPECT_EQ(proxy.GetSymbolColor("600000"), RGB(9, 9, 9));
    EXPECT_EQ(set.lastSymbol, "600000");
    EXPECT_EQ(proxy.GetSymbolColor(nullptr), RGB(9, 9, 9));
    EXPECT_EQ(set.lastSymbol, "");
}

TEST(ColorSetProxy, MainWindowOfAHostWithoutColourSetDrawsWithTheFallback)
{
    fakehost::FakeHost host;
    host.withColorSet = false;
    shelltest::MainWindow win(host, false);
    ASSERT_NE(win.Get(), nullptr);
    EXPECT_EQ(win->GetColorSetProxy()->GetColorSet(), nullptr);
    EXPECT_EQ(win->GetColorSetProxy()->GetColor(21), (COLORREF)CColorSetProxy::FALLBACK_COLOR);
}
