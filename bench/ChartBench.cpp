// K-line pane repaint: a result pane of the K-line view holding 2,000 day
// bars of which about 90 are in view, painted into a memory context of its
// client size. The floor is a bare GDI loop drawing the same shown candles
// and volume bars (same places, sizes and colours) into that context.
#include "BenchSupport.h"

#include <afxwin.h>
#include <commctrl.h>

#include <XmlHelper.h>

#include "../tests/chartpane/PaneTestHost.h"
#include "ColorSetProxy.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "TAChartColors.h"
#include "TAMainChartCanvas.h"
#include "TAShowMatch.h"
#include "TASubChartCanvas.h"
#include "TAWnd.h"
#include "TestSupport.h"
#include "resource.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kBars = 2000;
const int kPaneWidth = 800;
const int kPaneHeight = 420;
// Repaints per timed turn: one repaint takes a few milliseconds.
const int kRepaints = 30;

// Takes a copy, since it sorts. The list must not be empty: {3, 1, 2} gives 2, and an even count
// gives the upper of the two middle values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Day bars of a random walk: rising and falling candles of varied sizes.
std::vector<HostBar> WalkBars(int count)
{
    std::vector<HostBar> bars = panehost::DayBars(20000101, count);
    // A fixed seed gives the same bars in every run, so figures of different runs compare the same
    // picture.
    unsigned seed = 12345;
    // Gives 0 to range - 1. The unsigned product wraps by design, and the upper bits are taken
    // because the low bits of such a generator repeat after a short period.
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 16) % (unsigned)range);
    };
    // Each bar opens at the close before it and moves by -20 to +20, held at 100 or more. The
    // first draw of next(41) is 34, so the first bar opens at 2000 and closes at 2014. High and
    // low start from the outer ends of the body, so they always enclose it, and the low stays at
    // 86 or above.
    long close = 2000;
    for (HostBar& b : bars) {
        b.open = close;
        close = std::max(100L, close + next(41) - 20);
        b.close = close;
        b.high = std::max(b.open, b.close) + next(15);
        b.low = std::min(b.open, b.close) - next(15);
        b.volume = 1000 + next(9000);
    }
    return bars;
}

// The module's main window and one K-line pane in it, showing a match near
// the newest bar.
class KLinePane {
public:
    // The market must already hold its symbol with kBars day bars, as the match dates are read
    // from it. The main window comes first because the pane borrows its service manager, fonts and
    // colours; a failed step leaves Ok() false.
    KLinePane()
    {
        m_pMain = new CPatternDlg(nullptr);
        m_pMain->SetHostApp(&m_host);
        m_pMain->Create(CPatternDlg::IDD, CWnd::GetDesktopWindow());
        m_pMain->SetWindowPos(nullptr, 0, 0, kPaneWidth + 40, kPaneHeight + 80, SWP_NOZORDER | SWP_NOACTIVATE);
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "results", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          kPaneWidth, kPaneHeight, m_pMain->GetSafeHwnd(), nullptr);
        m_pane.SetOwner(m_pMain);
        m_pane.SetVXSvcMgr(&m_pMain->m_vxSvcMgr);
        m_pane.SetHostApp(m_pMain->GetHostApp());
        m_pane.SetViewMode(CTAWnd::TAWND_MODE_KCHART);
        // The mode data is set up before the window is made; if that fails, Create is not called.
        m_ok = m_pane.InitModeData(m_pMain->GetFontMgr(), m_pMain->GetColorSetProxy()) &&
               m_pane.Create(&m_parent, IDC_PTN_TAWND_FIRST);
        if (!m_ok)
            return;
        m_pane.SetWindowPos(nullptr, 0, 0, kPaneWidth, kPaneHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        _tagTAShowMatch match;
        // The same key as the bars[11] series that main fills and the dates below come from.
        match.m_nFreqType = 11;
        // With 2,000 bars the match runs from index 1970 to 1980, so kBars has to be at least 30.
        const HostBar& start = panehost::TheMarket().symbols.front().bars[11][kBars - 30];
        const HostBar& end = panehost::TheMarket().symbols.front().bars[11][kBars - 20];
        match.m_strStart.Format("%ld", start.date);
        match.m_strEnd.Format("%ld", end.date);
        match.m_strPattern = "Head";
        // SendMessage returns only after the pane has handled the message, so a pointer to the
        // local match is enough. The symbol must be the one main adds to the market.
        m_ok = m_pane.SendMessage(WM_PTN_SHOW_MATCH, (WPARAM) "600100.SH", (LPARAM)&match) == 1;
    }
    // Windows go from the inside out: pane, parent, then main window. The main window is last
    // because the pane still points to its service manager and host.
    ~KLinePane()
    {
        if (m_pane.GetSafeHwnd())
            m_pane.DestroyWindow();
        if (m_parent.GetSafeHwnd())
            m_parent.DestroyWindow();
        if (m_pMain->GetSafeHwnd())
            m_pMain->DestroyWindow();
        testing_support::PumpMessages(5);
    }

