// Design windows under Wine: thumbnails of their views, the chart import
// into a new design, and the pattern thumbnails of the pattern utilities
// drawn through them.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XmlHelper.h>
#include <shlobj.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "DesignUiSupport.h"
#include "KDesignObj.h"
#include "KPatternDesignDoc.h"
#include "KPatternDesignView.h"
#include "KPatternDesignWnd.h"
#include "KSetting.h"
#include "LineDesignObj.h"
#include "LinePatternDesignDoc.h"
#include "LinePatternDesignView.h"
#include "LinePatternDesignWnd.h"
#include "LineSetting.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "TestSupport.h"

using design_test::ChartBar;
using design_test::FakeHost;
using design_test::HostWindow;
using design_test::Key;
using design_test::kBlack;
using design_test::kRed;
using design_test::kWhite;
using design_test::Picture;
using testing_support::PumpMessages;
using testing_support::TempFolder;

namespace {

const COLORREF kYellow = RGB(255, 255, 0);

// A design window of a kind with a setting, created as a child of the suite
// window; deleted by the holder.
template <class TWnd, class TSetting>
TWnd* MakeWnd(int cx, int cy, const TSetting& setting, CPatDataMgr* mgr = nullptr,
              const std::vector<_tagDesignBar>* bars = nullptr)
{
    // The callers' settings are often temporaries such as CKSetting(), which end with the calling
    // statement while the window lives on, so these tests rely on the window not needing the
    // pointer afterwards. The cast is there because SetSetting takes a non-const pointer.
    TWnd* wnd = new TWnd(mgr);
    wnd->SetSetting(const_cast<TSetting*>(&setting));
    // The import flag and the bars have to be in place before Create: the tests look for the
    // imported bars in the document right after this function returns, with no further call.
    if (bars) {
        wnd->SetImportFlag(TRUE);
        wnd->SetImportBars(*bars);
    }
    // An EXPECT rather than an ASSERT, since the ASSERT macros return without a value and cannot
    // stand in a function that returns one. After a failure the caller still gets the object and
    // has to delete it.
    EXPECT_TRUE(wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), HostWindow(), 2008));
    return wnd;
}

class DesignWnd : public ::testing::Test {
protected:
    void SetUp() override { design_test::ParkCursor(); }
    // The locals of a test body are destroyed before TearDown runs, so this pump handles what the
    // windows left in the queue when they went, and the next test starts without it.
    void TearDown() override { PumpMessages(5); }
};

} // namespace

// ---------------------------------------------------------------------------
// View thumbnails

TEST_F(DesignWnd, ThumbnailScalesTheClientAreaIntoTheSquare)
{
    CKSetting setting;
    setting.SetBkColor(kYellow);
    setting.SetShowGrid(FALSE);
    std::unique_ptr<CKPatternDesignWnd> wnd(MakeWnd<CKPatternDesignWnd>(320, 200, setting));
    CBasePatternDesignView* view = wnd->GetView();
    view->RenderThumbnail(64);
    HBITMAP first = view->GetThumbnail();
    ASSERT_NE(first, nullptr);
    Picture p = Picture::OfBitmap(first);
    EXPECT_EQ(p.Width(), 64);
    EXPECT_EQ(p.Height(), 64);
    // The scale is 64 / 320 = 1/5 on both axes, so the 320 x 200 client area covers 64 x 40 pixels
    // at the top of the square, and (32, 20) is its middle.
    EXPECT_EQ(p.At(32, 20), kYellow);
    EXPECT_EQ(p.At(0, 20), kBlack);    // the outline
    // The client area ends at row 200 / 5 = 40. The check starts one row lower, so rounding at the
    // bottom outline does not matter, and the rest of the square must have stayed white.
    EXPECT_TRUE(p.All(CRect(0, 41, 64, 64), kWhite));
    EXPECT_FALSE(view->IsThumbnailMode());

    // A second thumbnail replaces the first in the view; the first is still
    // a live bitmap, the caller's to free.
    view->RenderThumbnail(32);
    // TakeThumbnail hands the bitmap over and leaves the view with none, whereas GetThumbnail
    // above left it in the view.
    HBITMAP second = view->TakeThumbnail();
    EXPECT_NE(second, first);
    EXPECT_EQ(view->GetThumbnail(), nullptr);
    EXPECT_EQ(Picture::OfBitmap(first).Width(), 64);
    EXPECT_EQ(Picture::OfBitmap(second).Width(), 32);
    ::DeleteObject(first);
    ::DeleteObject(second);
}

TEST_F(DesignWnd, ThumbnailOfAViewWithoutOwnerIsWhite)
{
    CKPatternDesignView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 200, 100), HostWindow(), 1));
    view.RenderThumbnail(64);
    HBITMAP thumbnail = view.TakeThumbnail();
    EXPECT_TRUE(Picture::OfBitmap(thumbnail).All(CRect(0, 0, 64, 64), kWhite));
    ::DeleteObject(thumbnail);
    // A side of zero produces no bitmap at all, and the view must then report none instead of an
    // earlier one.
    view.RenderThumbnail(0);
    EXPECT_EQ(view.GetThumbnail(), nullptr);
    view.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Windows and the chart import

TEST_F(DesignWnd, WindowWithoutItsPartsAnswersFalse)
{
    // The window object is never created, so it has no view and no document. Each call has to cope
    // with that: -1 stands for no count, and clearing a design that does not exist counts as
    // success.
    CKPatternDesignWnd wnd(nullptr);
    EXPECT_EQ(wnd.GetValidPointCount(), -1);
    EXPECT_FALSE(wnd.IsModified());
    EXPECT_FALSE(wnd.SaveByName("x.pat"));
    EXPECT_FALSE(wnd.LoadFromDataMgr(nullptr));
    EXPECT_TRUE(wnd.ClearDesign());
    EXPECT_EQ(wnd.GetView(), nullptr);
}

