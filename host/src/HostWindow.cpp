/*
 * Runs the host's visible window and a second, hidden window that takes commands from other
 * processes. Buttons, control messages and script steps largely end in the same controller, which
 * Create sets up with callbacks into this class. Log lines, symbols and posted functions reach the
 * UI thread as window messages carrying heap objects, which Handle takes over and frees. Timers
 * drive the quotes, the script and the status line, and Quit ends the message loop with the exit
 * code.
 */
#include "HostWindow.h"

#include "HostModule.h"
#include "HostRuntime.h"

#include <stdio.h>

const char* const CHostWindow::kControlClass = "TqHostControl";

namespace {

const char* const kWindowClass = "TqHostTerminal";
// The sender allocates the object behind lParam and gives it up with the message; Handle deletes
// it. Each such message must therefore be posted once, with an object of its own.
const UINT WM_HOST_LOG = WM_APP + 1;      // lParam: new std::string
const UINT WM_HOST_SYMBOLS = WM_APP + 2;  // lParam: new std::string
const UINT WM_HOST_RUN = WM_APP + 3;      // lParam: new std::function<void()>
const UINT_PTR TIMER_TICK = 1, TIMER_SCRIPT = 2, TIMER_STATUS = 3;
enum { ID_ONLINE = 100, ID_FONT_DOWN, ID_FONT_UP, ID_SHOT, ID_SHOW, ID_STATUS, ID_SYMBOLS, ID_LOG };
const int kMaxLines = 600;

} // namespace

CHostWindow::CHostWindow(CHostRuntime* runtime, CHostModule* module, const std::string& name)
    : m_runtime(runtime), m_module(module), m_name(name)
{
}

CHostWindow::~CHostWindow()
{
    // The listeners go first because they post to the window that is destroyed below.
    if (m_runtime) {
        m_runtime->Log().SetListener(nullptr);
        m_runtime->SymbolActions().SetListener(nullptr);
    }
    if (m_control)
        ::DestroyWindow(m_control);
    // WM_DESTROY sets m_hwnd to null, so a window that has already gone is not destroyed a second
    // time.
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
    // The font goes last, since the child controls use it until they are destroyed.
    if (m_font)
        ::DeleteObject(m_font);
}

