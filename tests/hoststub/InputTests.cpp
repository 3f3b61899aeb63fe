// The host's input commands and window tree on real windows: keys reach the
// window the user would type into, a drag drives real OLE drag and drop, and
// the tree is written in UTF-8 with the focus marked.
#include <gtest/gtest.h>

#include "HostController.h"
#include "HostRuntime.h"
#include "TestSupport.h"

#include <commctrl.h>
#include <ole2.h>

#include <fstream>
#include <sstream>

using namespace testing_support;

namespace {

// The system's dialog class, by its atom.
const wchar_t* const kDialogClass = (const wchar_t*)(ULONG_PTR)0x8002;

LRESULT CALLBACK PlainProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    return ::DefWindowProcW(h, msg, w, l);
}

// The id travels in the menu argument, which Windows reads as the control id for a child window.
// For a popup or overlapped window the default 0 becomes a null menu. For WS_POPUP styles the
// parent argument makes an owner, not a parent, and x and y are then screen coordinates.
HWND MakeWindow(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int cx, int cy, HWND parent,
                int id = 0)
{
    return ::CreateWindowExW(0, cls, text, style, x, y, cx, cy, parent, (HMENU)(INT_PTR)id,
                             ::GetModuleHandleW(nullptr), nullptr);
}

const wchar_t* PlainClass()
{
    // A window class is registered for the whole process and a second registration of the same
    // name fails, so the flag keeps it to one however many tests ask for the class.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = L"HostInputTestPlain";
        ::RegisterClassW(&wc);
        registered = true;
    }
    return L"HostInputTestPlain";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives the part of the dump's line that begins at the window's handle, or an empty string when
// the window is not listed. Whatever stands before the handle on that line, such as indentation,
// is not in the result.
std::string LineOf(const std::string& dump, HWND h)
{
    char handle[32];
    // Searching for the handle together with " class=" finds the place where the window itself is
    // described, not another mention of the same number.
    snprintf(handle, sizeof(handle), "%p class=", (void*)h);
    size_t at = dump.find(handle);
    if (at == std::string::npos)
        return std::string();
    // On a last line without a line break, find gives npos and the length becomes huge. substr
    // then cuts it to the end of the text.
    return dump.substr(at, dump.find('\n', at) - at);
}

// The host's window, a main window of the module and a modal dialog over it,
// as a modal loop leaves them: the main window disabled, the dialog owned by it.
class HostInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        // The host comes first because the controller's environment needs its handle. OLE is
        // initialized before any window exists, since RegisterDragDrop and DoDragDrop need it on
        // this thread.
        host = MakeWindow(PlainClass(), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr);
        // The module's windows are dialogs, which give the focus back to the
        // control that had it when they are activated again.
        main = MakeWindow(kDialogClass, L"main", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr);
        ASSERT_TRUE(host && main);
        CHostController::Env env;
        env.runtime = &runtime;
        env.hostWindow = host;
        // The lambda reads the member at each call instead of keeping a handle, so it follows
        // whatever main holds at that time. It captures the fixture, which must therefore outlive
        // the controller.
        env.mainWindow = [this] { return main; };
        controller.reset(new CHostController(env));
    }
    void TearDown() override
    {
        // The controller goes first, as its environment names the runtime and the windows
        // destroyed below.
        controller.reset();
        // The order matters: destroying main also destroys the windows it owns, so the dialog has
        // to go before it while its handle is still valid. The edit field is a child of the dialog
        // and goes with it. Handles a test never made, or has cleared, are null and skipped.
        for (HWND h : {dialog, main, host})
            if (h)
                ::DestroyWindow(h);
        // Messages left by the destroyed windows are handled here, while OLE is still initialized,
        // so none of them reach the next test.
        PumpMessages();
        ::OleUninitialize();
    }

    // Builds the modal state by hand: the dialog is owned by main, main is disabled, and the focus
    // is in the dialog's edit field. Sets dialog and edit, so a test that opens a second dialog
    // has to destroy the first one itself.
    HWND OpenDialog()
    {
        dialog = MakeWindow(kDialogClass, L"dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 150, 300, 200, main);
        edit = MakeWindow(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 24, dialog,
                          1001);
        ::EnableWindow(main, FALSE);
        ::SetFocus(edit);
        PumpMessages();
        return dialog;
    }

    // The length -1 makes the conversion include the terminating zero. Both buffers hold 64 units,
    // which is enough for the short ASCII texts typed here.
    std::string EditText()
    {
        wchar_t text[64] = L"";
        ::GetWindowTextW(edit, text, 64);
        char out[64] = "";
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof(out), nullptr, nullptr);
        return out;
    }

    // Runs one command that is expected to succeed. The check is not fatal, so a refused command
    // is reported with its line and error text and the test continues.
    long Run(const std::string& line)
    {
        std::string error;
        long r = controller->Execute(line, &error);
        EXPECT_NE(r, CHostController::kError) << line << ": " << error;
        return r;
    }

    TempFolder folder;
    CHostRuntime runtime;
    // Declared after the runtime it points to, so that it would be destroyed before it even
    // without the reset in TearDown.
    std::unique_ptr<CHostController> controller;
    HWND host = nullptr, main = nullptr, dialog = nullptr, edit = nullptr;
};

} // namespace