namespace {

// Parts whose construction runs out of memory, as the framework reports it
// (a CMemoryException*) or as the C++ library does (std::bad_alloc).
enum class OutOfMemory { framework, library };
// A global, because the framework creates the parts through their runtime classes, whose
// constructors take no arguments. It must be set before a window is made.
OutOfMemory g_outOfMemory = OutOfMemory::framework;

// Both branches throw, so control never comes back to the constructors below. The framework throws
// a pointer and the library an object, so a handler written for one does not catch the other.
[[noreturn]] void RunOutOfMemory()
{
    if (g_outOfMemory == OutOfMemory::framework)
        AfxThrowMemoryException();
    throw std::bad_alloc();
}

class StarvedSetting : public CKSetting {
    DECLARE_DYNCREATE(StarvedSetting)
public:
    // The CKSetting base is complete when this throws, so the language runs the base destructor
    // and the new expression releases the memory. The creator gets the exception and no object.
    StarvedSetting() { RunOutOfMemory(); }
};
IMPLEMENT_DYNCREATE(StarvedSetting, CKSetting)

class StarvedView : public CKPatternDesignView {
    DECLARE_DYNCREATE(StarvedView)
public:
    StarvedView() { RunOutOfMemory(); }
};
IMPLEMENT_DYNCREATE(StarvedView, CKPatternDesignView)

class StarvedDoc : public CKPatternDesignDoc {
    DECLARE_DYNCREATE(StarvedDoc)
public:
    StarvedDoc() { RunOutOfMemory(); }
};
IMPLEMENT_DYNCREATE(StarvedDoc, CKPatternDesignDoc)

// A K-line design window made of the given classes.
class PartsWnd : public CBasePatternDesignWnd {
public:
    PartsWnd(CRuntimeClass* setting, CRuntimeClass* view, CRuntimeClass* doc)
        : CBasePatternDesignWnd(nullptr, setting, view, doc)
    {
    }

protected:
    // The base handler runs first and its -1 is passed on. Returning -1 from WM_CREATE makes the
    // system destroy the window and Create return FALSE.
    afx_msg int OnCreate(LPCREATESTRUCT create)
    {
        if (CBasePatternDesignWnd::OnCreate(create) == -1)
            return -1;
        // The result of CreateParts becomes the answer to WM_CREATE, so a view that cannot be made
        // ends the whole creation. The 2 is the K-line kind, as in SetKind(2) elsewhere in these
        // tests.
        return CreateParts(2);
    }
    DECLARE_MESSAGE_MAP()
};

// OnCreate is found through the message map and not as a virtual override. Without this entry
// WM_CREATE would go to the base handler alone, and CreateParts(2) would not be called from here.
BEGIN_MESSAGE_MAP(PartsWnd, CBasePatternDesignWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

} // namespace

// Running out of memory while a design window is made refuses what could not
// be made, whichever way the allocation reports it: no setting, no document
// (the window stays empty and answers FALSE and -1), or no window at all when
// its view cannot be made. Nothing escapes to the caller.
TEST_F(DesignWnd, RunningOutOfMemoryRefusesThePartThatCouldNotBeMade)
{
    struct Case {
        const char* what;
        CRuntimeClass* setting;
        CRuntimeClass* view;
        CRuntimeClass* doc;
        // What must be there after Create. When the view fails, the setting is still present
        // because SetSetting ran before Create, but there is no document.
        bool created;
        bool hasSetting;
        bool hasDoc;
    };
    const Case cases[] = {
        {"setting", RUNTIME_CLASS(StarvedSetting), RUNTIME_CLASS(CKPatternDesignView),
         RUNTIME_CLASS(CKPatternDesignDoc), true, false, true},
        {"document", RUNTIME_CLASS(CKSetting), RUNTIME_CLASS(CKPatternDesignView), RUNTIME_CLASS(StarvedDoc), true,
         true, false},
        {"view", RUNTIME_CLASS(CKSetting), RUNTIME_CLASS(StarvedView), RUNTIME_CLASS(CKPatternDesignDoc), false,
         true, false},
    };
    for (OutOfMemory kind : {OutOfMemory::framework, OutOfMemory::library}) {
        g_outOfMemory = kind;
        const char* by = kind == OutOfMemory::framework ? " (framework)" : " (library)";
        for (const Case& c : cases) {
            // A fresh window for every pair of case and exception kind, so no part made in one
            // round can hide a failure in the next.
            PartsWnd wnd(c.setting, c.view, c.doc);
            BOOL created = FALSE;
            // No setting is passed, yet a window with the CKSetting class must have one
            // afterwards, so the window makes its own from the class it was given. With
            // StarvedSetting that attempt throws, and the exception must stay inside the window.
            EXPECT_NO_THROW(wnd.SetSetting(nullptr)) << c.what << by;
            EXPECT_NO_THROW(created = wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200),
                                                 HostWindow(), 2008))
                << c.what << by;
            EXPECT_EQ(created != FALSE, c.created) << c.what << by;
            EXPECT_EQ(wnd.GetSetting() != nullptr, c.hasSetting) << c.what << by;
            EXPECT_EQ(wnd.GetDoc() != nullptr, c.hasDoc) << c.what << by;
            if (!c.hasDoc) {
                EXPECT_EQ(wnd.GetValidPointCount(), -1) << c.what << by;
                EXPECT_FALSE(wnd.SaveByName("x.pat")) << c.what << by;
            }
            if (!c.created) {
                EXPECT_EQ(wnd.GetView(), nullptr) << c.what << by;
            }
            PumpMessages(5);
        }
    }
}

