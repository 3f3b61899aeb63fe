/*
 * Carries out text commands against the host: Split makes words, Execute picks a branch by the
 * lower-cased first word, and the answer is a number, or kError with a text in *error. The
 * commands steer the runtime, send real keyboard and mouse input, or write window dumps and
 * screenshots. Execute belongs on the thread that owns the module's windows, because the window
 * search, the focus and the dump go by the current thread. A drag alone runs on its own thread,
 * m_drag, with m_dragging set while it lasts.
 */
#include "HostController.h"

#include "HostModule.h"
#include "HostPng.h"
#include "HostRuntime.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// The whole word must be a number, otherwise *out keeps its value. Base 0 lets strtol go by the
// prefix: "0x10" gives 16, "010" gives 8, and "12a" is refused because parsing stops at the "a".
bool ToInt(const std::string& s, long* out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    long v = strtol(s.c_str(), &end, 0);
    if (!end || *end)
        return false;
    *out = v;
    return true;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return s;
}

// Joins with single blanks, so runs of blanks outside quotes are lost: `log a   b` writes "a b". A
// start past the last word gives an empty text, which is why `fail 500` needs no message.
std::string Join(const std::vector<std::string>& words, size_t from)
{
    std::string r;
    for (size_t i = from; i < words.size(); ++i)
        r += (i > from ? " " : "") + words[i];
    return r;
}

// Returns false so that a bool method can report and leave in one statement. Methods with a
// numeric answer write `Fail(...), kError`, where the comma keeps the text and yields kError.
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Virtual key of a key name: a letter or digit, or a named key.
int KeyCode(const std::string& name)
{
    static const struct {
        const char* name;
        int vk;
    } keys[] = {{"enter", VK_RETURN}, {"return", VK_RETURN}, {"esc", VK_ESCAPE}, {"escape", VK_ESCAPE},
                {"tab", VK_TAB}, {"space", VK_SPACE}, {"backspace", VK_BACK}, {"delete", VK_DELETE},
                {"del", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME}, {"end", VK_END},
                {"pgup", VK_PRIOR}, {"pgdn", VK_NEXT}, {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT},
                {"right", VK_RIGHT}, {"f1", VK_F1}, {"f2", VK_F2}, {"f3", VK_F3}, {"f4", VK_F4}, {"f5", VK_F5},
                {"f6", VK_F6}, {"f7", VK_F7}, {"f8", VK_F8}, {"f9", VK_F9}, {"f10", VK_F10}, {"f11", VK_F11},
                {"f12", VK_F12}};
    std::string n = Lower(name);
    // Virtual keys of letters and digits equal their upper-case ASCII codes, so "a" gives 0x41
    // without a table entry. A name that is not found gives 0, which Input reports.
    if (n.size() == 1 && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9')))
        return toupper(n[0]);
    for (auto& k : keys)
        if (n == k.name)
            return k.vk;
    return 0;
}

void SendKey(int vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = (WORD)vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &in, sizeof(in));
}

void SendMouse(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    ::SendInput(1, &in, sizeof(in));
}

// The cursor to a screen point, with the mouse move that a user's hand makes.
void MoveMouse(POINT p)
{
    ::SetCursorPos(p.x, p.y);
    // A relative move of zero: the cursor stays where SetCursorPos put it, and a mouse move still
    // enters the input stream.
    SendMouse(MOUSEEVENTF_MOVE);
}

void Activate(HWND h)
{
    if (h && ::GetForegroundWindow() != h)
        ::SetForegroundWindow(h);
}

