// A host for the module's windows inside the test program: the application,
// its services and the bridge functions the host libraries look up.
#pragma once

#include <afxwin.h>

#include <VXCmdSvr.h>
#include <VXService.h>
#include <HostBridge.h>
#include <HostSymbolService.h>
#include <YPApp.h>
#include <YPColorSet.h>
#include <YPFontMgr.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeFontMgr.h"
#include "SettingsHost.h"

namespace fakehost {

// What the bridge answers, and what it saw.
struct Bridge {
    int connState = 2;
    int connRead = 1;                    // 0: the state could not be read
    std::vector<std::string> messages;   // texts of the host's message boxes
    std::vector<UINT> messageFlags;
    int messageAnswer = IDOK;            // what the host's message boxes answer
    int modalAllowed = 1;                // the host's modal guard lets a dialog open
    int modalCount = 0;                  // modal dialogs counted in and not yet out
    std::vector<HWND> filtered;          // windows in the host's message filter
    std::string knownSymbol = "600000";  // the one symbol the host knows
    long quoteVersion = 1;               // changes whenever its quote changes
    // When set, answers every symbol field in place of knownSymbol.
    std::function<int(const char* symbol, int kind, int field, int a, int b, HostFieldValue* out)> symbolField;
    bool withMemberDocument = false;     // information item 38, the sub-market members
    std::string memberDocument;
};
Bridge& TheBridge();

class FakeCmdService;

class FakeTask : public VXCmdSvr::ICmdTask {
public:
    FakeTask(FakeCmdService* service, DWORD id) : m_service(service), m_id(id) {}

    DWORD GetTaskID() override { Touch(); return m_id; }
    LPCSTR GetCommand() override { Touch(); return command.c_str(); }
    LPCSTR GetType() override { Touch(); return type.c_str(); }
    void SetKind(int k) override { Touch(); kind = k; calls.push_back("SetKind"); }
    void SetService(LPCSTR s) override { Touch(); service = s; calls.push_back("SetService"); }
    void SetCommand(LPCSTR c) override { Touch(); command = c; calls.push_back("SetCommand"); }
    void SetType(LPCSTR t) override { Touch(); type = t; calls.push_back("SetType"); }
    void SetParam(const char* chars, int length) override;
    int Send() override;
    void Cancel() override { Touch(); ++cancelled; }
    void Release() override;
    int GetResult(int resultArg, char** buffer, int* length, int flag) override;

    DWORD Id() const { return m_id; }
    // Set after Release; any later call is a use of a released task.
    std::atomic<bool> released{false};
    std::string service, command, type, param;
    int kind = -1;
    int cancelled = 0;
    int paramLength = -1;
    std::vector<std::string> calls;
    std::string reply;                   // what GetResult hands out

private:
    void Touch();
    FakeCmdService* m_service;
    DWORD m_id;
};

class FakeCmdService : public IVXCmdService {
public:
    ~FakeCmdService();
    void Advise(VXCmdSvr::IVXCmdServiceEvent* sink) override { sinks.push_back(sink); }
    void Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink) override;
    VXCmdSvr::ICmdTask* CreateTask() override;

    // The task with that id, released or not.
    FakeTask* Task(DWORD id) const;
    FakeTask* LastTask() const { return tasks.empty() ? nullptr : tasks.back().get(); }
    int LiveTasks() const;

    std::vector<VXCmdSvr::IVXCmdServiceEvent*> sinks;
    std::vector<std::unique_ptr<FakeTask>> tasks;   // every task ever made
    bool failCreate = false;
    int sendResult = 1;
    std::atomic<int> usesAfterRelease{0};
    DWORD nextId = 100;
};

// Prices as numbers with the precision's decimals, volumes as "V" and the
// whole number.
class FakeFormatHelper : public VXService::IFormatHelper {
public:
    void FormatPrice(CString& out, long price, int base, long attrPriceField, int precision) override;
    void FormatVolume(CString& out, double value, int, int) override { out.Format("V%.0f", value); }
    void FormatDate(CString& out, long date, int) override { out.Format("%ld", date); }
    void FormatTime(CString& out, long time, int) override { out.Format("%06ld", time); }
    void FormatAttrVolume(CString& out, const void*, double value, const double*, int, int, int, int) override
    {
        out.Format("V%.0f", value);
    }
    void GetPricePrecision(const void*, long, int* precision) override
    {
        if (precision)
            *precision = 2;
    }
};

class FakeMarketData : public VXService::IVXService {
public:
    void Advise(VXService::IVXServiceEvent* sink) override
    {
        sinks.push_back(sink);
        if (onAdvise)
            onAdvise(sink);
    }
    void Unadvise(VXService::IVXServiceEvent* sink) override;
    VXService::IFormatHelper* GetFormatHelper() override { return withFormatter ? &format : nullptr; }
    std::vector<VXService::IVXServiceEvent*> sinks;
    // Runs inside Advise, as a host that raises an event at once.
    std::function<void(VXService::IVXServiceEvent*)> onAdvise;
    bool withFormatter = false;
    FakeFormatHelper format;
};

// The symbol actions, as calls recorded in order.
class FakeSymbolService : public IHostSymbolService {
public:
    struct Call {
        std::string what; // "send", "open" or "menu"
        std::string symbols;
        HWND window = nullptr;
        int flag = 0;
        int x = 0;
        int y = 0;
    };
    void SendSymbols(HWND window, LPCSTR symbols, int flag) override;
    void OpenSymbol(LPCSTR symbol, int flag) override;
    void ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window) override;
    std::vector<Call> calls;
};

// Colours by index: the ones set, else a light grey.
class FakeColorSet : public IYPColorSet {
public:
    enum : COLORREF { DEFAULT_COLOR = RGB(236, 236, 236) };
    COLORREF GetColor(int index, int setId) override;
    COLORREF GetSymbolColor(LPCSTR, int) override { return RGB(0, 0, 0); }
    std::map<int, COLORREF> colors;
};

class FakeHost final : public testing_support::SettingsHost {
public:
    void Advise(YPAPPV2::IYPAppEventV2* sink) override { appSinks.push_back(sink); }
    void Unadvise(YPAPPV2::IYPAppEventV2* sink) override;
    int TestAppState(int state) override
    {
        testedStates.push_back(state);
        testedThreads.push_back(::GetCurrentThreadId());
        return testAppStateAnswer;
    }
    void* GetService(int id) override;

    // Tells every app-event sink, as the host does.
    void FireAppState(int state, int noRefresh);

    std::vector<YPAPPV2::IYPAppEventV2*> appSinks;
    std::vector<int> testedStates;
    std::vector<DWORD> testedThreads;     // the thread of each TestAppState call
    int testAppStateAnswer = 0;
    bool withCmdService = true;
    bool withMarketData = true;
    bool withColorSet = true;
    bool withSymbolService = true;
    FakeCmdService cmdService;
    FakeMarketData marketData;
    FakeFontMgr fontMgr;
    FakeColorSet colorSet;
    FakeSymbolService symbolService;
};

} // namespace fakehost
