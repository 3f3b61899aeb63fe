// The multi-document tab strips and the tool tip, on the common controls.
#include <gtest/gtest.h>

#include <MultiDocTabCtrl.h>
#include <TQToolTip.h>

#include "TestSupport.h"

#include <memory>
#include <string>
#include <vector>

using testing_support::PumpMessages;

namespace {

// A top-level window that counts the strips' change messages.
class TabHost : public CWnd {
public:
    // The window is created at once, because a strip needs an existing parent when it is created.
    TabHost()
    {
        CreateEx(0, AfxRegisterWndClass(0), "tabs", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 60, nullptr,
                 nullptr);
    }
    ~TabHost() override
    {
        // Destroyed here while the object is still a TabHost, so messages sent during destruction
        // still reach its WindowProc.
        if (m_hWnd)
            DestroyWindow();
    }
    int changes = 0;
    WPARAM lastId = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the change message and ends it here. The control id of the strip arrives in
        // wParam, which is how one host could tell several strips apart.
        if (message == TQUI_WM_TAB_CHANGED) {
            ++changes;
            lastId = wParam;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class Strip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tab and tool tip window classes must be registered before the strip can be created.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TAB_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&icc);
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 24), &host, 2420));
        // Inserting at the current count appends, so the captions get the indexes 0, 1 and 2.
        for (const char* caption : {"One", "Two", "Three"})
            tabs.InsertTab(tabs.GetTabItemCount(), caption);
        tabs.RecalcLayout();
    }
    // The host must stay declared before the strip: members are destroyed in reverse order, so the
    // strip goes before its parent window.
    TabHost host;
    CMultiDocTabCtrl tabs{1};
};

// The result is in client coordinates of the strip, as its mouse messages and hit test expect.
CPoint Centre(const CTabCtrl& tabs, int index)
{
    CRect rc;
    tabs.GetItemRect(index, &rc);
    return rc.CenterPoint();
}

} // namespace

TEST_F(Strip, TabsKeepTheirCaptionsAndTips)
{
    EXPECT_EQ(tabs.GetTabItemCount(), 3);
    EXPECT_EQ(tabs.GetTabItem(1)->caption, "Two");
    EXPECT_EQ(tabs.GetToolTipText(1), "Two") << "the caption by default";
    // Returns the index of the new tab; "Two" moves from 1 to 2.
    EXPECT_EQ(tabs.InsertTab(1, "Between", "the tip"), 1);
    EXPECT_EQ(tabs.GetTabItem(1)->toolTip, "the tip");
    EXPECT_EQ(tabs.GetTabItem(2)->caption, "Two");
    // With four tabs the valid indexes are 0 to 3. Outside them the item is null and the tip text
    // is empty.
    EXPECT_EQ(tabs.GetTabItem(4), nullptr);
    EXPECT_EQ(tabs.GetTabItem(-1), nullptr);
    EXPECT_EQ(tabs.GetToolTipText(9), "");
}

TEST_F(Strip, SelectionChangesReachTheOwner)
{
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // SetCurSel returns the index selected before, here 0, and the second argument decides whether
    // the owner is told.
    EXPECT_EQ(tabs.SetCurSel(2, FALSE), 0);
    EXPECT_EQ(host.changes, 0) << "without notify";
    EXPECT_EQ(tabs.SetCurSel(1, TRUE), 2);
    EXPECT_EQ(host.changes, 1);
    EXPECT_EQ(host.lastId, 2420u);
    tabs.SetCurSel(1, TRUE);
    EXPECT_EQ(host.changes, 1) << "no change, no message";
    // An index out of range returns -1 and leaves the selection alone.
    EXPECT_EQ(tabs.SetCurSel(3, TRUE), -1);
    EXPECT_EQ(tabs.SetCurSel(-1, TRUE), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);

    // A click selects through the control's own notification.
    CPoint p = Centre(tabs, 2);
    // The messages are sent, not posted, so the selection has changed by the time they return.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(host.changes, 2);

    // With an owner set, the owner is told and not the parent.
    TabHost owner;
    tabs.SetOwner(&owner);
    tabs.SetCurSel(0, TRUE);
    EXPECT_EQ(owner.changes, 1);
    EXPECT_EQ(host.changes, 2);
}

TEST_F(Strip, ToolHitIsTheTabIndexTimesTenThousand)
{
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // The hit code is also the tool id: tab 2 gives 2 * 10000 = 20000, and tab 0 gives 0, which is
    // a hit and differs from the -1 for no tab.
    EXPECT_EQ(tabs.OnToolHitTest(Centre(tabs, 2), &ti), 20000);
    EXPECT_EQ(ti.uId, 20000u);
    EXPECT_EQ(ti.hwnd, tabs.m_hWnd);
    // The text is not stored with the tool; the tip asks for it later with a TTN_NEEDTEXT
    // notification.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(tabs.OnToolHitTest(Centre(tabs, 0), nullptr), 0);
    // The three short tabs end well before x = 395, so this point is in the empty part of the
    // strip.
    EXPECT_EQ(tabs.OnToolHitTest(CPoint(395, 12), nullptr), -1);

    NMTTDISPINFOA info = {};
    info.hdr.code = TTN_NEEDTEXTA;
    // The way back from id to tab: 10000 / 10000 = 1, whose tip is its caption "Two".
    info.hdr.idFrom = 10000;
    tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
    EXPECT_STREQ(info.lpszText, "Two");
}

