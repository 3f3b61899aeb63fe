/*
 * Drives real modeless dialogs built from one test template and checks how the toolkit places
 * their children after a size change. The first two tests record rectangles in client coordinates,
 * resize the window by a fixed amount and compare the new places with the old ones plus that
 * amount. The third gives the same template a docked toolbar and follows a command both ways:
 * update handlers set the button states, and a click on a button comes back to the dialog's own
 * handler. In each test the window is destroyed explicitly before the dialog object goes out of
 * scope.
 */
#include "ToolkitTestIds.h"
#include "ToolkitTestSupport.h"

#include <TestSupport.h>
#include <XTPDialogBase.h>
#include <gtest/gtest.h>

using namespace toolkit_test;

namespace {

class AnchoredDialog : public CXTResizeDialog {
public:
    AnchoredDialog() : CXTResizeDialog(IDD_TEST_RESIZE) {}
    // The base initialises the dialog before any anchor is registered. SetResize ties the
    // control's top left corner to the first anchor and its bottom right corner to the second, so
    // two different anchors stretch a control while two equal ones move it unchanged.
    BOOL OnInitDialog() override
    {
        CXTResizeDialog::OnInitDialog();
        SetResize(IDC_TEST_EDIT, XT_ANCHOR_TOPLEFT, XT_ANCHOR_TOPRIGHT);
        SetResize(IDC_TEST_LIST, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
        SetResize(IDC_TEST_OK, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
        SetResize(IDC_TEST_LABEL, XT_ANCHOR_MIDDLECENTER, XT_ANCHOR_MIDDLECENTER);
        return TRUE;
    }
};

// Client coordinates make the result independent of where the dialog stands on the screen. The id
// must belong to a child of pParent, as the window looked up is used directly.
CRect ChildRect(CWnd* pParent, int id)
{
    CRect rc;
    pParent->GetDlgItem(id)->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

} // namespace

TEST(CXTResizeDialogTest, AnchoredControlsFollowTheSize)
{
    AnchoredDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_RESIZE, nullptr));
    EXPECT_TRUE(dlg.GetStyle() & WS_THICKFRAME);
    CRect edit = ChildRect(&dlg, IDC_TEST_EDIT), list = ChildRect(&dlg, IDC_TEST_LIST);
    CRect ok = ChildRect(&dlg, IDC_TEST_OK), label = ChildRect(&dlg, IDC_TEST_LABEL);
    CRect win;
    dlg.GetWindowRect(&win);
    // The outer size is changed, but the frame keeps its thickness, so the client area grows by
    // the same 100 and 60 pixels that the expectations add.
    dlg.SetWindowPos(nullptr, 0, 0, win.Width() + 100, win.Height() + 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect edit2 = ChildRect(&dlg, IDC_TEST_EDIT), list2 = ChildRect(&dlg, IDC_TEST_LIST);
    CRect ok2 = ChildRect(&dlg, IDC_TEST_OK), label2 = ChildRect(&dlg, IDC_TEST_LABEL);
    // Top edge fixed, right edge with the width.
    EXPECT_EQ(edit2, CRect(edit.left, edit.top, edit.right + 100, edit.bottom));
    // Stretched both ways.
    EXPECT_EQ(list2, CRect(list.left, list.top, list.right + 100, list.bottom + 60));
    // Moved with the bottom right corner, same size.
    EXPECT_EQ(ok2, CRect(ok.left + 100, ok.top + 60, ok.right + 100, ok.bottom + 60));
    // Half the change for a centred anchor.
    EXPECT_EQ(label2, CRect(label.left + 50, label.top + 30, label.right + 50, label.bottom + 30));
    // Back to the start size: back to the start places.
    dlg.SetWindowPos(nullptr, 0, 0, win.Width(), win.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Equality with the very first rectangle shows that no rounding or offset is left over from
    // the two size changes.
    EXPECT_EQ(ChildRect(&dlg, IDC_TEST_LIST), list);
    dlg.DestroyWindow();
}

TEST(CXTResizeDialogTest, TheStartSizeIsTheMinimumAndAGripShows)
{
    AnchoredDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_RESIZE, nullptr));
    CRect win;
    dlg.GetWindowRect(&win);
    EXPECT_EQ(dlg.GetMinSize(), win.Size());
    // The structure starts at zero, so a matching minimum must have been written while the message
    // was handled.
    MINMAXINFO mmi = {};
    dlg.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(mmi.ptMinTrackSize.x, win.Width());
    EXPECT_EQ(mmi.ptMinTrackSize.y, win.Height());
    // The grip sits in the bottom right corner and stays there.
    HWND grip = nullptr;
    // Walks the dialog's direct children in z-order and recognises the grip by its window class.
    // The comparison ignores case.
    for (HWND h = ::GetTopWindow(dlg.m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        char cls[32] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        if (lstrcmpiA(cls, "ScrollBar") == 0)
            grip = h;
    }
    ASSERT_NE(grip, nullptr);
    dlg.SetWindowPos(nullptr, 0, 0, win.Width() + 40, win.Height() + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client, rcGrip;
    dlg.GetClientRect(&client);
    ::GetWindowRect(grip, &rcGrip);
    dlg.ScreenToClient(&rcGrip);
    EXPECT_EQ(rcGrip.BottomRight(), client.BottomRight());
    dlg.DestroyWindow();
}

namespace {

// A resizable dialog with command bars and a toolbar, as the editor has.
class BarDialog : public CXTPDialogBase<CXTResizeDialog> {
public:
    BarDialog() : CXTPDialogBase<CXTResizeDialog>(IDD_TEST_RESIZE) {}
    // The pointer is still null if OnInitDialog did not get as far as creating the bars, hence the
    // check before the reference is given back.
    ~BarDialog() override
    {
        if (bars)
            bars->InternalRelease();
    }
    BOOL OnInitDialog() override
    {
        CXTPDialogBase<CXTResizeDialog>::OnInitDialog();
        bars = CXTPCommandBars::CreateCommandBars();
        bars->SetSite(this);
        bars->EnableDocking();
        toolbar = bars->Add("Bar", xtpBarTop);
        if (!toolbar || !toolbar->LoadToolBar(IDR_TEST_TOOLBAR))
            return FALSE;
        toolbar->SetPaintManager(new CXTPOfficeTheme);
        toolbar->EnableDocking(xtpFlagHideWrap | xtpFlagStretched);
        // Lays the bar out at once, so a test can measure it right after Create.
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        return TRUE;
    }
    CXTPCommandBars* bars = nullptr;
    CXTPToolBar* toolbar = nullptr;
    int clears = 0;

protected:
    void OnClear() { ++clears; }
    void OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    // The base handles the new size first, then the docked bars are laid out again for the new
    // client width, which the stretching check relies on.
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        CXTResizeDialog::OnSize(nType, cx, cy);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDialog, CXTPDialogBase<CXTResizeDialog>)
    ON_COMMAND(ID_TEST_CLEAR, OnClear)
    ON_UPDATE_COMMAND_UI(ID_TEST_SAVE, OnUpdateSave)
    ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

TEST(CXTPDialogBaseTest, DialogHostsItsCommandBarsAndToolbar)
{
    BarDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_RESIZE, nullptr));
    ASSERT_NE(dlg.toolbar, nullptr);
    EXPECT_EQ(dlg.GetCommandBars(), dlg.bars);
    CRect client, bar;
    dlg.GetClientRect(&client);
    dlg.toolbar->GetWindowRect(&bar);
    dlg.ScreenToClient(&bar);
    EXPECT_EQ(bar.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(bar.Width(), client.Width());
    // A query answers the room below the bar.
    CRect rest;
    // With reposQuery no window is moved; rest receives the client area that remains once the bars
    // have taken their share.
    dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, BarDialog::reposQuery, &rest);
    EXPECT_EQ(rest.top, bar.bottom);
    // Growing the dialog stretches the bar.
    CRect win;
    dlg.GetWindowRect(&win);
    dlg.SetWindowPos(nullptr, 0, 0, win.Width() + 80, win.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    dlg.toolbar->GetWindowRect(&bar);
    EXPECT_EQ(bar.Width(), client.Width() + 80);

    // The dialog's handlers drive the buttons; a click reaches the dialog.
    dlg.toolbar->OnUpdateCmdUI();
    // Three cases are covered: save has an update handler that disables it, clear has a command
    // handler alone and so stays enabled, and open has neither, so the framework disables it by
    // default.
    EXPECT_FALSE(dlg.toolbar->GetControls()->FindControl(ID_TEST_SAVE)->GetEnabled());
    EXPECT_TRUE(dlg.toolbar->GetControls()->FindControl(ID_TEST_CLEAR)->GetEnabled());
    EXPECT_FALSE(dlg.toolbar->GetControls()->FindControl(ID_TEST_OPEN)->GetEnabled());
    RECT rc = {};
    // TB_GETRECT takes the command id, not the button index, and answers in the toolbar's client
    // coordinates, which are the ones Click needs.
    dlg.toolbar->SendMessage(TB_GETRECT, ID_TEST_CLEAR, (LPARAM)&rc);
    Click(dlg.toolbar->m_hWnd, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(dlg.clears, 1);
    dlg.DestroyWindow();
}
