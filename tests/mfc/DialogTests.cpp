/*
 * These tests drive one data dialog through modeless creation, modal runs, keyboard handling and
 * number parsing. The dialog copies values between members and controls in its data exchange, and
 * counts what its handlers see so that a test can check it afterwards. For a modal run the test
 * picks a script first; the dialog then posts itself a message while it initialises and acts on it
 * from inside the modal loop. The number test calls the exchange functions directly and keeps
 * message boxes from opening by a thread hook. In each test the owner window is declared before
 * the dialog, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "MfcTestRes.h"
#include "TestSupport.h"

using testing_support::DialogWatcher;
using testing_support::PumpMessages;
using testing_support::PumpUntil;

namespace {

const UINT WM_TEST_STEP = WM_APP + 40;

// A button that counts its own clicks through reflection.
class CCountingButton : public CButton {
public:
    int m_clicks = 0;

protected:
    // The button's parent receives BN_CLICKED first, and the framework reflects it back here. The
    // count therefore rises only once DDX_Control has attached this object to the real button.
    afx_msg void OnClicked() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// The data dialog. A script of steps is run from OnInitDialog by posted
// messages, so that a modal run can be driven from inside its own loop.
class CDataDlg : public CDialog {
public:
    explicit CDataDlg(CWnd* parent = nullptr) : CDialog(IDD_TEST_DATA, parent) {}

    int m_number = 5;
    CString m_name = "abc";
    int m_check = 1;
    CCountingButton m_button;

    enum Script { None, BadThenGoodNumber, EndWith77, CancelAfterEdit, EscapeKey };
    Script m_script = None;
    HWND m_owner = nullptr;
    // Starts as TRUE so that the check for a disabled owner fails if OnInitDialog never looked.
    BOOL m_ownerEnabledInside = TRUE;
    bool m_initSeen = false;
    bool m_attachedAtInit = false;
    int m_okCalls = 0;
    int m_cancelCalls = 0;
    std::vector<WPARAM> m_nextControl; // WM_NEXTDLGCTL requests, wParam each

protected:
    // The order matters when reading back: a refused number throws out of this function, so the
    // name and check box after it keep their old member values. UpdateData catches the exception
    // and returns FALSE.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEST_NUMBER, m_number);
        DDX_Text(pDX, IDC_TEST_NAME, m_name);
        DDX_Check(pDX, IDC_TEST_CHECK, m_check);
        DDX_Control(pDX, IDC_TEST_BUTTON, m_button);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the exchange towards the controls and attaches the button, so it
        // comes before everything that looks at them.
        CDialog::OnInitDialog();
        m_initSeen = true;
        m_attachedAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        if (m_owner)
            m_ownerEnabledInside = ::IsWindowEnabled(m_owner);
        // Posted, not sent, so that the step runs from the message loop after initialisation has
        // finished.
        if (m_script != None)
            PostMessage(WM_TEST_STEP);
        return TRUE;
    }
    // The base handler reads the controls and ends the dialog only if that succeeds. With
    // BadThenGoodNumber the first call is refused for "12x" and leaves the count at 1, so "42" is
    // entered and OK posted again. The second call makes the count 2, which ends the dialog and
    // enters nothing more.
    void OnOK() override
    {
        ++m_okCalls;
        CDialog::OnOK();
        if (m_script == BadThenGoodNumber && m_okCalls == 1) {
            // Still open after the refused number: enter a good one.
            SetDlgItemText(IDC_TEST_NUMBER, "42");
            PostMessage(WM_COMMAND, IDOK);
        }
    }
    // The base handler ends the dialog without reading the controls back, so edits made before a
    // cancel never reach the members.
    void OnCancel() override
    {
        ++m_cancelCalls;
        CDialog::OnCancel();
    }
    afx_msg LRESULT OnNextControl(WPARAM wParam, LPARAM)
    {
        m_nextControl.push_back(wParam);
        // Passes the same message on to the default handling; without this the request would be
        // recorded but the focus would not move.
        return Default();
    }
    afx_msg LRESULT OnStep(WPARAM, LPARAM)
    {
        // Each case makes its edits and then posts the closing command or key, which is handled
        // after this handler has returned. EndWith77 instead ends the dialog directly.
        switch (m_script) {
        case BadThenGoodNumber:
            SetDlgItemText(IDC_TEST_NUMBER, "12x");
            SetDlgItemText(IDC_TEST_NAME, "typed");
            CheckDlgButton(IDC_TEST_CHECK, BST_UNCHECKED);
            PostMessage(WM_COMMAND, IDOK);
            break;
        case EndWith77:
            EndDialog(77);
            break;
        case CancelAfterEdit:
            SetDlgItemText(IDC_TEST_NUMBER, "99");
            PostMessage(WM_COMMAND, IDCANCEL);
            break;
        case EscapeKey:
            // The key is posted because only messages fetched by the loop go through
            // pre-translation; a sent one would go straight to the window procedure.
            PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            break;
        default:
            break;
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDlg, CDialog)
    ON_MESSAGE(WM_TEST_STEP, OnStep)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextControl)
END_MESSAGE_MAP()

// Stops every dialog window of this thread from opening, message boxes
// included, and counts them (a box shown and closed costs seconds under a
// virtual display).
class BoxBlocker {
public:
    BoxBlocker()
    {
        // The hook procedure has no object to work on, so the count is static. Each new blocker
        // restarts it, which means only one may be in use at a time.
        s_count = 0;
        m_hook = ::SetWindowsHookExA(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~BoxBlocker() { ::UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            CREATESTRUCTA* cs = ((CBT_CREATEWNDA*)lParam)->lpcs;
            // The class is compared as an atom, not as a string, since lpszClass may hold either.
            // Child windows pass, so controls and embedded dialogs are still created.
            if (cs->lpszClass == MAKEINTATOM(32770) && !(cs->style & WS_CHILD)) {
                ++s_count;
                return 1; // creation refused
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static int s_count;
    HHOOK m_hook;
};
int BoxBlocker::s_count = 0;

class Owner {
public:
    Owner()
    {
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 20, 20, 500, 400, nullptr, nullptr);
    }
    ~Owner() { m_wnd.DestroyWindow(); }
    CWnd m_wnd;
};

} // namespace

TEST(DialogTest, ModelessCreateRunsOnInitDialogAndExchangesData)
{
    Owner owner;
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA, &owner.m_wnd));
    EXPECT_TRUE(dlg.m_initSeen);
    EXPECT_TRUE(dlg.m_attachedAtInit);
    CString text;
    dlg.GetDlgItemText(IDC_TEST_NUMBER, text);
    EXPECT_STREQ(text, "5");
    dlg.GetDlgItemText(IDC_TEST_NAME, text);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_CHECK), (UINT)BST_CHECKED);

    // DDX_Control subclassed the button into the member.
    HWND hButton = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_BUTTON);
    EXPECT_EQ(dlg.m_button.m_hWnd, hButton);
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), &dlg.m_button);
    // BM_CLICK makes the button act as if pressed, so the notification travels to the dialog and
    // back to the member's own handler.
    dlg.m_button.SendMessage(BM_CLICK);
    EXPECT_EQ(dlg.m_button.m_clicks, 1);

    // Read back, and refused for a bad number with a message.
    dlg.SetDlgItemText(IDC_TEST_NUMBER, " -17 ");
    dlg.SetDlgItemText(IDC_TEST_NAME, "new name");
    dlg.CheckDlgButton(IDC_TEST_CHECK, BST_UNCHECKED);
    // Blanks around the number are accepted, so " -17 " is read as -17.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_number, -17);
    EXPECT_STREQ(dlg.m_name, "new name");
    EXPECT_EQ(dlg.m_check, 0);
    {
        // The message box opens inside UpdateData, so the watcher has to be in place before that
        // call.
        DialogWatcher watcher;
        dlg.SetDlgItemText(IDC_TEST_NUMBER, "seven");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_number, -17);
        ASSERT_EQ(watcher.Texts().size(), 1u);
        EXPECT_EQ(watcher.Texts()[0], "Please enter an integer.");
    }
    // The refused control has the focus with its text selected.
    if (::GetActiveWindow() == dlg.m_hWnd) {
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_TEST_NUMBER));
    }
    DWORD start = 0, end = 0;
    dlg.SendDlgItemMessage(IDC_TEST_NUMBER, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    // The text "seven" has five characters, so a full selection runs from 0 to 5.
    EXPECT_EQ(end, 5u);

    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // Destroying the dialog destroys its child button too, and the attached member must let go of
    // its handle as well.
    EXPECT_EQ(dlg.m_button.m_hWnd, nullptr);
}

TEST(DialogTest, DoModalDisablesTheOwnerAndReturnsTheEndValue)
{
    Owner owner;
    {
        CDataDlg dlg(&owner.m_wnd);
        dlg.m_owner = owner.m_wnd.m_hWnd;
        dlg.m_script = CDataDlg::EndWith77;
        // The value passed to EndDialog comes back unchanged as the result of DoModal.
        EXPECT_EQ(dlg.DoModal(), 77);
        EXPECT_FALSE(dlg.m_ownerEnabledInside);
        EXPECT_TRUE(owner.m_wnd.IsWindowEnabled());
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
    {
        // OK is refused once for a bad number, with a message, then taken.
        DialogWatcher watcher;
        CDataDlg dlg(&owner.m_wnd);
        dlg.m_script = CDataDlg::BadThenGoodNumber;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_okCalls, 2);
        EXPECT_EQ(watcher.Texts().size(), 1u);
        EXPECT_EQ(dlg.m_number, 42);
        // The name and check box were typed before the first OK, but are read only on the second,
        // because the first exchange stopped at the number.
        EXPECT_STREQ(dlg.m_name, "typed");
        EXPECT_EQ(dlg.m_check, 0);
        EXPECT_TRUE(owner.m_wnd.IsWindowEnabled());
    }
    {
        CDataDlg dlg(&owner.m_wnd);
        dlg.m_script = CDataDlg::CancelAfterEdit;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_cancelCalls, 1);
        EXPECT_EQ(dlg.m_number, 5); // nothing read back
    }
    {
        // Escape inside the modal loop goes through the dialog's pre-translation.
        CDataDlg dlg(&owner.m_wnd);
        dlg.m_script = CDataDlg::EscapeKey;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_cancelCalls, 1);
    }
    {
        CDialog missing(IDS_TEST_MISSING, &owner.m_wnd);
        // With no dialog to open, DoModal answers -1, and the owner must not be left disabled.
        EXPECT_EQ(missing.DoModal(), -1);
        EXPECT_TRUE(owner.m_wnd.IsWindowEnabled());
    }
}

TEST(DialogTest, ModelessDialogKeysThroughPreTranslation)
{
    Owner owner;
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA, &owner.m_wnd));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    PumpMessages();
    HWND number = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_NUMBER);
    HWND name = ::GetDlgItem(dlg.m_hWnd, IDC_TEST_NAME);
    dlg.GotoDlgCtrl(CWnd::FromHandle(number));
    // GotoDlgCtrl itself works through WM_NEXTDLGCTL, so its request is dropped before the keys
    // are counted.
    dlg.m_nextControl.clear();

    // Tab, as a message loop that pre-translates with the framework sees it:
    // the dialog manager moves on to the next control. (Other programs on the
    // same display may take the activation, and the focus with it, meanwhile.)
    ::PostMessageA(number, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PumpMessages();
    // A wParam of 0 asks for the next control; a backward move would be recorded as nonzero.
    EXPECT_EQ(dlg.m_nextControl, (std::vector<WPARAM>{0}));
    if (::GetActiveWindow() == dlg.m_hWnd) {
        EXPECT_EQ(::GetFocus(), name);
    }

    // Without the pre-translation the edit box would just take the key.
    MSG msg = {name, WM_KEYDOWN, VK_TAB, 0x000F0001};
    // TRUE means the key was consumed, so a loop must not dispatch it again. It adds the second
    // recorded request.
    EXPECT_TRUE(AfxPreTranslateMessage(&msg));
    EXPECT_EQ(dlg.m_nextControl.size(), 2u);

    // Escape cancels the modeless dialog: it is hidden, not destroyed.
    ::PostMessageA(name, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    EXPECT_TRUE(PumpUntil([&] { return dlg.m_cancelCalls == 1; }));
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));

    // Messages of other windows are not taken.
    MSG other = {owner.m_wnd.m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    // The owner is neither the dialog nor one of its children, so the dialog declines the key and
    // the count stays at 2.
    EXPECT_FALSE(AfxPreTranslateMessage(&other));
    EXPECT_EQ(dlg.m_nextControl.size(), 2u);
}

TEST(DialogTest, NumbersOutsideTheMemberAreRefused)
{
    Owner owner;
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA, &owner.m_wnd));
    enum Kind { Int, Uint, Long, Double };
    // A double holds every 32-bit signed and unsigned value exactly, so one field serves all four
    // kinds. The value is ignored where taken is false.
    struct Case {
        Kind kind;
        const char* text;
        bool taken;
        double value;
    };
    // The limits are tested on both sides: 2147483647 fits an int and 2147483648 does not. On
    // Windows long is 32 bits wide too, so -2147483649 is refused.
    const Case cases[] = {
        {Int, " 42 ", true, 42},        {Int, "-7", true, -7},
        {Int, "+3", true, 3},           {Int, "2147483647", true, 2147483647.0},
        {Int, "", false, 0},            {Int, "12x", false, 0},
        {Int, "0x10", false, 0},        {Int, "1.5", false, 0},
        {Int, "2147483648", false, 0},  {Int, "99999999999999999999", false, 0},
        {Uint, "4294967295", true, 4294967295.0},
        {Uint, "-1", false, 0},         {Uint, "4294967296", false, 0},
        {Long, "-2147483648", true, -2147483648.0},
        {Long, "-2147483649", false, 0},
        {Double, "2.5", true, 2.5},     {Double, "-1e3", true, -1000},
        {Double, "inf", false, 0},      {Double, "1e999", false, 0},
        {Double, "abc", false, 0},
    };
    for (const Case& c : cases) {
        dlg.SetDlgItemText(IDC_TEST_NUMBER, c.text);
        // Created anew in each round, so the count starts at 0 for every text.
        BoxBlocker boxes;
        // TRUE selects reading from the control. Without UpdateData around it, a refusal reaches
        // the test as an exception.
        CDataExchange dx(&dlg, TRUE);
        // No accepted text in the table means 1, so a member still holding 1 was not written.
        int i = 1;
        UINT u = 1;
        long l = 1;
        double d = 1;
        bool taken = true;
        try {
            switch (c.kind) {
            case Int: DDX_Text(&dx, IDC_TEST_NUMBER, i); break;
            case Uint: DDX_Text(&dx, IDC_TEST_NUMBER, u); break;
            case Long: DDX_Text(&dx, IDC_TEST_NUMBER, l); break;
            case Double: DDX_Text(&dx, IDC_TEST_NUMBER, d); break;
            }
        } catch (CUserException* e) {
            taken = false;
            // MFC throws exceptions by pointer, and whoever catches one without rethrowing it must
            // delete it.
            e->Delete();
        }
        EXPECT_EQ(taken, c.taken) << "\"" << c.text << "\"";
        EXPECT_EQ(boxes.Count(), c.taken ? 0 : 1) << "\"" << c.text << "\": one message when refused";
        double got = c.kind == Int ? i : c.kind == Uint ? u : c.kind == Long ? l : d;
        EXPECT_EQ(got, c.taken ? c.value : 1.0) << "\"" << c.text << "\": the member is kept when refused";
    }
    dlg.DestroyWindow();
}
