#include "ModalScript.h"

namespace testing_support {

namespace {

thread_local ModalScript* t_script = nullptr;

BOOL CALLBACK FindTopDialog(HWND h, LPARAM found)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
        *(HWND*)found = h;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CancelDialog(HWND h, LPARAM)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::IsWindowEnabled(h))
        ::PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

} // namespace

ModalScript::ModalScript(std::vector<Step> steps, DWORD tickMs, DWORD timeoutMs)
    : m_steps(std::move(steps)), m_start(::GetTickCount()), m_timeout(timeoutMs)
{
    t_script = this;
    m_timer = ::SetTimer(nullptr, 0, tickMs, &ModalScript::OnTick);
}

ModalScript::~ModalScript()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    if (t_script == this)
        t_script = nullptr;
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
    if (m_inStep)
        return;
    m_inStep = true;
    if (::GetTickCount() - m_start > m_timeout) {
        m_timedOut = true;
        m_next = m_steps.size() + 1;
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