    bool Ok() const { return m_ok; }
    CTAWnd& Pane() { return m_pane; }

private:
    // Declared first and so destroyed last: the main window and the pane are given this host and
    // may still use it while they are torn down.
    panehost::App m_host;
    CPatternDlg* m_pMain = nullptr; // deletes itself with its window
    CWnd m_parent;
    CTAWnd m_pane;
    bool m_ok = false;
};

// A memory context of the pane's size, as the pane paints into.
class MemoryContext {
public:
    MemoryContext(int width, int height)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // Made from the screen's context: a new memory context holds a monochrome bitmap, and a
        // bitmap compatible with that would be monochrome too.
        m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    // The first bitmap is selected back before the deletes, since GDI does not delete a bitmap
    // that is still selected into a context.
    ~MemoryContext()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    HDC DC() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// What the bare loop draws: the shown bars as the pane placed them.
struct ShownBars {
    // Points at the pane's own bars, so the pane must outlive this struct and keep its bars
    // unchanged.
    const std::vector<TADataUtil::CTAData>* bars = nullptr;
    int first = 0, last = -1, pitch = 1, body = 1;
    RECT price = {}, volume = {}; // the plot rects deflated by 1
    double priceHigh = 0, priceLow = 0, volumeHigh = 0, volumeLow = 0;
    CColorSetProxy* colors = nullptr;
    COLORREF rise = 0, fall = 0, base = 0;
};

// Maps high to the top edge and low to the bottom edge, rounded to the nearest pixel. In a rect
// from 10 to 110 with a scale of 200 to 100, the value 150 gives 60.5, cut to 60. High and low
// must differ, as their difference is the divisor.
int Y(double value, const RECT& r, double high, double low)
{
    return (int)(r.top + (r.bottom - r.top) * (high - value) / (high - low) + 0.5);
}

// An opaque text call without text fills the rect with the background colour and needs no brush.
// The right and bottom edges are excluded, and the context keeps the new background colour.
void Fill(HDC dc, const RECT& r, COLORREF color)
{
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// The candles and volume bars, with one pen per colour.
void BareRepaint(HDC dc, const ShownBars& s)
{
    HPEN rise = ::CreatePen(PS_SOLID, 1, s.rise);
    HPEN fall = ::CreatePen(PS_SOLID, 1, s.fall);
    HGDIOBJ old = ::SelectObject(dc, rise);
    const std::vector<TADataUtil::CTAData>& bars = *s.bars;
    const int yBase = Y(s.volumeLow, s.volume, s.volumeHigh, s.volumeLow);
    // The indexes are clamped to the bars that exist, but places still count from s.first: with
    // first at -5, bar 0 stands in the sixth slot.
    for (int i = std::max(s.first, 0); i <= s.last && i < (int)bars.size(); ++i) {
        const TADataUtil::CTAData& b = bars[i];
        // A bar that closes where it opened counts as not rising and takes the fall colour.
        const bool rising = b.GetOpen() < b.GetClose();
        const COLORREF color = rising ? s.rise : s.fall;
        ::SelectObject(dc, rising ? rise : fall);
        const int left = s.price.left + 1 + (i - s.first) * s.pitch;
        const int right = left + s.body;
        // Larger prices lie higher and so have smaller y; a rising bar's open therefore comes out
        // below its close, and the two are swapped.
        int top = Y(b.GetOpen(), s.price, s.priceHigh, s.priceLow);
        int bottom = Y(b.GetClose(), s.price, s.priceHigh, s.priceLow);
        if (top > bottom)
            std::swap(top, bottom);
        // With left 18 and a body of 5, right is 23 and the wick stands at 20, the middle of
        // pixels 18 to 22. LineTo leaves out its end point, hence the + 1 on the low.
        const int c = (left + right) / 2;
        ::MoveToEx(dc, c, Y(b.GetHigh(), s.price, s.priceHigh, s.priceLow), nullptr);
        ::LineTo(dc, c, Y(b.GetLow(), s.price, s.priceHigh, s.priceLow) + 1);
        // The + 1 keeps one row of pixels when open and close fall on the same y.
        const RECT body = {left, top, right, bottom + 1};
        Fill(dc, body, color);
        // The interior leaves a one-pixel border, so it needs more than two pixels each way to
        // have any area.
        if (rising && body.bottom - body.top > 2 && s.body > 2) {
            const RECT inner = {body.left + 1, body.top + 1, body.right - 1, body.bottom - 1};
            Fill(dc, inner, TAChartColors::MixCandleInterior(color, s.base));
        }

        const COLORREF vcolor = s.colors->GetColor(TAChartColors::VolumeColorIndex(bars, i));
        // A volume at the bottom of the scale would give an empty rect; it is raised to one pixel
        // so that the bar still shows.
        RECT vbar = {left, Y(b.GetVolume(), s.volume, s.volumeHigh, s.volumeLow), right, yBase};
        if (vbar.top == vbar.bottom)
            vbar.top -= 1;
        Fill(dc, vbar, vcolor);
        if (vbar.bottom - vbar.top > 2 && s.body > 2) {
            const RECT inner = {vbar.left + 1, vbar.top + 1, vbar.right - 1, vbar.bottom - 1};
            Fill(dc, inner, TAChartColors::MixVolumeInterior(vcolor, s.base));
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(rise);
    ::DeleteObject(fall);
}

// Copies the layout and scales as they stand at the call, so the bare loop draws what the pane
// last laid out; main calls it after a first repaint. Only the bars and the colour set remain
// pointers into the pane.
ShownBars ShownBarsOf(CTAWnd& pane)
{
    ShownBars s;
    CTACanvasMgr& mgr = pane.GetCanvasMgr();
    CTAMainChartCanvas* price = mgr.GetMainChart();
    CTASubChartCanvas* volume = mgr.GetSubChart(0);
    s.bars = &pane.GetBars();
    s.first = mgr.GetFirstBar();
    s.last = mgr.GetLastBar();
    s.pitch = mgr.GetBarPitch();
    s.body = mgr.GetBodyWidth();
    s.price = price->GetPlotRect();
    ::InflateRect(&s.price, -1, -1);
    s.volume = volume->GetPlotRect();
    ::InflateRect(&s.volume, -1, -1);
    s.priceHigh = price->GetScaleHigh();
    s.priceLow = price->GetScaleLow();
    s.volumeHigh = volume->GetScaleHigh();
    s.volumeLow = volume->GetScaleLow();
    s.colors = pane.GetModeData()->m_pColorSet;
    s.rise = s.colors->GetColor(TAChartColors::CANDLE_RISE);
    s.fall = s.colors->GetColor(TAChartColors::CANDLE_OTHER);
    s.base = s.colors->GetColor(TAChartColors::MIX_BASE);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    bench::ParseArgs(argc, argv);
    HMODULE resources = testing_support::UseResourceLibrary("tqVarnRC.dll");
    if (!resources) {
        std::printf("the resource library tqVarnRC.dll is missing\n");
        return 1;
    }
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    CXmlHelperMgr::Initialize();

    // The symbol and its bars have to be in place before KLinePane is constructed, which takes its
    // match dates from the first symbol.
    panehost::TheMarket() = panehost::Market();
    panehost::Symbol& symbol = panehost::AddSymbol("600100.SH", "Alpha");
    symbol.bars[11] = WalkBars(kBars);
    symbol.quote = {{5, 0}};

    int rc = 0;
    {
        // The inner scope destroys the pane and its windows before the XML helper and the resource
        // library are released below.
        KLinePane k;
        if (!k.Ok()) {
            std::printf("the K-line pane could not be made\n");
            rc = 1;
        } else {
            CTAWnd& pane = k.Pane();
            MemoryContext dc(kPaneWidth, kPaneHeight);
            auto repaint = [&] {
                for (int i = 0; i < kRepaints; ++i)
                    pane.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.DC(), PRF_CLIENT);
            };
            repaint(); // fonts and labels made once
            const ShownBars shown = ShownBarsOf(pane);
            auto bare = [&] {
                for (int i = 0; i < kRepaints; ++i)
                    BareRepaint(dc.DC(), shown);
            };
            bare();
            // Module and floor in turns, so that both see the same load of
            // the machine; each figure is the median of its turns.
            std::vector<double> modules, floors;
            // Fifteen turns, or three with --short. Each MedianMs call here makes a single timing
            // of kRepaints repaints, and the division gives the time of one.
            for (int turn = 0; turn < 3 * bench::Runs(); ++turn) {
                modules.push_back(bench::MedianMs(repaint, 1) / kRepaints);
                floors.push_back(bench::MedianMs(bare, 1) / kRepaints);
            }
            const double module = Median(modules);
            const double floor = Median(floors);
            // Counts with the same clamps as the bare loop: first 1910 and last 1999 of 2,000 bars
            // give 90.
            const int drawn = std::min(shown.last, (int)shown.bars->size() - 1) - std::max(shown.first, 0) + 1;
            char size[64];
            std::snprintf(size, sizeof size, "%d bars, %d shown", kBars, drawn);
            bench::Report("K-line pane repaint", size, module, floor);
        }
    }
    CXmlHelperMgr::Uninitialize();
    testing_support::FreeResourceLibrary(resources);
    return rc;
}
