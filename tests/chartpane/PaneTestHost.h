// The host of the chart-pane tests: the application with its services (market
// data with a number formatter, commands, fonts, symbol actions, colours) and
// the bridge functions the host libraries look up, answering from a small
// market whose symbols, quotes and bars each test sets up.
#pragma once

#include <afxwin.h>

#include <HostBridge.h>
#include <HostSymbolService.h>
#include <VXCmdSvr.h>
#include <VXService.h>
#include <YPApp.h>
#include <YPColorSet.h>
#include <YPFontMgr.h>

#include "FakeFontMgr.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace panehost {

// Colours of the indices the panes use; every other index answers kOther.
namespace colors {
const COLORREF kMixBase = RGB(0, 0, 0);            // 0
const COLORREF kBackground = RGB(250, 250, 250);   // 20
const COLORREF kText = RGB(0, 0, 200);             // 21
const COLORREF kChange = RGB(90, 0, 90);           // 27
const COLORREF kUp = RGB(255, 0, 0);               // 28
const COLORREF kDown = RGB(0, 160, 0);             // 29
const COLORREF kLimitUpBack = RGB(255, 200, 0);    // 31
const COLORREF kLimitDownBack = RGB(0, 200, 255);  // 33
const COLORREF kHilite = RGB(255, 255, 0);         // 35
const COLORREF kPlot = RGB(240, 240, 240);         // 41
const COLORREF kFrame = RGB(128, 128, 128);        // 70
const COLORREF kGrid = RGB(100, 100, 100);         // 73
const COLORREF kTimeLabel = RGB(0, 0, 255);        // 74
const COLORREF kCandleRise = RGB(220, 0, 0);       // 265
const COLORREF kCandle = RGB(0, 0, 128);           // 283
const COLORREF kCandleOther = RGB(0, 128, 0);      // 285
const COLORREF kLimitUpText = RGB(10, 20, 30);     // 347
const COLORREF kLimitDownText = RGB(30, 20, 10);   // 348
const COLORREF kWarning = RGB(255, 0, 255);        // 470
const COLORREF kDelayed = RGB(200, 100, 0);        // 549
const COLORREF kEndOfDay = RGB(0, 100, 200);       // 550
const COLORREF kNoQuote = RGB(100, 200, 0);        // 551
const COLORREF kSymbol = RGB(160, 60, 0);          // the symbols' caption colour
const COLORREF kOther = RGB(1, 2, 3);
// The fixed colour of every second earlier-match band.
const COLORREF kHiliteOdd = RGB(238, 216, 182);
} // namespace colors

// One symbol of the market. Prices are scaled by 10^decimals.
struct Symbol {
    std::string host;      // the code the host keys on ("600100.SH")
    std::string shown;     // (1, 7, -1)
    std::string service;   // (1, 8, -1), the pattern service's code
    std::string name;      // (2, -1, -1)
    long decimals = 2;
    long market = 1;       // attribute 110
    long subType = 0;      // attribute 111
    long exchange = 101;   // attribute 112
    long lotSize = 100;
    long unitCode = 0;
    std::map<int, long> quote;   // GetField
    std::map<int, long> prices;  // GetPriceField
    // The live bar of a frequency: (session date, trade date); none when absent.
    std::map<int, std::pair<long, long>> liveBars;
    std::map<int, std::vector<HostBar>> bars;  // by frequency
    double loaderValue = 0;  // the loader's second output
    long version = 1;
};

struct Market {
    std::vector<Symbol> symbols;
    std::map<long, int> exchangeTypes;  // exchange number -> quote type
    int connState = 2;
    std::vector<std::string> messages;
    long loadCalls = 0;  // bar loads asked of the host
};
Market& TheMarket();
// The symbol known by any of its codes (without regard to case); null when none.
Symbol* FindSymbol(const char* code);
// Adds a symbol and answers it.
Symbol& AddSymbol(const std::string& host, const std::string& name);
// Day bars from a first date, one per calendar day, closes rising by step.
std::vector<HostBar> DayBars(long firstDate, int count, long firstClose = 1000, long step = 10);

COLORREF ColorOf(int index);

class ColorSet : public IYPColorSet {
public:
    COLORREF GetColor(int index, int) override { return ColorOf(index); }
    COLORREF GetSymbolColor(LPCSTR, int) override { return colors::kSymbol; }
};

