/*
 * Receives symbols from the screener, logs them and passes them to one listener as a "send" or
 * "open" action. Lists that are sent are also collected in m_handed, which together with the
 * listener is guarded by m_lock. The popup menu leads back into the same paths: opening is done
 * directly, sending goes through a command posted to the asking window.
 */
#include "HostSymbolActions.h"

#include "HostDataSet.h"
#include "HostLog.h"

// Cuts at commas, trims spaces and drops empty items: "A1, ,B2" gives "A1" and "B2". After a
// trailing comma, start equals the size and one last empty item is dropped.
std::vector<std::string> CHostSymbolActions::SplitList(const std::string& list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!item.empty() && item.front() == ' ')
            item.erase(item.begin());
        while (!item.empty() && item.back() == ' ')
            item.pop_back();
        if (!item.empty())
            out.push_back(item);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

void CHostSymbolActions::SetListener(std::function<void(const std::string&, const std::vector<std::string>&)> l)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_listener = std::move(l);
}

std::vector<std::string> CHostSymbolActions::HandedOver() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_handed;
}

// The listener is copied under the lock and called outside it, so it may itself call HandedOver or
// SetListener without deadlock.
void CHostSymbolActions::Tell(const std::string& action, const std::vector<std::string>& symbols)
{
    std::function<void(const std::string&, const std::vector<std::string>&)> listener;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        listener = m_listener;
    }
    if (listener)
        listener(action, symbols);
}

void CHostSymbolActions::SendSymbols(HWND, LPCSTR symbols, int flag)
{
    std::vector<std::string> list = SplitList(symbols ? symbols : "");
    std::string joined;
    for (const std::string& s : list) {
        joined += (joined.empty() ? "" : ",") + s;
        // An unknown symbol is only logged; it stays in the list and is handed over like the
        // others.
        if (!CHostDataSet::FindSymbol(s.c_str()) && m_log)
            m_log->Write("symbol %s handed over is not known to the host", s.c_str());
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_handed.insert(m_handed.end(), list.begin(), list.end());
    }
    if (m_log)
        m_log->Write("symbols handed over (%d): %s", flag, joined.c_str());
    Tell("send", list);
}

void CHostSymbolActions::OpenSymbol(LPCSTR symbol, int)
{
    std::string code = symbol ? symbol : "";
    if (m_log)
        m_log->Write("symbol opened: %s", code.c_str());
    // Opened symbols go to the listener but are not added to m_handed.
    Tell("open", {code});
}

void CHostSymbolActions::ShowSymbolMenu(LPCSTR symbol, int x, int y, HWND window)
{
    std::string code = symbol ? symbol : "";
    if (m_log)
        m_log->Write("symbol menu: %s at %d,%d", code.c_str(), x, y);
    // The log line above comes first, so the request is recorded even when no menu is shown.
    if (!m_menus || !::IsWindow(window))
        return;
    const HostSymbolDef* def = CHostDataSet::FindSymbol(code.c_str());
    std::string title = def ? code + "  " + def->name : code;
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING | MF_GRAYED, 0, title.c_str());
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, 1, "Open in the terminal");
    ::AppendMenuA(menu, MF_STRING, 2, "Send to the terminal's list");
    // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, and
    // TPM_NONOTIFY keeps the menu from sending its own notifications to the window.
    int chosen = (int)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, x, y, 0,
                                       window, nullptr);
    ::DestroyMenu(menu);
    if (chosen == 1)
        OpenSymbol(code.c_str(), 0);
    else if (chosen == 2)
        ::PostMessageA(window, WM_COMMAND, kSendSymbolCommand, 0);
}