TEST_F(HostInput, KeysReachTheModalDialogWhereverTheActivationWas)
{
    // Where the activation may be when keys are sent: the host's own window
    // (clicked by the user), the disabled main window, the dialog itself.
    struct Case {
        const char* active;
    };
    for (Case c : {Case{"host"}, Case{"main"}, Case{"dialog"}}) {
        SCOPED_TRACE(c.active);
        OpenDialog();
        // The handle is looked up after OpenDialog because each pass creates a new dialog.
        HWND active = !strcmp(c.active, "host") ? host : !strcmp(c.active, "main") ? main : dialog;
        ::SetForegroundWindow(active);
        PumpMessages();
        // The three commands give "ab1", then "ab", then "abc". The result is right only if the
        // backspace acts as a key and the commands keep their order.
        Run("type ab1");
        Run("key backspace");
        Run("type c");
        // The edit field belongs to the test's own thread, so keys are handled only while that
        // thread dispatches messages. The comparison below runs again to show the actual text if
        // the wait ran out.
        PumpUntil([&] { return EditText() == "abc"; }, 2000);
        EXPECT_EQ(EditText(), "abc");
        EXPECT_EQ(::GetForegroundWindow(), dialog);
        ::EnableWindow(main, TRUE);
        ::DestroyWindow(dialog);
        // Cleared so that TearDown does not destroy a dead handle. Main was enabled before the
        // dialog was destroyed, as a modal loop does, because the system cannot activate a
        // disabled owner.
        dialog = edit = nullptr;
        PumpMessages();
    }
}

TEST_F(HostInput, WithoutADialogKeysGoToTheMainWindowNotTheHost)
{
    // The field takes the focus while main is in front, then the host is brought forward. The
    // typed key must bring main back and land in the field that had the focus before.
    HWND field = MakeWindow(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, main, 1002);
    ::SetForegroundWindow(main);
    ::SetFocus(field);
    ::SetForegroundWindow(host);
    PumpMessages();
    Run("type x");
    PumpUntil([&] { return ::GetWindowTextLengthW(field) == 1; }, 2000);
    EXPECT_EQ(::GetWindowTextLengthW(field), 1);
    EXPECT_EQ(::GetForegroundWindow(), main);
}

