// The quote title bar of a K-line pane as it is painted and used: price
// colours at the price limits, the marks beside the price, the caption with
// its symbol actions.
#include <gtest/gtest.h>

#include <FontRef.h>

#include "PaneTestSupport.h"
#include "PatternMessages.h"
#include "TAMainChartCanvas.h"
#include "TestSupport.h"
#include "resource.h"

using namespace panehost;
using namespace panetest;

namespace {

// The panes are built over host and must go before it. TearDown drops them, and host is also
// declared ahead of panes, so it would outlive them in any case.
class TitleBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpMarket();
        TheMarket().exchangeTypes[101] = 0; // real time
        panes.reset(new Panes(host));
    }
    void TearDown() override { panes.reset(); }

    CTAWnd& K() { return panes->KPane(); }
    CTAQuoteTitleWnd& Bar() { return K().GetTitleWnd(); }
    Symbol& Alpha() { return *FindSymbol("600100.SH"); }
    // Sets the two newest closes of a frequency's bars.
    void SetCloses(int freq, long before, long newest)
    {
        // Needs at least two bars: size() is unsigned, so size() - 2 wraps to a huge index when
        // there are fewer.
        std::vector<HostBar>& bars = Alpha().bars[freq];
        bars[bars.size() - 2].close = before;
        bars.back().close = newest;
    }
    std::unique_ptr<Canvas> Show(int freq)
    {
        // An EXPECT rather than an ASSERT, because a fatal assertion can't be used in a function
        // that returns a value. A match that was not shown is reported here and the picture is
        // still taken.
        EXPECT_EQ(panes->ShowMatch("600100.SH", freq, "20240210", "20240215"), 1);
        return Picture(Bar());
    }
    CPoint CaptionCentre() const
    {
        // Bar() is not const, hence the cast. The tests call Show first, so the bar has been drawn
        // with its caption before the rect is read.
        const RECT& r = const_cast<TitleBar*>(this)->Bar().GetCaptionRect();
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    App host;
    std::unique_ptr<Panes> panes;
};

} // namespace

TEST_F(TitleBar, PriceColoursAtTheLimitsOfALiveDailyBar)
{
    struct Case {
        int freq;
        long close;
        COLORREF text, back;
    };
    // The close of 1740 appears under frequency 8 and under 11: the first gets the limit-up pair,
    // the second plain text on the plain background. The colour thus depends on the frequency as
    // well as on the price.
    const Case cases[] = {
        {8, 1740, colors::kLimitUpText, colors::kLimitUpBack},
        {8, 1420, colors::kLimitDownText, colors::kLimitDownBack},
        {8, 1600, colors::kUp, colors::kBackground},
        {8, 1500, colors::kDown, colors::kBackground},
        {11, 1740, colors::kText, colors::kBackground}, // not a live frequency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "freq " << c.freq << " close " << c.close);
        // Frequency 8 gets a fresh copy of the bars of 11 in each round. This has to come before
        // SetCloses, which would otherwise have its closes overwritten when the case is about
        // frequency 8.
        Alpha().bars[8] = Alpha().bars[11];
        SetCloses(c.freq, 1580, c.close);
        auto picture = Show(c.freq);
        const RECT price = Bar().GetPriceRect();
        ASSERT_GT(price.right, price.left);
        // The back colour must fill more than half of the rect, as the digits cover some of it.
        // For the digits a handful of pixels is enough, since smoothing may blend the rest into
        // other shades.
        const int area = (price.right - price.left) * (price.bottom - price.top);
        EXPECT_GT(picture->Count(price, c.back), area / 2);
        EXPECT_GT(picture->Count(price, c.text), 3);
        // Counted over the whole picture, not just the price rect, so a limit background painted
        // in the wrong place is noticed too.
        if (c.back == colors::kBackground) {
            EXPECT_EQ(picture->Count(colors::kLimitUpBack), 0);
            EXPECT_EQ(picture->Count(colors::kLimitDownBack), 0);
        }
    }
}

