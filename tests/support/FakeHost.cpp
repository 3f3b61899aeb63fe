/*
 * Plays the host application for tests. The exported functions answer from one shared Bridge,
 * while the fake services record calls and return what the test has put in their fields.
 * FakeHost::GetService hands the services out by id, with null for one that is switched off. A
 * command task is made by CreateTask, takes its parameter and is sent, then gives its reply and is
 * released. The service still owns it after that, so later use can be counted. The Bridge lasts
 * for the whole process, so its state carries over between tests unless it is reset.
 */
#include "FakeHost.h"

#include <HostBridge.h>

#include <algorithm>
#include <stdlib.h>

namespace fakehost {

// Created on first use, so an exported function may call it at any time, even while other static
// objects are being set up.
Bridge& TheBridge()
{
    static Bridge bridge;
    return bridge;
}

namespace {
// Removes each copy of the pointer and does not delete the object. A pointer that is not in the
// list changes nothing.
template <class T>
void Erase(std::vector<T*>& v, T* p)
{
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
} // namespace

void FakeTask::Touch()
{
    if (released)
        ++m_service->usesAfterRelease;
}

void FakeTask::SetParam(const char* chars, int length)
{
    Touch();
    // The length decides and not a zero byte, so zeros inside the data are kept. A null pointer or
    // a length of 0 or less stores an empty string, while paramLength keeps the value as passed.
    param.assign(chars ? chars : "", chars && length > 0 ? (size_t)length : 0);
    paramLength = length;
    calls.push_back("SetParam");
}

int FakeTask::Send()
{
    Touch();
    calls.push_back("Send");
    return m_service->sendResult;
}

void FakeTask::Release()
{
    // Checked before the flag is set, so the first release is not counted as a use after release
    // but a second one is.
    Touch();
    released = true;
}

int FakeTask::GetResult(int, char** buffer, int* length, int)
{
    Touch();
    // The caller owns the buffer, which comes from new[]. The copy includes the closing zero, but
    // the length reported does not.
    char* b = new char[reply.size() + 1];
    memcpy(b, reply.c_str(), reply.size() + 1);
    *buffer = b;
    *length = (int)reply.size();
    return 1;
}

FakeCmdService::~FakeCmdService() = default;

void FakeCmdService::Unadvise(VXCmdSvr::IVXCmdServiceEvent* sink)
{
    Erase(sinks, sink);
}

VXCmdSvr::ICmdTask* FakeCmdService::CreateTask()
{
    if (failCreate)
        return nullptr;
    // The list holds pointers to the tasks, so a task's address stays valid while the list grows.
    // A refused creation uses up no id.
    tasks.push_back(std::make_unique<FakeTask>(this, nextId++));
    return tasks.back().get();
}

// Finds released tasks too, so a test can inspect them afterwards.
FakeTask* FakeCmdService::Task(DWORD id) const
{
    for (const auto& t : tasks)
        if (t->Id() == id)
            return t.get();
    return nullptr;
}

int FakeCmdService::LiveTasks() const
{
    return (int)std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->released; });
}

void FakeMarketData::Unadvise(VXService::IVXServiceEvent* sink)
{
    Erase(sinks, sink);
}

COLORREF FakeColorSet::GetColor(int index, int)
{
    auto it = colors.find(index);
    return it == colors.end() ? (COLORREF)DEFAULT_COLOR : it->second;
}

void FakeFormatHelper::FormatPrice(CString& out, long price, int, long, int precision)
{
    // The scale is 10 to the power of the precision. With precision 2, 12345 gives "123.45" and 5
    // gives "0.05", the fraction being padded with zeros.
    long scale = 1;
    for (int i = 0; i < precision; ++i)
        scale *= 10;
    if (precision <= 0)
        out.Format("%ld", price);
    else
        out.Format("%ld.%0*ld", price / scale, precision, labs(price % scale));
}

void FakeSymbolService::SendSymbols(HWND window, LPCSTR symbols, int flag)
{
    Call c;
    c.what = "send";
    c.symbols = symbols ? symbols : "";
    c.window = window;
    c.flag = flag;
    calls.push_back(c);
}

void FakeSymbolService::OpenSymbol(LPCSTR symbol, int flag)
{
    Call c;
    c.what = "open";
    c.symbols = symbol ? symbol : "";
    c.flag = flag;
    calls.push_back(c);
}

