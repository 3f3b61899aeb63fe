// Helpers for tests that run real windows under Wine.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches every queued message of this thread (with the framework's
// pre-translation) until the queue stays empty for a moment; timer ticks
// are dispatched but do not count as activity.
void PumpMessages(DWORD settleMs = 20);
// Pumps until the condition holds or the time is up; the condition's answer.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 3000);

// A fresh folder under the temp folder, removed with its content on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const CString& Path() const { return m_path; }
    CString File(LPCSTR name) const { return m_path + "\\" + name; }

private:
    CString m_path;
};

// Loads a resource library that lies beside the test program (tqVarnRC.dll
// is the English one) and makes it the framework's resource handle; null when
// it cannot be loaded. FreeResourceLibrary puts the program's own handle back.
HMODULE UseResourceLibrary(LPCSTR fileName);
void FreeResourceLibrary(HMODULE hLib);

// Reads a whole file; empty when it is missing.
std::string ReadFile(LPCSTR path);
void WriteFile(LPCSTR path, const std::string& data);
// count times U+5F62 in the ANSI code page: a name of double-byte
// characters; empty when the code page has no such character.
std::string DoubleByteText(int count);
void RemoveTree(LPCSTR path);

// Watches for message boxes (and other dialogs of class #32770) that this
// thread opens, records their texts and answers them with IDOK (or the given
// button), so that a test that triggers one is not blocked.
class DialogWatcher {
public:
    explicit DialogWatcher(int answer = IDOK);
    ~DialogWatcher();
    std::vector<std::string> Texts() const;

private:
    static DWORD WINAPI Run(LPVOID self);
    static BOOL CALLBACK FindBox(HWND h, LPARAM found);
    DWORD m_threadId;
    int m_answer;
    HANDLE m_thread = nullptr;
    HANDLE m_stop = nullptr;
    mutable CRITICAL_SECTION m_lock;
    std::vector<std::string> m_texts;
};

} // namespace testing_support
