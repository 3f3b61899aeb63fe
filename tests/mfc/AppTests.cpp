/*
 * Checks which module state and resource handle are current, and which window owns the boxes and
 * dialogs an application raises. AfxMessageBox blocks its thread, so a helper thread polls for the
 * box, notes its owner and caption, and then answers it. The current state, the resource handle
 * and the application object reach beyond a single test, so each test puts back what it changes,
 * by scope or by hand.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "MfcTestRes.h"
#include "TestSupport.h"

namespace {

// Answers the first message box of a thread and tells who owned it.
class BoxOwnerWatcher {
public:
    explicit BoxOwnerWatcher(DWORD threadId) : m_threadId(threadId)
    {
        // The new thread reads m_threadId at once, which the initialiser list has already set.
        m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // Run works on this object, so the destructor waits for it; 250 polls of 20 ms make about the
    // same 5 seconds.
    ~BoxOwnerWatcher()
    {
        ::WaitForSingleObject(m_thread, 5000);
        ::CloseHandle(m_thread);
    }
    HWND m_owner = nullptr;
    std::string m_caption;

private:
    static BOOL CALLBACK Find(HWND h, LPARAM l)
    {
        char cls[16] = "";
        ::GetClassNameA(h, cls, sizeof(cls));
        if (lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(h)) {
            *(HWND*)l = h;
            return FALSE;
        }
        return TRUE;
    }
    static DWORD WINAPI Run(LPVOID p)
    {
        BoxOwnerWatcher* self = (BoxOwnerWatcher*)p;
        for (int i = 0; i < 250; ++i) {
            HWND box = nullptr;
            ::EnumThreadWindows(self->m_threadId, Find, (LPARAM)&box);
            if (box) {
                // Owner and caption are stored before IDOK is posted, because closing the box lets
                // the testing thread go on to read them.
                self->m_owner = ::GetWindow(box, GW_OWNER);
                char text[128] = "";
                ::GetWindowTextA(box, text, sizeof(text));
                self->m_caption = text;
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
                return 0;
            }
            ::Sleep(20);
        }
        return 1;
    }
    DWORD m_threadId;
    HANDLE m_thread;
};

} // namespace

TEST(ModuleStateTest, GuardMakesAStateCurrentForItsScope)
{
    AFX_MODULE_STATE* outer = AfxGetModuleState();
    AFX_MODULE_STATE other;
    // The handle is only stored and compared; nothing can be loaded from it, so the inner block
    // switches to the static state before LoadString.
    other.m_hCurrentResourceHandle = (HINSTANCE)0x1234;
    {
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(AfxGetModuleState(), &other);
        EXPECT_EQ(AfxGetResourceHandle(), (HINSTANCE)0x1234);
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
            CString s;
            EXPECT_TRUE(s.LoadString(IDS_TEST_HELLO));
        }
        EXPECT_EQ(AfxGetModuleState(), &other);
        // This writes to the current state, other, so the outer state's handle is untouched when
        // the scope ends.
        AfxSetResourceHandle((HINSTANCE)0x5678);
        EXPECT_EQ(other.m_hCurrentResourceHandle, (HINSTANCE)0x5678);
    }
    EXPECT_EQ(AfxGetModuleState(), outer);
    EXPECT_EQ(AfxGetResourceHandle(), ::GetModuleHandleA(nullptr));
}

TEST(ModuleStateTest, TemplatesFallBackToTheModuleItself)
{
    // A resource handle without the template: the module's own is used.
    HINSTANCE old = AfxGetResourceHandle();
    AfxSetResourceHandle(::GetModuleHandleA("kernel32.dll"));
    CDialog dlg;
    EXPECT_TRUE(dlg.Create(IDD_TEST_PLAIN, nullptr));
    AfxSetResourceHandle(old);
    EXPECT_NE(dlg.GetDlgItem(IDC_TEST_LIST), nullptr); // a common control from a template
    dlg.DestroyWindow();
}

TEST(AppTest, MessageBoxesBelongToTheMainWindow)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    {
        // app lives in its own block so that its destructor runs before AfxGetApp is checked for
        // null.
        CWinApp app("Framework tests");
        app.m_pMainWnd = &main;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetMainWnd(), &main);
        BoxOwnerWatcher watcher(::GetCurrentThreadId());
        EXPECT_EQ(AfxMessageBox("Something to say", MB_OK | MB_ICONINFORMATION), IDOK);
        EXPECT_EQ(watcher.m_owner, main.m_hWnd);
        EXPECT_EQ(watcher.m_caption, "Framework tests");

        // A modeless dialog without a parent is owned by the main window.
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST_PLAIN));
        EXPECT_EQ(::GetWindow(dlg.m_hWnd, GW_OWNER), main.m_hWnd);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    main.DestroyWindow();
}