TEST_F(DesignWnd, ChildrenFollowTheWindowAndGoWithIt)
{
    std::unique_ptr<CKPatternDesignWnd> wnd(MakeWnd<CKPatternDesignWnd>(300, 200, CKSetting()));
    CBasePatternDesignView* view = wnd->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDlgCtrlID(), 2009);
    EXPECT_TRUE(wnd->GetDoc()->IsKindOf(RUNTIME_CLASS(CKPatternDesignDoc)));
    wnd->MoveWindow(0, 0, 400, 250);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 400, 250));
    // The handle is noted first, because after DestroyWindow the window no longer gives out its
    // view and the check needs a plain handle to ask about.
    HWND hView = view->GetSafeHwnd();
    wnd->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hView));
    EXPECT_EQ(wnd->GetView(), nullptr);
}

TEST_F(DesignWnd, KLineImportScalesTheChartOntoTheGrid)
{
    // The arguments are open, high, low and close. The lowest low is 1000 and the highest high
    // 1500, so a price p lands on 100 * (p - 1000) / 500: 1250 gives 50 and 1100 gives 20.
    std::vector<_tagDesignBar> bars = {
        ChartBar(1100, 1300, 1000, 1250), ChartBar(1250, 1500, 1200, 1300), ChartBar(1300, 1400, 1100, 1100),
        ChartBar(1200, 1250, 1150, 1200), ChartBar(1250.9, 1260, 1240, 1250.2),
    };
    std::unique_ptr<CKPatternDesignWnd> wnd(MakeWnd<CKPatternDesignWnd>(300, 200, CKSetting(), nullptr, &bars));
    CKPatternDesignDoc* doc = DYNAMIC_DOWNCAST(CKPatternDesignDoc, wnd->GetDoc());
    ASSERT_EQ(doc->GetBarCount(), 5);
    EXPECT_TRUE(wnd->IsModified());
    KData bar;
    doc->GetBar(0, &bar);
    EXPECT_EQ(bar.close, 50.0);   // 1250
    EXPECT_EQ(bar.low, 0.0);      // the lowest low
    EXPECT_EQ(bar.open, 20.0);
    // The kind follows from open and close: 1 when the close is higher (1100 to 1250), 2 when it
    // is lower (1300 to 1100), 3 when they are equal (1200 and 1200).
    EXPECT_EQ(bar.kind, 1);
    doc->GetBar(1, &bar);
    EXPECT_EQ(bar.high, 100.0);   // the highest high
    doc->GetBar(2, &bar);
    EXPECT_EQ(bar.kind, 2);
    doc->GetBar(3, &bar);
    EXPECT_EQ(bar.kind, 3);
    // Open 1250.9 and close 1250.2 both become 1250, so the bar counts as flat with kind 3.
    // Compared with their fractions they would make a falling bar.
    doc->GetBar(4, &bar);   // prices are taken as whole units
    EXPECT_EQ(bar.kind, 3);
    EXPECT_EQ(bar.open, 50.0);
}

TEST_F(DesignWnd, KLineImportOfFlatChartsAndOfMoreBarsThanColumns)
{
    // Highest and lowest price are equal here, so the range is zero and there is nothing to divide
    // by. Every price then goes to the top of the grid, 100.
    std::vector<_tagDesignBar> flat(3, ChartBar(7, 7, 7, 7));
    std::unique_ptr<CKPatternDesignWnd> wnd(MakeWnd<CKPatternDesignWnd>(300, 200, CKSetting(), nullptr, &flat));
    CKPatternDesignDoc* doc = DYNAMIC_DOWNCAST(CKPatternDesignDoc, wnd->GetDoc());
    for (int i = 0; i < 3; ++i) {
        KData bar;
        doc->GetBar(i, &bar);
        EXPECT_EQ(bar.kind, 3);
        EXPECT_EQ(bar.open, 100.0);
        EXPECT_EQ(bar.low, 100.0);
    }
    EXPECT_EQ(wnd->GetSetting()->GetColumns(), 10);

    // More bars than columns: the grid widens to hold every bar, each in a
    // slot of its own.
    std::vector<_tagDesignBar> many;
    for (int i = 0; i < 15; ++i)
        many.push_back(ChartBar(100 + i, 120 + i, 90 + i, 110 + i));
    // The new window is created before reset deletes the old one, so both are children of the
    // suite window for a moment. The doc pointer above belonged to the old window and must not be
    // used from here on.
    wnd.reset(MakeWnd<CKPatternDesignWnd>(300, 200, CKSetting(), nullptr, &many));
    EXPECT_EQ(wnd->GetValidPointCount(), 15);
    EXPECT_EQ(wnd->GetSetting()->GetColumns(), 15);
    for (int i = 0; i < 15; ++i) {
        int slot = -1;
        EXPECT_TRUE(wnd->GetKView()->GetBarSlot(i, &slot)) << i;
        EXPECT_EQ(slot, i);
        CRect body;
        // The null pointers stand for the rectangles the test does not ask for; the body alone is
        // enough to show that the bar has a place on the grid.
        EXPECT_TRUE(wnd->GetKView()->GetBarRects(&body, nullptr, nullptr, i, FALSE)) << i;
    }
    // The design is full: a bar can be deleted, none added.
    EXPECT_FALSE(wnd->GetKView()->InsertBar(1));
    TempFolder temp;
    ASSERT_TRUE(wnd->SaveByName(temp.File("many.pat")));
    EXPECT_FALSE(wnd->IsModified());
    CKDesignObj back;
    ASSERT_TRUE(back.LoadFromFile(temp.File("many.pat")));
    EXPECT_EQ(back.GetBarCount(), 15);
}