// On false, whichever window was created stays in its member and is left to the destructor.
bool CHostWindow::Create(bool visible)
{
    HINSTANCE inst = ::GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kWindowClass;
    ::RegisterClassA(&wc);
    WNDCLASSA cc = {};
    cc.lpfnWndProc = ControlProc;
    cc.hInstance = inst;
    cc.lpszClassName = kControlClass;
    ::RegisterClassA(&cc);

    std::string title = "Stand-in Host Terminal - " + m_name;
    // The last argument hands this object to WndProc, which picks it up in WM_NCCREATE, before
    // this call returns.
    m_hwnd = ::CreateWindowExA(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 8, 8, 560,
                               420, nullptr, nullptr, inst, this);
    // An unowned popup of zero size that is not shown here. Being top-level, it can be found from
    // another process by its class and name.
    m_control = ::CreateWindowExA(0, kControlClass, m_name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, inst, this);
    if (!m_hwnd || !m_control)
        return false;

    CHostController::Env env;
    env.runtime = m_runtime;
    env.module = m_module;
    CHostModule* module = m_module;
    // Asks the module at each call, so the controller gets the main window as it is at that moment
    // and not as it was during Create.
    env.mainWindow = [module] { return module ? module->MainWindow() : nullptr; };
    env.hostWindow = m_hwnd;
    env.quit = [this](int code) { Quit(code); };
    env.post = [this](std::function<void()> fn) { Post(std::move(fn)); };
    m_controller.reset(new CHostController(env));

    m_font = ::CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
    // The size of 10 by 10 is a placeholder until Layout runs. The id travels in the menu
    // argument, as is usual for child windows, and Layout finds the buttons by it.
    auto make = [&](const char* cls, const char* text, DWORD style, int id) {
        HWND h = ::CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, m_hwnd,
                                   (HMENU)(INT_PTR)id, inst, nullptr);
        ::SendMessageA(h, WM_SETFONT, (WPARAM)m_font, 0);
        return h;
    };
    m_online = make("BUTTON", "Go offline", BS_PUSHBUTTON | WS_TABSTOP, ID_ONLINE);
    make("BUTTON", "Font -", BS_PUSHBUTTON | WS_TABSTOP, ID_FONT_DOWN);
    make("BUTTON", "Font +", BS_PUSHBUTTON | WS_TABSTOP, ID_FONT_UP);
    make("BUTTON", "Screenshot", BS_PUSHBUTTON | WS_TABSTOP, ID_SHOT);
    make("BUTTON", "Show screener", BS_PUSHBUTTON | WS_TABSTOP, ID_SHOW);
    m_status = make("STATIC", "", SS_LEFT, ID_STATUS);
    m_symbols = make("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, ID_SYMBOLS);
    m_log = make("LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOSEL, ID_LOG);
    ::SendMessageA(m_log, LB_SETHORIZONTALEXTENT, 1600, 0);
    // This heading stays at index 0; AddLine counts on it when it drops old rows.
    AddLine(m_symbols, "Symbols from the screener:");

    // Shows what was logged before the window existed; later lines come through the listener.
    for (const std::string& line : m_runtime->Log().Lines())
        AddLine(m_log, line);
    HWND self = m_hwnd;
    // Posting leaves the list box work to the window's own thread, whichever thread writes the
    // log, and the writer does not wait for it. The handle is captured instead of this object.
    m_runtime->Log().SetListener([self](const std::string& line) {
        ::PostMessageA(self, WM_HOST_LOG, 0, (LPARAM) new std::string(line));
    });
    CHostDataSet* data = &m_runtime->Data();
    m_runtime->SymbolActions().SetListener([self, data](const std::string& action,
                                                        const std::vector<std::string>& symbols) {
        for (const std::string& s : symbols) {
            const HostSymbolDef* def = CHostDataSet::FindSymbol(s.c_str());
            HostFieldValue last;
            char line[256];
            if (def && data->Field(s.c_str(), HOST_FIELD_PRICE, 48, -1, -1, &last)) {
                // The price is an integer scaled by the symbol's decimals: with 2 decimals the
                // scale becomes 100, and 12345 is shown as 123.45.
                double scale = 1;
                for (int i = 0; i < def->decimals; ++i)
                    scale *= 10;
                snprintf(line, sizeof(line), "%s  %-10s %-22s %.*f", action == "send" ? "handed over" : "opened",
                         s.c_str(), def->name, def->decimals, last.number / scale);
            } else {
                snprintf(line, sizeof(line), "%s  %s (unknown symbol)", action.c_str(), s.c_str());
            }
            ::PostMessageA(self, WM_HOST_SYMBOLS, 0, (LPARAM) new std::string(line));
        }
    });
    ::SetTimer(m_hwnd, TIMER_STATUS, 1000, nullptr);
    Layout();
    Refresh();
    if (visible)
        ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    return true;
}

void CHostWindow::StartTicks(int intervalMs)
{
    // Zero or a negative interval sets no timer, so this window then drives no ticks.
    if (intervalMs > 0)
        ::SetTimer(m_hwnd, TIMER_TICK, (UINT)intervalMs, nullptr);
}

void CHostWindow::RunScript(std::unique_ptr<CHostScript> script, bool quitWhenDone)
{
    // Replaces a script that is still running. The timer calls Step every 20 ms or so, which is
    // also how often a wait is polled.
    m_script = std::move(script);
    m_quitWhenDone = quitWhenDone;
    ::SetTimer(m_hwnd, TIMER_SCRIPT, 20, nullptr);
}

// The function runs later from the message loop, not inside this call, so the caller can return
// first.
void CHostWindow::Post(std::function<void()> fn)
{
    ::PostMessageA(m_hwnd, WM_HOST_RUN, 0, (LPARAM) new std::function<void()>(std::move(fn)));
}

void CHostWindow::Quit(int exitCode)
{
    // The first call decides the exit code; later ones are ignored.
    if (m_quitting)
        return;
    m_quitting = true;
    m_exitCode = exitCode;
    ::PostQuitMessage(exitCode);
}

// To be called from the message loop before a message is dispatched; true means it has been used
// up. F5 is caught here because the focus may be on a child control, whose key messages do not
// reach Handle.
bool CHostWindow::PreTranslate(MSG* msg)
{
    if (!m_hwnd || (msg->hwnd != m_hwnd && !::IsChild(m_hwnd, msg->hwnd)))
        return false;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F5) {
        OnButton(ID_ONLINE);
        return true;
    }
    return ::IsDialogMessageA(m_hwnd, msg) != 0;
}