TEST_F(HostInput, DumpWritesTextsInUtf8AndMarksTheFocus)
{
    ::InitCommonControls();
    OpenDialog();
    const wchar_t* chinese = L"\x5F62\x6001\x9009\x80A1";  // a Chinese caption
    // The same four characters in UTF-8, three bytes each: U+5F62 becomes E5 BD A2. The dump is
    // compared byte by byte, so text written in the system code page would not match.
    const std::string utf8 = "\xE5\xBD\xA2\xE6\x80\x81\xE9\x80\x89\xE8\x82\xA1";
    ::SetWindowTextW(dialog, chinese);
    HWND tabs = MakeWindow(WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 10, 40, 200, 30, dialog, 1003);
    TCITEMW tab = {};
    tab.mask = TCIF_TEXT;
    tab.pszText = (LPWSTR)chinese;
    ::SendMessageW(tabs, TCM_INSERTITEMW, 0, (LPARAM)&tab);
    // The height of a drop-down combo box includes its opened list, so 100 is not the height of
    // the closed field.
    HWND combo = MakeWindow(L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 80, 200, 100, dialog, 1004);
    ::SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)chinese);
    HWND list = MakeWindow(WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_ICON, 10, 110, 200, 60, dialog, 1005);
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.pszText = (LPWSTR)chinese;
    ::SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
    ::SetFocus(edit);
    PumpMessages();

    std::string path = (LPCSTR)folder.File("tree.txt");
    // The path is quoted because the temporary folder's name may contain spaces.
    Run("dump \"" + path + "\"");
    std::string dump = ReadFile(path);
    EXPECT_NE(LineOf(dump, dialog).find("text=\"" + utf8 + "\""), std::string::npos) << LineOf(dump, dialog);
    struct Case {
        HWND control;
        const char* name;
    };
    // Each control holds one item with the Chinese text, and the dump is expected to list item 0
    // on the line directly below its control.
    for (Case c : {Case{tabs, "tab"}, Case{combo, "combo box"}, Case{list, "list view"}}) {
        SCOPED_TRACE(c.name);
        size_t at = dump.find(LineOf(dump, c.control));
        ASSERT_NE(at, std::string::npos);
        size_t next = dump.find('\n', at) + 1;
        std::string itemLine = dump.substr(next, dump.find('\n', next) - next);
        EXPECT_NE(itemLine.find("- item=0 text=\"" + utf8 + "\""), std::string::npos) << itemLine;
    }
    // Exactly one window has the focus: the edit field.
    EXPECT_NE(LineOf(dump, edit).find(" focus=1"), std::string::npos) << LineOf(dump, edit);
    size_t marks = 0;
    // Counts the marks over the whole dump, starting one character after each hit. This also
    // catches a mark on a window that the test does not look at by name.
    for (size_t at = dump.find("focus=1"); at != std::string::npos; at = dump.find("focus=1", at + 1))
        ++marks;
    EXPECT_EQ(marks, 1u);
}

namespace {

// The smallest data object, drop source and drop target that OLE drag and
// drop needs between two windows of one thread.
template <class I>
class CUnknownOf : public I {
public:
    // The pointer is handed out without counting a reference, which works because AddRef and
    // Release do not manage the lifetime here.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == __uuidof(I)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constant and nothing is deleted on Release. The objects are locals or
    // globals, so their owner must keep them alive as long as OLE may call them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// A data object without any format. The drag needs one to exist, but the target below accepts a
// drop without looking at the data.
class CTestData : public CUnknownOf<IDataObject> {
public:
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        // The interface requires ptd to be null even when the method is not implemented.
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

class CTestSource : public CUnknownOf<IDropSource> {
public:
    // Escape wins over the button state. While the left button is down the drag goes on. Once it
    // is released the answer is DRAGDROP_S_DROP, which DoDragDrop returns when the drop is done,
    // and the test looks for that value.
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// Accepts every drag as a move and counts entries and drops, so the test can tell one clean pass
// from a repeated one.
class CTestTarget : public CUnknownOf<IDropTarget> {
public:
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        ++entered;
        *effect = DROPEFFECT_MOVE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_MOVE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL pt, DWORD* effect) override
    {
        ++dropped;
        // OLE passes the drop point in screen coordinates.
        at = pt;
        *effect = DROPEFFECT_MOVE;
        return S_OK;
    }
    int entered = 0, dropped = 0;
    POINTL at = {0, 0};
};

// Global because the window procedure has no other way to reach it. The result starts as E_FAIL
// and the effect as none, so a drag that never ran cannot look like a finished one.
struct DragSourceState {
    CTestData data;
    CTestSource source;
    HRESULT result = E_FAIL;
    DWORD effect = DROPEFFECT_NONE;
    int started = 0;
} g_drag;

// A window that starts a drag when the button goes down and the mouse moves.
LRESULT CALLBACK DragSourceProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_LBUTTONDOWN) {
        // The halves are read as signed numbers because client coordinates can be negative.
        // DragDetect expects screen coordinates, hence the conversion.
        POINT p = {(short)LOWORD(l), (short)HIWORD(l)};
        ::ClientToScreen(h, &p);
        // Runs its own message loop until the mouse leaves the small drag rectangle, which gives
        // true, or the button is released, which gives false. A press without enough movement
        // therefore starts no drag.
        if (::DragDetect(h, p)) {
            ++g_drag.started;
            // Does not return until the drop or a cancel, so result and effect are final when it
            // does.
            g_drag.result = ::DoDragDrop(&g_drag.data, &g_drag.source, DROPEFFECT_MOVE, &g_drag.effect);
        }
        return 0;
    }
    return ::DefWindowProcW(h, msg, w, l);
}

} // namespace