// A saved pattern of more bars or points than the default columns opens
// with all of them on the grid.
TEST_F(DesignWnd, APatternOfMoreBarsThanColumnsOpensWhole)
{
    CXmlHelperMgr::Initialize();
    TempFolder temp;
    FakeHost host;
    // The library finds its user folder through this host setting. Patterns lie under it as
    // Plugin, then K or Line, then the group folder, then the .pat file, which is the layout built
    // below.
    host.settings["System.UserPath"] = (LPCSTR)temp.Path();
    CPatternDlg owner;
    owner.SetHostApp(&host);
    for (const char* folder : {"\\Plugin\\K\\Wide", "\\Plugin\\Line\\Wide"})
        ::SHCreateDirectoryExA(nullptr, temp.Path() + folder, nullptr);
    CKDesignObj bars;
    // Kind 1 agrees with the values open 40, high 65, low 35, close 60. Twenty-four such bars
    // exceed the 10 columns a default K-line setting showed above.
    for (int i = 0; i < 24; ++i)
        bars.PutBar(i, 1, 40, 65, 35, 60);
    ASSERT_TRUE(bars.SaveToFile(temp.Path() + "\\Plugin\\K\\Wide\\Bars.pat"));
    CLineDesignObj line;
    for (int i = 0; i < 36; ++i)
        line.SetPoint(i, i);
    ASSERT_TRUE(line.SaveToFile(temp.Path() + "\\Plugin\\Line\\Wide\\Points.pat"));

    struct Case {
        int kind;
        const char* name;
        int columns;
    } cases[] = {{2, "Bars", 24}, {1, "Points", 36}};
    for (const auto& c : cases) {
        CPatDataMgr mgr;
        mgr.SetOwner(&owner);
        mgr.SetKind(c.kind);
        mgr.SetMode(2);
        ASSERT_TRUE(mgr.LoadFromFolder(mgr.GetKindFolderPath()));
        // The key must name the pattern before the window is created, because the window opens the
        // pattern of the current key while it is being made.
        mgr.SetCurrentKey(Key(c.kind, 2, "Wide", c.name));
        std::unique_ptr<CBasePatternDesignWnd> wnd;
        if (c.kind == 2)
            wnd.reset(MakeWnd<CKPatternDesignWnd>(300, 200, CKSetting(), &mgr));
        else
            wnd.reset(MakeWnd<CLinePatternDesignWnd>(300, 200, CLineSetting(), &mgr));
        EXPECT_FALSE(wnd->IsLoadFailed()) << c.name;
        EXPECT_EQ(wnd->GetValidPointCount(), c.columns) << c.name;
        EXPECT_EQ(wnd->GetSetting()->GetColumns(), c.columns) << c.name;
        // Widening the grid to fit the stored pattern is not an edit, so a design just opened must
        // not count as modified.
        EXPECT_FALSE(wnd->IsModified()) << c.name;
    }
    CXmlHelperMgr::Uninitialize();
}

TEST_F(DesignWnd, LineImportWidensToThirtyColumnsOrToEveryPoint)
{
    // Expected columns per number of bars: 20 stay at 20, 25 go up to the step of 30, and 40
    // exceed that step and get one column each.
    struct {
        int bars;
        int columns;
        const char* head;
    } cases[] = {{20, 20, "20:"}, {25, 30, "25:"}, {40, 40, "40:"}};
    for (const auto& c : cases) {
        std::vector<_tagDesignBar> bars;
        // The open of 0 lies far below the lows. The expected values count from 100, the lowest
        // low, so the open takes no part in the scale.
        for (int i = 0; i < c.bars; ++i)
            bars.push_back(ChartBar(0, 200 + i, 100 + i, 150 + i));
        std::unique_ptr<CLinePatternDesignWnd> wnd(
            MakeWnd<CLinePatternDesignWnd>(384, 384, CLineSetting(), nullptr, &bars));
        CLinePatternDesignDoc* doc = DYNAMIC_DOWNCAST(CLinePatternDesignDoc, wnd->GetDoc());
        EXPECT_EQ(wnd->GetSetting()->GetColumns(), c.columns) << c.bars;
        EXPECT_EQ(doc->GetPointCount(), std::max(c.bars, 20)) << c.bars;
        EXPECT_EQ(wnd->GetValidPointCount(), c.bars);
        // The range runs from 100 to 199 + n, that is 99 + n units, and the first close of 150
        // lies 50 above its bottom. Integer division gives 5000 / 119 = 42 for 20 bars, 5000 / 124
        // = 40 for 25 and 5000 / 139 = 35 for 40.
        EXPECT_EQ(doc->GetPoint(0), (double)(5000 / (99 + c.bars))) << c.bars;   // close 150 of 100..199+n
        EXPECT_TRUE(wnd->IsModified());
        TempFolder temp;
        ASSERT_TRUE(wnd->SaveByName(temp.File("line.pat")));
        _tagPatternContent content;
        wnd->GetDoc()->GetDesignObj()->FormatData(content);
        // The stored data begins with the number of points, not of columns: 25 bars on 30 columns
        // are written as "25:".
        EXPECT_EQ(content.Data.Left((int)strlen(c.head)), c.head) << c.bars;
        if (c.bars == 25) {
            // Columns 25 to 29 exist on the grid without a point; -1 marks a missing one.
            EXPECT_EQ(doc->GetPoint(25), -1.0);
        }
        // Painting changes nothing.
        wnd->GetDoc()->SetModified(FALSE);
        // The picture itself is dropped; the call is made for the drawing it causes.
        Picture::OfClient(wnd->GetView());
        EXPECT_EQ(wnd->GetValidPointCount(), c.bars);
        EXPECT_FALSE(wnd->IsModified());
    }
}

