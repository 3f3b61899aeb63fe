/*
 * Runs MFC's window layer against real windows: attaching objects to handles, message maps,
 * command routing, reflected notifications and broadcasts to child windows. Each test builds a
 * HostWindow, creates windows under it, sends messages and compares the results with what the
 * handlers recorded. The records sit in the window objects or in the globals g_log and g_received,
 * which outlive a test and so are cleared before use. The host is declared before the window
 * objects on the stack, so those are destroyed while their parent still exists.
 */
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestCanvas.h"
#include "TestSupport.h"

namespace {

// Shared by the CProbeWnd objects, so entries from two probes would mix; a test clears it before
// the step it measures.
std::vector<std::string> g_log;

// A top-level window for children to live in.
class HostWindow {
public:
    HostWindow()
    {
        // Without WS_VISIBLE the host stays hidden, and so do its children, even those with
        // WS_VISIBLE. AfxRegisterWndClass returns the name of a class registered with the given
        // style.
        m_wnd.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 400, 300,
                       nullptr, nullptr);
    }
    ~HostWindow()
    {
        // Destroying the window here, while m_wnd is still a complete object, also takes down the
        // children that are left.
        if (m_wnd.m_hWnd)
            m_wnd.DestroyWindow();
    }
    // Lets a test call CWnd methods on the host with an arrow; get() serves where a CWnd pointer
    // is passed.
    CWnd* operator->() { return &m_wnd; }
    CWnd* get() { return &m_wnd; }

private:
    CWnd m_wnd;
};

// Records its life messages and whether the object was attached by then.
class CProbeWnd : public CWnd {
public:
    // Non-zero makes OnCreate return -1, which makes Windows give up the creation and destroy the
    // window.
    int m_failCreate = 0;
    bool m_postNcDestroy = false;

protected:
    void Note(const char* what)
    {
        // The suffix is "+" when the permanent map already leads from the handle back to this
        // object, and "-" when it does not.
        g_log.push_back(std::string(what) + (CWnd::FromHandlePermanent(m_hWnd) == this ? "+" : "-"));
    }
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        Note("nccreate");
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        Note("create");
        if (m_failCreate)
            return -1;
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnDestroy()
    {
        Note("destroy");
        CWnd::OnDestroy();
    }
    afx_msg void OnNcDestroy()
    {
        // Must come before the base handler, which detaches the handle and calls PostNcDestroy;
        // noted afterwards, the entry would end in "-".
        Note("ncdestroy");
        CWnd::OnNcDestroy();
    }
    // The last callback of a window's life, also run when creation fails. The handle is expected
    // to be null by now, and the log entry tells which it was.
    void PostNcDestroy() override
    {
        m_postNcDestroy = true;
        g_log.push_back(m_hWnd ? "post-attached" : "post-detached");
    }
    DECLARE_MESSAGE_MAP()
};

// The message map is what connects the messages to the handlers above; they are not virtual
// overrides, and without an entry a handler is not called.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

class CSelfDeletingWnd : public CWnd {
public:
    // The counter belongs to the caller and is written in the destructor, so it must outlive the
    // window.
    explicit CSelfDeletingWnd(int* deletions) : m_deletions(deletions) {}
    ~CSelfDeletingWnd() override { ++*m_deletions; }

protected:
    // Requires an object made with new, and no use of it after its window is destroyed.
    void PostNcDestroy() override { delete this; }

private:
    int* m_deletions;
};

// A null class name selects MFC's default window class, and CWnd::Create adds WS_CHILD to the
// style given here.
BOOL CreateChild(CWnd& wnd, CWnd* parent, UINT id, const RECT& rc = CRect(0, 0, 50, 20))
{
    return wnd.Create(nullptr, "", WS_VISIBLE, rc, parent, id);
}

} // namespace

TEST(WindowLifeTest, ObjectIsAttachedBeforeTheFirstMessages)
{
    g_log.clear();
    HostWindow host;
    CProbeWnd probe;
    ASSERT_TRUE(CreateChild(probe, host.get(), 1));
    EXPECT_EQ(CWnd::FromHandlePermanent(probe.m_hWnd), &probe);
    // Both messages arrive inside CreateWindowEx, before it returns a handle. The "+" therefore
    // shows that the object is attached during creation and not after it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"nccreate+", "create+"}));

    g_log.clear();
    // Copied because m_hWnd is null after the destruction, while the checks below still need the
    // old value.
    HWND h = probe.m_hWnd;
    probe.DestroyWindow();
    // Detached after the last message, then PostNcDestroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy+", "ncdestroy+", "post-detached"}));
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    EXPECT_FALSE(::IsWindow(h));
}

