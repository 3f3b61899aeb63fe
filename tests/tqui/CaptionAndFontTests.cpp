// The owner-drawn caption with its title buttons, host fonts at a DPI, DPI helpers.
#include <gtest/gtest.h>

#include <DpiUtil.h>
#include <FontSize2.h>
#include <TQOwnerDrawCaptionWnd.h>
#include <YPFontMgr.h>

#include "TestSupport.h"

#include <vector>

namespace {

// Sent by the title buttons to their owner; it lies in the WM_APP range to stay clear of system
// messages.
const UINT kClickMsg = WM_APP + 7;

// A dialog template in memory: a sizable captioned popup with no controls.
std::vector<WORD> CaptionTemplate()
{
    // The three extra words are the empty menu, class and title entries that must follow the
    // DLGTEMPLATE header. Zero filling also sets the control count to 0. There is no DS_SETFONT
    // style, so no font data follows.
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
    DLGTEMPLATE* d = (DLGTEMPLATE*)t.data();
    d->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    d->cx = 300;
    d->cy = 150;
    return t;
}

// The caption window under test. It supplies two title buttons, with ids 3 and 4, through the base
// class's hooks, and records the click messages that come back from them.
class CaptionDlg : public CTQOwnerDrawCaptionWnd {
public:
    CaptionDlg() : CTQOwnerDrawCaptionWnd(0, nullptr) {}
    int clicks = 0;
    WPARAM clickedId = 0;
    bool menuInit = false;

protected:
    BOOL InitTitleButtons() override
    {
        ChangeColorStyle(RGB(0, 128, 0));
        // The order matters: the button added first lies nearest to the system buttons and the
        // next one to its left. Only button 3 is a check button.
        for (UINT id : {3u, 4u}) {
            CTQTitleBtn* b = new CTQTitleBtn;
            b->SetCheckStyle(id == 3);
            b->SetBaseInfo(id, CSize(16, 14), nullptr, 0, id == 3 ? "pin" : "", this, kClickMsg, 0);
            AddTitleBtn(b);
        }
        return TRUE;
    }
    // Records whether the caption menu already exists when the base class calls this hook.
    void InitSystemMenu() override { menuInit = GetCaptionMenu() != nullptr; }
    // The gap lies on the right of the button: button 4 ends 6 pixels before button 3 begins.
    int GetTitleBtnGap(CTQTitleBtn* b) override { return b->GetID() == 3 ? 4 : 6; }
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        // The message carries the id of the clicked button in wParam. It is consumed here and does
        // not reach the base class.
        if (m == kClickMsg) {
            ++clicks;
            clickedId = w;
            return 1;
        }
        return CTQOwnerDrawCaptionWnd::WindowProc(m, w, l);
    }
};

class Caption : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmpl = CaptionTemplate();
        // Created modeless and without WS_VISIBLE in the template, so the window has its text
        // before it is first shown.
        ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
        dlg.SetWindowText("Caption test");
        dlg.ShowWindow(SW_SHOW);
        testing_support::PumpMessages();
    }
    void TearDown() override { dlg.DestroyWindow(); }
    // Button and caption rectangles are relative to the window's top left corner, not to the
    // client area, while non-client mouse messages carry screen coordinates.
    CPoint Screen(CPoint windowPt)
    {
        CRect w;
        dlg.GetWindowRect(&w);
        return CPoint(w.left + windowPt.x, w.top + windowPt.y);
    }
    // Goes the way of a real click on the non-client area: the window is asked for the hit code
    // first, and that code is then passed with both the down and the up message.
    void Click(CPoint windowPt)
    {
        CPoint s = Screen(windowPt);
        LRESULT hit = dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y));
        dlg.SendMessage(WM_NCLBUTTONDOWN, hit, MAKELPARAM(s.x, s.y));
        dlg.SendMessage(WM_NCLBUTTONUP, hit, MAKELPARAM(s.x, s.y));
    }
    std::vector<WORD> tmpl;
    CaptionDlg dlg;
};

} // namespace

TEST_F(Caption, TitleButtonsLieRightToLeftBeforeTheSystemButtons)
{
    ASSERT_EQ(dlg.GetTitleBtnCount(), 2);
    EXPECT_TRUE(dlg.menuInit);
    CTQTitleBtn* first = dlg.GetTitleBtn(3);
    CTQTitleBtn* second = dlg.GetTitleBtn(4);
    CRect caption = dlg.GetCaptionRectOrDefault();
    EXPECT_GT(caption.Height(), 0);
    EXPECT_EQ(first->GetRect().Width(), 16);
    EXPECT_EQ(first->GetRect().Height(), 14);
    // Checks both the right-to-left order and the gap of 6 that the dialog returns for button 4.
    EXPECT_EQ(second->GetRect().right, first->GetRect().left - 6);
    EXPECT_TRUE(caption.PtInRect(first->GetRect().CenterPoint()));
    // Between the pin and the caption's right edge: close, maximise, minimise.
    int hit = dlg.HitTestCaption(CPoint(first->GetRect().right + 6, caption.CenterPoint().y), nullptr);
    EXPECT_EQ(hit, HTMINBUTTON);
    EXPECT_EQ(dlg.HitTestCaption(CPoint(caption.right - 4, caption.CenterPoint().y), nullptr), HTCLOSE);
    EXPECT_FALSE(dlg.AddTitleBtn(nullptr));
}