TEST_F(Strip, DrawnInItsColourStyle)
{
    // As the pixels below show, entry 0 is the background, 1 the selected tab, 2 its frame and 3
    // the other tabs. Different values let each pixel name the entry it came from.
    const COLORREF colours[5] = {RGB(10, 10, 10), RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 200, 0), RGB(90, 90, 90)};
    tabs.SetColorStyle(colours, 5);
    tabs.SetSysColorStyle(1);
    EXPECT_EQ(tabs.GetSysColorStyle(), 1);
    tabs.SetCurSel(1, FALSE);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // Compatible with the screen, not with the new memory DC, whose initial bitmap is monochrome.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, 400, 24);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    tabs.SendMessage(WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT);
    CRect selected, other;
    tabs.GetItemRect(1, &selected);
    tabs.GetItemRect(0, &other);
    // Two pixels in from the corner is past the frame and still before the caption text.
    EXPECT_EQ(::GetPixel(mem, selected.left + 2, selected.top + 2), colours[1]);
    EXPECT_EQ(::GetPixel(mem, selected.left, selected.top + 3), colours[2]) << "frame";
    EXPECT_EQ(::GetPixel(mem, other.left + 2, other.top + 2), colours[3]);
    EXPECT_EQ(::GetPixel(mem, 398, 2), colours[0]) << "beyond the tabs";
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(Strip, FontAndHeights)
{
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    tabs.SetTabFont(&font);
    EXPECT_EQ(tabs.GetTabFont(), (HFONT)font.GetSafeHandle());
    // The height follows the font: 20 pixels of text plus 8.
    EXPECT_EQ(tabs.GetTabImageHeight(), 28);
    tabs.MoveWindow(0, 0, 400, 30);
    tabs.RecalcLayout();
    CRect rc;
    tabs.GetItemRect(0, &rc);
    EXPECT_GE(rc.Height(), 20);
    tabs.SetTabUsedSrcIndex(2);
    EXPECT_EQ(tabs.GetTabUsedSrcIndex(), 2);
    // The strip uses the caller's font handle, as GetTabFont shows. The font is local and dies
    // with this test while the strip lives on in the fixture, so it has to be taken away first.
    tabs.SetTabFont((HFONT)nullptr);
}

TEST(TabToolTipText, AnsiCutTo79AndWideConverted)
{
    // Longer than the 80 characters of szText, which leaves room for 79 and the terminating zero.
    std::string longText(120, 'x');
    NMTTDISPINFOA a = {};
    a.hdr.code = TTN_NEEDTEXTA;
    CBaseMultiDocTabCtrl::FillToolTipText(&a.hdr, longText.c_str());
    EXPECT_EQ(strlen(a.szText), 79u);
    // The text is copied into the structure's own buffer, so it does not depend on the caller's
    // string staying alive.
    EXPECT_EQ(a.lpszText, a.szText);

    NMTTDISPINFOW w = {};
    w.hdr.code = TTN_NEEDTEXTW;
    // The notification code decides the format: for the wide one the ANSI text is converted, and
    // the limit is again 79 characters.
    CBaseMultiDocTabCtrl::FillToolTipText(&w.hdr, "Line");
    EXPECT_STREQ(w.szText, L"Line");
    CBaseMultiDocTabCtrl::FillToolTipText(&w.hdr, longText.c_str());
    EXPECT_EQ(wcslen(w.szText), 79u);
    // A null header must be ignored.
    CBaseMultiDocTabCtrl::FillToolTipText(nullptr, "x");
}

TEST(TQToolTip, ToolsOfWindowsAndRectangles)
{
    TabHost host;
    CTQToolTip tip;
    // A tool tip needs a parent window; the same object can still be created after this failure.
    EXPECT_FALSE(tip.Create(nullptr));
    ASSERT_TRUE(tip.Create(&host));
    // A rectangle tool is known by its window and id, here the host and 7, and its text is found
    // again with the same pair.
    EXPECT_TRUE(tip.AddRectTool(&host, "rect", CRect(0, 0, 10, 10), 7));
    CWnd child;
    child.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(20, 0, 40, 20), &host, 5);
    EXPECT_TRUE(tip.AddWindowTool(&child, "child"));
    EXPECT_EQ(tip.GetToolCount(), 2);
    CString text;
    tip.GetText(text, &host, 7);
    EXPECT_EQ(text, "rect");
    // Destroyed while the windows its tools refer to still exist.
    tip.DestroyWindow();
}