TEST(WindowLifeTest, FailedCreationEndsTheObjectOnce)
{
    g_log.clear();
    HostWindow host;
    CProbeWnd probe;
    probe.m_failCreate = 1;
    EXPECT_FALSE(CreateChild(probe, host.get(), 1));
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_TRUE(probe.m_postNcDestroy);
    // Creation can fail with or without a WM_NCDESTROY, so the count shows that the two ways do
    // not both call PostNcDestroy.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "post-detached"), 1);

    // A class that does not exist: no window, PostNcDestroy still runs once.
    CProbeWnd orphan;
    EXPECT_FALSE(orphan.CreateEx(0, "NoSuchClassAnywhere", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_TRUE(orphan.m_postNcDestroy);
    EXPECT_EQ(orphan.m_hWnd, nullptr);

    // The object can be created again afterwards.
    probe.m_failCreate = 0;
    // PostNcDestroy of CProbeWnd does not delete the object, so it can carry a second window.
    EXPECT_TRUE(CreateChild(probe, host.get(), 2));
    EXPECT_EQ(CWnd::FromHandlePermanent(probe.m_hWnd), &probe);
}

TEST(WindowLifeTest, SelfDeletingWindowsGoWithTheirParent)
{
    // Declared outside the block so that it is still there when the host's destructor brings the
    // last deletions.
    int deletions = 0;
    HWND parent, child;
    {
        HostWindow host;
        auto* a = new CSelfDeletingWnd(&deletions);
        auto* b = new CSelfDeletingWnd(&deletions);
        ASSERT_TRUE(CreateChild(*a, host.get(), 1));
        // b is a child of a, not of the host, so that destroying b leaves a in place.
        ASSERT_TRUE(CreateChild(*b, a, 2));
        parent = a->m_hWnd;
        child = b->m_hWnd;
        ::DestroyWindow(child);
        // The window was destroyed through its raw handle, and the object still noticed: MFC's
        // window procedure saw the last message and PostNcDestroy deleted b.
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
        // Takes the place of b under a. When the block ends, the host's window takes a and c with
        // it, and the count goes from 1 to 3.
        auto* c = new CSelfDeletingWnd(&deletions);
        ASSERT_TRUE(CreateChild(*c, a, 3));
    }
    // The host went, and with it both remaining children.
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent), nullptr);
}

TEST(WindowLifeTest, TemporaryAndPermanentWrappers)
{
    HostWindow host;
    // Created through the API, so no MFC object belongs to it yet; 7 is its control id, used by
    // GetDlgItem below.
    HWND raw = ::CreateWindowExA(0, "STATIC", "raw", WS_CHILD, 0, 0, 10, 10, host->m_hWnd, (HMENU)7, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    // FromHandle makes a temporary wrapper when no permanent object exists. MFC owns the wrapper
    // and may delete it later, so such a pointer is not for keeping.
    CWnd* temp = CWnd::FromHandle(raw);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), temp); // the same wrapper while it lives
    // Asking for the wrapper has not made it permanent.
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(host->GetDlgItem(7), temp);
    // A handle with a permanent object gives that object and no new wrapper.
    EXPECT_EQ(CWnd::FromHandle(host->m_hWnd), host.get());
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);

    // Subclassing makes an object permanent; unsubclassing gives the window back.
    CWnd sub;
    // Subclassing enters sub in the permanent map and puts MFC's window procedure in front of the
    // control's own.
    ASSERT_TRUE(sub.SubclassWindow(raw));
    EXPECT_EQ(CWnd::FromHandle(raw), &sub);
    EXPECT_FALSE(CWnd().SubclassWindow(raw)); // already taken
    // Returns the handle and restores the old procedure, so sub has no window left to destroy when
    // it goes out of scope.
    EXPECT_EQ(sub.UnsubclassWindow(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    char text[16] = "";
    ::GetWindowTextA(raw, text, sizeof(text));
    EXPECT_STREQ(text, "raw");
    ::DestroyWindow(raw);
    // When the lock count returns to zero, the unlock deletes the temporary wrappers, so temp must
    // not be used after this pair.
    AfxLockTempMaps();
    AfxUnlockTempMaps();
}

TEST(WindowLifeTest, TopLevelParentFollowsOwners)
{
    HostWindow owner;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "popup", WS_POPUP, 0, 0, 100, 100, owner->m_hWnd, nullptr));
    CWnd child, grandChild;
    ASSERT_TRUE(CreateChild(child, &popup, 1));
    ASSERT_TRUE(CreateChild(grandChild, &child, 2));
    // GetParentOwner stops at the first window that is not a child, which is popup.
    // GetTopLevelParent goes on from there through popup's owner to the host.
    EXPECT_EQ(grandChild.GetParentOwner(), &popup);
    EXPECT_EQ(grandChild.GetTopLevelParent(), owner.get());
    EXPECT_EQ(owner->GetTopLevelParent(), owner.get());
    EXPECT_EQ(grandChild.GetParent(), &child);
    // With no owner set, GetOwner gives the parent; SetOwner stores another window in the object.
    EXPECT_EQ(grandChild.GetOwner(), &child);
    grandChild.SetOwner(owner.get());
    EXPECT_EQ(grandChild.GetOwner(), owner.get());

    // A window given the desktop as its parent is the top itself.
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "top", WS_POPUP, 0, 0, 10, 10, ::GetDesktopWindow(), nullptr));
    CWnd inner;
    ASSERT_TRUE(CreateChild(inner, &top, 1));
    EXPECT_EQ(inner.GetTopLevelParent(), &top);
}