void FakeSymbolService::ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window)
{
    Call c;
    c.what = "menu";
    c.symbols = symbol ? symbol : "";
    c.window = window;
    c.x = x;
    c.y = y;
    calls.push_back(c);
}

void FakeHost::Unadvise(YPAPPV2::IYPAppEventV2* sink)
{
    Erase(appSinks, sink);
}

void* FakeHost::GetService(int id)
{
    // Each service is cast to its interface before it becomes a void pointer. The caller casts
    // back to that same interface, and with several base classes the address could differ.
    switch (id) {
    case YPSERVICE_CMDSERVICE: return withCmdService ? static_cast<IVXCmdService*>(&cmdService) : nullptr;
    case YPSERVICE_MARKETDATA: return withMarketData ? static_cast<VXService::IVXService*>(&marketData) : nullptr;
    case YPSERVICE_FONTMGR: return static_cast<IYPFontMgr*>(&fontMgr);
    case YPSERVICE_COLORSET: return withColorSet ? static_cast<IYPColorSet*>(&colorSet) : nullptr;
    case YPSERVICE_SYMBOLACTIONS: return withSymbolService ? static_cast<IHostSymbolService*>(&symbolService) : nullptr;
    default: return nullptr;
    }
}

void FakeHost::FireAppState(int state, int noRefresh)
{
    // Works on a copy, because a sink may unregister during the call and change the list. A sink
    // removed that way is still called in this round.
    std::vector<YPAPPV2::IYPAppEventV2*> sinks = appSinks;
    for (auto* s : sinks)
        s->OnAppStateChanged(state, noRefresh);
}

} // namespace fakehost

HOST_BRIDGE_EXPORT int __cdecl HostGetConnState(int* state)
{
    *state = fakehost::TheBridge().connState;
    // The state is written whatever this result is, so a test can set the two independently.
    return fakehost::TheBridge().connRead;
}

HOST_BRIDGE_EXPORT int __cdecl HostShowMessage(HWND, const char* text, UINT flags)
{
    // Text and flags are added together, so the same index in both lists belongs to one message.
    fakehost::TheBridge().messages.push_back(text ? text : "");
    fakehost::TheBridge().messageFlags.push_back(flags);
    return fakehost::TheBridge().messageAnswer;
}

HOST_BRIDGE_EXPORT int __cdecl HostModalGuard(HWND, int op)
{
    fakehost::Bridge& b = fakehost::TheBridge();
    // Operations 1 and 2 raise and lower the count, so matched calls bring it back to where it
    // was. Operation 0 only asks whether a modal window is allowed.
    if (op == 1)
        ++b.modalCount;
    else if (op == 2)
        --b.modalCount;
    return op == 0 ? b.modalAllowed : 1;
}

HOST_BRIDGE_EXPORT void __cdecl HostFilterWindows(const HWND* windows, int count, int add)
{
    auto& list = fakehost::TheBridge().filtered;
    for (int i = 0; i < count; ++i) {
        // Adding does not look for duplicates, but removing takes out every copy, so one removal
        // undoes several additions of the same window.
        if (add)
            list.push_back(windows[i]);
        else
            list.erase(std::remove(list.begin(), list.end(), windows[i]), list.end());
    }
}

HOST_BRIDGE_EXPORT int __cdecl HostSymbolField(const char* symbol, int kind, int field, int arg1, int arg2,
                                               HostFieldValue* out)
{
    const fakehost::Bridge& b = fakehost::TheBridge();
    // A function set by the test takes over completely, before any argument is checked.
    if (b.symbolField)
        return b.symbolField(symbol, kind, field, arg1, arg2, out);
    if (!symbol || b.knownSymbol != symbol || !out)
        return 0;
    *out = HostFieldValue();
    // The output was cleared just before, so other kinds also answer 1, with an empty value.
    if (kind == HOST_FIELD_VERSION)
        out->number = b.quoteVersion;
    else if (kind == HOST_FIELD_ATTRTEXT)
        lstrcpynA(out->text, symbol, sizeof(out->text));
    return 1;
}

HOST_BRIDGE_EXPORT int __cdecl HostGetInfoData(int item, const char** text, int* length)
{
    const fakehost::Bridge& b = fakehost::TheBridge();
    *text = nullptr;
    *length = 0;
    // Only item 38 is known. The text returned points into the Bridge's own string, so it is valid
    // until that string changes and must not be freed.
    if (item != 38 || !b.withMemberDocument)
        return 0;
    *text = b.memberDocument.c_str();
    *length = (int)b.memberDocument.size();
    return 1;
}
