/*
 * Finds a running host by window name, sends it a command through WM_COPYDATA and turns the answer
 * into printed output and an exit code. The numeric answer is the message result, while a text
 * comes back as a second WM_COPYDATA to a hidden reply window and lands in g_replyText. Waiting
 * commands are done here by repeating a short query.
 */
#include "HostClient.h"

#include "HostController.h"
#include "HostWindow.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

std::string g_replyText;

LRESULT CALLBACK ReplyProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_COPYDATA) {
        const COPYDATASTRUCT* data = (const COPYDATASTRUCT*)l;
        // The sender counts the terminator in cbData, as Ask does, so one byte is taken off.
        if (data && data->dwData == CHostWindow::kControlMagic && data->lpData)
            g_replyText.assign((const char*)data->lpData, data->cbData ? data->cbData - 1 : 0);
        return 1;
    }
    return ::DefWindowProcA(h, msg, w, l);
}

// Looks once before checking the time, so a timeout of 0 still gives one try.
HWND FindHost(const std::string& name, unsigned long long deadline)
{
    for (;;) {
        HWND h = ::FindWindowA(CHostWindow::kControlClass, name.c_str());
        if (h || ::GetTickCount64() >= deadline)
            return h;
        ::Sleep(100);
    }
}

bool Ask(HWND host, HWND reply, const std::string& command, long* result)
{
    // Cleared first, so an error text from an earlier question is not shown for this one.
    g_replyText.clear();
    COPYDATASTRUCT data = {CHostWindow::kControlMagic, (DWORD)command.size() + 1, (void*)command.c_str()};
    DWORD_PTR answer = 0;
    // SMTO_NORMAL lets this thread handle incoming sent messages while it waits. That is how
    // ReplyProc runs without a message loop.
    if (!::SendMessageTimeoutA(host, WM_COPYDATA, (WPARAM)reply, (LPARAM)&data, SMTO_NORMAL, 60000, &answer))
        return false;
    *result = (long)(LONG_PTR)answer;
    return true;
}

} // namespace

int HostClientRun(const std::string& name, const std::string& command, int timeoutMs)
{
    unsigned long long start = ::GetTickCount64();
    unsigned long long deadline = start + (unsigned long long)(timeoutMs > 0 ? timeoutMs : 0);
    std::vector<std::string> words = CHostController::Split(command);
    if (words.empty())
        return 1;
    std::string verb = words[0];
    if (verb == "sleep") {
        ::Sleep(words.size() > 1 ? (DWORD)atol(words[1].c_str()) : 0);
        return 0;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "TqHostControlReply";
    ::RegisterClassA(&wc);
    HWND reply = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance,
                                   nullptr);

    HWND host = FindHost(name, deadline);
    if (!host) {
        fprintf(stderr, "tqHost: no host named %s\n", name.c_str());
        return 2;
    }
    if (CHostController::IsWaiting(verb)) {
        // wait-window [MS], wait-tasks [MS], wait-log TEXT [MS]
        std::string query = verb == "wait-window" ? "visible" : verb == "wait-tasks" ? "tasks" : "";
        size_t msAt = 1;
        if (verb == "wait-log") {
            if (words.size() < 2) {
                fprintf(stderr, "tqHost: usage: wait-log TEXT [MS]\n");
                return 1;
            }
            query = "logcount \"" + words[1] + "\"";
            msAt = 2;
        }
        // The time is the word after the query's own words: `wait-tasks 5000` reads word 1,
        // `wait-log TEXT 5000` reads word 2.
        long waitMs = words.size() > msAt ? atol(words[msAt].c_str()) : 30000;
        unsigned long long waitEnd = ::GetTickCount64() + (unsigned long long)waitMs;
        for (;;) {
            long result = 0;
            if (!Ask(::IsWindow(host) ? host : FindHost(name, deadline), reply, query, &result)) {
                fprintf(stderr, "tqHost: the host went away\n");
                return 2;
            }
            // Tasks are waited down to zero, the other queries up to a positive count. Log lines
            // written before the wait count too, so wait-log may be met at once.
            bool met = verb == "wait-tasks" ? result == 0 : result > 0;
            if (met) {
                printf("1\n");
                return 0;
            }
            if (::GetTickCount64() >= waitEnd) {
                fprintf(stderr, "tqHost: %s ran out of time\n", verb.c_str());
                return 3;
            }
            ::Sleep(100);
        }
    }
    long result = 0;
    if (!Ask(host, reply, command, &result)) {
        fprintf(stderr, "tqHost: the host did not answer\n");
        return 2;
    }
    if (result == CHostController::kError) {
        fprintf(stderr, "tqHost: %s\n", g_replyText.empty() ? "refused" : g_replyText.c_str());
        return 1;
    }
    printf("%ld\n", result);
    fflush(stdout);
    return 0;
}