namespace {

const UINT WM_TEST_A = WM_APP + 1;
const UINT WM_TEST_B = WM_APP + 2;
const UINT WM_TEST_C = WM_APP + 3;
// Has no entry in either map, so it falls through to the default procedure, which answers 0.
const UINT WM_TEST_NONE = WM_APP + 4;
const UINT WM_TEST_NESTED = WM_APP + 5;
const UINT WM_TEST_THROW = WM_APP + 6;
// Windows chooses this number at run time, so it is a variable and needs ON_REGISTERED_MESSAGE
// instead of ON_MESSAGE.
const UINT g_registered = ::RegisterWindowMessageA("VarnelFrameworkTestMessage");

class CBaseMapWnd : public CWnd {
protected:
    // The handlers return different hundreds, so the result tells which one ran; adding w shows
    // that the parameter arrived, as in 100 + 5 = 105.
    afx_msg LRESULT OnA(WPARAM w, LPARAM) { return 100 + (LRESULT)w; }
    afx_msg LRESULT OnB(WPARAM, LPARAM) { return 200; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseMapWnd, CWnd)
    ON_MESSAGE(WM_TEST_A, OnA)
    ON_MESSAGE(WM_TEST_B, OnB)
END_MESSAGE_MAP()

class CDerivedMapWnd : public CBaseMapWnd {
public:
    std::vector<std::string> m_seen;

protected:
    // Has another name than the base's OnB: it replaces that handler through the map entry for
    // WM_TEST_B, not as a virtual function.
    afx_msg LRESULT OnB2(WPARAM, LPARAM) { return 201; }
    afx_msg LRESULT OnC(WPARAM, LPARAM) { return 300; }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return 400 + (LRESULT)w; }
    // Default() works on the message being handled, also after a nested one.
    afx_msg LRESULT OnSetText(WPARAM, LPARAM lParam)
    {
        m_seen.push_back((LPCSTR)lParam);
        // The nested send makes another message the current one for a while. MFC has to restore
        // WM_SETTEXT afterwards, or Default() would pass on the wrong message and the text would
        // not be set.
        SendMessage(WM_TEST_NESTED);
        return Default();
    }
    afx_msg LRESULT OnNested(WPARAM, LPARAM) { return 1; }
    afx_msg LRESULT OnThrow(WPARAM, LPARAM)
    {
        // Throws, so the function needs no return value. The test expects the window procedure to
        // catch the exception and answer 0.
        AfxThrowInvalidArgException();
    }
    DECLARE_MESSAGE_MAP()
};

// Lookup tries these entries first and then the map of the base named here. WM_TEST_B stops at
// OnB2, while WM_TEST_A is found in CBaseMapWnd.
BEGIN_MESSAGE_MAP(CDerivedMapWnd, CBaseMapWnd)
    ON_MESSAGE(WM_TEST_B, OnB2)
    ON_MESSAGE(WM_TEST_C, OnC)
    ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_TEST_NESTED, OnNested)
    ON_MESSAGE(WM_TEST_THROW, OnThrow)
END_MESSAGE_MAP()

} // namespace