void CHostWindow::AddLine(HWND list, const std::string& text)
{
    int count = (int)::SendMessageA(list, LB_GETCOUNT, 0, 0);
    // At 600 rows the oldest is removed before the new one is added. In the symbol list that is
    // row 1, as row 0 is the heading.
    if (count >= kMaxLines)
        ::SendMessageA(list, LB_DELETESTRING, list == m_symbols ? 1 : 0, 0);
    // Scrolls so that the new row is visible.
    int index = (int)::SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)text.c_str());
    ::SendMessageA(list, LB_SETTOPINDEX, index, 0);
}

void CHostWindow::Layout()
{
    RECT r;
    ::GetClientRect(m_hwnd, &r);
    int x = 8, y = 8, bh = 26;
    int widths[] = {96, 64, 64, 88, 110};
    int ids[] = {ID_ONLINE, ID_FONT_DOWN, ID_FONT_UP, ID_SHOT, ID_SHOW};
    for (int i = 0; i < 5; ++i) {
        ::MoveWindow(::GetDlgItem(m_hwnd, ids[i]), x, y, widths[i], bh, TRUE);
        x += widths[i] + 6;
    }
    y += bh + 6;
    ::MoveWindow(m_status, 8, y, r.right - 16, 18, TRUE);
    y += 22;
    // The space below the status line is split about one to two. With a client height of 380, y is
    // 62 and rest is 310: the symbols get 103, the log starts at 171 with a height of 201 and ends
    // 8 above the bottom edge.
    int rest = r.bottom - y - 8;
    int symbolsHeight = rest / 3;
    ::MoveWindow(m_symbols, 8, y, r.right - 16, symbolsHeight, TRUE);
    ::MoveWindow(m_log, 8, y + symbolsHeight + 6, r.right - 16, rest - symbolsHeight - 6, TRUE);
}

void CHostWindow::Refresh()
{
    // The clock is a number of the form HHMMSS: 93005 gives 9, 930 % 100 = 30 and 5, shown as
    // 09:30:05.
    long clock = m_runtime->Data().Clock();
    char text[256];
    snprintf(text, sizeof(text), "%s   session %ld %02ld:%02ld:%02ld   quotes %s   font %d   tasks pending %d",
             m_runtime->IsOnline() ? "Online" : "Offline", CHostDataSet::kSessionDay, clock / 10000,
             clock / 100 % 100, clock % 100, m_runtime->MarketData().IsTicking() ? "ticking" : "still",
             m_runtime->FontMgr().Size(), m_runtime->CmdService().PendingCount());
    ::SetWindowTextA(m_status, text);
    ::SetWindowTextA(m_online, m_runtime->IsOnline() ? "Go offline" : "Go online");
}

void CHostWindow::OnButton(int id)
{
    std::string error;
    switch (id) {
    // Goes through the controller, so the button and F5 do the same as the "online" and "offline"
    // commands of a script or client.
    case ID_ONLINE: m_controller->Execute(m_runtime->IsOnline() ? "offline" : "online", &error); break;
    case ID_FONT_DOWN: m_runtime->FontMgr().SetSize(m_runtime->FontMgr().Size() - 1); break;
    case ID_FONT_UP: m_runtime->FontMgr().SetSize(m_runtime->FontMgr().Size() + 1); break;
    case ID_SHOT: {
        std::string path = CHostApp::ExeFolder() + "\\screenshot.png";
        if (!m_controller->Screenshot(path, "main", &error))
            m_runtime->Log().Write("screenshot failed: %s", error.c_str());
        break;
    }
    case ID_SHOW: m_controller->Execute("show", &error); break;
    }
    Refresh();
}

// Runs one command for another process and returns its result as the answer to the sender's
// message. If it fails, the error text is sent back before this returns.
LRESULT CHostWindow::OnControl(HWND sender, const COPYDATASTRUCT* data)
{
    // The length comes from cbData, as the text need not be terminated. A sender that counts its
    // terminator is served too: "show" with 5 bytes loses the final zero below.
    std::string line((const char*)data->lpData, data->cbData);
    while (!line.empty() && line.back() == 0)
        line.pop_back();
    std::string error;
    long result;
    std::vector<std::string> words = CHostController::Split(line);
    // The sender is blocked in its SendMessage while this runs, and a wait here would hold up the
    // UI thread as well, so waiting commands are refused.
    if (!words.empty() && CHostController::IsWaiting(words[0])) {
        result = CHostController::kError;
        error = words[0] + " is run by the client, not the host";
    } else {
        m_runtime->Log().Write("control: %s", line.c_str());
        result = m_controller->Execute(words, &error);
    }
    if (result == CHostController::kError) {
        m_runtime->Log().Write("control: %s", error.c_str());
        if (::IsWindow(sender)) {
            // The size includes the terminator. The pointer to the local string is good enough
            // because SendMessageA returns only after the receiver has handled the data.
            COPYDATASTRUCT reply = {kControlMagic, (DWORD)error.size() + 1, (void*)error.c_str()};
            ::SendMessageA(sender, WM_COPYDATA, (WPARAM)m_control, (LPARAM)&reply);
        }
    }
    Refresh();
    return result;
}

