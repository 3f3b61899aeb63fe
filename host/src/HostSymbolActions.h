// Symbol actions (service 13): what the screener hands back to the terminal.
// Symbols handed over and opened are logged and shown in the host window;
// the symbol menu is the host's own popup menu, whose "send" item sends the
// asking window command 6118.
#pragma once

#include <HostSymbolService.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CHostLog;

class CHostSymbolActions : public IHostSymbolService {
public:
    static constexpr UINT kSendSymbolCommand = 6118;

    explicit CHostSymbolActions(CHostLog* log) : m_log(log) {}

    void SendSymbols(HWND window, LPCSTR symbols, int flag) override;
    void OpenSymbol(LPCSTR symbol, int flag) override;
    void ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window) override;

    // Told of every symbol list handed over or symbol opened ("send", "open").
    void SetListener(std::function<void(const std::string& action, const std::vector<std::string>& symbols)> l);
    // Without menus (automated runs): the menu is only logged.
    void SetMenusShown(bool shown) { m_menus = shown; }
    // Every symbol handed over so far, in order.
    std::vector<std::string> HandedOver() const;

    static std::vector<std::string> SplitList(const std::string& list);

private:
    void Tell(const std::string& action, const std::vector<std::string>& symbols);

    CHostLog* m_log;
    bool m_menus = true;
    mutable std::mutex m_lock;
    std::vector<std::string> m_handed;
    std::function<void(const std::string&, const std::vector<std::string>&)> m_listener;
};