TEST(MessageMapTest, DerivedEntriesComeFirstAndChainToTheBase)
{
    HostWindow host;
    CDerivedMapWnd wnd;
    ASSERT_TRUE(CreateChild(wnd, host.get(), 1));
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    };
    const Case cases[] = {
        {WM_TEST_A, 5, 105},     // the base's entry
        {WM_TEST_B, 0, 201},     // overridden in the derived map
        {WM_TEST_C, 0, 300},     // the derived map's own
        {WM_TEST_NONE, 0, 0},    // default procedure
        {g_registered, 7, 407},  // registered message
        {WM_TEST_THROW, 0, 0},   // an exception stops at the window procedure
    };
    for (const Case& c : cases)
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam), c.expected) << "message " << c.message;

    // Sends WM_SETTEXT, so it goes through OnSetText; the text read back shows that Default()
    // reached the default procedure.
    wnd.SetWindowText("through Default");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, "through Default");
    EXPECT_EQ(wnd.m_seen, (std::vector<std::string>{"through Default"}));
}

namespace {

const UINT ID_CMD_PLAIN = 40001;
const UINT ID_CMD_DISABLED = 40002;
const UINT ID_CMD_RANGE_FIRST = 40010;
const UINT ID_CMD_RANGE_LAST = 40019;
const UINT ID_CMD_EX = 40020;
const UINT ID_CMD_ROUTED = 40021;
const UINT ID_CMD_NOHANDLER = 40022;

class CCommandBaseWnd : public CWnd {
public:
    std::vector<std::string> m_calls;

protected:
    afx_msg void OnBaseRouted() { m_calls.push_back("base routed"); }
    // Shares its command id with OnEx in the derived class, to show which entry gets the command.
    afx_msg void OnBaseEx() { m_calls.push_back("base ex"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandBaseWnd, CWnd)
    ON_COMMAND(ID_CMD_ROUTED, OnBaseRouted)
    ON_COMMAND(ID_CMD_EX, OnBaseEx)
END_MESSAGE_MAP()

class CCommandWnd : public CCommandBaseWnd {
public:
    // Drives the update handler of ID_CMD_DISABLED, so one command can be tested both disabled and
    // enabled.
    BOOL m_enableDisabled = FALSE;
    BOOL m_exHandles = TRUE;
    CString m_thirdText = "Renamed";

protected:
    afx_msg void OnPlain() { m_calls.push_back("plain"); }
    afx_msg void OnDisabled() { m_calls.push_back("disabled"); }
    // Records the offset in the range, so 40010 gives "range 0" and 40019 gives "range 9".
    afx_msg void OnRange(UINT id) { m_calls.push_back("range " + std::to_string(id - ID_CMD_RANGE_FIRST)); }
    afx_msg BOOL OnEx(UINT id)
    {
        m_calls.push_back("ex");
        // The return value of an ON_COMMAND_EX handler tells whether the command counts as
        // handled.
        return m_exHandles;
    }
    afx_msg void OnUpdatePlain(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(m_enableDisabled); }
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetText(m_thirdText); }
    // Leaves the state alone and passes the request on, so the command stays enabled and the
    // command handler in the base map decides.
    afx_msg void OnUpdateRouted(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CCommandBaseWnd)
    ON_COMMAND(ID_CMD_PLAIN, OnPlain)
    ON_COMMAND(ID_CMD_DISABLED, OnDisabled)
    ON_COMMAND_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnRange)
    ON_COMMAND_EX(ID_CMD_EX, OnEx)
    ON_UPDATE_COMMAND_UI(ID_CMD_PLAIN, OnUpdatePlain)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_RANGE_FIRST, ID_CMD_RANGE_LAST, OnUpdateRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_ROUTED, OnUpdateRouted)
END_MESSAGE_MAP()

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

void SendCommand(CWnd& wnd, UINT id)
{
    // A zero lParam and a zero high word mark the command as coming from a menu. On that path the
    // update handler is asked first, and a disabled command is dropped.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

} // namespace

TEST(CommandTest, CommandsReachTheirHandlers)
{
    HostWindow host;
    CCommandWnd wnd;
    ASSERT_TRUE(CreateChild(wnd, host.get(), 1));
    struct Case {
        UINT id;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {ID_CMD_PLAIN, {"plain"}},
        {ID_CMD_RANGE_FIRST, {"range 0"}},
        {ID_CMD_RANGE_LAST, {"range 9"}},
        {ID_CMD_RANGE_FIRST - 1, {}},
        {ID_CMD_DISABLED, {}},              // its update handler disables it
        {ID_CMD_ROUTED, {"base routed"}},   // found in the base map
        {ID_CMD_EX, {"ex"}},                // the derived entry decides
        {ID_CMD_NOHANDLER, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        // The calls add up in the window object, so they are cleared for each row.
        wnd.m_calls.clear();
        SendCommand(wnd, c.id);
        EXPECT_EQ(wnd.m_calls, c.calls) << "command " << c.id;
    }
    // An ON_COMMAND_EX that declines does not fall through to the base's entry.
    wnd.m_exHandles = FALSE;
    wnd.m_calls.clear();
    SendCommand(wnd, ID_CMD_EX);
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"ex"}));
    wnd.m_enableDisabled = TRUE;
    wnd.m_calls.clear();
    SendCommand(wnd, ID_CMD_DISABLED);
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"disabled"}));

    // A command from a control is not tested for being enabled.
    wnd.m_enableDisabled = FALSE;
    wnd.m_calls.clear();
    CWnd button;
    button.Attach(::CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd, (HMENU)(UINT_PTR)ID_CMD_DISABLED,
                                    nullptr, nullptr));
    // A non-null lParam names the control that sent the command. BN_CLICKED is 0, the same code
    // that ON_COMMAND entries match, so OnDisabled runs.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DISABLED, BN_CLICKED), (LPARAM)button.m_hWnd);
    EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"disabled"}));
    // Gives up the handle so that the local object does not destroy the button; the window goes
    // with its parent.
    button.Detach();
}