TEST_F(TitleBar, MarksBesideThePrice)
{
    struct Case {
        long own;      // field 714; 0 for none
        long status;   // field 5
        long exchange;
        long before, newest;
        COLORREF color; // kBackground: no mark
        const char* what;
    };
    // The second row meets two rules at once, 1440 in field 714 and status 49, and the status
    // decides. In the last row the close before is the lowest 32-bit value, which counts as no
    // bar, so neither up nor down is drawn although 1590 is the larger number.
    const Case cases[] = {
        {1440, 0, 101, 1580, 1590, colors::kEndOfDay, "e"},
        {1440, 49, 101, 1580, 1590, colors::kText, "s"},
        {0, 0, 201, 1580, 1590, colors::kDelayed, "d"},
        {-1, 0, 101, 1580, 1590, colors::kNoQuote, "c"},
        {0, 50, 101, 1580, 1590, colors::kWarning, "!"},
        {0, 0, 101, 1590, 1590, colors::kText, "even"},
        {0, 0, 101, 1580, 1590, colors::kUp, "up"},
        {0, 0, 101, 1600, 1590, colors::kDown, "down"},
        {0, 0, 101, (long)0x80000000, 1590, colors::kBackground, "no bar before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning the whole map also removes field 714 left by the row before. With own at 0 the
        // field is then absent, not present with a zero.
        Alpha().quote = {{5, c.status}};
        if (c.own)
            Alpha().quote[714] = c.own;
        Alpha().exchange = c.exchange;
        SetCloses(11, c.before, c.newest);
        auto picture = Show(11);
        const RECT mark = Bar().GetMarkRect();
        ASSERT_GT(mark.right, mark.left);
        EXPECT_EQ(mark.left, Bar().GetPriceRect().right + 1);
        // No mark means that every pixel of the rect is background, so the count has to equal the
        // area. A mark needs just more than two pixels of its colour, because the letters and
        // signs are small.
        const int area = (mark.right - mark.left) * (mark.bottom - mark.top);
        if (c.color == colors::kBackground)
            EXPECT_EQ(picture->Count(mark, colors::kBackground), area);
        else
            EXPECT_GT(picture->Count(mark, c.color), 2);
    }
}

TEST_F(TitleBar, WithoutBarsTheCaptionStaysAndNothingIsMarked)
{
    // The bars are removed before the match is shown; Show still expects ShowMatch to return 1, so
    // missing bars don't make the match fail.
    Alpha().bars[11].clear();
    auto picture = Show(11);
    EXPECT_GT(picture->Count(Bar().GetCaptionRect(), colors::kSymbol), 10);
    const RECT mark = Bar().GetMarkRect();
    EXPECT_EQ(picture->Count(mark, colors::kUp) + picture->Count(mark, colors::kDown), 0);
    // A cleared pane shows no symbol at all.
    panes->Clear();
    EXPECT_EQ(Picture(Bar())->Count(colors::kSymbol), 0);
}

TEST_F(TitleBar, TheBarIsAsHighAsItsLargerFonts)
{
    Show(11);
    CRect rect;
    Bar().GetWindowRect(&rect);
    CFontSize2& fonts = K().GetModeData()->m_fontHelper.m_fontSize;
    CClientDC dc(&Bar());
    const CString sample = Text(IDS_TA_TITLE_MEASURE).c_str();
    // The same sample text is measured in both larger fonts and the taller one decides. If they
    // give 14 and 16, the bar must be 18 high: 16 plus one pixel above and one below.
    const int h = std::max(fonts.fnGetLargerFontRef(1, 0, 1, 96)->CalcTextSize(&dc, sample).cy,
                           fonts.fnGetLargerFontRef(1, 1, 1, 96)->CalcTextSize(&dc, sample).cy);
    EXPECT_EQ(rect.Height(), h + 2);
    CRect in(0, 0, 300, 5);
    // PlaceInRect changes the rect it is given. Left, top and right each move in by one pixel,
    // while the bottom stays at 5 because the bar's own height doesn't fit.
    EXPECT_EQ(Bar().PlaceInRect(in), 1);
    EXPECT_EQ(in, CRect(1, 1, 299, 5)); // never below the given bottom
}

TEST_F(TitleBar, TheCaptionIsUnderlinedWhileTheMouseIsOverIt)
{
    auto plain = Show(11);
    const RECT caption = Bar().GetCaptionRect();
    const int width = caption.right - caption.left;
    // An underline shows as a pixel row in the symbol colour across the full caption width. Rows
    // that only cross the letters have gaps between them and don't reach that count.
    auto fullRow = [&](const Canvas& c) {
        for (int y = caption.top; y < caption.bottom; ++y) {
            RECT row = {caption.left, y, caption.right, y + 1};
            if (c.Count(row, colors::kSymbol) == width)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(fullRow(*plain));
    const CPoint centre = CaptionCentre();
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    EXPECT_TRUE(Bar().IsCaptionHovered());
    EXPECT_TRUE(fullRow(*Picture(Bar())));
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(caption.right + 40, centre.y));
    EXPECT_FALSE(Bar().IsCaptionHovered());
    // The caption is entered again first, so that the leave message has a hover to end; the move
    // to the right has already ended the earlier one.
    Bar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    Bar().SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(Bar().IsCaptionHovered());
    EXPECT_FALSE(fullRow(*Picture(Bar())));
}

// A mouse move repaints what it changes: the caption of the title bar when it
// is entered or left, nothing of the chart under it.
TEST_F(TitleBar, MouseMovesRepaintOnlyWhatTheyChange)
{
    // Painting and invalidating need the windows shown.
    panes->Main()->ShowWindow(SW_SHOWNOACTIVATE);
    Show(11);
    // Carries out the pending paint, so that what is measured next comes from the mouse messages
    // and not from showing the window.
    Bar().UpdateWindow();
    ExpectHoverRepaintsOnlyTheCaption(Bar(), Bar().GetCaptionRect());
    const RECT plot = K().GetCanvasMgr().GetMainChart()->GetPlotRect();
    for (CPoint at : {CPoint(plot.left + 5, plot.top + 5),
                      CPoint((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2)}) {
        const CRect r = InvalidatedBy(K(), WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        EXPECT_TRUE(r.IsRectEmpty()) << at.x << "," << at.y;
    }
}

TEST_F(TitleBar, TheCaptionOpensShowsTheMenuAndHandsTheSymbolOver)
{
    Show(11);
    const CPoint centre = CaptionCentre();
    // A reference to the host's growing list of calls. Each step checks the size before it reads
    // the newest entry, so an extra or a missing call shows at the step that caused it.
    auto& calls = host.symbols.calls;
    Bar().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].action, "open");
    EXPECT_EQ(calls[0].symbol, "600100.SH");
    EXPECT_EQ(calls[0].flag, 0);

    // Outside the caption nothing happens.
    Bar().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Bar().GetCaptionRect().right + 30, centre.y));
    EXPECT_EQ(calls.size(), 1u);

    // WM_CONTEXTMENU carries screen coordinates, unlike the double click above, which uses client
    // ones.
    CPoint screen = centre;
    Bar().ClientToScreen(&screen);
    Bar().SendMessage(WM_CONTEXTMENU, (WPARAM)Bar().GetSafeHwnd(), MAKELPARAM(screen.x, screen.y));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].action, "menu");
    // The menu is expected at the lower left corner of the caption, in screen coordinates,
    // wherever in the caption the click was.
    CPoint corner(Bar().GetCaptionRect().left, Bar().GetCaptionRect().bottom);
    Bar().ClientToScreen(&corner);
    EXPECT_EQ(calls[1].x, corner.x);
    EXPECT_EQ(calls[1].y, corner.y);
    EXPECT_EQ(calls[1].window, Bar().GetSafeHwnd());

    // The host's symbol menu sends its command to the bar.
    Bar().SendMessage(WM_COMMAND, ID_TA_SEND_SYMBOL, 0);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].action, "send");
    EXPECT_EQ(calls[2].symbol, "600100.SH");
    EXPECT_EQ(calls[2].window, Bar().GetSafeHwnd());
    EXPECT_EQ(calls[2].flag, 1);

    // Offline, the caption opens nothing and shows no menu.
    host.FireAppState(1);
    // Both messages repeat positions that worked while online, so the unchanged count of 3 is due
    // to the host's state alone.
    Bar().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    Bar().SendMessage(WM_CONTEXTMENU, (WPARAM)Bar().GetSafeHwnd(), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TitleBar, ColourAndFontChangesRepaint)
{
    Show(11);
    EXPECT_EQ(Bar().SendMessage(WM_PTN_COLORSET_CHANGED), 1);
    EXPECT_EQ(Bar().SendMessage(WM_PTN_FONT_CHANGED), 1);
    // The main window's broadcast reaches the bar and its pane.
    panes->KPane().received.clear();
    // The pane's log was emptied just before, so the single message counted below belongs to this
    // broadcast.
    panes->Main()->OnColorSetChanged();
    EXPECT_EQ(panes->KPane().Count(WM_PTN_COLORSET_CHANGED), 1);
}
