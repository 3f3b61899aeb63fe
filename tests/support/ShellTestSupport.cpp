/*
 * Builds the surroundings that the window tests need: the resource library for the whole run, a
 * main window over a fake host, injected key input and a window that logs the messages sent to it.
 * The environment is registered before main, so strings and dialogs load from the library in each
 * test. MainWindow creates the dialog and later ends it, by the test's call or by its own
 * destructor.
 */
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include "PatCmdSvcMgr.h"
#include "PatternMessages.h"
#include "TestSupport.h"

namespace {

// The English resource library beside the test program is the resource handle.
class ResourceEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_hLib = testing_support::UseResourceLibrary("tqVarnRC.dll");
        ASSERT_NE(m_hLib, nullptr);
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
    }
    void TearDown() override
    {
        testing_support::FreeResourceLibrary(m_hLib);
    }

private:
    HMODULE m_hLib = nullptr;
};

// The test framework takes ownership of the environment and deletes it. Registering it from a
// static initialiser puts SetUp ahead of the first test.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new ResourceEnvironment);

} // namespace

namespace shelltest {

std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return (LPCSTR)s;
}

void SendKeys(const std::vector<std::string>& keys)
{
    // All events go to one SendInput call, so no other input can come between a key's down and up.
    std::vector<INPUT> inputs;
    for (const std::string& k : keys) {
        std::string name = k.substr(1);
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        // The virtual key codes of letters and digits equal their upper-case characters: "+A"
        // gives 'A', 0x41.
        input.ki.wVk = name == "alt" ? VK_MENU : (WORD)name[0];
        input.ki.dwFlags = k[0] == '-' ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

MainWindow::MainWindow(fakehost::FakeHost& host, bool place, bool quietLibrary)
{
    // The window's last message uninitialises OLE, as the entry initialised it.
    ::OleInitialize(nullptr);
    m_pDlg = new CPatternDlg(nullptr);
    m_pDlg->SetDestroyedFlag(&m_destroyed);
    m_pDlg->SetHostApp(&host);
    // The library pages made with the window would ask the pattern service
    // for their library while online; these tests count every request, so
    // the window is made as if offline and then takes the state it has.
    int offline = m_pDlg->m_bOffline;
    if (quietLibrary)
        m_pDlg->m_bOffline = 1;
    m_pDlg->Create(CPatternDlg::IDD, CWnd::GetDesktopWindow());
    if (m_pDlg->GetSafeHwnd())
        m_pDlg->m_bOffline = offline;
    if (place)
        m_pDlg->InitPlacement();
    m_hWnd = m_pDlg->GetSafeHwnd();
}

MainWindow::~MainWindow()
{
    Destroy();
}

void MainWindow::Destroy()
{
    // The destructor comes here too, after a test may already have ended the window. The flag
    // handed to SetDestroyedFlag then keeps m_pDlg from being touched again.
    if (!m_destroyed && m_pDlg) {
        if (m_pDlg->GetSafeHwnd())
            m_pDlg->DestroyWindow();
        else
            delete m_pDlg;
    }
    testing_support::PumpMessages(5);
}

Recorder::Recorder(HWND parent)
{
    CreateEx(0, AfxRegisterWndClass(0), "recorder", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, parent, nullptr);
}

Recorder::~Recorder()
{
    if (m_hWnd)
        DestroyWindow();
}

int Recorder::Count(UINT msg) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.msg == msg;
    return n;
}

LRESULT Recorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The private range from WM_USER up to, but without, WM_APP (0x8000) is logged and answered
    // with 0; it does not reach CWnd.
    if (message >= WM_USER && message < 0x8000) {
        Entry e = {message, wParam, lParam};
        if (message == WM_PTN_CMD_RESULT) {
            // The text is copied, so an entry stays readable whatever the sender does with its
            // buffer afterwards.
            e.text = wParam ? (const char*)wParam : "";
            e.command = lParam ? (const char*)lParam : "";
        } else if (message == WM_PTN_CMD_ERROR && wParam) {
            const _tagPatCmdError* err = (const _tagPatCmdError*)wParam;
            e.text = err->szText;
            e.code = err->nCode;
        }
        entries.push_back(e);
        return 0;
    }
    // This one is logged and still gets its default handling below.
    if (message == WM_SHOWWINDOW)
        entries.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

} // namespace shelltest
