/*
 * Supplies the inputs and the window for the statistics tests. A reply either comes from a file
 * under hostdata beside the executable, with its type placeholder filled in, or is assembled from
 * XML fragments. The model loader hands the first kind to the model, and the frame is a bare popup
 * that hosts the controls under test.
 */
#include "StatsTestSupport.h"

#include "PatProfitData.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace statstest {

std::string HostReply(const char* file, const char* kind)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder = folder.substr(0, folder.rfind('\\'));
    std::ifstream in(folder + "\\hostdata\\" + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string reply = text.str();
    const std::string type = "${Type}";
    // The search restarts at the beginning after a replacement, so kind must not contain the
    // placeholder itself.
    for (size_t at = reply.find(type); at != std::string::npos; at = reply.find(type))
        reply.replace(at, type.size(), kind);
    return reply;
}

void LoadHostReply(CPatProfitData& model, const char* file, const char* kind)
{
    model.SetReply(HostReply(file, kind).c_str());
}

std::string Reply(const std::string& matches, const std::string& groups)
{
    return "<Result><Process Num=\"1\" Total=\"1\"/><Type>K</Type><Matches>" + matches + "</Matches><Sums>" +
           groups + "</Sums></Result>";
}

TestFrame::~TestFrame()
{
    // The window may already be gone through an explicit DestroyWindow, which clears m_hWnd.
    if (m_hWnd)
        DestroyWindow();
}

BOOL TestFrame::CreateFrame(int cx, int cy)
{
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "stats", WS_POPUP | WS_CLIPCHILDREN, 50, 50, cx, cy, nullptr,
                  nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

} // namespace statstest
