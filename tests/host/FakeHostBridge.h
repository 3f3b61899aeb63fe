// The host's side of the bridge, as this test program plays it: its exports
// answer from the state below, which each test sets up.
#pragma once

#include <HostBridge.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace fake_host {

struct ShownMessage {
    HWND owner;
    std::string text;
    UINT flags;
};

struct FilterCall {
    std::vector<HWND> windows;
    int add;
};

struct BarSet {
    std::vector<HostBar> bars;
    double valueOut = 0.0;   // written to the loader value
    int growPerCall = 0;     // bars the host gains on every call
    int shrinkOnCopy = 0;    // bars fewer when copying than when counting
};

// Everything the fake host knows. Guarded by Lock()/Unlock(), which the
// exports take too, so a test can hold the host's lock as a busy host does.
struct State {
    int connState = 0;
    int connAnswer = 1;
    std::map<int, std::string> infoItems;
    std::map<std::string, int> exchangeTypes;
    std::vector<ShownMessage> messages;
    int messageAnswer = IDOK;
    std::vector<FilterCall> filterCalls;
    int modalAllowed = 1;
    int modalCount = 0;
    std::vector<std::pair<HWND, int>> modalCalls;
    // (upper-case symbol, kind, field, a, b) -> value
    std::map<std::tuple<std::string, int, int, int, int>, HostFieldValue> fields;
    std::map<std::pair<std::string, int>, BarSet> bars;
    std::vector<double> loaderValuesIn;
    long symbolFieldCalls = 0;
};

State& Host();
void Lock();
void Unlock();
void Reset();

// Set-up helpers (they take the lock).
void SetNumber(const std::string& symbol, int kind, int field, long value, int a = -1, int b = -1);
void SetReal(const std::string& symbol, int kind, int field, double value, int a = -1, int b = -1);
void SetText(const std::string& symbol, int kind, int field, const std::string& text, int a = -1, int b = -1);
void Forget(const std::string& symbol);
// A symbol the host knows, with its codes and name.
void AddSymbol(const std::string& symbol, const std::string& name);
void BumpVersion(const std::string& symbol);
// The bars the host keeps for a symbol and frequency (set up before use).
BarSet& Bars(const std::string& symbol, int freq);

} // namespace fake_host