TEST_F(HostInput, DragDrivesOleDragAndDropBetweenTwoWindows)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DragSourceProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = L"HostInputTestDragSource";
    ::RegisterClassW(&wc);
    // Source and target take x 0 to 200 and 300 to 600 of main, with a gap between them that
    // belongs to neither.
    HWND source = MakeWindow(wc.lpszClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 400, main);
    HWND target = MakeWindow(PlainClass(), L"", WS_CHILD | WS_VISIBLE, 300, 0, 300, 400, main);
    ASSERT_TRUE(source && target);
    // OLE keeps this pointer until RevokeDragDrop, and the object's reference count protects
    // nothing, so it has to outlive the registration.
    CTestTarget drop;
    ASSERT_EQ(::RegisterDragDrop(target, &drop), S_OK);
    // The state is global, so results of an earlier run in the same process are wiped first.
    g_drag = DragSourceState();
    ::SetForegroundWindow(host);
    PumpMessages();

    // From (50, 120) in the source to (450, 200) in the target, client
    // coordinates of the main window at (100, 100).
    Run("drag 50 120 450 200 8");
    // The first command has returned while its drag is still under way, so a second one is
    // refused. The null also shows that a caller may leave out the error text.
    EXPECT_EQ(controller->Execute("drag 1 1 2 2", nullptr), CHostController::kError);  // one at a time
    // Both windows live on this thread, so the drag advances only while messages are pumped. The
    // log line marks its end.
    EXPECT_TRUE(PumpUntil([&] { return controller->LogCount("drag done") == 1; }, 8000));
    PumpMessages(100);
    EXPECT_EQ(g_drag.started, 1);
    EXPECT_EQ(g_drag.result, DRAGDROP_S_DROP);
    EXPECT_EQ(g_drag.effect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(drop.entered, 1);
    ASSERT_EQ(drop.dropped, 1);
    // Main is a popup without a border, so its client area starts at its position (100, 100): 100
    // + 450 = 550 and 100 + 200 = 300.
    EXPECT_EQ(drop.at.x, 550);
    EXPECT_EQ(drop.at.y, 300);
    // A capture left behind would send later mouse input to the wrong window.
    EXPECT_EQ(::GetCapture(), nullptr);
    ::RevokeDragDrop(target);

    struct Case {
        const char* line;
    };
    // In order: a coordinate is missing, the optional fifth number is 0, a coordinate is not a
    // number, and there is one number too many. Each must be refused with the usage text.
    for (Case c : {Case{"drag 1 2 3"}, Case{"drag 1 2 3 4 0"}, Case{"drag a 2 3 4"}, Case{"drag 1 2 3 4 5 6"}}) {
        std::string error;
        EXPECT_EQ(controller->Execute(c.line, &error), CHostController::kError) << c.line;
        EXPECT_NE(error.find("usage: drag"), std::string::npos) << error;
    }
}
