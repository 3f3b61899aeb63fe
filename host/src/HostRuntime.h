// Everything the host runs for the module, in one place: settings, services,
// data set, pattern service, log, and what the support libraries ask of the
// host process through its exports (connection state, information items,
// symbol directory, message boxes, message filter, modal guard, symbol
// fields, bars). One runtime is current at a time; the exports answer from it.
#pragma once

#include "HostApp.h"
#include "HostCmdService.h"
#include "HostColorSet.h"
#include "HostDataSet.h"
#include "HostFontMgr.h"
#include "HostLog.h"
#include "HostMarketData.h"
#include "HostPatternService.h"
#include "HostSymbolActions.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class CHostRuntime {
public:
    CHostRuntime();
    ~CHostRuntime();
    // The current runtime, or null.
    static CHostRuntime* Current();

    // Reads the data folder ("Host.DataFolder"), points the reply cache at the settings'
    // install folder and writes the cached "PatPreset" replies that are missing.
    // False (with the reason) when the data folder cannot be read.
    bool Start(std::string* problem);
    // Stops the service threads; nothing is answered or ticked afterwards.
    void Stop();

    // Online/offline for the whole terminal: connection state, app-state events,
    // quotes and the command service follow.
    void SetOnline(bool online);
    bool IsOnline() const { return m_app.IsOnline(); }

    // Writes each "PatPreset" reply of the data set to the reply cache; with onlyMissing,
    // only files that do not exist yet. The number written.
    int WritePresetCache(bool onlyMissing);

    // Information item text (38: the sub-market member document); null when unknown.
    const char* InfoItem(int item, int* length) const;

    // Message boxes: shown, or answered at once with the given answer (0: shown).
    void SetAutoAnswer(int answer) { m_autoAnswer = answer; }
    int AutoAnswer() const { return m_autoAnswer; }
    int ShowMessage(HWND owner, const char* text, UINT flags);
    // Texts of the message boxes shown so far.
    std::vector<std::string> Messages() const;

    void FilterWindows(const HWND* windows, int count, bool add);
    bool IsFiltered(HWND window) const;
    int FilterCount() const;

    // 0: may a modal dialog open (nonzero yes); 1 one more is open; 2 one less.
    int ModalGuard(HWND parent, int op);
    int ModalCount() const { return m_modal; }

    CHostApp& App() { return m_app; }
    CHostLog& Log() { return m_log; }
    CHostDataSet& Data() { return m_data; }
    CHostMarketData& MarketData() { return *m_market; }
    CHostCmdService& CmdService() { return *m_cmd; }
    CHostPatternService& PatternService() { return m_pattern; }
    CHostFontMgr& FontMgr() { return m_fonts; }
    CHostColorSet& ColorSet() { return m_colors; }
    CHostSymbolActions& SymbolActions() { return *m_symbols; }

private:
    CHostApp m_app;
    CHostLog m_log;
    CHostDataSet m_data;
    CHostPatternService m_pattern;
    CHostFontMgr m_fonts;
    CHostColorSet m_colors;
    std::unique_ptr<CHostMarketData> m_market;
    std::unique_ptr<CHostCmdService> m_cmd;
    std::unique_ptr<CHostSymbolActions> m_symbols;
    std::string m_infoMembers;
    std::atomic<int> m_autoAnswer{0};
    std::atomic<int> m_modal{0};
    mutable std::mutex m_lock;
    std::set<HWND> m_filter;
    std::vector<std::string> m_messages;
};