LRESULT CALLBACK CHostWindow::ControlProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_NCCREATE)
        ::SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTA*)l)->lpCreateParams);
    CHostWindow* self = (CHostWindow*)::GetWindowLongPtrA(h, GWLP_USERDATA);
    // The control window exists before Create has made the controller; until then a command falls
    // through to the default handling.
    if (msg == WM_COPYDATA && self && self->m_controller) {
        const COPYDATASTRUCT* data = (const COPYDATASTRUCT*)l;
        // Data without the agreed marker, or without text, is answered with an error and not run.
        if (!data || data->dwData != kControlMagic || !data->lpData)
            return CHostController::kError;
        return self->OnControl((HWND)w, data);
    }
    return ::DefWindowProcA(h, msg, w, l);
}

LRESULT CALLBACK CHostWindow::WndProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_NCCREATE) {
        CHostWindow* self = (CHostWindow*)((CREATESTRUCTA*)l)->lpCreateParams;
        // Set here already, because messages handled during CreateWindowExA use m_hwnd before the
        // call has returned it.
        self->m_hwnd = h;
        ::SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR)self);
    }
    CHostWindow* self = (CHostWindow*)::GetWindowLongPtrA(h, GWLP_USERDATA);
    if (msg == WM_NCDESTROY)
        ::SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    // Messages before WM_NCCREATE find no object and get the default handling, and so does
    // WM_NCDESTROY, the window's last message.
    return self && msg != WM_NCDESTROY ? self->Handle(h, msg, w, l) : ::DefWindowProcA(h, msg, w, l);
}

LRESULT CHostWindow::Handle(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    switch (msg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        // WM_COMMAND also carries other notifications; only button clicks are passed on.
        if (HIWORD(w) == BN_CLICKED)
            OnButton(LOWORD(w));
        return 0;
    case WM_TIMER:
        if (w == TIMER_TICK) {
            m_runtime->MarketData().Tick();
        } else if (w == TIMER_STATUS) {
            Refresh();
        } else if (w == TIMER_SCRIPT && m_script) {
            // False ends the script either way. A failure quits with code 4 whatever
            // m_quitWhenDone says; success quits with 0 only if that was asked for. The script is
            // released last, since its error text is needed until then.
            if (!m_script->Step(*m_controller)) {
                ::KillTimer(m_hwnd, TIMER_SCRIPT);
                if (m_script->Failed()) {
                    m_runtime->Log().Write("script failed: %s", m_script->Error().c_str());
                    fprintf(stderr, "tqHost: script failed: %s\n", m_script->Error().c_str());
                    Quit(4);
                } else {
                    m_runtime->Log().Write("script done");
                    if (m_quitWhenDone)
                        Quit(0);
                }
                m_script.reset();
            }
        }
        return 0;
    case WM_HOST_LOG: {
        // Takes ownership, so the string is freed on leaving the block.
        std::unique_ptr<std::string> line((std::string*)l);
        AddLine(m_log, *line);
        return 0;
    }
    case WM_HOST_SYMBOLS: {
        std::unique_ptr<std::string> line((std::string*)l);
        AddLine(m_symbols, *line);
        return 0;
    }
    case WM_HOST_RUN: {
        std::unique_ptr<std::function<void()>> fn((std::function<void()>*)l);
        (*fn)();
        return 0;
    }
    // Returning 0 keeps the default handling from destroying the window at once. With no open
    // module the host quits with the exit code held so far.
    case WM_CLOSE:
        // Closing the terminal closes the screener first; its close ends the host.
        if (m_module && m_module->Module() && !m_module->IsClosed())
            m_module->Module()->Show(2);
        else
            Quit(m_exitCode);
        return 0;
    case WM_DESTROY:
        // The handle is no longer valid after this, and the destructor and PreTranslate test it
        // for null.
        m_hwnd = nullptr;
        return 0;
    }
    return ::DefWindowProcA(h, msg, w, l);
}