TEST_F(Caption, ClickOnATitleButtonSendsItsMessage)
{
    Click(dlg.GetTitleBtn(4)->GetRect().CenterPoint());
    EXPECT_EQ(dlg.clicks, 1);
    EXPECT_EQ(dlg.clickedId, 4u);
    // Down on one button and up elsewhere is no click.
    CPoint s = Screen(dlg.GetTitleBtn(3)->GetRect().CenterPoint());
    dlg.SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(s.x, s.y));
    // A point near the left end of the caption, away from the title buttons.
    CPoint t = Screen(CPoint(dlg.GetCaptionRectOrDefault().left + 40, dlg.GetCaptionRectOrDefault().CenterPoint().y));
    dlg.SendMessage(WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(t.x, t.y));
    EXPECT_EQ(dlg.clicks, 1);
}

TEST_F(Caption, CheckStyleFollowsTheOwnersState)
{
    CTQTitleBtn* pin = dlg.GetTitleBtn(3);
    CTQTitleBtn* plain = dlg.GetTitleBtn(4);
    // A window DC is needed because the buttons lie in the caption, which a client DC does not
    // cover.
    CWindowDC dc(&dlg);
    pin->ChangeButtonState(&dc, CTQTitleBtn::STATE_PRESSED);
    // Pressed sets the check, hot leaves it as it is and normal clears it. The plain button never
    // takes a check, even when pressed.
    EXPECT_TRUE(pin->GetCheck());
    pin->ChangeButtonState(&dc, CTQTitleBtn::STATE_HOT);
    EXPECT_TRUE(pin->GetCheck()) << "hovering keeps the check";
    pin->ChangeButtonState(&dc, CTQTitleBtn::STATE_NORMAL);
    EXPECT_FALSE(pin->GetCheck());
    plain->ChangeButtonState(&dc, CTQTitleBtn::STATE_PRESSED);
    EXPECT_FALSE(plain->GetCheck());
}

