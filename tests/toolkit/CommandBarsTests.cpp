/*
 * Exercises the toolbar and popup side of the command bars on a real frame window. The fixture
 * creates the site first, attaches the bars to it and releases them before the frame goes. Toolbar
 * tests load a bar from the resource, click or update it, and read the outcome from the native
 * control and from the site's record. Popup tests first schedule an action and then start
 * tracking, because tracking blocks until the popup closes.
 */
#include "ToolkitTestIds.h"
#include "ToolkitTestSupport.h"

#include <TestSupport.h>
#include <XTPCommandBars.h>
#include <XTPMouseManager.h>
#include <gtest/gtest.h>

using namespace toolkit_test;

namespace {

// A site with handlers for two of the toolbar's commands: Open enables
// Save, Save is shown checked once it ran; Clear has no handler.
class ToolbarSite : public RecordingFrame {
public:
    BOOL canSave = FALSE;
    BOOL saved = FALSE;
    int opens = 0;
    int executes = 0;
    // What OnExecute hands back: 0 lets the command go on to the site as WM_COMMAND, 1 holds it
    // back.
    LRESULT executeAnswer = 0;
    // The control named in the last execute notification, kept so that a test can read its tag.
    CXTPControl* executed = nullptr;

protected:
    void OnOpen() { ++opens; canSave = TRUE; }
    void OnSave() { saved = TRUE; }
    void OnUpdateSave(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(canSave);
        pCmdUI->SetCheck(saved);
    }
    // Mapped for Open alone, so the count does not move when Save is chosen.
    void OnExecute(NMHDR* pNMHDR, LRESULT* pResult)
    {
        ++executes;
        executed = ((NMXTPCONTROL*)pNMHDR)->pControl;
        *pResult = executeAnswer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolbarSite, RecordingFrame)
    ON_COMMAND(ID_TEST_OPEN, OnOpen)
    ON_COMMAND(ID_TEST_SAVE, OnSave)
    ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, OnUpdateSave)
    ON_XTP_EXECUTE(ID_TEST_OPEN, OnExecute)
END_MESSAGE_MAP()

class CommandBarsTest : public ::testing::Test {
protected:
    // The frame must have its window before the bars take it as their site. The fatal checks end
    // the set-up early, and the test body is then skipped.
    void SetUp() override
    {
        ASSERT_TRUE(site.CreateFrame());
        bars = CXTPCommandBars::CreateCommandBars();
        ASSERT_NE(bars, nullptr);
        bars->SetSite(&site);
        bars->EnableDocking();
    }
    void TearDown() override
    {
        // The bars are released while the site's window still exists; the short pump after its
        // destruction clears the messages left in the queue.
        bars->InternalRelease();
        site.DestroyWindow();
        testing_support::PumpMessages(5);
    }
    // Adds a bar at the top, fills it from the test resource and lays out the frame, so that a
    // test can measure or click its buttons at once.
    CXTPToolBar* AddLoadedBar()
    {
        CXTPToolBar* tb = bars->Add("TestBar", xtpBarTop);
        EXPECT_NE(tb, nullptr);
        EXPECT_TRUE(tb->LoadToolBar(IDR_TEST_TOOLBAR));
        bars->RecalcFrameLayout();
        return tb;
    }
    // Both helpers ask the native toolbar and not the kit's control objects, so they show that a
    // state has really reached the window.
    static BOOL Enabled(CXTPToolBar* tb, int id) { return (tb->SendMessage(TB_GETSTATE, id) & TBSTATE_ENABLED) != 0; }
    static BOOL Checked(CXTPToolBar* tb, int id) { return (tb->SendMessage(TB_GETSTATE, id) & TBSTATE_CHECKED) != 0; }
    static void ClickButton(CXTPToolBar* tb, int id)
    {
        RECT rc = {};
        // The rectangle is looked up by command id and comes in the toolbar's client coordinates,
        // which Click is given. The middle is taken: edges at 10 and 34 give 22.
        tb->SendMessage(TB_GETRECT, id, (LPARAM)&rc);
        Click(tb->m_hWnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }

    ToolbarSite site;
    CXTPCommandBars* bars = nullptr;
};

} // namespace

TEST_F(CommandBarsTest, ToolbarLoadsButtonsFromTheResource)
{
    CXTPToolBar* tb = AddLoadedBar();
    EXPECT_EQ(bars->GetCount(), 1);
    EXPECT_EQ(tb->GetTitle(), "TestBar");
    EXPECT_GE(tb->GetBarID(), (UINT)AFX_IDW_CONTROLBAR_FIRST);
    EXPECT_LE(tb->GetBarID(), (UINT)AFX_IDW_CONTROLBAR_LAST);
    // Three buttons and the separator between the first and the second.
    ASSERT_EQ(tb->GetControls()->GetCount(), 3);
    EXPECT_EQ(tb->SendMessage(TB_BUTTONCOUNT), 4);
    EXPECT_EQ(tb->GetControls()->GetAt(1)->GetID(), ID_TEST_SAVE);
    EXPECT_TRUE(tb->GetControls()->GetAt(1)->GetBeginGroup());
    // Captions and descriptions come from the string table.
    EXPECT_EQ(tb->GetControls()->GetAt(0)->GetCaption(), "Open");
    EXPECT_EQ(tb->GetControls()->GetAt(0)->GetDescription(), "Open a pattern");
    EXPECT_EQ(tb->GetControls()->GetAt(2)->GetCaption(), "Clear");
    EXPECT_EQ(tb->GetIconSize(), CSize(16, 15));
    // A missing resource must make the load fail and leave the three controls in place.
    EXPECT_FALSE(tb->LoadToolBar(IDR_MISSING_TOOLBAR));
    EXPECT_EQ(tb->GetControls()->GetCount(), 3);
}

TEST_F(CommandBarsTest, ClickReachesTheSiteAndUpdateFollowsRightAfter)
{
    CXTPToolBar* tb = AddLoadedBar();
    // The first update brings the handlers' answers to the buttons; the checks below rely on it
    // having run.
    tb->OnUpdateCmdUI();
    // Save's handler disables it; Clear has no handler at all.
    EXPECT_TRUE(Enabled(tb, ID_TEST_OPEN));
    EXPECT_FALSE(Enabled(tb, ID_TEST_SAVE));
    EXPECT_FALSE(Enabled(tb, ID_TEST_CLEAR));

    ClickButton(tb, ID_TEST_OPEN);
    EXPECT_EQ(site.opens, 1);
    ASSERT_FALSE(site.commands.empty());
    EXPECT_EQ(site.commands.back(), (UINT)ID_TEST_OPEN);
    // Open's handler set canSave during the click. The test asks for no update of its own in
    // between, so the click itself must have led to one.
    EXPECT_TRUE(Enabled(tb, ID_TEST_SAVE));

    ClickButton(tb, ID_TEST_SAVE);
    EXPECT_TRUE(site.saved);
    EXPECT_TRUE(Checked(tb, ID_TEST_SAVE));
    EXPECT_TRUE(tb->GetControls()->FindControl(ID_TEST_SAVE)->GetChecked());

    // A disabled button sends nothing.
    size_t n = site.commands.size();
    // Clear was disabled by the update because the site has no handler for it. The list of
    // commands must therefore keep its length.
    ClickButton(tb, ID_TEST_CLEAR);
    EXPECT_EQ(site.commands.size(), n);
}

TEST_F(CommandBarsTest, ButtonsFollowTheSiteWhileIdle)
{
    CXTPToolBar* tb = AddLoadedBar();
    tb->OnUpdateCmdUI();
    EXPECT_FALSE(Enabled(tb, ID_TEST_SAVE));
    site.canSave = TRUE;
    // Nothing is clicked here: pumping gives the toolbar its idle ticks, and one of them must pick
    // up the changed flag within two seconds.
    EXPECT_TRUE(testing_support::PumpUntil([&] { return Enabled(tb, ID_TEST_SAVE) != FALSE; }, 2000));
    site.canSave = FALSE;
    // The idle message can also be sent directly, and its effect is then expected without pumping.
    tb->SendMessage(XTP_WM_IDLEUPDATECMDUI);
    EXPECT_FALSE(Enabled(tb, ID_TEST_SAVE));
}

TEST_F(CommandBarsTest, BarsTakeTheTopOfTheSiteAndTheRestGoesToThePane)
{
    CXTPToolBar* tb = AddLoadedBar();
    CWnd pane;
    // The pane's id is the one passed below as the window that receives the space left by the
    // bars.
    ASSERT_TRUE(pane.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &site, AFX_IDW_PANE_FIRST));
    XTPRepositionBars(&site, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    CRect client, bar, rest;
    site.GetClientRect(&client);
    tb->GetWindowRect(&bar);
    // Window rectangles are in screen coordinates and must be converted before they can be
    // compared with the site's client area.
    site.ScreenToClient(&bar);
    pane.GetWindowRect(&rest);
    site.ScreenToClient(&rest);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_EQ(bar.Height(), tb->CalcHeight());
    EXPECT_GT(bar.Height(), 15);
    // The pane starts exactly where the bar ends and fills the client area to its right and bottom
    // edges, with no gap or overlap.
    EXPECT_EQ(rest, CRect(0, bar.bottom, client.right, client.bottom));

    // A query answers the rest without moving anything.
    CRect query;
    // No pane id is given this time, so the remaining area is only reported through the last
    // argument.
    XTPRepositionBars(&site, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, &query);
    EXPECT_EQ(query.top, bar.bottom);

    // A hidden bar takes no room.
    tb->SetVisible(FALSE);
    XTPRepositionBars(&site, AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
    pane.GetWindowRect(&rest);
    site.ScreenToClient(&rest);
    EXPECT_EQ(rest.top, 0);
}

TEST_F(CommandBarsTest, IconSizeButtonSizeFontAndStyleShapeTheBar)
{
    CXTPToolBar* tb = AddLoadedBar();
    // Height with the resource's 16 by 15 icons, the base for the comparison after enlarging them.
    int before = tb->CalcHeight();
    tb->SetIconSize(CSize(24, 24));
    tb->SetButtonSize(CSize(28, 28));
    EXPECT_EQ(tb->GetIconSize(), CSize(24, 24));
    int cx = 0, cy = 0;
    // The size is read from the image list the native control uses, so the test also fails if only
    // the kit's stored size had changed.
    ImageList_GetIconSize((HIMAGELIST)tb->SendMessage(TB_GETIMAGELIST), &cx, &cy);
    EXPECT_EQ(cx, 24);
    EXPECT_GT(tb->CalcHeight(), before);

    // Icon and caption: the caption is on the button, which grows wider.
    RECT plain = {};
    tb->SendMessage(TB_GETRECT, ID_TEST_OPEN, (LPARAM)&plain);
    tb->GetControls()->FindControl(ID_TEST_OPEN)->SetStyle(xtpButtonIconAndCaption);
    RECT withText = {};
    tb->SendMessage(TB_GETRECT, ID_TEST_OPEN, (LPARAM)&withText);
    EXPECT_GT(withText.right - withText.left, plain.right - plain.left);

    LOGFONTA lf = {};
    bars->GetPaintManager()->GetRegularFont()->GetLogFont(&lf);
    // A negative height asks for a character height of 30 pixels without the internal leading, so
    // a bar that fits this text is at least 30 high.
    lf.lfHeight = -30;
    CFont big;
    big.CreateFontIndirect(&lf);
    tb->SetFont(&big);
    big.DeleteObject(); // the toolbar keeps its own copy
    LOGFONTA got = {};
    tb->GetFont()->GetLogFont(&got);
    EXPECT_EQ(got.lfHeight, -30);
    // The native control must report the very font handle that the toolbar object holds.
    EXPECT_EQ((HFONT)tb->SendMessage(WM_GETFONT), (HFONT)tb->GetFont()->GetSafeHandle());
    EXPECT_GE(tb->CalcHeight(), 30);
}

TEST_F(CommandBarsTest, RemovingControlsAndReleasingTheBars)
{
    CXTPToolBar* tb = AddLoadedBar();
    tb->GetControls()->Remove(tb->GetControls()->FindControl(ID_TEST_OPEN));
    EXPECT_EQ(tb->GetControls()->GetCount(), 2);
    // An id without a button answers -1, while Save, which stays, must still be found.
    EXPECT_EQ(tb->ButtonIndexOf(ID_TEST_OPEN), -1);
    EXPECT_GE(tb->ButtonIndexOf(ID_TEST_SAVE), 0);
    // The group mark of the first remaining control draws no separator.
    EXPECT_EQ(tb->SendMessage(TB_BUTTONCOUNT), 2);
    // The handle is saved first, so that the check after the removal does not have to go through
    // tb.
    HWND h = tb->m_hWnd;
    bars->Remove(tb);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(bars->GetCount(), 0);
    // The link from the site's window to its bars must outlast the last toolbar.
    EXPECT_EQ(CXTPCommandBars::FromSite(site.m_hWnd), bars);
}

TEST_F(CommandBarsTest, OfficeThemePaintsTheBarFace)
{
    CXTPToolBar* tb = AddLoadedBar();
    bars->SetPaintManager(new CXTPOfficeTheme);
    tb->OnUpdateCmdUI();
    CRect rc;
    tb->GetClientRect(&rc);
    // The odd colour serves as a marker: a pixel that still has it was not painted by the toolbar.
    Surface s(rc.Width(), rc.Height(), RGB(1, 2, 3));
    tb->SendMessage(WM_PRINTCLIENT, (WPARAM)s.DC()->m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
    tb->SendMessage(WM_ERASEBKGND, (WPARAM)s.DC()->m_hDC);
    // The gradient ends in the theme's face colour at the bottom.
    COLORREF face = bars->GetPaintManager()->m_clrFace;
    // The sample lies on the lowest line and close to the right edge, away from the buttons at the
    // left.
    EXPECT_EQ(s.Pixel(rc.Width() - 2, rc.Height() - 1), face);
    EXPECT_NE(s.Pixel(rc.Width() - 2, rc.Height() - 1), RGB(1, 2, 3));
}

// ---------------------------------------------------------------------------
// Popup bars

namespace {

// Makes the popup that the tests share: entry 0 is enabled and carries tag 11, entry 1 is checked
// and entry 2 is disabled. The caller ends it with InternalRelease.
CXTPPopupBar* MakePopup(CXTPCommandBars* bars)
{
    CXTPPopupBar* p = CXTPPopupBar::CreatePopupBar(bars);
    CXTPControl* a = p->GetControls()->Add(xtpControlButton, ID_TEST_OPEN, "First");
    a->SetTag(11);
    CXTPControl* b = p->GetControls()->Add(xtpControlButton, ID_TEST_SAVE, "Second");
    b->SetChecked(TRUE);
    CXTPControl* c = p->GetControls()->Add(xtpControlButton, ID_TEST_CLEAR, "Third");
    c->SetEnabled(FALSE);
    return p;
}

// Clicks an entry of the tracking popup from inside its loop.
void ClickEntrySoon(int index, bool* seenLock = nullptr)
{
    // The action runs later, inside the tracking loop, when this function has already returned.
    // Index and pointer are therefore captured by value, and the flag behind seenLock must live
    // until tracking ends.
    WithPopupSoon([index, seenLock](CXTPPopupBar* p) {
        if (seenLock)
            *seenLock = XTPMouseManager()->IsMouseLocked() && XTPMouseManager()->IsTrackedLock(nullptr);
        CRect rc = p->GetControls()->GetAt(index)->GetRect();
        Click(p->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    });
}

} // namespace

TEST_F(CommandBarsTest, PopupReportsTheChosenControlToTheSite)
{
    CXTPPopupBar* p = MakePopup(bars);
    bool locked = false;
    // Scheduled before the tracking call, which does not return until something closes the popup.
    ClickEntrySoon(0, &locked);
    int r = CXTPCommandBars::TrackPopupMenu(p, TPM_RECURSE, 100, 100, &site);
    // Without TPM_RETURNCMD the answer only says that an entry was chosen; it is not the command's
    // id.
    EXPECT_EQ(r, 1);
    EXPECT_TRUE(locked);
    // The mouse locks seen during tracking must be gone afterwards, or later popups would find
    // them still set.
    EXPECT_FALSE(XTPMouseManager()->IsMouseLocked());
    EXPECT_FALSE(XTPMouseManager()->IsTrackRecurseLocked());
    // The execute notification came with the control; unanswered, the
    // command followed as WM_COMMAND.
    EXPECT_EQ(site.executes, 1);
    ASSERT_NE(site.executed, nullptr);
    EXPECT_EQ(site.executed->GetTag(), (DWORD_PTR)11);
    EXPECT_EQ(site.opens, 1);

    // A handler that answers 1 keeps the command back.
    site.executeAnswer = 1;
    ClickEntrySoon(0);
    CXTPCommandBars::TrackPopupMenu(p, 0, 100, 100, &site);
    // The second choice raises the notifications from 1 to 2, while opens stays at 1 because the
    // command was held back.
    EXPECT_EQ(site.executes, 2);
    EXPECT_EQ(site.opens, 1);
    p->InternalRelease();
}

TEST_F(CommandBarsTest, PopupReturnsTheCommandOrNothing)
{
    CXTPPopupBar* p = MakePopup(bars);
    ClickEntrySoon(1);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(p, TPM_RETURNCMD, 100, 100, &site), ID_TEST_SAVE);
    EXPECT_FALSE(site.saved); // returned, not sent

    // A disabled entry does not close the popup; Escape does, with nothing.
    WithPopupSoon([](CXTPPopupBar* t) {
        CRect rc = t->GetControls()->GetAt(2)->GetRect();
        Click(t->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        // Checked between the click and Escape: the popup must still be open, so the 0 returned
        // below comes from Escape and not from the disabled entry.
        EXPECT_TRUE(t->IsTracking());
        t->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    });
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(p, TPM_RETURNCMD, 100, 100, &site), 0);

    // A press outside closes it too.
    WithPopupSoon([](CXTPPopupBar* t) {
        // The point is negative in the popup's own client coordinates, so it lies above and to the
        // left of the window although the message goes to the popup.
        t->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
    });
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(p, TPM_RETURNCMD, 100, 100, &site), 0);

    // Keys: Home, then down to the second entry; Enter picks it.
    WithPopupSoon([](CXTPPopupBar* t) {
        // Home gives the selection a known start at index 0, so a single Down must land on index
        // 1, the entry for Save.
        t->SendMessage(WM_KEYDOWN, VK_HOME);
        EXPECT_EQ(t->GetHotIndex(), 0);
        t->SendMessage(WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(t->GetHotIndex(), 1);
        t->SendMessage(WM_KEYDOWN, VK_RETURN);
    });
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(p, TPM_RETURNCMD, 100, 100, &site), ID_TEST_SAVE);
    p->InternalRelease();
}

TEST_F(CommandBarsTest, PopupPlacementAndEmptyPopups)
{
    CXTPPopupBar* p = MakePopup(bars);
    CRect placed;
    // Records where the popup stands and closes it with Escape, so each tracking call returns and
    // leaves its rectangle in placed.
    auto capture = [&placed](CXTPPopupBar* t) {
        t->GetWindowRect(&placed);
        t->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    };
    WithPopupSoon(capture);
    CXTPCommandBars::TrackPopupMenu(p, 0, 300, 200, &site);
    EXPECT_EQ(placed.TopLeft(), CPoint(300, 200));
    WithPopupSoon(capture);
    CXTPCommandBars::TrackPopupMenu(p, TPM_RIGHTALIGN, 300, 200, &site);
    // Right alignment makes the given x the right edge: the popup ends at 300 and extends to the
    // left.
    EXPECT_EQ(placed.right, 300);
    // A site laid out right to left opens it right-aligned.
    site.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    WithPopupSoon(capture);
    CXTPCommandBars::TrackPopupMenu(p, 0, 300, 200, &site);
    EXPECT_EQ(placed.right, 300);
    // The style is taken off again, so the calls below run on a left-to-right site.
    site.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);

    // No action is scheduled for the empty popup. Tracking must return 0 by itself, since nothing
    // here would close a popup that opened.
    CXTPPopupBar* empty = CXTPPopupBar::CreatePopupBar(nullptr);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(empty, 0, 10, 10, &site), 0);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(empty, TPM_RETURNCMD, 10, 10, &site), 0);
    empty->InternalRelease();
    p->InternalRelease();
}

TEST_F(CommandBarsTest, MenuTrackingKeepsItemStatesAndSendsTheCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_MENU));
    // A loaded menu is a bar; the entries to track are in its first submenu.
    CMenu* sub = menu.GetSubMenu(0);
    WithPopupSoon([](CXTPPopupBar* t) {
        CXTPControls* c = t->GetControls();
        ASSERT_EQ(c->GetCount(), 3);
        EXPECT_EQ(c->GetAt(0)->GetCaption(), "Open");
        EXPECT_TRUE(c->GetAt(1)->GetBeginGroup());
        // Save: the site's update handler disables it; Clear stays grey.
        EXPECT_FALSE(c->GetAt(1)->GetEnabled());
        EXPECT_FALSE(c->GetAt(2)->GetEnabled());
        // Open is the one enabled entry of the three, and a click on it ends tracking and runs the
        // site's OnOpen once.
        CRect rc = c->GetAt(0)->GetRect();
        Click(t->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
    });
    EXPECT_TRUE(CXTPCommandBars::TrackPopupMenu(sub, TPM_RIGHTBUTTON, 120, 120, &site));
    EXPECT_EQ(site.opens, 1);
}