// Prices with the precision of the attribute block, dates "yyyy/mm/dd" (1),
// "yyyy/Qn" (2), "yyyy" (3) and "mm/dd" (4), times "hh:mm" (5) and "hh:mm:ss" (6),
// volumes "V" (volume) and "A" (attribute volume) before the whole number.
class Format : public VXService::IFormatHelper {
public:
    void FormatPrice(CString& out, long price, int base, long attrPriceField, int precision) override;
    void FormatVolume(CString& out, double value, int, int) override { out.Format("V%.0f", value); }
    void FormatDate(CString& out, long date, int style) override;
    void FormatTime(CString& out, long time, int style) override;
    void FormatAttrVolume(CString& out, const void*, double value, const double* second, int, int, int,
                          int) override
    {
        out.Format("A%.0f/%.0f", value, second ? *second : -1.0);
    }
    void GetPricePrecision(const void* attr, long, int* precision) override;
};

class MarketData : public VXService::IVXService {
public:
    void Advise(VXService::IVXServiceEvent* sink) override { sinks.push_back(sink); }
    void Unadvise(VXService::IVXServiceEvent* sink) override;
    VXService::IFormatHelper* GetFormatHelper() override { return withFormat ? &format : nullptr; }
    std::vector<VXService::IVXServiceEvent*> sinks;
    Format format;
    bool withFormat = true;
};

class CmdService;

class Task : public VXCmdSvr::ICmdTask {
public:
    Task(CmdService* service, DWORD id) : m_service(service), m_id(id) {}
    DWORD GetTaskID() override { return m_id; }
    LPCSTR GetCommand() override { return command.c_str(); }
    LPCSTR GetType() override { return type.c_str(); }
    void SetKind(int k) override { kind = k; }
    void SetService(LPCSTR s) override { service = s ? s : ""; }
    void SetCommand(LPCSTR c) override { command = c ? c : ""; }
    void SetType(LPCSTR t) override { type = t ? t : ""; }
    void SetParam(const char* chars, int length) override;
    int Send() override { ++sent; return 1; }
    void Cancel() override { ++cancelled; }
    void Release() override { released = true; }
    int GetResult(int, char** buffer, int* length, int) override;

    // The value of a parameter element; empty when absent.
    std::string Param(const std::string& element) const;

    std::string service, command, type, param, reply;
    int kind = -1;
    int sent = 0;
    int cancelled = 0;
    bool released = false;

private:
    CmdService* m_service;
    DWORD m_id;
};

class CmdService : public IVXCmdService {
public:
    void Advise(VXCmdSvr::IVXCmdServiceEvent* sink) override { sinks.push_back(sink); }
    void Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink) override;
    VXCmdSvr::ICmdTask* CreateTask() override;
    // Tasks of a command, oldest first.
    std::vector<Task*> Tasks(const std::string& command) const;
    Task* Last(const std::string& command) const;
    std::vector<VXCmdSvr::IVXCmdServiceEvent*> sinks;
    std::vector<std::unique_ptr<Task>> tasks;
    DWORD nextId = 500;
};

using FontMgr = fakehost::FakeFontMgr;

class SymbolActions : public IHostSymbolService {
public:
    struct Call {
        std::string action;  // "send", "open" or "menu"
        std::string symbol;
        HWND window = nullptr;
        int x = 0, y = 0, flag = 0;
    };
    void SendSymbols(HWND window, LPCSTR symbols, int flag) override { calls.push_back({"send", symbols, window, 0, 0, flag}); }
    void OpenSymbol(LPCSTR symbol, int flag) override { calls.push_back({"open", symbol, nullptr, 0, 0, flag}); }
    void ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window) override
    {
        calls.push_back({"menu", symbol, window, x, y, 0});
    }
    std::vector<Call> calls;
};

class App : public IYPApp {
public:
    void Advise(YPAPPV2::IYPAppEventV2* sink) override { appSinks.push_back(sink); }
    void Unadvise(YPAPPV2::IYPAppEventV2* sink) override;
    int TestAppState(int state) override { return state != 0; }
    void GetSetting(CString& out, LPCSTR) override { out.Empty(); }
    void* GetService(int id) override;
    void GetSetting2(CString& out, LPCSTR key) override { GetSetting(out, key); }
    // Tells every app-event sink (state 1 offline, 0 online), as the host does.
    void FireAppState(int state, int noRefresh = 0);

    std::vector<YPAPPV2::IYPAppEventV2*> appSinks;
    MarketData marketData;
    CmdService cmdService;
    FontMgr fontMgr;
    SymbolActions symbols;
    ColorSet colorSet;
    bool withFontMgr = true;
};

} // namespace panehost