TEST_F(Caption, DrawnInItsColourOverTheSystemCaption)
{
    CRect w;
    dlg.GetWindowRect(&w);
    CRect caption = dlg.GetCaptionRectOrDefault();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the colours.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w.Width(), w.Height());
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::PrintWindow(dlg.m_hWnd, mem, 0);
    // The title's text is black or white on green; most of the band is green.
    int green = 0;
    // Samples a single row just below the caption's top edge, where little besides the background
    // should be drawn. More than half is asked for, not all, so other drawing in the row does not
    // fail the test.
    for (int x = caption.left; x < caption.right; ++x)
        green += ::GetPixel(mem, x, caption.top + 1) == RGB(0, 128, 0);
    EXPECT_GT(green, caption.Width() / 2);
    // A pressed check button shows a lighter face.
    CTQTitleBtn* pin = dlg.GetTitleBtn(3);
    // Without a DC only the state changes here; the following PrintWindow makes it visible.
    pin->ChangeButtonState(nullptr, CTQTitleBtn::STATE_PRESSED);
    ::PrintWindow(dlg.m_hWnd, mem, 0);
    // Three pixels in from the corner lies inside the button's edge, on its face.
    EXPECT_EQ(::GetPixel(mem, pin->GetRect().left + 3, pin->GetRect().top + 3), ::GetSysColor(COLOR_3DLIGHT));
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(Caption, CaptionMenuCommandsBecomeSystemCommands)
{
    CMenu* menu = dlg.GetCaptionMenu();
    ASSERT_NE(menu, nullptr);
    CMenu* popup = menu->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // GetMenuState returns -1 for a command that the menu does not hold.
    EXPECT_NE(popup->GetMenuState(SC_CLOSE, MF_BYCOMMAND), (UINT)-1);
    // Sent by hand because no menu is opened here; the window updates the state of its items on
    // this message.
    dlg.SendMessage(WM_INITMENUPOPUP, (WPARAM)popup->GetSafeHmenu(), 0);
    EXPECT_TRUE(popup->GetMenuState(SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED) << "not maximised";
    // The system command arrives as a plain WM_COMMAND, as it does from an ordinary menu, and the
    // window must still maximise.
    dlg.SendMessage(WM_COMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(dlg.IsZoomed());
    dlg.SendMessage(WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(dlg.IsZoomed());
}

namespace {
// A stand-alone host font manager that answers 14 to every request and remembers which size it was
// asked for.
class SizeFontMgr : public IYPFontMgr {
public:
    void Advise(IYPFontMgrEvent*) override {}
    void Unadvise(IYPFontMgrEvent*) override {}
    int GetFontSize(int which, void* block) override
    {
        asked = which;
        return 14;
    }
    int asked = 0;
};

// The height is negative when it gives the character height in pixels, so a 14 pixel font returns
// -14.
int FontHeight(CFontRef* ref)
{
    LOGFONTA lf = {};
    ref->GetFont()->GetLogFont(&lf);
    return lf.lfHeight;
}
} // namespace

TEST(Fonts, SizesAtADpi)
{
    CFontRefCatcher catcher;
    CFontSize2 sizes;
    struct Case {
        int size, dpi, style, height, weight;
    };
    // Sizes are pixels at 96 DPI and scale with it: 12 * 144 / 96 = 18 and 10 * 192 / 96 = 20.
    // Style 1 asks for bold.
    for (Case c : {Case{12, 96, 0, -12, FW_NORMAL}, Case{12, 144, 0, -18, FW_NORMAL}, Case{10, 192, 1, -20, FW_BOLD}}) {
        CFontRef* ref = sizes.GetFontRef(c.size, c.dpi, c.style, &catcher, 1);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(FontHeight(ref), c.height) << c.size << "@" << c.dpi;
        LOGFONTA lf = {};
        ref->GetFont()->GetLogFont(&lf);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_GT(ref->GetHeight(), 0);
        EXPECT_GE(ref->GetLineHeight(), ref->GetHeight());
    }
    EXPECT_EQ(catcher.GetCount(), 3);
    // Asking again for a known combination returns the same object, so the count stays at 3.
    EXPECT_EQ(sizes.GetFontRef(12, 96, 0, &catcher, 1), sizes.GetFontRef(12, 96, 0, &catcher, 1)) << "one per key";
    EXPECT_EQ(catcher.GetCount(), 3);
    // A size of 0 gives no font rather than a default one.
    EXPECT_EQ(sizes.GetFontRef(0, 96, 0, &catcher, 1), nullptr);
}

TEST(Fonts, TheHostsSizeAndItsNeighbours)
{
    CFontSize2 sizes;
    EXPECT_FALSE(sizes.Init(nullptr));
    SizeFontMgr mgr;
    EXPECT_TRUE(sizes.Init(&mgr));
    EXPECT_EQ(mgr.asked, 2);
    EXPECT_EQ(sizes.GetFontSize(), 14);
    EXPECT_EQ(FontHeight(sizes.fnGetFontRef(0, 1, 96)), -14);
    // One step down from 14 is 13, but one step up is 16, so the steps follow a list of sizes and
    // do not simply add or subtract 1.
    EXPECT_EQ(FontHeight(sizes.fnGetSmallerFontRef(1, 0, 1, 96)), -13);
    EXPECT_EQ(FontHeight(sizes.fnGetLargerFontRef(1, 0, 1, 96)), -16);
    // More steps than there are sizes stop at the smallest, 8.
    EXPECT_EQ(FontHeight(sizes.fnGetSmallerFontRef(99, 0, 1, 96)), -8);
    sizes.SetFontSize(12);
    // The size set here replaces the host's 14: 12 * 120 / 96 = 15.
    EXPECT_EQ(FontHeight(sizes.fnGetFontRef(1, 1, 120)), -15);
}

TEST(Fonts, TextExtents)
{
    CFontRefCatcher catcher;
    CFontRef* ref = catcher.GetFontRef(12, 96, 0, 1);
    ASSERT_NE(ref, nullptr);
    CSize one = ref->CalcTextSize(nullptr, "8");
    CSize many = ref->CalcTextSize(nullptr, "8888");
    EXPECT_GT(one.cx, 0);
    // Asks only for more than three times the single width, which leaves room for rounding in the
    // measured extents.
    EXPECT_GT(many.cx, one.cx * 3);
    EXPECT_EQ(ref->CalcTextSizeCached(nullptr, "8888"), many);
    // No text measures as an empty size, so callers need not test for null first.
    EXPECT_EQ(ref->CalcTextSize(nullptr, nullptr), CSize(0, 0));
}

TEST(Dpi, MonitorDpiAndDialogFlags)
{
    CWnd w;
    w.CreateEx(0, AfxRegisterWndClass(0), "dpi", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
    UINT x = 0, y = 0;
    CheckDpiForMonitor(w.m_hWnd, &x, &y);
    HDC screen = ::GetDC(nullptr);
    // Without any flag set, the reported DPI has to agree with that of the screen DC.
    EXPECT_EQ(y, (UINT)::GetDeviceCaps(screen, LOGPIXELSY));
    ::ReleaseDC(nullptr, screen);
    EXPECT_GT(x, 0u);
    EXPECT_FALSE(IsDialogDpiOff(w.m_hWnd));
    SetDialogDpiOff(w.m_hWnd, TRUE, TRUE);
    EXPECT_TRUE(IsDialogDpiOff(w.m_hWnd));
    // Neither call has a result to check; the test only needs both to return, also for a null
    // window.
    DialogSizeChange(w.m_hWnd);
    DialogSizeChange(nullptr);
    w.DestroyWindow();
}
