// Drives modal dialogs from inside their own modal loops: a thread timer runs
// one step per tick on the UI thread. A step answers false to be tried again
// on the next tick. Steps must not block: press buttons that open further
// dialogs with Post (the press is then handled by the modal loop).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ModalScript {
public:
    typedef std::function<bool()> Step;

    // Starts ticking at once. When the steps run out, or the time is up,
    // every dialog still open on this thread is cancelled.
    explicit ModalScript(std::vector<Step> steps, DWORD tickMs = 15, DWORD timeoutMs = 8000);
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Every step ran (not cut short by the time-out).
    bool Finished() const { return !m_timedOut && m_next >= m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }
    // After a time-out: the step that waited and the windows shown then.
    const std::string& Stuck() const { return m_stuck; }

    // The enabled, visible dialog window with a title bar of this thread on
    // top of the others (the innermost modal dialog); null when none.
    static HWND TopDialog();
    // The thread's visible top-level windows from the top: class, caption, disabled.
    static std::string VisibleWindows();
    // Steps for the top dialog.
    static Step SetText(int id, std::string text);
    static Step Post(int id);          // presses a button through the queue
    static Step Press(int id);         // presses a button and waits for it
    // Waits until the top dialog has the caption.
    static Step WaitFor(std::string caption);
    // Waits until the top dialog has a control of that id.
    static Step WaitForControl(int id);
    static Step Do(std::function<void(HWND dlg)> action);

private:
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    DWORD m_start;
    DWORD m_timeout;
    bool m_inStep = false;
    bool m_timedOut = false;
    std::string m_stuck;
};

} // namespace testing_support
