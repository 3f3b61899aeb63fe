/*
 * Gives tests that run real windows their common tools: pumping the message queue, temp folders
 * and files, the framework's resource module, and answers to dialogs that would block. Both pumps
 * run on the calling thread and sleep at most 5 ms between looks at the queue. DialogWatcher needs
 * a thread of its own, because the test thread sits in the dialog's modal loop; the two share the
 * recorded texts under a lock, and an event ends the watching thread.
 */
#include "TestSupport.h"

#include <shellapi.h>
#include <stdio.h>

namespace testing_support {

void PumpMessages(DWORD settleMs)
{
    DWORD quietSince = ::GetTickCount();
    for (;;) {
        MSG msg;
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // Periodic ticks (the toolbars' idle updates) are dispatched but
            // are no work to wait for: two toolbars together tick more often
            // than a long settle time, and the queue would never settle.
            if (msg.message != WM_TIMER)
                quietSince = ::GetTickCount();
            continue;
        }
        // With settleMs 20 the pump returns once 20 ms have passed since the last message other
        // than a timer tick.
        if (::GetTickCount() - quietSince >= settleMs)
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!condition()) {
        // The condition is asked once more, since it may have come true after the loop's own test.
        if (::GetTickCount() - start > timeoutMs)
            return condition();
        MSG msg;
        // The queue is emptied before the condition is tested again, so a condition that holds
        // only between two messages can be missed.
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

TempFolder::TempFolder()
{
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    static LONG counter = 0;
    // The process id separates parallel runs and the counter the folders of one run. A name left
    // over from an earlier run makes the creation fail, and the next number is tried: after -1
    // comes -2.
    for (;;) {
        CString p;
        p.Format("%svarnel-test-%lu-%ld", base, ::GetCurrentProcessId(), ::InterlockedIncrement(&counter));
        if (::CreateDirectoryA(p, nullptr)) {
            m_path = p;
            break;
        }
    }
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

HMODULE UseResourceLibrary(LPCSTR fileName)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString folder(path);
    // Drops the program's name: in "C:\t\a.exe" the last backslash is at index 4, and the first
    // four characters are "C:\t".
    folder = folder.Left(folder.ReverseFind('\\'));
    HMODULE hLib = ::LoadLibraryA(folder + "\\" + fileName);
    if (hLib)
        AfxSetResourceHandle(hLib);
    return hLib;
}

void FreeResourceLibrary(HMODULE hLib)
{
    // The handle is put back before the library is unloaded, so the framework does not look for
    // resources in a module that is gone. A null library only resets the handle.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    if (hLib)
        ::FreeLibrary(hLib);
}

std::string ReadFile(LPCSTR path)
{
    std::string data;
    FILE* f = fopen(path, "rb");
    if (!f)
        return data;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        data.append(buf, n);
    fclose(f);
    return data;
}

std::string DoubleByteText(int count)
{
    std::wstring wide(count, L'\x5F62');
    // Two bytes for each character and one for a terminator: a count of 3 makes 7 bytes, of which
    // 6 are offered to the conversion.
    std::vector<char> buf((size_t)count * 2 + 1, '\0');
    BOOL lost = FALSE;
    int n = ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), count, buf.data(), (int)buf.size() - 1, nullptr, &lost);
    // The lost flag means that a character was replaced by the code page's default one, so the
    // result would not be the text asked for.
    return lost || n <= 0 ? std::string() : std::string(buf.data(), n);
}

void WriteFile(LPCSTR path, const std::string& data)
{
    FILE* f = fopen(path, "wb");
    if (!f)
        return;
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

void RemoveTree(LPCSTR path)
{
    if (!path || !*path)
        return;
    // The shell reads a list of paths that ends with an empty one, so the path needs two
    // terminators.
    std::string from(path);
    from.push_back('\0');
    from.push_back('\0');
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // No question, error box or progress window may appear, as nobody would answer it during a
    // test.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    ::SHFileOperationA(&op);
}

DialogWatcher::DialogWatcher(int answer) : m_threadId(::GetCurrentThreadId()), m_answer(answer)
{
    ::InitializeCriticalSection(&m_lock);
    // A manual-reset event: once set, it stays set for the thread's next wait.
    m_stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_thread = ::CreateThread(nullptr, 0, &DialogWatcher::Run, this, 0, nullptr);
}

DialogWatcher::~DialogWatcher()
{
    ::SetEvent(m_stop);
    ::WaitForSingleObject(m_thread, 5000);
    ::CloseHandle(m_thread);
    ::CloseHandle(m_stop);
    ::DeleteCriticalSection(&m_lock);
}

std::vector<std::string> DialogWatcher::Texts() const
{
    ::EnterCriticalSection(&m_lock);
    std::vector<std::string> copy = m_texts;
    ::LeaveCriticalSection(&m_lock);
    return copy;
}

BOOL CALLBACK DialogWatcher::FindBox(HWND h, LPARAM lp)
{
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    // The control with id 0xFFFF holds a message box's text. Dialogs without one are passed over,
    // as Run would have no text to read.
    if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h) && ::GetDlgItem(h, 0xFFFF) != nullptr) {
        *(HWND*)lp = h;
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI DialogWatcher::Run(LPVOID param)
{
    DialogWatcher* self = (DialogWatcher*)param;
    // The wait is also the polling interval: a time-out after 20 ms means look again, a set event
    // ends the thread.
    while (::WaitForSingleObject(self->m_stop, 20) == WAIT_TIMEOUT) {
        HWND found = nullptr;
        ::EnumThreadWindows(self->m_threadId, &DialogWatcher::FindBox, (LPARAM)&found);
        if (!found)
            continue;
        char text[1024] = "";
        ::GetDlgItemTextA(found, 0xFFFF, text, sizeof(text));
        ::EnterCriticalSection(&self->m_lock);
        self->m_texts.push_back(text);
        ::LeaveCriticalSection(&self->m_lock);
        ::PostMessageA(found, WM_COMMAND, MAKEWPARAM(self->m_answer, BN_CLICKED), 0);
        // Wait until it is gone before looking again.
        for (int i = 0; i < 200 && ::IsWindow(found) && ::IsWindowVisible(found); ++i)
            ::Sleep(10);
    }
    return 0;
}

} // namespace testing_support
