/*
 * Plays a list of steps from a thread timer while a dialog's own modal loop keeps the calling code
 * blocked. The constructor stores the script in a per-thread pointer, the timer callback finds it
 * there, and Tick runs the current step until it answers true. The step factories return lambdas
 * that look up the top dialog again on each try, so a step may be written before its dialog
 * exists. Once the steps or the time are used up, ticks cancel the dialogs still open so that
 * their loops can return.
 */
#include "ModalScript.h"

namespace testing_support {

namespace {

// A timer without a window passes no user pointer to its callback, so OnTick reaches the script
// through this. A thread timer calls back on the thread that set it, hence one pointer per thread.
thread_local ModalScript* t_script = nullptr;

// A dialog the user works in: shown, enabled and with a title bar (the
// progress window shown while a reply is awaited has none and takes no part).
bool IsUserDialog(HWND h)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a window
    // with only a border must not pass.
    return lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h) &&
           (::GetWindowLongA(h, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

BOOL CALLBACK FindTopDialog(HWND h, LPARAM found)
{
    if (IsUserDialog(h)) {
        *(HWND*)found = h;
        // FALSE ends the enumeration, so the first match, the topmost one, is kept.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CancelDialog(HWND h, LPARAM)
{
    if (IsUserDialog(h))
        ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

BOOL CALLBACK DescribeWindow(HWND h, LPARAM text)
{
    if (!::IsWindowVisible(h))
        return TRUE;
    char cls[32] = "", caption[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    ::GetWindowTextA(h, caption, sizeof(caption));
    *(std::string*)text += std::string(" [") + cls + " \"" + caption + "\"" +
                           (::IsWindowEnabled(h) ? "" : " disabled") + "]";
    return TRUE;
}

} // namespace

ModalScript::ModalScript(std::vector<Step> steps, DWORD tickMs, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_start(::GetTickCount()), m_timeout(timeoutMs)
{
    t_script = this;
    // Without a window the system picks the timer id, and KillTimer needs the id returned here.
    m_timer = ::SetTimer(nullptr, 0, tickMs, &ModalScript::OnTick);
}

ModalScript::~ModalScript()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    if (t_script == this)
        t_script = nullptr;
}

std::string ModalScript::VisibleWindows()
{
    std::string text = "visible windows from the top:";
    ::EnumThreadWindows(::GetCurrentThreadId(), &DescribeWindow, (LPARAM)&text);
    return text;
}

HWND ModalScript::TopDialog()
{
    HWND found = nullptr;
    // Windows of a thread are enumerated from the top of the Z order.
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindTopDialog, (LPARAM)&found);
    return found;
}

void CALLBACK ModalScript::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    if (t_script)
        t_script->Tick();
}

void ModalScript::Tick()
{
    // A step can run a message loop itself, for instance when Press opens a message box. The timer
    // would then start the same step again inside itself.
    if (m_inStep)
        return;
    m_inStep = true;
    // The unsigned difference stays right when the tick count wraps to zero.
    if (!m_timedOut && ::GetTickCount() - m_start > m_timeout) {
        m_timedOut = true;
        // m_next counts from zero: waiting at index 2 of 5 steps reads "step 3 of 5".
        m_stuck = "step " + std::to_string(m_next + 1) + " of " + std::to_string(m_steps.size()) +
                  "; " + VisibleWindows();
        // Moving to the end sends this tick and the later ones to the cancelling branch.
        m_next = m_steps.size();
    }
    if (m_next < m_steps.size()) {
        if (m_steps[m_next]())
            ++m_next;
    } else {
        ::EnumThreadWindows(::GetCurrentThreadId(), &CancelDialog, 0);
    }
    m_inStep = false;
}

ModalScript::Step ModalScript::SetText(int id, std::string text)
{
    return [id, text]() {
        HWND dlg = TopDialog();
        if (!dlg)
            return false;
        ::SetDlgItemTextA(dlg, id, text.c_str());
        return true;
    };
}

ModalScript::Step ModalScript::Post(int id)
{
    return [id]() {
        HWND dlg = TopDialog();
        if (!dlg)
            return false;
        ::PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, id));
        return true;
    };
}

ModalScript::Step ModalScript::Press(int id)
{
    return [id]() {
        HWND dlg = TopDialog();
        if (!dlg)
            return false;
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, id));
        return true;
    };
}

ModalScript::Step ModalScript::WaitFor(std::string caption)
{
    return [caption]() {
        HWND dlg = TopDialog();
        if (!dlg)
            return false;
        char text[256] = "";
        ::GetWindowTextA(dlg, text, sizeof(text));
        return caption == text;
    };
}

ModalScript::Step ModalScript::WaitForControl(int id)
{
    return [id]() {
        HWND dlg = TopDialog();
        return dlg && ::GetDlgItem(dlg, id) != nullptr;
    };
}

ModalScript::Step ModalScript::Do(std::function<void(HWND dlg)> action)
{
    return [action]() {
        HWND dlg = TopDialog();
        if (!dlg)
            return false;
        action(dlg);
        return true;
    };
}

} // namespace testing_support