TEST(CommandTest, UpdateHandlersDriveAPopupMenu)
{
    HostWindow host;
    CCommandWnd wnd;
    ASSERT_TRUE(CreateChild(wnd, host.get(), 1));
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_CMD_PLAIN, "Plain");
    menu.AppendMenu(MF_STRING, ID_CMD_DISABLED, "Disabled");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_CMD_RANGE_FIRST + 3, "Third");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_CMD_NOHANDLER, "Untouched");
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, ID_CMD_PLAIN, "Inner");
    // The parent menu takes over the submenu and destroys it with itself, so sub must give up its
    // handle.
    menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "Sub");

    // Sent by hand here, as Windows sends it just before a popup opens. The low word of lParam is
    // the position and the high word says whether it is the window menu.
    wnd.SendMessage(WM_INITMENUPOPUP, (WPARAM)menu.m_hMenu, MAKELPARAM(0, FALSE));
    EXPECT_TRUE(menu.GetMenuState(ID_CMD_PLAIN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(ID_CMD_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_CMD_NOHANDLER, MF_BYCOMMAND) & MF_GRAYED); // no handler: left as it was
    CString text;
    menu.GetMenuString(ID_CMD_RANGE_FIRST + 3, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Renamed");
    // The separator and the submenu count as one item each, and the submenu's own item does not
    // count.
    EXPECT_EQ(menu.GetMenuItemCount(), 6);

    // The same through a real popup menu: closed as soon as it is up.
    wnd.m_enableDisabled = TRUE;
    wnd.m_thirdText = "Shown";
    // Must be set before the menu opens: TrackPopupMenu runs its own message loop and returns when
    // the menu closes, so without CloseMenu it would wait for a user.
    wnd.SetTimer(1, 50, CloseMenu);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 50, 50, &wnd);
    // The timer repeats until it is killed.
    wnd.KillTimer(1);
    // Opening the menu sent WM_INITMENUPOPUP again, so the update handlers saw the new flag and
    // text.
    EXPECT_FALSE(menu.GetMenuState(ID_CMD_DISABLED, MF_BYCOMMAND) & MF_GRAYED);
    menu.GetMenuString(ID_CMD_RANGE_FIRST + 3, text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Shown");
}

TEST(CommandTest, ControlUpdateEnablesWhereAHandlerExists)
{
    HostWindow host;
    CCommandWnd wnd;
    ASSERT_TRUE(CreateChild(wnd, host.get(), 1));
    // Children named after commands, as toolbar buttons would be.
    CWnd plain, noHandler, disabled;
    CreateChild(plain, host.get(), ID_CMD_ROUTED);
    CreateChild(noHandler, host.get(), ID_CMD_NOHANDLER);
    CreateChild(disabled, host.get(), ID_CMD_DISABLED);
    // The ids of the host's children are taken as command ids and offered to wnd. TRUE also
    // disables controls whose command has no handler.
    host->UpdateDialogControls(&wnd, TRUE);
    EXPECT_TRUE(plain.IsWindowEnabled());      // a command handler, no update handler
    EXPECT_FALSE(noHandler.IsWindowEnabled()); // nothing at all
    EXPECT_FALSE(disabled.IsWindowEnabled());  // the update handler disables it
    noHandler.EnableWindow(TRUE);
    // With FALSE, a control without a handler keeps the state it has, so the one just enabled
    // stays enabled.
    host->UpdateDialogControls(&wnd, FALSE);
    EXPECT_TRUE(noHandler.IsWindowEnabled());
}

namespace {

const UINT NM_TEST_PING = (UINT)-2100;

// A child that sends notifications and reflects some of them to itself.
class CReflectingWnd : public CWnd {
public:
    // Points to the parent's log, so the entries show the order between child and parent. It must
    // be set before the first notification, since the handlers use it unchecked.
    std::vector<std::string>* m_log = nullptr;
    BOOL m_passOn = FALSE;
    LRESULT Notify(UINT code)
    {
        // May live on the stack, because SendMessage returns after the notification has been
        // handled.
        NMHDR hdr = {m_hWnd, (UINT_PTR)GetDlgCtrlID(), code};
        return GetParent()->SendMessage(WM_NOTIFY, hdr.idFrom, (LPARAM)&hdr);
    }

protected:
    // A plain reflected handler ends the matter: the parent's own entry for the same code is not
    // tried.
    afx_msg void OnClickReflect(NMHDR*, LRESULT* pResult)
    {
        m_log->push_back("child click");
        *pResult = 11;
    }
    afx_msg BOOL OnPingReflect(NMHDR*, LRESULT* pResult)
    {
        m_log->push_back("child ping");
        *pResult = 22;
        // TRUE ends the handling here; FALSE lets the parent's map have the notification as well.
        return !m_passOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingWnd, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
    ON_NOTIFY_REFLECT_EX(NM_TEST_PING, OnPingReflect)
END_MESSAGE_MAP()

class CReflectingButton : public CButton {
public:
    std::vector<std::string>* m_log = nullptr;
    BOOL m_passOn = FALSE;

protected:
    afx_msg BOOL OnClicked()
    {
        m_log->push_back("button clicked");
        // Works like the ping handler: FALSE sends the click on to the parent's ON_BN_CLICKED
        // entry.
        return !m_passOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CNotifyParent : public CWnd {
public:
    std::vector<std::string> m_log;

protected:
    afx_msg void OnChildClick(NMHDR*, LRESULT* pResult)
    {
        m_log.push_back("parent click");
        *pResult = 33;
    }
    afx_msg void OnChildPing(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_log.push_back("parent ping");
        *pResult = 44;
    }
    // Leaves the result alone, so the sender gets the value that the child's reflection wrote
    // before.
    afx_msg void OnAnyPing(UINT id, NMHDR*, LRESULT*) { m_log.push_back("range ping " + std::to_string(id)); }
    afx_msg void OnButton() { m_log.push_back("parent button"); }
    afx_msg void OnListInsert(NMHDR* pNMHDR, LRESULT*)
    {
        // The cast works because NMLISTVIEW begins with its NMHDR.
        m_log.push_back("list insert " + std::to_string(((NMLISTVIEW*)pNMHDR)->iItem));
    }
    DECLARE_MESSAGE_MAP()
};

// A ping from id 5 goes to OnChildPing, and one from ids 6 to 9 goes to OnAnyPing with the id as
// an argument.
BEGIN_MESSAGE_MAP(CNotifyParent, CWnd)
    ON_NOTIFY(NM_CLICK, 5, OnChildClick)
    ON_NOTIFY(NM_TEST_PING, 5, OnChildPing)
    ON_NOTIFY_RANGE(NM_TEST_PING, 6, 9, OnAnyPing)
    ON_BN_CLICKED(8, OnButton)
    ON_NOTIFY(LVN_INSERTITEM, 12, OnListInsert)
END_MESSAGE_MAP()

} // namespace

TEST(NotifyTest, ReflectedNotificationsReachTheControlFirst)
{
    HostWindow host;
    CNotifyParent parent;
    ASSERT_TRUE(CreateChild(parent, host.get(), 1, CRect(0, 0, 300, 200)));
    CReflectingWnd child;
    child.m_log = &parent.m_log;
    ASSERT_TRUE(CreateChild(child, &parent, 5));
    CReflectingWnd other;
    other.m_log = &parent.m_log;
    ASSERT_TRUE(CreateChild(other, &parent, 7));

    struct Case {
        CReflectingWnd* from;
        UINT code;
        BOOL passOn;
        LRESULT result;
        std::vector<std::string> log;
    };
    // When the child passes a ping on, it has already written 22: the parent of id 5 replaces that
    // with 44, but for id 7 the 22 stays. NM_RCLICK has no entry on either side and gives 0.
    const Case cases[] = {
        {&child, NM_CLICK, FALSE, 11, {"child click"}},
        {&child, NM_TEST_PING, FALSE, 22, {"child ping"}},
        {&child, NM_TEST_PING, TRUE, 44, {"child ping", "parent ping"}},
        {&other, NM_TEST_PING, TRUE, 22, {"child ping", "range ping 7"}},
        {&other, NM_RCLICK, FALSE, 0, {}},
    };
    for (const Case& c : cases) {
        parent.m_log.clear();
        c.from->m_passOn = c.passOn;
        EXPECT_EQ(c.from->Notify(c.code), c.result) << "code " << (int)c.code;
        EXPECT_EQ(parent.m_log, c.log) << "code " << (int)c.code;
    }

    // WM_COMMAND from a real button: the control's reflection first.
    CReflectingButton button;
    button.m_log = &parent.m_log;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 50, 40, 70), &parent, 8));
    parent.m_log.clear();
    // BM_CLICK makes the button send BN_CLICKED to its parent by WM_COMMAND, and the parent's MFC
    // code offers it to the button first.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(parent.m_log, (std::vector<std::string>{"button clicked"}));
    button.m_passOn = TRUE;
    parent.m_log.clear();
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(parent.m_log, (std::vector<std::string>{"button clicked", "parent button"}));

    // A notification of a real common control.
    ::InitCommonControls();
    HWND list = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 80, 100, 100, parent.m_hWnd, (HMENU)12,
                                  nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Zeroed, so iItem is 0 and the log is expected to say "list insert 0".
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = (LPSTR) "x";
    parent.m_log.clear();
    ::SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
    EXPECT_EQ(parent.m_log, (std::vector<std::string>{"list insert 0"}));
}

namespace {

// A static control that chooses its own background.
class CColouredStatic : public CStatic {
public:
    CBrush m_brush{RGB(200, 0, 0)};
    // 99 is none of the CTLCOLOR_ values, so a changed value shows that the handler ran.
    UINT m_type = 99;

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        m_type = nCtlColor;
        pDC->SetBkColor(RGB(200, 0, 0));
        // The control paints with the brush after this returns, so it is a member and not a local
        // object.
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CColourParent : public CWnd {
public:
    CBrush m_brush{RGB(0, 0, 200)};
    UINT m_type = 99;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // Called first because the base reflects the message to the control; for own, the result
        // is the brush that the control chose.
        HBRUSH hbr = CWnd::OnCtlColor(pDC, pWnd, nCtlColor); // reflection first
        // The parent decides for the child with id 2 alone; other children keep the brush from the
        // base call.
        if (pWnd->GetDlgCtrlID() == 2) {
            m_type = nCtlColor;
            pDC->SetBkColor(RGB(0, 0, 200));
            return m_brush;
        }
        return hbr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COLORREF PrintedPixel(CWnd& wnd, int x, int y)
{
    // The green background is neither of the two brush colours, so a control that painted nothing
    // would be noticed.
    MemoryCanvas canvas(60, 30, RGB(0, 255, 0));
    // Makes the control draw into the canvas, so the pixel can be read although the host is
    // hidden.
    wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.m_dc.m_hDC, PRF_CLIENT | PRF_ERASEBKGND);
    return canvas.m_dc.GetPixel(x, y);
}

} // namespace

TEST(NotifyTest, CtlColorIsReflectedToTheControl)
{
    HostWindow host;
    CColourParent parent;
    ASSERT_TRUE(CreateChild(parent, host.get(), 1, CRect(0, 0, 200, 100)));
    CColouredStatic own;
    ASSERT_TRUE(own.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), &parent, 1));
    CStatic plain;
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 40, 60, 70), &parent, 2));

    CClientDC dc(&own);
    // The message is sent as the control would send it, with its DC in wParam and its window in
    // lParam.
    EXPECT_EQ((HBRUSH)parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.m_hDC, (LPARAM)own.m_hWnd), (HBRUSH)own.m_brush);
    EXPECT_EQ(own.m_type, (UINT)CTLCOLOR_STATIC);
    EXPECT_EQ(PrintedPixel(own, 30, 15), RGB(200, 0, 0));
    EXPECT_EQ(PrintedPixel(plain, 30, 15), RGB(0, 0, 200));
    EXPECT_EQ(parent.m_type, (UINT)CTLCOLOR_STATIC);
}