TEST(DesignImportScale, WholeUnitsWithoutOverflow)
{
    // The arguments are the top and bottom of the result, then the highest and lowest input.
    // Map(1001) is 100 * 1 / 500 = 0.2, which is cut to 0.
    CDesignImportScale scale(100, 0, 1500, 1000);
    EXPECT_EQ(scale.Map(1250), 50);
    EXPECT_EQ(scale.Map(1500), 100);
    EXPECT_EQ(scale.Map(1000), 0);
    EXPECT_EQ(scale.Map(1001), 0);   // towards zero
    // The span is 4,000,000,000, more than an int holds, so even the subtraction has to be done in
    // a wider type. Map(1999999999) comes to 99.99 and is cut to 99, not rounded up to 100.
    CDesignImportScale wide(100, 0, 2000000000, -2000000000);
    EXPECT_EQ(wide.Map(0), 50);
    EXPECT_EQ(wide.Map(1999999999), 99);
    CDesignImportScale flat(100, 0, 5, 5);
    EXPECT_EQ(flat.Map(5), 100);

    EXPECT_EQ(DesignPriceUnits(12.9), 12);
    EXPECT_EQ(DesignPriceUnits(-12.9), -12);
    // Values outside the range of int stop at its limits and a NaN becomes 0, since converting
    // either directly to int is undefined.
    EXPECT_EQ(DesignPriceUnits(1e12), INT_MAX);
    EXPECT_EQ(DesignPriceUnits(-1e12), INT_MIN);
    EXPECT_EQ(DesignPriceUnits(std::nan("")), 0);
}

// ---------------------------------------------------------------------------
// Pattern thumbnails of the utilities

namespace {

// Data holds the number of bars, a colon, then open, high, low and close of each bar. "Three" has
// a rising bar (40 to 60), a falling one (60 to 40) and a flat one (50 to 50).
const char kKXml[] =
    "<Result><Type>K</Type><Patterns><Group Name=\"Tops\">"
    "<Pattern Name=\"V\" ID=\"1\" Desc=\"\" Data=\"1:40.00,65.00,35.00,60.00\"/>"
    "<Pattern Name=\"Three\" ID=\"2\" Desc=\"\" Data=\"3:40,65,35,60,60,65,35,40,50,65,35,50\"/>"
    "</Group></Patterns></Result>";
const char kLineXml[] =
    "<Result><Type>L</Type><Patterns><Group Name=\"Lines\">"
    "<Pattern Name=\"Rise\" ID=\"3\" Desc=\"\" Data=\"3:10.00,50.00,90.00\"/>"
    "</Group></Patterns></Result>";
const char kSakataXml[] =
    "<Result><Type>S</Type><Patterns><Group Name=\"Sakata\">"
    "<Pattern Name=\"Gap\" ID=\"4\" Desc=\"\" Data=\"2:40,65,35,60,60,65,35,40\"/>"
    "</Group></Patterns></Result>";

class Thumbnails : public DesignWnd {
protected:
    void SetUp() override
    {
        DesignWnd::SetUp();
        CXmlHelperMgr::Initialize();
    }
    void TearDown() override
    {
        // The handle was only attached to owner. It is detached first so that the window is
        // destroyed once, by the call below, and not again through the CPatternDlg object.
        if (owner.GetSafeHwnd())
            owner.Detach();
        if (m_hFontWnd)
            ::DestroyWindow(m_hFontWnd);
        CXmlHelperMgr::Uninitialize();
        DesignWnd::TearDown();
    }
    // A system library of the kind whose current key names the pattern.
    void SystemKey(int kind, LPCSTR group, LPCSTR name)
    {
        // Nothing is loaded into the library here. The tests that use this pass the XML to the
        // drawing call themselves, and the key tells which pattern in it to draw.
        mgr.SetKind(kind);
        mgr.SetMode(1);
        mgr.SetCurrentKey(Key(kind, 1, group, name));
    }
    // The main window the library reports as its owner, with a font.
    void OwnerWithFont(int height)
    {
        // A STATIC control keeps the font it is sent with WM_SETFONT and returns it for
        // WM_GETFONT, so a hidden one is enough to act as an owner with a font.
        m_hFontWnd = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, HostWindow()->GetSafeHwnd(), nullptr,
                                       nullptr, nullptr);
        m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        ::SendMessageA(m_hFontWnd, WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), 0);
        owner.Attach(m_hFontWnd);
        mgr.SetOwner(&owner);
    }
    Picture Render(LPCSTR xml, CBasePatternDesignWnd* designWnd = nullptr, int expectResult = 1)
    {
        // Starts as a non-null value that is no bitmap, so a call that draws nothing must be seen
        // to clear it. A null result is accepted only where 0 is expected.
        HBITMAP bitmap = (HBITMAP)1;
        EXPECT_EQ(CPatUtil::RenderPatternBitmap(bitmap, HostWindow(), &mgr, xml, designWnd), expectResult);
        Picture p = Picture::OfBitmap(bitmap);
        if (bitmap)
            ::DeleteObject(bitmap);
        else
            EXPECT_EQ(expectResult, 0);
        return p;
    }

    // Members are destroyed in reverse order, so mgr goes before the owner it points to. m_font is
    // deleted with the fixture, after TearDown has destroyed the window that uses it.
    CPatternDlg owner;
    CPatDataMgr mgr;
    CFont m_font;
    HWND m_hFontWnd = nullptr;
};

} // namespace

