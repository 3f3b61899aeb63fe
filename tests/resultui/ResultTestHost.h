// What the result tests run on: a market of symbols the fake host knows
// (answered through the host's symbol-field bridge), the colours of the fake
// colour set, stand-in chart panes that record what they are shown, reply
// texts, and a picture of a window drawn into memory.
#pragma once

#include <afxwin.h>

#include <HostBridge.h>

#include "FakeHost.h"
#include "PatternSearchKey.h"
#include "ShellTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace resulttest {

// Colours of the fake colour set by index.
namespace colors {
const COLORREF kBackground = RGB(250, 250, 250); // 20
const COLORREF kText = RGB(0, 0, 200);           // 21
const COLORREF kNeutral = RGB(100, 100, 100);    // 27
const COLORREF kUp = RGB(255, 0, 0);             // 28
const COLORREF kDown = RGB(0, 160, 0);           // 29
const COLORREF kLimitUp = RGB(255, 0, 255);      // 30
const COLORREF kLimitDown = RGB(0, 200, 200);    // 32
const COLORREF kTabSelected = RGB(1, 2, 42);     // 42
const COLORREF kTabOther = RGB(1, 2, 43);        // 43
const COLORREF kFrame = RGB(128, 128, 128);      // 70
const COLORREF kItemText = RGB(10, 10, 10);      // 439
const COLORREF kSelectedRow = RGB(157, 220, 249);
} // namespace colors
void SetTestColors(fakehost::FakeColorSet& set);

// One symbol as the host knows it.
struct HostSymbolData {
    std::string code;     // the host's code, (1, -1, -1)
    std::string shown;    // (1, 7, -1)
    std::string service;  // (1, 8, -1)
    std::string name;     // (2, -1, -1)
    std::map<int, long> prices;
    std::map<int, long> quotes;
    std::map<int, long> attrs;
    std::map<int, double> volumes;
    long decimals = 2;
    long version = 1;
};

// The symbols the host knows while this object lives; codes are compared
// without regard to case, as the host does.
class TestMarket {
public:
    TestMarket();
    ~TestMarket();
    // A symbol with a last price, reference price and limits (prices in
    // hundredths), market type 2 and a total volume.
    HostSymbolData& Add(const std::string& code, const std::string& name, long last, long reference);
    HostSymbolData* Find(const char* code);
    // Changes a price and moves the symbol's data version.
    void SetPrice(const std::string& code, int field, long value);

private:
    // By upper-case code, hashed: the host answers every field read of a
    // table of 50,000 rows without a search of its own.
    std::unordered_map<std::string, HostSymbolData> m_symbols;
    // Which market this is, for the last answer each thread keeps: a row
    // reads its fields one after another.
    const long m_id;
};

// The standard symbols: 600000.SH, 000001.SZ, 600519.SH and 00000.SH.
void AddStandardSymbols(TestMarket& market);
extern const char* const kUnknownSymbol;

// One match of a reply.
struct ReplyMatch {
    std::string symbol;
    std::string start;
    std::string end;
    double ranking;
};
std::string ReplyXml(int freq, const std::string& kind, const std::string& market,
                     const std::vector<ReplyMatch>& matches, const std::string& dateTime = "2024-12-31 10:05:00");
_tagPatternSearchKey Key(int freqType, int freqCode, LPCSTR kind, LPCSTR market, LPCSTR pattern, int append = 0,
                         int option = 0);

// What one chart pane received with WM_PTN_SHOW_MATCH.
struct ShownMatch {
    int pane;
    std::string symbol;
    bool withMatch;
    int freq = 0;
    int option = 0;
    std::string start, end, pattern;
};

// A stand-in chart pane; every pane of a set writes into one shared log, so
// that the order across panes shows.
class PaneRecorder : public CWnd {
public:
    PaneRecorder(HWND parent, int index, std::vector<ShownMatch>* log);
    ~PaneRecorder() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_nIndex;
    std::vector<ShownMatch>* m_pLog;
};

// A picture of a window's client area drawn with WM_PRINTCLIENT.
class WindowPicture {
public:
    explicit WindowPicture(CWnd* pWnd);
    ~WindowPicture();
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    int Count(const RECT& r, COLORREF color) const;
    // Writes the picture as a BMP file, for a person to look at.
    void Save(LPCSTR path) const;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

} // namespace resulttest