// UTF-8 of a UTF-16 text, line breaks made blanks so that an entry stays on its line.
std::string Utf8(const wchar_t* text)
{
    // The count includes the terminator, so an empty text gives 1 and a failure 0; both become an
    // empty string.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return std::string();
    std::string out((size_t)n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize((size_t)n - 1);
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

// One item line of a common control: its index, text and screen rectangle.
void DumpItem(FILE* f, int depth, int index, const wchar_t* text, HWND h, RECT r, bool checked = false,
              const char* extra = "")
{
    ::MapWindowPoints(h, nullptr, (POINT*)&r, 2);
    fprintf(f, "%*s- item=%d text=\"%s\"%s%s rect=%ld,%ld,%ld,%ld\n", depth * 2, "", index, Utf8(text).c_str(),
            checked ? " checked=1" : "", extra, r.left, r.top, r.right, r.bottom);
}

// The items of the common controls whose parts are not windows: tabs,
// toolbar buttons, list-view items and combo-box entries. The controls are
// asked in UTF-16, whatever the code page of the window.
void DumpItems(FILE* f, HWND h, const char* cls, int depth)
{
    wchar_t text[256];
    if (!strcmp(cls, "SysTabControl32")) {
        int n = (int)::SendMessageW(h, TCM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            TCITEMW item = {};
            text[0] = 0;
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 256;
            ::SendMessageW(h, TCM_GETITEMW, i, (LPARAM)&item);
            RECT r = {};
            ::SendMessageW(h, TCM_GETITEMRECT, i, (LPARAM)&r);
            DumpItem(f, depth, i, text, h, r, ::SendMessageW(h, TCM_GETCURSEL, 0, 0) == i);
        }
    } else if (!strcmp(cls, "ToolbarWindow32")) {
        int n = (int)::SendMessageW(h, TB_BUTTONCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            TBBUTTON b = {};
            ::SendMessageW(h, TB_GETBUTTON, i, (LPARAM)&b);
            // Separators are left out but still counted, so the printed numbers remain the
            // toolbar's own button indices.
            if (b.fsStyle & BTNS_SEP)
                continue;
            RECT r = {};
            ::SendMessageW(h, TB_GETITEMRECT, i, (LPARAM)&r);
            char extra[64];
            snprintf(extra, sizeof(extra), " command=%d enabled=%d", b.idCommand,
                     (b.fsState & TBSTATE_ENABLED) ? 1 : 0);
            DumpItem(f, depth, i, L"", h, r, (b.fsState & TBSTATE_CHECKED) != 0, extra);
        }
    } else if (!strcmp(cls, "SysListView32")) {
        int n = (int)::SendMessageW(h, LVM_GETITEMCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            LVITEMW item = {};
            text[0] = 0;
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 256;
            ::SendMessageW(h, LVM_GETITEMTEXTW, i, (LPARAM)&item);
            RECT r = {};
            // LVM_GETITEMRECT reads the wanted part of the item from r.left before it fills the
            // rectangle.
            r.left = LVIR_SELECTBOUNDS;
            ::SendMessageW(h, LVM_GETITEMRECT, i, (LPARAM)&r);
            bool selected = (::SendMessageW(h, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
            DumpItem(f, depth, i, text, h, r, selected);
        }
    } else if (!strcmp(cls, "ComboBox")) {
        int n = (int)::SendMessageW(h, CB_GETCOUNT, 0, 0);
        int sel = (int)::SendMessageW(h, CB_GETCURSEL, 0, 0);
        for (int i = 0; i < n; ++i) {
            text[0] = 0;
            // CB_GETLBTEXT takes no buffer size, so the length is asked first. 255 characters and
            // the terminator just fit; a longer entry is listed with an empty text.
            if (::SendMessageW(h, CB_GETLBTEXTLEN, i, 0) < 256)
                ::SendMessageW(h, CB_GETLBTEXT, i, (LPARAM)text);
            fprintf(f, "%*s- item=%d text=\"%s\"%s\n", depth * 2, "", i, Utf8(text).c_str(),
                    i == sel ? " checked=1" : "");
        }
    }
}

// Prints the outer rectangle and the client origin in screen coordinates. The click commands want
// client coordinates of the module's window, so subtract that window's client origin: with
// client=100,80 a control at 140,120 is clicked with `click 40 40`.
void DumpOne(FILE* f, HWND h, int depth, HWND focus)
{
    char cls[128] = "";
    wchar_t text[256] = L"";
    ::GetClassNameA(h, cls, sizeof(cls));
    ::GetWindowTextW(h, text, 256);
    RECT r;
    ::GetWindowRect(h, &r);
    POINT origin = {0, 0};
    ::ClientToScreen(h, &origin);
    RECT client = {};
    ::GetClientRect(h, &client);
    fprintf(f,
            "%*s%p class=\"%s\" id=%d text=\"%s\" visible=%d enabled=%d rect=%ld,%ld,%ld,%ld client=%ld,%ld "
            "size=%ld,%ld%s\n",
            depth * 2, "", (void*)h, cls, ::GetDlgCtrlID(h), Utf8(text).c_str(), ::IsWindowVisible(h) ? 1 : 0,
            ::IsWindowEnabled(h) ? 1 : 0, r.left, r.top, r.right, r.bottom, origin.x, origin.y, client.right,
            client.bottom, h == focus ? " focus=1" : "");
    DumpItems(f, h, cls, depth + 1);
}

// Goes depth first, with siblings from the top of the z-order down, so the indentation shows the
// parent and the line order shows what covers what.
void DumpTree(FILE* f, HWND parent, int depth, HWND focus)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        DumpOne(f, child, depth, focus);
        DumpTree(f, child, depth + 1, focus);
    }
}

struct TopLevels {
    std::vector<HWND> windows;
    HWND skip1, skip2;
};

BOOL CALLBACK CollectTop(HWND h, LPARAM p)
{
    TopLevels* t = (TopLevels*)p;
    if (h != t->skip1 && h != t->skip2)
        t->windows.push_back(h);
    return TRUE;
}

// Texts of the module (in the UI code page) one a line, in UTF-8.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines, std::string* error)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return Fail(error, "cannot write " + path);
    for (const std::string& line : lines) {
        // Goes through UTF-16, since Windows has no direct conversion between two code pages. If
        // the conversion fails, the one-character buffer stays zero and an empty line is written,
        // which keeps the line count equal to the number of texts.
        int n = ::MultiByteToWideChar(CP_ACP, 0, line.c_str(), -1, nullptr, 0);
        std::wstring wide(n > 0 ? (size_t)n : 1, L'\0');
        if (n > 0)
            ::MultiByteToWideChar(CP_ACP, 0, line.c_str(), -1, &wide[0], n);
        fprintf(f, "%s\n", Utf8(wide.c_str()).c_str());
    }
    fclose(f);
    return true;
}

} // namespace