TEST_F(Thumbnails, KLinePatternAtFiveTimesTheOwnersFontHeight)
{
    // A negative height asks for a character height of 12 pixels, and five times that gives the
    // side of 60 checked below.
    OwnerWithFont(-12);
    SystemKey(2, "Tops", "V");
    Picture p = Render(kKXml);
    EXPECT_EQ(p.Width(), 60);
    EXPECT_EQ(p.Height(), 60);
    EXPECT_EQ(p.At(30, 30), kRed);          // the one rising bar, in the middle
    EXPECT_EQ(p.At(10, 30), kWhite);        // white background, no grid
    EXPECT_EQ(p.At(30, 55), kWhite);
    EXPECT_EQ(p.At(0, 30), kBlack);         // the outline
    // The temporary design window is gone.
    EXPECT_EQ(::GetDlgItem(HostWindow()->GetSafeHwnd(), 2007), nullptr);
}

TEST_F(Thumbnails, LinePatternIsARedLine)
{
    SystemKey(1, "Lines", "Rise");
    Picture p = Render(kLineXml);
    ASSERT_EQ(p.Width(), 64);   // no owner font
    // Points on x 8 + 16 k and y 312 - 304 v of a 320-pixel window, at a
    // fifth of the size: the middle point (24, 160) is drawn solid.
    EXPECT_EQ(p.At(5, 32), kRed);
    // Pixel (40, 10) stands for x = 200 in the window, well to the right of the third and last
    // point at x = 8 + 16 * 2 = 40, so nothing may be drawn there.
    EXPECT_EQ(p.At(40, 10), kWhite);
}

TEST_F(Thumbnails, SakataPatternsDrawAsKLines)
{
    SystemKey(3, "Sakata", "Gap");
    Picture p = Render(kSakataXml);
    EXPECT_EQ(p.Width(), 64);
    EXPECT_TRUE(p.Any(CRect(0, 0, 64, 64), kRed));
}

TEST_F(Thumbnails, UnknownKindsAndMissingArgumentsDrawNothing)
{
    // The kinds drawn in these tests are 1 to 3; 0 and 4 are the values just outside on either
    // side.
    for (int kind : {0, 4}) {
        SystemKey(kind, "Tops", "V");
        Picture p = Render(kKXml, nullptr, 0);
        EXPECT_EQ(p.Width(), 0) << kind;
    }
    SystemKey(2, "Tops", "V");
    HBITMAP bitmap = (HBITMAP)1;
    EXPECT_EQ(CPatUtil::RenderPatternBitmap(bitmap, nullptr, &mgr, kKXml, nullptr), 0);
    EXPECT_EQ(bitmap, nullptr);
    EXPECT_EQ(CPatUtil::RenderPatternBitmap(bitmap, HostWindow(), nullptr, kKXml, nullptr), 0);
}

TEST_F(Thumbnails, FromASourceLibraryByName)
{
    mgr.SetKind(2);
    mgr.SetMode(1);
    ASSERT_EQ(mgr.LoadFromXml(kKXml), 1);
    HBITMAP bitmap = nullptr;
    // The name comes before the group here, the reverse of the order in Key. The side is given as
    // 48, so no owner font is needed.
    ASSERT_EQ(CPatUtil::CreatePatternThumbnail(bitmap, "Three", "Tops", HostWindow(), &mgr, kKXml, 48), 1);
    Picture p = Picture::OfBitmap(bitmap);
    ::DeleteObject(bitmap);
    EXPECT_EQ(p.Width(), 48);
    EXPECT_TRUE(p.Any(CRect(0, 0, 48, 48), kRed));
    EXPECT_EQ(mgr.GetCurrentKey().name, "");   // the source keeps its key

    // This library has no kind, no mode and no patterns. Passing valid XML does not make up for
    // that, and the call returns 0.
    CPatDataMgr empty;
    EXPECT_EQ(CPatUtil::CreatePatternThumbnail(bitmap, "V", "Tops", HostWindow(), &empty, kKXml, 48), 0);
}

TEST_F(Thumbnails, AReusedWindowStartsEveryPatternEmpty)
{
    mgr.SetKind(2);
    mgr.SetMode(1);
    ASSERT_EQ(mgr.LoadFromXml(kKXml), 1);
    CKSetting setting;
    setting.SetShowGrid(FALSE);
    // Declared after setting and mgr, so it is destroyed before the two objects it was given
    // pointers to.
    CKPatternDesignWnd render(&mgr);
    render.SetSetting(&setting);
    HBITMAP bitmap = nullptr;
    // The window has no handle yet, so this first call has to create it; the next call draws in
    // the same window.
    ASSERT_EQ(CPatUtil::CreatePatternThumbnailInWnd(bitmap, "Three", "Tops", HostWindow(), &mgr, kKXml, &render, 64), 1);
    ASSERT_NE(render.GetSafeHwnd(), nullptr);   // created on the parent and kept
    Picture three = Picture::OfBitmap(bitmap);
    ::DeleteObject(bitmap);
    EXPECT_TRUE(three.Any(CRect(0, 0, 64, 64), kRed));

    // A pattern that cannot be read shows nothing of the one before.
    ASSERT_EQ(CPatUtil::CreatePatternThumbnailInWnd(bitmap, "Gone", "Tops", HostWindow(), &mgr, kKXml, &render, 64), 1);
    Picture gone = Picture::OfBitmap(bitmap);
    ::DeleteObject(bitmap);
    EXPECT_FALSE(gone.Any(CRect(0, 0, 64, 64), kRed));
    // The outermost two pixels are left out because the outline is black there even in an empty
    // design.
    EXPECT_FALSE(gone.Any(CRect(2, 2, 62, 62), kBlack));
}

