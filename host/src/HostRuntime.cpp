/*
 * Builds the host's services, registers them with the application object and answers the
 * process-wide questions about information items, message boxes and filtered windows. Construction
 * makes the runtime current, Start loads the data the services answer from, and Stop halts them.
 * The message list and the window filter share m_lock, while the modal count and the automatic
 * answer are atomics read without it.
 */
#include "HostRuntime.h"

#include "HostReplyCache.h"

#include <algorithm>

namespace {
CHostRuntime* g_current = nullptr;
} // namespace

CHostRuntime* CHostRuntime::Current()
{
    return g_current;
}

CHostRuntime::CHostRuntime()
{
    // The services hold pointers to m_data, m_pattern and m_log. Those members are declared before
    // the service pointers and so are destroyed after them; keep that order in the class.
    m_market.reset(new CHostMarketData(&m_data, &m_log));
    m_cmd.reset(new CHostCmdService(&m_pattern, &m_log));
    m_symbols.reset(new CHostSymbolActions(&m_log));
    m_app.SetService(YPSERVICE_MARKETDATA, static_cast<VXService::IVXService*>(m_market.get()));
    m_app.SetService(YPSERVICE_CMDSERVICE, static_cast<IVXCmdService*>(m_cmd.get()));
    m_app.SetService(YPSERVICE_FONTMGR, static_cast<IYPFontMgr*>(&m_fonts));
    m_app.SetService(YPSERVICE_SYMBOLACTIONS, static_cast<IHostSymbolService*>(m_symbols.get()));
    m_app.SetService(YPSERVICE_COLORSET, static_cast<IYPColorSet*>(&m_colors));
    g_current = this;
}

CHostRuntime::~CHostRuntime()
{
    // Stop runs here even after an explicit call, so what it calls has to bear being repeated.
    Stop();
    // A runtime created later has taken over g_current, and its entry must survive this
    // destructor.
    if (g_current == this)
        g_current = nullptr;
}

// Only a failed load of the pattern data makes this fail; a missing info38.xml is logged and
// leaves item 38 unknown.
bool CHostRuntime::Start(std::string* problem)
{
    std::string folder = m_app.Setting("Host.DataFolder");
    if (folder.empty())
        folder = CHostApp::ExeFolder() + "\\hostdata";
    if (!m_pattern.Load(folder, problem))
        return false;
    m_cmd->SetCacheRoot(m_app.Setting("InstallFolder"), m_app.Setting("System.APPID"));
    std::string members;
    if (m_pattern.ReadFile("info38.xml", members))
        m_infoMembers = members;
    else
        m_log.Write("no sub-market member document (info38.xml) in %s", folder.c_str());
    return true;
}

void CHostRuntime::Stop()
{
    m_market->StopFeedThread();
    m_market->SetTicking(false);
    m_cmd->Stop();
}

void CHostRuntime::SetOnline(bool online)
{
    // Both services are switched before m_app, so they already have the new state when m_app is
    // told.
    m_cmd->SetOnline(online);
    m_market->SetOnline(online);
    m_log.Write("connection %s", online ? "online" : "offline");
    m_app.SetOnline(online);
}

int CHostRuntime::WritePresetCache(bool onlyMissing)
{
    int written = 0;
    for (const char* type : {"L", "K", "S"}) {
        CHostRequest request(CHostPatternService::kServiceName, "PatPreset", type, 2,
                             std::string("<Param><TYPE>") + type + "</Type></Param>");
        std::string path = m_cmd->CachePath(request.Service(), request.Command(), type);
        if (path.empty())
            continue;
        // An existing file counts as present whatever it contains.
        if (onlyMissing && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        CHostPatternService::Answer answer = m_pattern.Respond(request);
        if (answer.ok && CHostReplyCache::Write(path, 2, answer.text))
            ++written;
    }
    if (written)
        m_log.Write("reply cache: %d PatPreset file(s) written", written);
    return written;
}

// The pointer refers to m_infoMembers itself and holds until that string changes. The length
// leaves out the terminator.
const char* CHostRuntime::InfoItem(int item, int* length) const
{
    if (item != 38 || m_infoMembers.empty()) {
        if (length)
            *length = 0;
        return nullptr;
    }
    if (length)
        *length = (int)m_infoMembers.size();
    return m_infoMembers.c_str();
}

int CHostRuntime::ShowMessage(HWND owner, const char* text, UINT flags)
{
    std::string t = text ? text : "";
    {
        // The lock is released before the box opens, because MessageBoxA returns only when the
        // user answers and Messages or IsFiltered would block until then.
        std::lock_guard<std::mutex> guard(m_lock);
        m_messages.push_back(t);
    }
    int answer = m_autoAnswer;
    m_log.Write("message box (flags %u)%s: %s", flags, answer ? " answered automatically" : "", t.c_str());
    if (answer)
        return answer;
    // While the box is open the count is above zero, so ModalGuard answers 0 to operation 0.
    ++m_modal;
    int result = ::MessageBoxA(owner, t.c_str(), "Stand-in Host Terminal", flags);
    --m_modal;
    return result;
}

std::vector<std::string> CHostRuntime::Messages() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_messages;
}

void CHostRuntime::FilterWindows(const HWND* windows, int count, bool add)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (int i = 0; windows && i < count; ++i) {
        if (!windows[i])
            continue;
        if (add)
            m_filter.insert(windows[i]);
        else
            m_filter.erase(windows[i]);
    }
}

bool CHostRuntime::IsFiltered(HWND window) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Climbs from the window through its parents, so a child of a filtered window counts as
    // filtered too.
    for (HWND w = window; w; w = ::GetParent(w))
        if (m_filter.count(w))
            return true;
    return false;
}

int CHostRuntime::FilterCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return (int)m_filter.size();
}

int CHostRuntime::ModalGuard(HWND, int op)
{
    switch (op) {
    case 0: return m_modal == 0;
    case 1: return ++m_modal;
    case 2: return m_modal > 0 ? --m_modal : 0;
    default: return 0;
    }
}
