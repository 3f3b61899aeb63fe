// A result pane as the canvases see it, with a host colour set, font manager
// and number formatter whose answers the tests know, and a memory context to
// draw into.
#pragma once

#include <afxwin.h>

#include <ColorSetProxy.h>
#include <StockKey2.h>
#include <TADataUtil.h>
#include <VXService.h>
#include <YPColorSet.h>
#include <YPFontMgr.h>

#include "DCHandler.h"
#include "FakeFontMgr.h"
#include "ModeData.h"
#include "TACanvasOwner.h"

#include <memory>
#include <vector>

namespace chartview {

// Colours of the indices the charts use; every other index answers kOther.
namespace colors {
const COLORREF kMixBase = RGB(0, 0, 0);          // 0
const COLORREF kBackground = RGB(250, 250, 250); // 20
const COLORREF kText = RGB(0, 0, 200);           // 21
const COLORREF kUp = RGB(255, 0, 0);             // 28
const COLORREF kDown = RGB(0, 160, 0);           // 29
const COLORREF kHilite = RGB(255, 255, 0);       // 35
const COLORREF kPlot = RGB(240, 240, 240);       // 41
const COLORREF kFrame = RGB(128, 128, 128);      // 70
const COLORREF kGrid = RGB(100, 100, 100);       // 73
const COLORREF kTimeLabel = RGB(0, 0, 255);      // 74
const COLORREF kCandleRise = RGB(220, 0, 0);     // 265
const COLORREF kCandle = RGB(0, 0, 128);         // 283
const COLORREF kCandleOther = RGB(0, 128, 0);    // 285
const COLORREF kOther = RGB(1, 2, 3);
} // namespace colors

class FakeColorSet : public IYPColorSet {
public:
    COLORREF GetColor(int index, int setId) override;
    COLORREF GetSymbolColor(LPCSTR, int) override { return colors::kOther; }
};

using fakehost::FakeFontMgr;

// Dates: style 1 "yyyy/mm/dd", 2 "yyyy", 4 "mm/dd"; volumes as whole numbers.
class FakeFormat : public VXService::IFormatHelper {
public:
    void FormatPrice(CString& out, long price, int, long, int) override { out.Format("%ld", price); }
    void FormatVolume(CString& out, double value, int, int) override { out.Format("%.0f", value); }
    void FormatDate(CString& out, long date, int style) override;
    void FormatTime(CString& out, long time, int) override { out.Format("%06ld", time); }
    void FormatAttrVolume(CString& out, const void*, double value, const double*, int, int, int, int) override
    {
        out.Format("%.0f", value);
    }
    void GetPricePrecision(const void*, long, int* precision) override
    {
        if (precision)
            *precision = 2;
    }
};

// What the host answers for the pane's symbol through its bridge (this test
// program exports the bridge function); FakePane resets it.
struct HostSymbol {
    long spread = 1;    // minimum price step
    long decimals = 2;
    long market = 0;    // attribute 110
    long subType = 0;   // attribute 111
    long tfxm = 0;      // nonzero: no week or month charts
};
HostSymbol& TestSymbol();

// The pane: initialised mode data (font size 13, the fake colours), a quote
// record, bars and the visible slots.
class FakePane : public ITACanvasOwner {
public:
    FakePane();

    CTAModeData* GetModeData() override { return m_bNoModeData ? nullptr : &m_modeData; }
    CStockKey2* GetStockKey() override { return m_bNoStockKey ? nullptr : &m_stockKey; }
    VXService::IFormatHelper* GetFormatHelper() override { return m_bNoFormat ? nullptr : &m_format; }
    const std::vector<TADataUtil::CTAData>& GetBars() override { return m_bars; }
    int GetFirstVisibleBar() override { return m_nFirst; }
    int GetLastVisibleBar() override { return m_nLast; }
    int GetViewMode() override { return m_nViewMode; }
    CWnd* GetCanvasWnd() override { return nullptr; }

    void SetFreq(int freq) { m_modeData.m_chartParam.m_nFreqType = freq; }
    void SetMainChartType(int type) { m_modeData.m_pMainChartParam->m_nMainChartType = type; }
    // All bars in view.
    void ShowAll()
    {
        m_nFirst = 0;
        m_nLast = (int)m_bars.size() - 1;
    }

    FakeColorSet m_colorSet;
    CColorSetProxy m_colorProxy;
    FakeFontMgr m_fontMgr;
    FakeFormat m_format;
    CTAModeData m_modeData;
    CStockKey2 m_stockKey;
    std::vector<TADataUtil::CTAData> m_bars;
    int m_nFirst = 0;
    int m_nLast = 0;
    int m_nViewMode = 0;
    bool m_bNoModeData = false;
    bool m_bNoStockKey = false;
    bool m_bNoFormat = false;
};

// A bar of a date with its prices and volume.
TADataUtil::CTAData Bar(long date, long open, long high, long low, long close, double volume = 100, long time = 0);
// Day bars, one per date.
std::vector<TADataUtil::CTAData> DayBars(const std::vector<long>& dates);

// A screen-compatible bitmap of a size, selected into a memory context and
// filled white.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height);
    ~MemoryCanvas();
    CDC* DC() { return &m_dc; }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    // Pixels of exactly that colour in a rect.
    int Count(const RECT& r, COLORREF color) const;
    // Pixels that are not white in a rect.
    int CountInk(const RECT& r) const;
    // Writes the picture to a BMP file, for a person to look at.
    void Save(LPCSTR path) const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    std::unique_ptr<CBitmapHandler> m_pSelect;
    int m_nWidth;
    int m_nHeight;
};

} // namespace chartview