TEST_F(Thumbnails, DrawnOnAWorkerWhileTheParentsThreadWaitsForIt)
{
    mgr.SetKind(2);
    mgr.SetMode(1);
    ASSERT_EQ(mgr.LoadFromXml(kKXml), 1);
    struct Work {
        CPatDataMgr* mgr;
        HBITMAP bitmap = nullptr;
        // Neither of the answers 0 and 1, so a worker that never got as far as a result can be
        // told apart.
        int result = -1;
        static DWORD WINAPI Run(LPVOID p)
        {
            Work* w = (Work*)p;
            // The worker makes its own Initialize and Uninitialize pair around the drawing,
            // besides the one the fixture makes on the main thread.
            CXmlHelperMgr::Initialize();
            w->result = CPatUtil::CreatePatternThumbnail(w->bitmap, "Three", "Tops", HostWindow(), w->mgr, kKXml, 64);
            CXmlHelperMgr::Uninitialize();
            return 0;
        }
    } work{&mgr};
    // Called for its effect alone: whatever the first call has to set up is done on this thread
    // before the worker asks for the window.
    HostWindow();
    HANDLE thread = ::CreateThread(nullptr, 0, &Work::Run, &work, 0, nullptr);
    // The parent's thread does not pump: a window the worker made on the
    // parent would wait for it forever.
    DWORD waited = ::WaitForSingleObject(thread, 10000);
    // After a timeout the queue is pumped so that a blocked worker can finish, then waited for
    // again, since it writes into work, a local of this function. The verdict below still rests on
    // the first wait.
    if (waited != WAIT_OBJECT_0)
        PumpMessages(50);
    ::WaitForSingleObject(thread, 5000);
    ::CloseHandle(thread);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(work.result, 1);
    EXPECT_TRUE(Picture::OfBitmap(work.bitmap).Any(CRect(0, 0, 64, 64), kRed));
    ::DeleteObject(work.bitmap);
}

