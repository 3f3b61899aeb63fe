// The fixture of the navigator tests: one main window over the fake host
// for a whole suite, a user library on disk as the current library, a
// stand-in group page inside the main window and the navigator view in it.
#pragma once

#include "NavTestSupport.h"

#include <TestSupport.h>
#include <XTPShortcutBarPane.h>
#include <gtest/gtest.h>

#include "LibraryUiTestSupport.h"
#include "PatternMessages.h"
#include "PatternShortcutBar.h"
#include "PatternXtpListView.h"
#include "ShellTestSupport.h"
#include "ShortcutPaneListCtrl.h"

#include <memory>
#include <string>
#include <vector>


namespace navtest {

const UINT GN = WM_PTN_GROUPBAR_NOTIFY;
const UINT LN = WM_PTN_LIST_NOTIFY;

// A solid square bitmap of the thumbnail size.
class Thumb {
public:
    explicit Thumb(COLORREF clr, int side = 64)
    {
        HDC screen = ::GetDC(nullptr);
        bitmap.Attach(::CreateCompatibleBitmap(screen, side, side));
        HDC dc = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap.GetSafeHandle());
        RECT r = {0, 0, side, side};
        HBRUSH brush = ::CreateSolidBrush(clr);
        ::FillRect(dc, &r, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    CBitmap bitmap;
};

inline std::string Items(CPatternListCtrl* list)
{
    std::string s;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        s += (i ? "," : "") + std::string((LPCSTR)list->GetItemText(i, 0));
    return s;
}

} // namespace navtest

// One main window for the whole suite: its creation is the slow part.
class Navigator : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_mainHost = new fakehost::FakeHost;
        s_main = new shelltest::MainWindow(*s_mainHost, false);
        // Shown, so that focus and drags reach its windows.
        ::SetWindowPos(s_main->Hwnd(), HWND_TOP, 0, 0, 700, 600, SWP_SHOWWINDOW);
    }
    static void TearDownTestSuite()
    {
        delete s_main;
        delete s_mainHost;
        s_main = nullptr;
        s_mainHost = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_main->Get() && s_main->Hwnd());
        s_main->Get()->m_bOffline = 0;
        lib.reset(new libui::Library(PATTERN_KIND_K, PATTERN_MODE_USER));
        ASSERT_TRUE(page.CreatePage(260, 520, s_main->Get()));
        MakeView(TRUE);
    }
    void TearDown() override
    {
        DestroyView();
        page.DestroyWindow();
        lib.reset();
        testing_support::PumpMessages(5);
    }
    void MakeView(BOOL userPage, CWnd* parent = nullptr)
    {
        view = new CPatternXtpListView(userPage);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent ? parent : &page,
                                 CPatternXtpListView::VIEW_ID));
        view->SetNotifyWnd((parent ? parent : &page)->m_hWnd);
        view->MoveWindow(0, 0, 240, 500);
        bar = view->GetShortcutBar();
    }
    void DestroyView()
    {
        if (view) {
            view->DestroyWindow();
            delete view;
        }
        view = nullptr;
        bar = nullptr;
    }
    // Groups on disk and in the view, the current one as the page keeps it.
    void Load(std::vector<std::string> groups, LPCSTR current = "")
    {
        for (const std::string& g : groups)
            lib->AddGroup(g.c_str());
        lib->SetCurrent(current);
        ASSERT_TRUE(view->LoadGroups(&lib->mgr, TRUE));
    }
    CShortcutPaneListCtrl* Pane(int i) const
    {
        return DYNAMIC_DOWNCAST(CShortcutPaneListCtrl, bar->GetItem(i)->GetClientWindow());
    }
    std::string Captions() const
    {
        std::string s;
        for (int i = 0; i + 1 < bar->GetItemCount(); ++i)
            s += (i ? "," : "") + std::string((LPCSTR)bar->GetItem(i)->GetCaption());
        return s;
    }

    static fakehost::FakeHost* s_mainHost;
    static shelltest::MainWindow* s_main;
    std::unique_ptr<libui::Library> lib;
    navtest::PageStandIn page;
    CPatternXtpListView* view = nullptr;
    CPatternXtpShortcutBar* bar = nullptr;
};