namespace {

const UINT WM_TEST_BROADCAST = WM_APP + 20;
// Holds handles and not objects, because some of the windows in the broadcast have no CWnd.
std::vector<HWND> g_received;
HWND g_destroyOnReceipt = nullptr;
HWND g_destroyFrom = nullptr;

LRESULT CALLBACK RecordingProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_TEST_BROADCAST) {
        // Recorded before the destruction below, so a window that destroys itself is still in the
        // list.
        g_received.push_back(h);
        // With both globals null, nothing is destroyed, since a receiving window's handle is not
        // null.
        if (h == g_destroyFrom && g_destroyOnReceipt)
            ::DestroyWindow(g_destroyOnReceipt);
        return 0;
    }
    return ::DefWindowProcA(h, msg, w, l);
}

const char* RecordingClass()
{
    // Registering the same class name twice would fail, so it is done on the first call and
    // remembered.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "VarnelRecordingWnd";
        ::RegisterClassA(&wc);
        registered = true;
    }
    return "VarnelRecordingWnd";
}

// Makes a plain window; it gets an MFC object when the test subclasses it.
HWND RawChild(HWND parent, int id)
{
    return ::CreateWindowExA(0, RecordingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, (HMENU)(INT_PTR)id,
                             nullptr, nullptr);
}