namespace {

// A view that draws a thumbnail the plain way: a memory DC made for the one
// picture, filled white, mapped isotropically from the client area onto the
// square, drawn, and deleted.
template <class TView>
class OneOffDcView : public TView {
public:
    HBITMAP DrawOnce(int size)
    {
        CRect client;
        this->GetClientRect(&client);
        // Render draws into the view's own DC object, so the temporary DC is attached to that
        // object instead of being passed along.
        CDC* dc = this->GetMemDC();
        dc->Attach(::CreateCompatibleDC(nullptr));
        // Built from the device's planes and colour depth, because a new memory DC holds a
        // monochrome bitmap and a bitmap made compatible with it would be monochrome too.
        HBITMAP bitmap = ::CreateBitmap(size, size, dc->GetDeviceCaps(PLANES), dc->GetDeviceCaps(BITSPIXEL), nullptr);
        HGDIOBJ old = dc->SelectObject(bitmap);
        dc->PatBlt(0, 0, size, size, WHITENESS);
        // An empty client area has no valid extents to map from, so the square stays white.
        if (client.Width() > 0 && client.Height() > 0) {
            int saved = dc->SaveDC();
            // The isotropic mode keeps both axes to one scale, shrinking the viewport where
            // needed: 320 x 200 onto 64 fills 64 x 40. The window extent must be set before the
            // viewport extent for that adjustment to come out right.
            dc->SetMapMode(MM_ISOTROPIC);
            ::SetWindowExtEx(dc->GetSafeHdc(), client.Width(), client.Height(), nullptr);
            ::SetViewportExtEx(dc->GetSafeHdc(), size, size, nullptr);
            this->Render();
            // Undoes the mapping and whatever Render left selected, before the bitmap is taken out
            // of the DC.
            dc->RestoreDC(saved);
        }
        // The bitmap must be out of the DC before its bits are read or it is deleted. DeleteDC
        // also detaches the handle from the view's DC object, so the next call can attach a new
        // one.
        dc->SelectObject(old);
        dc->DeleteDC();
        return bitmap;
    }
};

// The bytes of a bitmap with its size and depth in front; empty for none.
std::vector<BYTE> BitmapBytes(HBITMAP bitmap)
{
    BITMAP info = {};
    if (!bitmap || !::GetObjectA(bitmap, sizeof(info), &info))
        return {};
    // Room for the rows plus three LONGs in front: a 64 x 64 bitmap of 32 bits takes 256 * 64 + 12
    // = 16396 bytes. With the size in front, pictures of different shape cannot compare equal.
    std::vector<BYTE> bytes((size_t)info.bmWidthBytes * info.bmHeight + 3 * sizeof(LONG));
    LONG head[3] = {info.bmWidth, info.bmHeight, info.bmBitsPixel};
    memcpy(bytes.data(), head, sizeof(head));
    ::GetBitmapBits(bitmap, (LONG)(bytes.size() - sizeof(head)), bytes.data() + sizeof(head));
    return bytes;
}

const char kKSeriesXml[] =
    "<Result><Type>K</Type><Patterns><Group Name=\"G\">"
    "<Pattern Name=\"One\" ID=\"1\" Desc=\"\" Data=\"1:40.00,65.00,35.00,60.00\"/>"
    "<Pattern Name=\"Eight\" ID=\"2\" Desc=\"\" Data=\"8:40,65,35,60,60,65,35,40,50,65,35,50,40,65,35,60,"
    "60,70,30,45,45,50,45,50,50,90,10,80,80,85,20,30\"/>"
    "</Group></Patterns></Result>";
// The third list has the names "One" and "Eight" too, so one table of steps serves all kinds. Here
// "Eight" holds ten entries, the fourth of them empty, which leaves a gap in the line.
const char kLineSeriesXml[] =
    "<Result><Type>L</Type><Patterns><Group Name=\"G\">"
    "<Pattern Name=\"One\" ID=\"1\" Desc=\"\" Data=\"3:10.00,50.00,90.00\"/>"
    "<Pattern Name=\"Eight\" ID=\"2\" Desc=\"\" Data=\"10:10,80,30,,20,60,40,70,50,55\"/>"
    "</Group></Patterns></Result>";
const char kSakataSeriesXml[] =
    "<Result><Type>S</Type><Patterns><Group Name=\"G\">"
    "<Pattern Name=\"One\" ID=\"1\" Desc=\"\" Data=\"2:40,65,35,60,60,65,35,40\"/>"
    "<Pattern Name=\"Eight\" ID=\"2\" Desc=\"\" Data=\"8:40,65,35,60,60,65,35,40,50,65,35,50,40,65,35,60,"
    "60,70,30,45,45,50,45,50,50,90,10,80,80,85,20,30\"/>"
    "</Group></Patterns></Result>";

template <class TView>
void ExpectSeriesAsDrawnOnce(int kind, const char* xml)
{
    CPatDataMgr mgr;
    mgr.SetKind(kind);
    mgr.SetMode(PATTERN_MODE_SYSTEM);
    ASSERT_EQ(mgr.LoadFromXml(xml), 1);
    std::unique_ptr<CBasePatternDesignWnd> wnd(CPatUtil::NewThumbnailWnd(kind, &mgr));
    ASSERT_TRUE(wnd);
    wnd->SetPatternXml(xml);
    ASSERT_TRUE(CPatUtil::CreateThumbnailWnd(wnd.get(), HostWindow()));
    CRect client;
    wnd->GetView()->GetClientRect(&client);
    // A second view with the same owner window and client size. It draws the design held by wnd,
    // so both pictures come from the same data and can differ only through the way they are drawn.
    OneOffDcView<TView> once;
    ASSERT_TRUE(once.Create(nullptr, nullptr, WS_CHILD, client, HostWindow(), 2009));
    once.SetOwnerWnd(wnd.get());

    // One window draws them all, one after another: patterns, sides and
    // client areas change between the pictures.
    const struct {
        const char* name;
        int side;
        int cx, cy;
    } steps[] = {
        {"One", 64, 320, 320},   {"Eight", 64, 320, 320}, {"One", 60, 320, 320},  {"Eight", 320, 320, 320},
        {"Eight", 33, 320, 320}, {"One", 64, 320, 200},   {"Eight", 64, 320, 200}, {"Eight", 64, 200, 320},
        {"One", 97, 200, 320},   {"Eight", 64, 320, 320}, {"One", 64, 0, 0},       {"Eight", 64, 320, 320},
    };
    std::vector<std::vector<BYTE>> pictures;
    for (const auto& step : steps) {
        // Both views must have the same client area, as it sets the scale. Moving them only on a
        // change leaves runs of pictures drawn without a resize in between, and the 0 x 0 step is
        // followed by a normal one.
        if (step.cx != client.Width() || step.cy != client.Height()) {
            wnd->MoveWindow(0, 0, step.cx, step.cy);
            client.SetRect(0, 0, step.cx, step.cy);
            once.MoveWindow(&client);
        }
        HBITMAP bitmap = nullptr;
        // This has to come before DrawOnce: it loads the pattern of the step into wnd, from where
        // the second view reads it.
        ASSERT_EQ(CPatUtil::CreatePatternThumbnailInWnd(bitmap, step.name, "G", HostWindow(), &mgr, xml, wnd.get(),
                                                        step.side),
                  1);
        HBITMAP expected = once.DrawOnce(step.side);
        std::vector<BYTE> drawn = BitmapBytes(bitmap), wanted = BitmapBytes(expected);
        ::DeleteObject(bitmap);
        ::DeleteObject(expected);
        // BitmapBytes is empty for a missing bitmap, and two empty results would compare as equal.
        ASSERT_FALSE(wanted.empty());
        pictures.push_back(drawn);
        EXPECT_TRUE(drawn == wanted) << "kind " << kind << ", " << step.name << " at " << step.side << " in "
                                     << step.cx << " x " << step.cy;
    }
    // The first two steps differ in the pattern alone. If their pictures were equal, the
    // comparisons above could have passed on blank squares.
    EXPECT_TRUE(pictures[0] != pictures[1]) << "kind " << kind << ": the patterns themselves are drawn";
    once.DestroyWindow();
}

} // namespace

TEST_F(Thumbnails, ARenderWindowDrawsEachPatternAsAOneOffDcDoes)
{
    ExpectSeriesAsDrawnOnce<CKPatternDesignView>(PATTERN_KIND_K, kKSeriesXml);
    // An ASSERT that fails inside the helper leaves just that helper, so the remaining kinds are
    // still tried.
    ExpectSeriesAsDrawnOnce<CLinePatternDesignView>(PATTERN_KIND_LINE, kLineSeriesXml);
    ExpectSeriesAsDrawnOnce<CKPatternDesignView>(PATTERN_KIND_SAKATA, kSakataSeriesXml);
}