// A quote has meaning only at the start of a word, and there is no escape character. `log "a b" c`
// gives three words, `x"a b"` gives `x"a` and `b"`, an unclosed quote takes the rest of the line,
// and `""` gives an empty word.
std::vector<std::string> CHostController::Split(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
            ++i;
        if (i >= line.size())
            break;
        std::string w;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            w = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
                w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

// These commands are carried out by the client, which polls with short queries. Execute has no
// branch for them and would answer that they are unknown.
bool CHostController::IsWaiting(const std::string& name)
{
    std::string n = Lower(name);
    return n == "sleep" || n == "wait-window" || n == "wait-tasks" || n == "wait-log";
}

bool CHostController::MainWindowVisible() const
{
    HWND h = MainWindow();
    return h && ::IsWindowVisible(h);
}

int CHostController::PendingTasks() const
{
    return m_env.runtime ? m_env.runtime->CmdService().PendingCount() : 0;
}

int CHostController::LogCount(const std::string& text) const
{
    if (!m_env.runtime)
        return 0;
    // The lines that echo control commands are left out, or a wait for a
    // text would be met by its own command line.
    int n = 0;
    for (const std::string& line : m_env.runtime->Log().Lines()) {
        // The text after the first blank is tested, so "10:15:02 control: visible" is skipped
        // while "10:15:02 drag done" is searched. A line without a blank is tested from its start.
        size_t stamp = line.find(' ');
        if (line.compare(stamp == std::string::npos ? 0 : stamp + 1, 9, "control: ") == 0)
            continue;
        if (line.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

long CHostController::Execute(const std::string& line, std::string* error)
{
    return Execute(Split(line), error);
}

// Branches answer 1 for done, or a count or state that the client prints as it is. An empty line
// counts as done. Names are compared in lower case, while arguments keep their case unless a
// branch lowers them.
long CHostController::Execute(const std::vector<std::string>& words, std::string* error)
{
    if (words.empty())
        return 1;
    CHostRuntime* rt = m_env.runtime;
    std::string cmd = Lower(words[0]);
    size_t n = words.size();
    long v = 0;
    auto bad = [&](const char* usage) -> long {
        Fail(error, std::string("usage: ") + usage);
        return kError;
    };
    HWND main = MainWindow();

    if (cmd == "online" || cmd == "offline") {
        rt->SetOnline(cmd == "online");
        return 1;
    }
    if (cmd == "state")
        return rt->IsOnline() ? 1 : 0;
    if (cmd == "fail") {
        // fail [COMMAND] CODE [TEXT...]
        CHostCmdService::Injection inj;
        size_t at = 1;
        // A first argument that is not a number is the command name. `fail LIST 500 Server busy`
        // gives LIST, 500 and "Server busy"; `fail 500 busy` applies to the next task whatever its
        // command.
        if (n > 1 && !ToInt(words[1], &v))
            inj.command = words[at++];
        if (at >= n || !ToInt(words[at], &v))
            return bad("fail [COMMAND] CODE [TEXT...]");
        inj.code = (int)v;
        inj.text = Join(words, at + 1);
        rt->CmdService().Inject(inj);
        rt->Log().Write("next %s task fails: %d %s", inj.command.empty() ? "" : inj.command.c_str(), inj.code,
                        inj.text.c_str());
        return 1;
    }
    if (cmd == "delay") {
        CHostCmdService::Injection inj;
        inj.action = CHostCmdService::Injection::DELAY;
        size_t at = 1;
        // The number of words decides here: `delay 500` fits the next task of whatever command,
        // `delay LIST 500` the next LIST task. With `delay LIST` alone, LIST is read as the time
        // and refused.
        if (n > 2)
            inj.command = words[at++];
        if (at >= n || !ToInt(words[at], &v) || v < 0)
            return bad("delay [COMMAND] MS");
        inj.delayMs = (int)v;
        rt->CmdService().Inject(inj);
        return 1;
    }
    if (cmd == "hold") {
        CHostCmdService::Injection inj;
        inj.action = CHostCmdService::Injection::HOLD;
        if (n > 1)
            inj.command = words[1];
        rt->CmdService().Inject(inj);
        return 1;
    }
    if (cmd == "release")
        return rt->CmdService().ReleaseHeld();
    if (cmd == "reset") {
        rt->CmdService().ClearInjections();
        return 1;
    }
    if (cmd == "latency") {
        if (n != 2 || !ToInt(words[1], &v) || v < 0)
            return bad("latency MS");
        rt->CmdService().SetLatency((int)v);
        return 1;
    }
    if (cmd == "tasks")
        return rt->CmdService().PendingCount();
    if (cmd == "sent")
        return rt->CmdService().SentCount();
    if (cmd == "request") {
        // request COMMAND FILE: the parameter text of the last such task sent.
        if (n != 3)
            return bad("request COMMAND FILE");
        std::string param;
        // The text is fetched before the file is opened, so a command that was not sent leaves an
        // existing file as it was.
        if (!rt->CmdService().LastParam(words[1], &param))
            return Fail(error, "no " + words[1] + " task was sent"), kError;
        FILE* f = fopen(words[2].c_str(), "wb");
        if (!f)
            return Fail(error, "cannot write " + words[2]), kError;
        fwrite(param.data(), 1, param.size(), f);
        fclose(f);
        return 1;
    }
    // Window handles have 32 significant bits, so the value fits a long on 64-bit Windows too. The
    // answer is 0 while the window is not open.
    if (cmd == "window")
        return (long)(INT_PTR)main;
    if (cmd == "visible")
        return MainWindowVisible() ? 1 : 0;
    if (cmd == "show") {
        if (!m_env.module || !m_env.module->Module())
            return Fail(error, "no module"), kError;
        m_env.module->Module()->Show(1);
        return 1;
    }
    if (cmd == "close") {
        // The close is posted, not sent, so this command answers before the window handles it. A
        // prompt on closing therefore does not hold up the client.
        if (!main)
            return Fail(error, "the module's window is not open"), kError;
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        return 1;
    }
    if (cmd == "quit") {
        long code = 0;
        if (n > 1 && !ToInt(words[1], &code))
            return bad("quit [EXITCODE]");
        if (m_env.quit)
            m_env.quit((int)code);
        return 1;
    }
    if (cmd == "font") {
        if (n != 2 || !ToInt(words[1], &v))
            return bad("font SIZE");
        // The answer is the size the font manager reports afterwards, not simply the number asked
        // for.
        rt->FontMgr().SetSize((int)v);
        return rt->FontMgr().Size();
    }
    if (cmd == "ticks") {
        if (n != 2 || (words[1] != "on" && words[1] != "off"))
            return bad("ticks on|off");
        rt->MarketData().SetTicking(words[1] == "on");
        return 1;
    }
    if (cmd == "tick") {
        // Ticking is switched on around the single Tick and then put back, so a feed that was off
        // stays off.
        bool was = rt->MarketData().IsTicking();
        rt->MarketData().SetTicking(true);
        rt->MarketData().Tick();
        rt->MarketData().SetTicking(was);
        return 1;
    }
    if (cmd == "answer") {
        if (n != 2 || !ToInt(words[1], &v) || v < 0)
            return bad("answer ID (0 shows message boxes)");
        rt->SetAutoAnswer((int)v);
        // Menus follow the message boxes: `answer 0` shows both again, and another ID suppresses
        // the menus as well.
        rt->SymbolActions().SetMenusShown(v == 0);
        return 1;
    }
    if (cmd == "messages" || cmd == "handed") {
        // With FILE: the message texts or the symbols handed over, one a line.
        std::vector<std::string> lines = cmd == "messages" ? rt->Messages() : rt->SymbolActions().HandedOver();
        if (n > 2)
            return bad("messages|handed [FILE]");
        // The file is optional and the count is the answer in both cases, so a script can check
        // the number without reading a file.
        if (n == 2 && !WriteLines(words[1], lines, error))
            return kError;
        return (long)lines.size();
    }
    if (cmd == "cache")
        return rt->WritePresetCache(false);
    if (cmd == "log") {
        // Passed through "%s", so percent signs in the text are not taken as formats.
        rt->Log().Write("%s", Join(words, 1).c_str());
        return 1;
    }
    if (cmd == "logcount") {
        if (n < 2)
            return bad("logcount TEXT");
        return LogCount(Join(words, 1));
    }
    if (cmd == "screenshot") {
        if (n < 2 || n > 3)
            return bad("screenshot PATH [main|host|screen|print]");
        return Screenshot(words[1], n > 2 ? Lower(words[2]) : "main", error) ? 1 : kError;
    }
    if (cmd == "dump") {
        if (n != 2)
            return bad("dump PATH");
        return DumpWindows(words[1], error) ? 1 : kError;
    }
    if (cmd == "click" || cmd == "dblclick" || cmd == "rclick" || cmd == "key" || cmd == "type" || cmd == "drag")
        return Input(words, error) ? 1 : kError;
    if (cmd == "design") {
        // design KIND SYMBOL FREQ COUNT: the editor opens with the symbol's newest bars.
        long kind = 0, freq = 0, count = 0;
        if (n != 5 || !ToInt(words[1], &kind) || !ToInt(words[3], &freq) || !ToInt(words[4], &count) || count <= 0)
            return bad("design KIND SYMBOL FREQ COUNT");
        std::vector<HostBar> bars;
        if (!rt->Data().LoadBars(words[2].c_str(), (int)freq, bars, nullptr) || bars.empty())
            return Fail(error, "no bars of " + words[2]), kError;
        // The prices go as the host's scaled whole price units, as the
        // editor reads them.
        std::vector<_tagDesignBar> design;
        // Starts at the newest `count` bars: with 300 bars and a count of 100 it begins at index
        // 200, with 50 bars at 0. Comparing before subtracting keeps the unsigned difference from
        // wrapping.
        for (size_t i = bars.size() > (size_t)count ? bars.size() - count : 0; i < bars.size(); ++i) {
            const HostBar& b = bars[i];
            design.push_back({(double)b.date, (double)b.time, (double)b.close, (double)b.open, (double)b.high,
                              (double)b.low});
        }
        if (!m_env.module || !m_env.module->Module() || !m_env.post)
            return Fail(error, "no module"), kError;
        CHostModule* module = m_env.module;
        HWND parent = main;
        // Posted so that the command is answered without waiting for the editor. The closure owns
        // its copy of the bars and asks for the module again, since it may have gone by the time
        // the closure runs. The two log lines mark the call and its return.
        m_env.post([module, kind, design, parent, rt] {
            if (module->Module()) {
                rt->Log().Write("opening the pattern editor with %u bars", (unsigned)design.size());
                module->Actions()->OpenDesign((int)kind, design, parent);
                rt->Log().Write("pattern editor closed");
            }
        });
        return 1;
    }
    if (cmd == "askkind") {
        long flag = 0;
        if (n > 2 || (n == 2 && !ToInt(words[1], &flag)))
            return bad("askkind [FLAG]");
        if (!m_env.module || !m_env.module->Module() || !m_env.post)
            return Fail(error, "no module"), kError;
        CHostModule* module = m_env.module;
        HWND parent = main;
        // The command has already answered 1 when the choice is made, so the chosen kind is found
        // in the log.
        m_env.post([module, flag, parent, rt] {
            if (module->Module()) {
                int kind = module->Actions()->AskPatternType((int)flag, parent);
                rt->Log().Write("pattern kind chosen: %d", kind);
            }
        });
        return 1;
    }
    Fail(error, "unknown command: " + words[0]);
    return kError;
}

CHostController::~CHostController()
{
    // Destroying a joinable std::thread ends the process, and the drag thread still uses this
    // object, so its end is awaited here.
    if (m_drag.joinable())
        m_drag.join();
}

HWND CHostController::MainWindow() const
{
    return m_env.mainWindow ? m_env.mainWindow() : nullptr;
}

bool CHostController::IsInputCandidate(HWND h) const
{
    // Asking for enabled windows passes over an owner that a modal dialog has disabled, so the
    // input goes to the dialog.
    if (!h || h == m_env.hostWindow || ::GetWindowThreadProcessId(h, nullptr) != ::GetCurrentThreadId() ||
        !::IsWindowVisible(h) || !::IsWindowEnabled(h))
        return false;
    // Menus, drop-down lists and tips take no activation; the host's control
    // window is not the user's.
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    return strcmp(cls, "#32768") && strcmp(cls, "ComboLBox") && strcmp(cls, "tooltips_class32") &&
           strcmp(cls, "TqHostControl") && !(::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
}

// Prefers the foreground window if it qualifies, so a dialog the user would be typing into is
// kept. Otherwise the first candidate from the top of the z-order is taken, and null is returned
// if there is none.
HWND CHostController::InputWindow() const
{
    HWND active = ::GetForegroundWindow();
    if (IsInputCandidate(active))
        return active;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (IsInputCandidate(h))
            return h;
    return nullptr;
}

// Starts the drag and returns at once; true means started, not finished. The end shows in the
// "drag done" log line, which wait-log can look for.
bool CHostController::Drag(const std::vector<std::string>& words, std::string* error)
{
    // The fifth value is the step count, preset to 12 for a command with four coordinates.
    long v[5] = {0, 0, 0, 0, 12};
    size_t n = words.size();
    bool ok = n == 5 || n == 6;
    for (size_t i = 1; ok && i < n; ++i)
        ok = ToInt(words[i], &v[i - 1]);
    if (!ok || v[4] < 1 || v[4] > 200)
        return Fail(error, "usage: drag X1 Y1 X2 Y2 [STEPS] (client coordinates of the module's window, 1-200 steps)");
    HWND main = MainWindow();
    if (!main)
        return Fail(error, "the module's window is not open");
    // m_dragging is cleared as the thread's last act, so past this test the join of the earlier
    // thread is brief. The join is needed because assigning to a joinable std::thread ends the
    // process.
    if (m_dragging)
        return Fail(error, "a drag is under way");
    if (m_drag.joinable())
        m_drag.join();
    // Converted to screen points once, before the thread starts; the drag does not follow a window
    // that moves meanwhile.
    POINT from = {(LONG)v[0], (LONG)v[1]}, to = {(LONG)v[2], (LONG)v[3]};
    ::ClientToScreen(main, &from);
    ::ClientToScreen(main, &to);
    Activate(InputWindow());
    int steps = (int)v[4];
    CHostRuntime* rt = m_env.runtime;
    // Set before the thread exists, so another drag command is refused from here on. A thread is
    // used because the window's own thread must stay free to handle the mouse messages while the
    // drag lasts.
    m_dragging = true;
    // The button goes down, the mouse moves in steps and rests over the target
    // long enough for the drag loop to see it there, then the button goes up.
    m_drag = std::thread([this, from, to, steps, rt] {
        MoveMouse(from);
        ::Sleep(60);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(120);
        for (int i = 1; i <= steps; ++i) {
            // Multiplies before dividing, so rounding does not add up: from 0 to 100 in 3 steps
            // the points are 33, 66 and 100, and the last step lands on the target. With the
            // default 12 steps the pauses add up to about 1.2 seconds.
            POINT p = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            MoveMouse(p);
            ::Sleep(50);
        }
        ::Sleep(250);
        MoveMouse(to);
        ::Sleep(100);
        SendMouse(MOUSEEVENTF_LEFTUP);
        ::Sleep(100);
        if (rt)
            rt->Log().Write("drag done: %ld,%ld to %ld,%ld", from.x, from.y, to.x, to.y);
        m_dragging = false;
    });
    return true;
}

// Input goes through SendInput to whatever window has the focus, so a suitable window is brought
// to the front first. True means the input was queued; the window handles it later.
bool CHostController::Input(const std::vector<std::string>& words, std::string* error)
{
    std::string cmd = Lower(words[0]);
    HWND main = MainWindow();
    if (cmd == "drag")
        return Drag(words, error);
    if (cmd == "click" || cmd == "dblclick" || cmd == "rclick") {
        long x = 0, y = 0;
        if (words.size() != 3 || !ToInt(words[1], &x) || !ToInt(words[2], &y))
            return Fail(error, "usage: " + cmd + " X Y (client coordinates of the module's window)");
        if (!main)
            return Fail(error, "the module's window is not open");
        POINT p = {(LONG)x, (LONG)y};
        ::ClientToScreen(main, &p);
        Activate(InputWindow());
        ::SetCursorPos(p.x, p.y);
        DWORD down = cmd == "rclick" ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
        DWORD up = cmd == "rclick" ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
        // The two clicks of a double click follow without a pause, at the same point, which keeps
        // them within the system's double-click time and distance.
        for (int i = 0; i < (cmd == "dblclick" ? 2 : 1); ++i) {
            SendMouse(down);
            SendMouse(up);
        }
        return true;
    }
    if (words.size() < 2)
        return Fail(error, "usage: key [ctrl+][alt+][shift+]KEY | type TEXT");
    Activate(InputWindow());
    if (cmd == "type") {
        std::string text = Join(words, 1);
        for (char c : text) {
            INPUT in[2] = {};
            in[0].type = in[1].type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character is taken from wScan, so typing does not depend
            // on the keyboard layout. The unsigned cast keeps a byte such as 0xE9 from being
            // widened to 0xFFE9.
            in[0].ki.wScan = in[1].ki.wScan = (WORD)(unsigned char)c;
            in[0].ki.dwFlags = KEYEVENTF_UNICODE;
            in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            ::SendInput(2, in, sizeof(INPUT));
        }
        return true;
    }
    std::vector<int> mods;
    std::string chord = Lower(words[1]);
    size_t plus;
    // Takes modifiers off the front until no "+" with text after it remains: "ctrl+shift+f5"
    // leaves "f5". A closing "+" stays in the key name, so "ctrl+" is refused as an unknown key.
    while ((plus = chord.find('+')) != std::string::npos && plus + 1 < chord.size()) {
        std::string m = chord.substr(0, plus);
        chord.erase(0, plus + 1);
        if (m == "ctrl") mods.push_back(VK_CONTROL);
        else if (m == "alt") mods.push_back(VK_MENU);
        else if (m == "shift") mods.push_back(VK_SHIFT);
        else return Fail(error, "unknown modifier " + m);
    }
    int vk = KeyCode(chord);
    if (!vk)
        return Fail(error, "unknown key " + chord);
    // Keys go down only after the whole chord has been understood, so a mistyped name leaves no
    // modifier pressed. They come up in reverse order, as from a hand.
    for (int m : mods)
        SendKey(m, false);
    SendKey(vk, false);
    SendKey(vk, true);
    for (auto it = mods.rbegin(); it != mods.rend(); ++it)
        SendKey(*it, true);
    return true;
}

// Covers top-level windows of the current thread with their children, so dialogs and open menus
// appear too. The host's own window and control windows are left out.
bool CHostController::DumpWindows(const std::string& path, std::string* error) const
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return Fail(error, "cannot write " + path);
    TopLevels tops;
    HWND control = ::FindWindowA("TqHostControl", nullptr);
    tops.skip1 = m_env.hostWindow;
    tops.skip2 = control;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectTop, (LPARAM)&tops);
    // GetFocus knows only the calling thread's focus, which is another reason to dump on the
    // window thread.
    HWND focus = ::GetFocus();
    for (HWND h : tops.windows) {
        char cls[64] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        // FindWindow returns a single window, which may belong to another running host, so control
        // windows are also recognised by class.
        if (!strcmp(cls, "TqHostControl"))
            continue;
        DumpOne(f, h, 0, focus);
        DumpTree(f, h, 1, focus);
    }
    fclose(f);
    return true;
}

bool CHostController::Screenshot(const std::string& path, const std::string& what, std::string* error) const
{
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    HWND main = MainWindow();
    RECT r = {};
    if (what == "screen") {
        // The virtual screen spans the monitors, and its origin is negative when one lies left of
        // or above the primary: with a 1920-pixel monitor on the left, r.left is -1920.
        r.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
        r.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
        r.right = r.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        r.bottom = r.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    } else if (what == "host" || what == "main" || what == "print") {
        HWND target = what == "host" ? m_env.hostWindow : main;
        if (!target || !::IsWindowVisible(target))
            return Fail(error, "the " + what + " window is not shown");
        // This way takes its size from CaptureWindow and returns here, without the log line the
        // other ways write at the end.
        if (what == "print") {
            if (!HostPng::CaptureWindow(target, rgb, &width, &height))
                return Fail(error, "the window could not be printed");
            if (!HostPng::WriteFile(path, width, height, rgb))
                return Fail(error, "cannot write " + path);
            return true;
        }
        ::RedrawWindow(target, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GetWindowRect(target, &r);
    } else {
        return Fail(error, "screenshot of main, host, screen or print, not " + what);
    }
    ::GdiFlush();
    // The repaint and GdiFlush come before this read, so pending drawing is in the picture.
    if (!HostPng::CaptureScreen(r, rgb))
        return Fail(error, "the screen could not be read");
    if (!HostPng::WriteFile(path, r.right - r.left, r.bottom - r.top, rgb))
        return Fail(error, "cannot write " + path);
    if (m_env.runtime)
        m_env.runtime->Log().Write("screenshot %s written", path.c_str());
    return true;
}