BOOL CALLBACK CollectChild(HWND h, LPARAM l)
{
    ((std::vector<HWND>*)l)->push_back(h);
    // TRUE keeps the enumeration going.
    return TRUE;
}

} // namespace

TEST(BroadcastTest, SendMessageToDescendants)
{
    HostWindow host;
    // a (object) > a1 (raw) > a1x (object); b (raw) > b1 (object); c (raw)
    HWND a = RawChild(host->m_hWnd, 1), a1 = RawChild(a, 2), a1x = RawChild(a1, 3);
    HWND b = RawChild(host->m_hWnd, 4), b1 = RawChild(b, 5), c = RawChild(host->m_hWnd, 6);
    CWnd oa, oa1x, ob1;
    oa.SubclassWindow(a);
    oa1x.SubclassWindow(a1x);
    ob1.SubclassWindow(b1);
    // Filled in enumeration order, which tops and perm below keep, so the comparisons check the
    // order of the walk as well as its members.
    std::vector<HWND> all;
    ::EnumChildWindows(host->m_hWnd, CollectChild, (LPARAM)&all);
    ASSERT_EQ(all.size(), 6u);

    struct Case {
        BOOL deep;
        BOOL onlyPerm;
        std::vector<HWND> expected;
    };
    std::vector<HWND> tops, perm;
    for (HWND h : all) {
        // Direct children of the host: a, b and c.
        if (::GetParent(h) == host->m_hWnd)
            tops.push_back(h);
        // Windows with an object: a, a1x and b1. Their parents a1 and b are raw, so the walk has
        // to go through raw windows to reach them.
        if (CWnd::FromHandlePermanent(h))
            perm.push_back(h);
    }
    const Case cases[] = {
        {TRUE, FALSE, all},
        {FALSE, FALSE, tops},
        {TRUE, TRUE, perm}, // raw windows are skipped, their children are not
        {FALSE, TRUE, {a}},
    };
    for (const Case& k : cases) {
        g_received.clear();
        host->SendMessageToDescendants(WM_TEST_BROADCAST, 0, 0, k.deep, k.onlyPerm);
        EXPECT_EQ(g_received, k.expected) << "deep " << k.deep << " only permanent " << k.onlyPerm;
    }

    // A window that goes away during the walk is skipped; the walk goes on.
    g_received.clear();
    // When a1x gets the message it destroys b, and b1 goes with it. The walk must then skip both
    // and still reach c.
    g_destroyFrom = a1x;
    g_destroyOnReceipt = b;
    host->SendMessageToDescendants(WM_TEST_BROADCAST, 0, 0, TRUE, FALSE);
    EXPECT_EQ(g_received, (std::vector<HWND>{a, a1, a1x, c}));
    // And one that destroys itself.
    g_received.clear();
    // Here a destroys itself as it receives the message, taking a1 and a1x along. b is gone since
    // the previous walk, so c is the one left.
    g_destroyFrom = a;
    g_destroyOnReceipt = a;
    host->SendMessageToDescendants(WM_TEST_BROADCAST, 0, 0, TRUE, FALSE);
    EXPECT_EQ(g_received, (std::vector<HWND>{a, c}));
    // RecordingProc reads these on every broadcast, so they are cleared for later users of the
    // class.
    g_destroyFrom = g_destroyOnReceipt = nullptr;
    // The windows went by raw handles or with their parents, and the objects were still detached,
    // so their destructors find no window to destroy.
    EXPECT_EQ(oa.m_hWnd, nullptr);
    EXPECT_EQ(ob1.m_hWnd, nullptr);
}
