// The design editor dialogs run modally under Wine, driven from inside their
// loop by posted steps: the toolbar, the tools and keys, Save (the invalid
// design message, in place, under a name), Cancel and close. The pattern
// name dialog is stood in for by the test.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <XTPCommandBars.h>
#include <XmlHelper.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesignUiSupport.h"
#include "GroupPageDialogs.h"
#include "KSetting.h"
#include "KDesignObj.h"
#include "KPatternDesignContainerDlg.h"
#include "KPatternDesignDoc.h"
#include "KPatternDesignView.h"
#include "KPatternDesignWnd.h"
#include "LineDesignObj.h"
#include "LinePatternDesignContainerDlg.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "ModalScript.h"
#include "TestSupport.h"
#include "TqVarnelApp.h"
#include "resource.h"

using design_test::FakeHost;
using design_test::ChartBar;
using design_test::HostWindow;
using design_test::Key;
using testing_support::DialogWatcher;
using testing_support::ModalScript;
using testing_support::PumpMessages;
using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// A private message number from the WM_APP range, which Windows keeps free for applications, so no
// standard control or dialog message is mistaken for a step.
const UINT WM_TEST_STEP = WM_APP + 41;

// An editor that runs the test's steps one after another inside its modal
// loop (each step posted after the one before, so that what a step posts is
// handled first) and answers the name dialog as the test says.
template <class TDlg>
class Scripted : public TDlg {
public:
    // A step is handed the running editor itself, so a lambda can work on it without capturing the
    // dialog variable.
    typedef std::function<void(Scripted&)> Step;

    Scripted(CPatDataMgr* mgr, int openMode, int templateId) : TDlg(mgr, openMode, templateId, HostWindow()) {}

    // To be filled before DoModal. With an empty list the first step message already ends the
    // dialog with 99.
    std::vector<Step> steps;
    int nameDialogRuns = 0;
    bool realNameDialog = false;   // the library's own name dialog instead of the answer below
    // Starts as a cancelled name, so a test that expects a save under a new name must set both
    // this and nameResult.
    INT_PTR nameAnswer = IDCANCEL;
    _tagPatternEditResult nameResult;

    CBasePatternDesignWnd* Wnd() const { return this->GetDesignWnd(); }
    // Sent, not posted: the handler has finished when this returns, so a step may look at the
    // outcome on its next line. A message box opened by the handler runs inside this call.
    void Command(UINT id) { this->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Posted to the focused window, as real typing would arrive, so the key passes through the
    // message handling of the modal loop before it is dispatched. It has no effect until the
    // current step returns; the next step sees the result. Bit 29 of lParam is the context code,
    // which Windows sets while Alt is held, and falls to 0 here for plain keys.
    void PostKey(UINT message, UINT key)
    {
        ::PostMessageA(::GetFocus() ? ::GetFocus() : this->m_hWnd, message, key, message == WM_SYSKEYDOWN ? 1 << 29 : 0);
    }
    // Still in its modal loop.
    BOOL IsOpen() { return ::IsWindow(this->m_hWnd) && this->ContinueModal(); }

protected:
    BOOL OnInitDialog() override
    {
        // The base class runs first so that the controls exist. The step is posted, not called, so
        // it waits for the modal loop; if the base class ends the dialog during initialisation,
        // the loop never starts and no step runs.
        BOOL result = TDlg::OnInitDialog();
        this->PostMessage(WM_TEST_STEP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_TEST_STEP)
            return TDlg::WindowProc(message, wParam, lParam);
        // The index moves on before the step is called, and the next message is posted only after
        // the step has returned. A message box that a step opens directly therefore cannot let the
        // following step in through its own message loop.
        if (m_next < steps.size()) {
            steps[m_next++](*this);
            this->PostMessage(WM_TEST_STEP);
        } else {
            // A script that leaves the editor open ends it with a code no
            // editor answers.
            this->EndDialog(99);
        }
        return 0;
    }
    INT_PTR RunNameDialog(_tagPatternEditResult& result) override
    {
        ++nameDialogRuns;
        if (realNameDialog)
            return TDlg::RunNameDialog(result);
        // On any answer but IDOK the editor's result is left as it came in, as when a user backs
        // out without choosing a name.
        if (nameAnswer == IDOK)
            result = nameResult;
        return nameAnswer;
    }

private:
    size_t m_next = 0;
};

typedef Scripted<CKPatternDesignContainerDlg> KEditor;
typedef Scripted<CLinePatternDesignContainerDlg> LineEditor;

// A user library of K-line patterns on disk: group Tops with V (three bars)
// and Abc (two bars).
class Editor : public design_test::UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // The files have to be on disk before UserLibrary is called at the end, since that call is
        // what reads them into mgr.
        CString kind = temp.Path() + "\\Plugin\\K";
        ::SHCreateDirectoryExA(nullptr, kind + "\\Tops", nullptr);
        WritePattern(kind + "\\Tops\\V.pat", 3);
        WritePattern(kind + "\\Tops\\Abc.pat", 2);
        UserLibrary(2);
    }
    static void WritePattern(const CString& path, int bars)
    {
        CKDesignObj obj;
        // The arguments after the column and the kind are open, high, low and close: kind 1 rises
        // from 40 to 60, with shadows reaching up to 65 and down to 35.
        for (int i = 0; i < bars; ++i)
            obj.PutBar(i, 1, 40, 65, 35, 60);
        ASSERT_TRUE(obj.SaveToFile(path));
    }
    // Reads the library again for another kind: 1 is the line patterns, 2 the K-line patterns that
    // SetUp loads. Tests also call it after changing files behind the library's back.
    void UserLibrary(int kind) { ReadLibrary(kind); }
    CString PatternPath(LPCSTR name) { return CPatUtil::GetPatternFilePath(name, "Tops", &mgr); }
    static int BarsOf(const CString& path)
    {
        CKDesignObj obj;
        // A file that cannot be loaded gives -1, which keeps it apart from a readable pattern with
        // no bars.
        return obj.LoadFromFile(path) ? obj.GetBarCount() : -1;
    }
    static CKPatternDesignView* KView(CBasePatternDesignWnd* wnd)
    {
        return DYNAMIC_DOWNCAST(CKPatternDesignView, wnd->GetView());
    }
    // Collects the bars' kinds from left to right, straight from the document: 1 is rising, 2
    // falling and 3 flat. Only valid for a K-line editor, as the document is cast to that class.
    static std::vector<int> Kinds(CBasePatternDesignWnd* wnd)
    {
        std::vector<int> kinds;
        CKPatternDesignDoc* doc = DYNAMIC_DOWNCAST(CKPatternDesignDoc, wnd->GetDoc());
        for (int i = 0; i < doc->GetBarCount(); ++i) {
            KData bar;
            doc->GetBar(i, &bar);
            kinds.push_back(bar.kind);
        }
        return kinds;
    }
    // Builds the answer the name dialog would give for a new name in group Tops. Tests then alter
    // single fields, such as overwrite or path, to reach the other cases.
    _tagPatternEditResult NewPatternResult(LPCSTR name)
    {
        _tagPatternEditResult r;
        r.done = 1;
        r.operation = PTN_EDIT_SAVED_NEW;
        r.group = "Tops";
        r.name = name;
        r.path = PatternPath(name);
        return r;
    }

};

} // namespace

TEST_F(Editor, SavingTooFewBarsSaysSoAndKeepsTheEditorOpen)
{
    DialogWatcher boxes;
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    bool stayedOpen = false;
    HWND focusAfter = nullptr;
    // One bar is one short of the two a K-line pattern needs. The state is read in the same step,
    // because Command returns only after the message has been answered.
    dlg.steps = {
        [](KEditor& d) { d.Command(ID_DESIGN_ADD_RISE); },
        [&](KEditor& d) {
            d.Command(IDC_DESIGN_SAVE);
            stayedOpen = d.IsOpen();
            focusAfter = ::GetFocus();
            EXPECT_EQ(focusAfter, ::GetDlgItem(d.m_hWnd, IDC_DESIGN_SAVE));
            // Ends the dialog directly instead of sending the Cancel command, so no question about
            // unsaved changes can add to the collected texts.
            d.EndDialog(IDCANCEL);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"A K-line pattern needs at least 2 bars."});
    EXPECT_EQ(dlg.nameDialogRuns, 0);
    EXPECT_FALSE(dlg.GetEditResult().done);
}

TEST_F(Editor, SavingALineOfOnePointSaysSo)
{
    UserLibrary(1);
    DialogWatcher boxes;
    LineEditor dlg(&mgr, 1, IDD_LINE_DESIGN);
    dlg.steps = {
        [](LineEditor& d) {
            // Pressing and releasing at the same spot sets a single point, one column of the line;
            // the count below checks this before Save is tried.
            HWND view = d.Wnd()->GetView()->GetSafeHwnd();
            ::SendMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
            ::SendMessageA(view, WM_LBUTTONUP, 0, MAKELPARAM(40, 60));
            EXPECT_EQ(d.Wnd()->GetValidPointCount(), 1);
            d.Command(IDC_DESIGN_SAVE);
            EXPECT_TRUE(d.IsOpen());
            d.EndDialog(IDCANCEL);
        },
    };
    dlg.DoModal();
    // The expected text comes from the string table, so rewording the resource does not break this
    // test.
    CString expected;
    expected.LoadString(IDS_LINE_DESIGN_TOO_FEW);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{(LPCSTR)expected});
}

// A line pattern with columns left unset is shown as it is: opening it and
// cancelling asks nothing and writes nothing.
TEST_F(Editor, ALinePatternWithGapsIsNotChangedByShowingIt)
{
    CString folder = temp.Path() + "\\Plugin\\Line\\Waves";
    ::SHCreateDirectoryExA(nullptr, folder, nullptr);
    {
        CLineDesignObj gappy;
        // Three columns are set, 2, 9 and 15, and the ones between stay unset. The count of valid
        // points must therefore be 3: filling the gaps while showing them would raise it.
        gappy.SetPoint(2, 20.0);
        gappy.SetPoint(9, 75.0);
        gappy.SetPoint(15, 40.0);
        ASSERT_TRUE(gappy.SaveToFile(folder + "\\Gappy.pat"));
    }
    const std::string before = ReadFile(folder + "\\Gappy.pat");
    UserLibrary(1);
    // The key is kind, source, group and pattern. The source is 1 for a pattern of the service and
    // 2 for one of the user's, matching the modes given to the data manager.
    mgr.SetCurrentKey(Key(1, 2, "Waves", "Gappy"));
    // The watcher would answer Yes, so if the editor did ask about changes, the save would follow
    // and the byte comparison at the end would fail as well.
    DialogWatcher boxes(IDYES);
    CLinePatternDesignContainerDlg dlg(&mgr, 2, IDD_LINE_DESIGN, HostWindow());
    bool shown = false;
    int valid = 0;
    ModalScript script({ModalScript::WaitForControl(IDC_LINE_DESIGN_WND), ModalScript::Do([&](HWND h) {
                            shown = ::IsWindowVisible(h) != FALSE;
                            // Forces the painting to happen now, so that a change made to the
                            // design by drawing it would already be in the count on the next line.
                            dlg.GetDesignWnd()->GetView()->UpdateWindow();
                            valid = dlg.GetDesignWnd()->GetValidPointCount();
                        }),
                        ModalScript::Post(IDC_DESIGN_CANCEL),
                        // The question on the way out is the watcher's to answer.
                        [&]() { return !::IsWindow(dlg.m_hWnd); }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(shown);
    EXPECT_EQ(valid, 3);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(ReadFile(folder + "\\Gappy.pat"), before);
    EXPECT_FALSE(dlg.GetEditResult().done);
}

TEST_F(Editor, TheToolbarOfEachKindAndTheToolCommands)
{
    KEditor k(&mgr, 1, IDD_K_DESIGN);
    std::vector<int> kinds;
    int kButtons = 0;
    k.steps = {
        [&](KEditor& d) {
            CXTPToolBar* bar = d.GetCommandBars()->GetAt(0);
            kButtons = bar->GetControls()->GetCount();
            EXPECT_EQ(bar->GetControls()->GetAt(0)->GetStyle(), xtpButtonIconAndCaption);
            // A press on a tool button applies the tool at once.
            RECT rc = {};
            // TB_GETRECT takes the command id and fills in the button's rectangle in the toolbar's
            // client coordinates, which is what the mouse messages expect. The click then lands in
            // the button's middle whatever the layout.
            bar->SendMessage(TB_GETRECT, ID_DESIGN_ADD_FALL, (LPARAM)&rc);
            bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
            bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        },
        [&](KEditor& d) {
            // The click of the first step has already added a falling bar. Rise, flat and fall
            // make it 2, 1, 3, 2, and deleting the selected last bar leaves 2, 1, 3, the order
            // expected after the run.
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(ID_DESIGN_ADD_FLAT);
            d.Command(ID_DESIGN_ADD_FALL);
            d.Command(ID_DESIGN_DELETE_BAR);   // the falling bar just added, the selected one
            kinds = Kinds(d.Wnd());
            d.Command(ID_DESIGN_CLEAR);
            EXPECT_EQ(d.Wnd()->GetValidPointCount(), 0);
            d.EndDialog(IDCANCEL);
        },
    };
    k.DoModal();
    EXPECT_EQ(kButtons, 5);
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 3}));

    // The line editor gets its own library, so the kind of mgr must be switched before the dialog
    // is built on it.
    UserLibrary(1);
    LineEditor line(&mgr, 1, IDD_LINE_DESIGN);
    std::vector<int> ids;
    line.steps = {
        [&](LineEditor& d) {
            CXTPControls* controls = d.GetCommandBars()->GetAt(0)->GetControls();
            for (int i = 0; i < controls->GetCount(); ++i)
                ids.push_back(controls->GetAt(i)->GetID());
            d.EndDialog(IDCANCEL);
        },
    };
    line.DoModal();
    // Clear is the one tool of the line editor: points are set with the mouse in the view, not by
    // toolbar commands.
    EXPECT_EQ(ids, std::vector<int>{ID_DESIGN_CLEAR});
}

// The keys are sent while a button has the focus, not the view, so this also shows that the dialog
// passes them on to the design instead of moving between its controls.
TEST_F(Editor, ArrowKeysEditTheDesignAndKeepTheFocus)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    std::vector<int> kinds;
    HWND focusBefore = nullptr, focusAfter = nullptr;
    dlg.steps = {
        [&](KEditor& d) {
            // The design starts as 1, 2 with the falling bar selected. Left swaps it with its
            // neighbour, giving 2, 1, and the selection travels with it, so Delete removes the 2
            // and leaves only 1.
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(ID_DESIGN_ADD_FALL);   // selected
            ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_DESIGN_CLEAR));
            // Read back instead of assumed, so the later comparison is with the window that really
            // had the focus when the key was posted.
            focusBefore = ::GetFocus();
            d.PostKey(WM_KEYDOWN, VK_LEFT);
        },
        [&](KEditor& d) {
            kinds = Kinds(d.Wnd());
            focusAfter = ::GetFocus();
            d.PostKey(WM_KEYDOWN, VK_DELETE);
        },
        [&](KEditor& d) {
            EXPECT_EQ(Kinds(d.Wnd()), std::vector<int>{1});
            d.EndDialog(IDCANCEL);
        },
    };
    DialogWatcher boxes(IDNO);
    dlg.DoModal();
    EXPECT_EQ(kinds, (std::vector<int>{2, 1}));
    EXPECT_EQ(focusAfter, focusBefore);
}

namespace {

// Feeds one button event into the system's input queue. No position is given, so it acts where the
// cursor stands; SetCursorPos has to come first. The event is handled later, by whichever window
// the system finds there.
void MouseButton(DWORD flag)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    ::SendInput(1, &in, sizeof(in));
}

// Whether the first window lies above the second in the z-order.
bool Above(HWND first, HWND second)
{
    // GW_HWNDPREV steps towards the top of the z-order. Starting from the second window, meeting
    // the first on the way up means it lies above; reaching the top without it means it does not.
    for (HWND h = ::GetWindow(second, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV))
        if (h == first)
            return true;
    return false;
}

} // namespace

// Real mouse input, as the stand-in host gives it: before each click the
// host makes the main window (disabled while the editor runs) the
// foreground window. The editor stays in front, and a click on each of five
// bars selects that bar.
TEST_F(Editor, ClicksSelectEachBarAlsoAfterTheHostActivatesTheMainWindow)
{
    // The plain editor is used here, driven from outside by ModalScript, because the test needs
    // turns of the message loop between its actions for real input to arrive.
    CKPatternDesignContainerDlg dlg(&mgr, 1, IDD_K_DESIGN, HostWindow());
    HWND owner = HostWindow()->GetSafeHwnd();
    auto click = [&dlg](int bar) {
        CKPatternDesignView* view = KView(dlg.GetDesignWnd());
        CRect body;
        // Only the body rectangle is asked for; the shadows are passed as null. Its centre is in
        // view coordinates and must be turned into screen coordinates before the cursor is moved.
        view->GetBarRects(&body, nullptr, nullptr, bar, FALSE);
        POINT p = body.CenterPoint();
        ::ClientToScreen(view->GetSafeHwnd(), &p);
        ::SetCursorPos(p.x, p.y);
        MouseButton(MOUSEEVENTF_LEFTDOWN);
        MouseButton(MOUSEEVENTF_LEFTUP);
    };
    // A step with no condition of its own. It stands between actions whose effects arrive as
    // messages, such as activation and mouse input, so that these can be handled before the script
    // goes on.
    auto tick = []() { return true; };
    std::vector<int> selected;
    std::vector<int> inFront;
    std::vector<ModalScript::Step> steps = {
        ModalScript::WaitForControl(IDC_K_DESIGN_WND), ModalScript::Do([&](HWND h) {
            // Five bars in columns 0 to 4. The last one added is selected, so the first click, on
            // bar 0, already has to change the selection.
            for (UINT id : {ID_DESIGN_ADD_RISE, ID_DESIGN_ADD_FALL, ID_DESIGN_ADD_FLAT, ID_DESIGN_ADD_RISE,
                            ID_DESIGN_ADD_FALL})
                ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        })};
    for (int bar : {0, 1, 2, 3, 4}) {
        steps.push_back(ModalScript::Do([owner](HWND) { ::SetForegroundWindow(owner); }));
        steps.push_back(tick);
        steps.push_back(tick);
        // The bar number is copied because the step runs long after the loop variable is gone. The
        // other captures are locals of the test that outlive DoModal.
        steps.push_back(ModalScript::Do([&, bar](HWND h) {
            // Looked at before the click, since the click itself could bring the editor to the
            // front and hide that it had fallen behind the main window.
            inFront.push_back(Above(h, owner));
            click(bar);
        }));
        steps.push_back(tick);
        steps.push_back(ModalScript::Do([&](HWND) { selected.push_back(KView(dlg.GetDesignWnd())->GetSelectedBar()); }));
    }
    steps.push_back(ModalScript::Post(IDC_DESIGN_CANCEL));
    steps.push_back([&dlg]() { return !::IsWindow(dlg.m_hWnd); });
    DialogWatcher boxes(IDNO);
    ModalScript script(steps, 40);
    dlg.DoModal();
    EXPECT_FALSE(script.TimedOut());
    // The parentheses matter: this is five elements of value 1, one per click, while braces would
    // make a vector of the two numbers 5 and 1.
    EXPECT_EQ(inFront, std::vector<int>(5, 1));
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(Editor, AnUnchangedUserPatternIsNotWritten)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    std::string before = ReadFile(PatternPath("V"));
    KEditor dlg(&mgr, 2, IDD_K_DESIGN);
    int loaded = 0;
    dlg.steps = {
        [&](KEditor& d) {
            loaded = d.Wnd()->GetValidPointCount();
            // Nothing has been edited. Save still has to close the editor, or the script would run
            // out and DoModal would return 99 instead of IDOK.
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(loaded, 3);
    // IDOK alone does not mean that something was written. A caller has to look at done and
    // operation, which stay unset for an unchanged pattern.
    EXPECT_FALSE(dlg.GetEditResult().done);
    EXPECT_EQ(dlg.GetEditResult().operation, PTN_EDIT_NONE);
    EXPECT_EQ(ReadFile(PatternPath("V")), before);
    EXPECT_EQ(dlg.nameDialogRuns, 0);
}

// A user pattern that cannot be read is not opened over its own file: the
// editor says so and closes before the user can change or save anything,
// and the file keeps every byte it had.
TEST_F(Editor, AnUnreadablePatternIsNotOpenedForEditing)
{
    // The wrapper is sound in the first two cases, so the fault lies in the Data text alone. The
    // third case is not XML at all, and the fourth has no file.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Pattern><Type>K</Type><Data>";
    const std::string tail = "</Data></Pattern>\r\n";
    struct Case {
        const char* what;
        std::string content;  // empty: the file is missing
    };
    const Case cases[] = {
        {"a damaged value", head + "3:40.00,65x,35.00,60.00,60.00,65.00,35.00,40.00,50.00,65.00,35.00,50.00" + tail},
        {"no text form", head + "forty" + tail},
        {"not a pattern file", "Kpat1 \x01\x02 not XML"},
        {"a missing file", ""},
    };
    for (const Case& c : cases) {
        // Clears what the case before left behind, so that one case cannot pass or fail on
        // another's file.
        CString path = PatternPath("Kpat1");
        ::DeleteFileA(path);
        // For the missing file a good pattern is written first, so that the library reads and
        // lists it; the file is then deleted behind the library's back. The order of write, read
        // and delete is what makes a listed pattern without a file.
        if (!c.content.empty())
            testing_support::WriteFile(path, c.content);
        else
            WritePattern(path, 2);
        UserLibrary(2);
        if (c.content.empty())
            ::DeleteFileA(path);   // the library still lists it
        mgr.SetCurrentKey(Key(2, 2, "Tops", "Kpat1"));
        DialogWatcher boxes;
        KEditor dlg(&mgr, 2, IDD_K_DESIGN);
        bool ran = false;
        dlg.steps = {
            [&](KEditor& d) {
                // Must not be reached. If it were, the two added bars would make a design fit to
                // save, and the file's content would be compared with what that save wrote.
                ran = true;
                d.Command(ID_DESIGN_ADD_RISE);
                d.Command(ID_DESIGN_ADD_FALL);
                d.Command(IDC_DESIGN_SAVE);
            },
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        EXPECT_FALSE(ran) << c.what;
        EXPECT_FALSE(dlg.GetEditResult().done) << c.what;
        EXPECT_EQ(dlg.nameDialogRuns, 0) << c.what;
        // For the missing file the comparison is with empty text, so a file written by the editor
        // in its place would show here.
        EXPECT_EQ(ReadFile(path), c.content) << c.what;
        CString format, expected;
        format.LoadString(IDS_DESIGN_PATTERN_UNREADABLE);
        expected.Format(format, "Kpat1");
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{(LPCSTR)expected}) << c.what;
    }
}

// The same for a pattern of the service that its group text does not hold.
TEST_F(Editor, AnUnreadableSystemPatternIsNotOpenedEither)
{
    CPatDataMgr system;
    system.SetKind(2);
    system.SetMode(1);
    // The key names Gone, while the group text given below holds only the pattern W, so the lookup
    // in group Sys finds no data to load.
    system.SetCurrentKey(Key(2, 1, "Sys", "Gone"));
    KEditor dlg(&system, 2, IDD_K_DESIGN);
    dlg.SetPatternXml("<Result><Type>K</Type><Patterns><Group Name=\"Sys\">"
                      "<Pattern Name=\"W\" ID=\"1\" Desc=\"\" Data=\"2:40,65,35,60,60,65,35,40\"/>"
                      "</Group></Patterns></Result>");
    bool ran = false;
    dlg.steps = {[&](KEditor&) { ran = true; }};
    DialogWatcher boxes;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(ran);
    // Only the number of messages is checked, not the wording: the user is told once and is not
    // asked for a name.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(dlg.nameDialogRuns, 0);
}

TEST_F(Editor, AChangedUserPatternIsSavedInPlace)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    KEditor dlg(&mgr, 2, IDD_K_DESIGN);
    dlg.steps = {
        [](KEditor& d) {
            // The flat bar turns the three stored bars into four, which both marks the design as
            // changed and lets the saved file be told from the old one.
            d.Command(ID_DESIGN_ADD_FLAT);
            d.PostKey(WM_SYSKEYDOWN, 'S');   // Alt+S
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const _tagPatternEditResult& r = dlg.GetEditResult();
    EXPECT_EQ(r.done, 1);
    // Saved in place is reported differently from saved as new, and the group, name and path still
    // point at the pattern that was opened.
    EXPECT_EQ(r.operation, PTN_EDIT_SAVED);
    EXPECT_EQ(r.group, "Tops");
    EXPECT_EQ(r.name, "V");
    EXPECT_EQ(r.path, PatternPath("V"));
    EXPECT_EQ(BarsOf(PatternPath("V")), 4);
    EXPECT_EQ(dlg.nameDialogRuns, 0);
}

TEST_F(Editor, AnInPlaceSaveThatCannotBeWrittenIsNotReportedDone)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    const std::string before = ReadFile(PatternPath("V"));
    // Another program keeps the file open for reading only: it can be read,
    // not written.
    HANDLE held = ::CreateFileA(PatternPath("V"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    KEditor dlg(&mgr, 2, IDD_K_DESIGN);
    int loaded = 0;
    dlg.steps = {
        [&](KEditor& d) {
            // Counting three bars shows that the file could be read despite the open handle, so
            // what fails afterwards is the writing and not the loading.
            loaded = d.Wnd()->GetValidPointCount();
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    // A failed write ends the editor as if it had been cancelled. The handle is kept until DoModal
    // has returned, because the save takes place inside it.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ::CloseHandle(held);
    EXPECT_EQ(loaded, 3);
    EXPECT_FALSE(dlg.GetEditResult().done);
    EXPECT_EQ(ReadFile(PatternPath("V")), before);
}

TEST_F(Editor, ASystemPatternAlwaysAsksForAName)
{
    // The Data text starts with the number of bars, followed by four values for each: open, high,
    // low and close. Here the first bar rises from 40 to 60 and the second falls from 60 to 40.
    const char xml[] = "<Result><Type>K</Type><Patterns><Group Name=\"Sys\">"
                       "<Pattern Name=\"W\" ID=\"1\" Desc=\"\" Data=\"2:40,65,35,60,60,65,35,40\"/>"
                       "</Group></Patterns></Result>";
    CPatDataMgr system;
    system.SetKind(2);
    system.SetMode(1);
    system.SetCurrentKey(Key(2, 1, "Sys", "W"));
    KEditor dlg(&system, 2, IDD_K_DESIGN);
    dlg.SetPatternXml(xml);
    int loaded = 0;
    dlg.steps = {
        [&](KEditor& d) {
            loaded = d.Wnd()->GetValidPointCount();
            // Saved without any edit. For a user pattern this would simply close the editor, but a
            // pattern of the service has no file of the user's to keep, so the name is asked for
            // all the same.
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    // The name dialog is cancelled: the editor ends with IDCANCEL, nothing written.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(dlg.nameDialogRuns, 1);
    EXPECT_FALSE(dlg.GetEditResult().done);
}

TEST_F(Editor, ADesignFromChartBarsIsSavedUnderANameIntoTheLibrary)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    // The bars must be handed over before DoModal. They are one of each kind: 10 to 15 rises, 15
    // to 12 falls and 12 to 12 is flat.
    dlg.SetImportBars({ChartBar(10, 20, 5, 15), ChartBar(15, 30, 10, 12), ChartBar(12, 14, 8, 12)});
    dlg.nameAnswer = IDOK;
    dlg.nameResult = NewPatternResult("FromChart");
    bool modifiedAtStart = false;
    dlg.steps = {
        [&](KEditor& d) {
            modifiedAtStart = d.Wnd()->IsModified();
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Imported bars count as a change from the start. Otherwise Save without an edit would be
    // taken for an unchanged design and nothing would be stored.
    EXPECT_TRUE(modifiedAtStart);
    EXPECT_EQ(dlg.nameDialogRuns, 1);
    EXPECT_EQ(dlg.GetEditResult().done, 1);
    EXPECT_EQ(BarsOf(PatternPath("FromChart")), 3);
    CString stored;
    // Checks the library held in memory, besides the file on disk: the new pattern has to be found
    // there without reading the folder again.
    EXPECT_TRUE(CPatUtil::GetPatternNodeName(stored, "FromChart", "Tops", &mgr));
    EXPECT_EQ(stored, "FromChart");
}

TEST_F(Editor, ANameThatDiffersOnlyInCaseReplacesTheStoredSpelling)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    dlg.nameAnswer = IDOK;
    dlg.nameResult = NewPatternResult("ABC");
    // The stored pattern is spelled Abc, so the name ABC means the same file on Windows, and the
    // dialog's answer says that replacing it was agreed to.
    dlg.nameResult.overwrite = 1;
    dlg.steps = {
        [](KEditor& d) {
            // Four bars against the two in the old Abc, so the bar count at the end tells the new
            // content from the old.
            for (int i = 0; i < 4; ++i)
                d.Command(ID_DESIGN_ADD_FALL);
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    CString stored;
    // Looked up in a third spelling, since the search must ignore case and still return the
    // spelling that is stored.
    ASSERT_TRUE(CPatUtil::GetPatternNodeName(stored, "abc", "Tops", &mgr));
    EXPECT_EQ(stored, "ABC");
    // V and ABC, still two entries: the new spelling replaces the old one and does not stand
    // beside it.
    EXPECT_EQ(mgr.FindGroup("Tops")->GetChildCount(), 2);
    WIN32_FIND_DATAA found;
    // Opening the file would succeed in any spelling. The directory search returns the name as the
    // disk holds it, so it shows whether the file was really renamed.
    HANDLE h = ::FindFirstFileA(PatternPath("ABC"), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ::FindClose(h);
    EXPECT_STREQ(found.cFileName, "ABC.pat");
    EXPECT_EQ(BarsOf(PatternPath("ABC")), 4);
}

TEST_F(Editor, ASaveUnderANameThatCannotBeWrittenIsNotReportedDone)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    dlg.nameAnswer = IDOK;
    dlg.nameResult = NewPatternResult("Lost");
    // The folder of this path does not exist, so the write fails although the name itself was
    // accepted.
    dlg.nameResult.path = temp.Path() + "\\missing\\folder\\Lost.pat";
    dlg.nameResult.newGroups.push_back("Made");
    dlg.steps = {
        [](KEditor& d) {
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(IDC_DESIGN_SAVE);
        },
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.GetEditResult().done);
    // Groups made in the name dialog are reported even when the save fails, so the caller can
    // still learn of them. It must not skip newGroups just because done is not set.
    EXPECT_EQ(dlg.GetEditResult().newGroups, std::vector<CString>{"Made"});
    EXPECT_FALSE(CPatUtil::PatternExists("Lost", "Tops", &mgr, TRUE));
}

TEST_F(Editor, ClearingAsksToSaveOnlyADesignWorthSaving)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    std::string before = ReadFile(PatternPath("V"));
    std::vector<std::string> asked;
    {
        // The inner block ends this watcher before the second one starts, so the answers and texts
        // of the two runs do not mix.
        DialogWatcher boxes(IDNO);
        KEditor dlg(&mgr, 2, IDD_K_DESIGN);
        bool clearedAndModified = false;
        dlg.steps = {
            [](KEditor& d) { d.PostKey(WM_SYSKEYDOWN, 'E'); },   // Alt+E
            [&](KEditor& d) {
                // The design is empty and counts as modified at the same time, which shows that it
                // is the lack of points, not a missing change mark, that keeps the question away.
                clearedAndModified = d.Wnd()->GetValidPointCount() == 0 && d.Wnd()->IsModified();
                // An empty design is not worth a question.
                d.Command(IDC_DESIGN_CANCEL);
            },
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(clearedAndModified);
        asked = boxes.Texts();
    }
    EXPECT_TRUE(asked.empty());
    {
        DialogWatcher boxes(IDNO);
        KEditor dlg(&mgr, 2, IDD_K_DESIGN);
        dlg.steps = {
            [](KEditor& d) {
                d.PostKey(WM_SYSKEYDOWN, 'E');
            },
            [](KEditor& d) {
                // Two bars reach the minimum of a K-line pattern, so this design could be saved
                // and cancelling it has to ask. The answer No must leave the file as it was.
                d.Command(ID_DESIGN_ADD_RISE);
                d.Command(ID_DESIGN_ADD_RISE);
                d.PostKey(WM_SYSKEYDOWN, 'C');   // Alt+C
            },
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        asked = boxes.Texts();
    }
    CString question;
    question.LoadString(IDS_DESIGN_SAVE_CHANGES);
    EXPECT_EQ(asked, std::vector<std::string>{(LPCSTR)question});
    EXPECT_EQ(ReadFile(PatternPath("V")), before);
}

TEST_F(Editor, ClosingAChangedDesignAsksOnceAndSavesOnYes)
{
    mgr.SetCurrentKey(Key(2, 2, "Tops", "V"));
    DialogWatcher boxes(IDYES);
    KEditor dlg(&mgr, 2, IDD_K_DESIGN);
    dlg.steps = {
        [](KEditor& d) {
            d.Command(ID_DESIGN_ADD_RISE);
            // Posted so that the close is handled after this step has returned, from the modal
            // loop, as a click on the close box would be.
            d.PostMessage(WM_CLOSE);
        },
    };
    // Closing returns IDCANCEL even though Yes has saved the design. The caller must therefore go
    // by done in the edit result and not by the return code.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(dlg.GetEditResult().done, 1);   // the save made on the way out is reported
    EXPECT_EQ(BarsOf(PatternPath("V")), 4);
}

TEST_F(Editor, TheDesignFollowsTheDialogsSize)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    CRect before, after, bound;
    dlg.steps = {
        [&](KEditor& d) {
            d.Wnd()->GetWindowRect(&before);
            CRect window;
            d.GetWindowRect(&window);
            // The top left corner stays put and only the size grows, by 100 and 60. The design
            // window has to take up the whole growth, which the next step measures.
            d.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 60);
        },
        [&](KEditor& d) {
            d.Wnd()->GetWindowRect(&after);
            d.GetDlgItem(IDC_DESIGN_BOUND)->GetWindowRect(&bound);
            d.EndDialog(IDCANCEL);
        },
    };
    dlg.DoModal();
    EXPECT_EQ(after.Width(), before.Width() + 100);
    EXPECT_EQ(after.Height(), before.Height() + 60);
    // The layout rule for the bottom edge: the design ends 8 pixels above the top of the bound
    // control, at the new size too.
    EXPECT_EQ(after.bottom, bound.top - 8);
}

// ---------------------------------------------------------------------------
// The editor the host opens with a run of chart bars

namespace {

class ImportEditor : public Editor {
protected:
    void TearDown() override
    {
        // The global data manager outlives the fixture while its owner is the fixture's own
        // object, so the pointer is cleared before that object goes away.
        g_designPatDataMgr.SetOwner(nullptr);
        Editor::TearDown();
    }
    static std::vector<_tagDesignBar> FiveBars()
    {
        std::vector<_tagDesignBar> bars;
        for (int i = 0; i < 5; ++i)
            bars.push_back(ChartBar(100 + i, 110 + i, 90 + i, 105 + i));
        return bars;
    }
    // Looks at the design of the editor that opens, cancels it and waits
    // until it has gone (the question on the way is the watcher's to answer).
    std::vector<ModalScript::Step> LookAndCancel(int designId, int* bars)
    {
        // Shared by two steps that run after this function has returned. The last one needs the
        // handle kept, as it has to ask whether that very window is gone.
        auto editor = std::make_shared<HWND>(nullptr);
        return {ModalScript::WaitForControl(designId), ModalScript::Do([designId, bars, editor](HWND dlg) {
                    *editor = dlg;
                    // FromHandlePermanent gives only the existing C++ object, never a temporary
                    // wrapper, so the cast sees the real class. A result of -2 means that the
                    // control was not a design window, while -1, the value callers start with,
                    // means that this step never ran.
                    auto* wnd = DYNAMIC_DOWNCAST(CBasePatternDesignWnd,
                                                 CWnd::FromHandlePermanent(::GetDlgItem(dlg, designId)));
                    *bars = wnd ? wnd->GetValidPointCount() : -2;
                }),
                ModalScript::Post(IDC_DESIGN_CANCEL), [editor]() { return !::IsWindow(*editor); }};
    }
};

} // namespace

TEST_F(ImportEditor, TheMainWindowOpensTheEditorOfTheKindWithTheBars)
{
    DialogWatcher boxes(IDNO);
    _tagPatternEditResult result;
    // Set beforehand, so that finding it cleared afterwards shows that the call itself resets the
    // result.
    result.done = 1;
    int bars = -1;
    HWND parent = HostWindow()->GetSafeHwnd();
    {
        ModalScript script(LookAndCancel(IDC_K_DESIGN_WND, &bars));
        EXPECT_EQ(owner.RunImportDesign(2, FiveBars(), parent, &result), 1);
        EXPECT_FALSE(script.TimedOut());
    }
    EXPECT_EQ(bars, 5);
    EXPECT_FALSE(result.done);   // cancelled after the offer to save was declined
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(g_designPatDataMgr.GetKind(), 2);
    EXPECT_EQ(g_designPatDataMgr.GetMode(), 2);
    EXPECT_EQ(g_designPatDataMgr.GetOwner(), &owner);
    EXPECT_NE(g_designPatDataMgr.FindGroup("Tops"), nullptr);   // the user library of the kind

    // Put back so that the 5 left by the first run cannot pass for the count of the second.
    bars = -1;
    {
        ModalScript script(LookAndCancel(IDC_LINE_DESIGN_WND, &bars));
        EXPECT_EQ(owner.RunImportDesign(1, FiveBars(), parent, &result), 1);
    }
    EXPECT_EQ(bars, 5);
    EXPECT_EQ(g_designPatDataMgr.GetKind(), 1);
}

namespace {

using design_test::DarkColorSet;

// What is wrong with the bars a K-line editor shows: every bar must have a
// place on the grid, its body in the colour of its kind and its shadows in
// the shadow colour, all on the plot's background.
std::vector<std::string> BarsNotShown(CBasePatternDesignWnd* wnd, COLORREF background, COLORREF rise,
                                      COLORREF fall, COLORREF flat, COLORREF shadow)
{
    // Collects all faults instead of stopping at the first, so one failed comparison lists the
    // bars concerned. An empty list means that the picture is right.
    std::vector<std::string> wrong;
    CKPatternDesignView* view = DYNAMIC_DOWNCAST(CKPatternDesignView, wnd->GetView());
    CKPatternDesignDoc* doc = DYNAMIC_DOWNCAST(CKPatternDesignDoc, wnd->GetDoc());
    if (!view || !doc)
        return {"no K-line view"};
    design_test::Picture p = design_test::Picture::OfClient(view);
    CRect plot;
    view->GetPlotRect(&plot);
    // Samples one pixel just inside the lower left corner of the plot, away from where the bars'
    // bodies are expected.
    if (p.At(plot.left + 1, plot.bottom - 1) != background)
        wrong.push_back("the plot's background");
    for (int i = 0; i < doc->GetBarCount(); ++i) {
        KData bar;
        doc->GetBar(i, &bar);
        CRect body, upper, lower;
        // A false return means that the bar has no rectangle on the grid. The pixel checks are
        // then skipped, since the rectangles hold nothing to sample.
        if (!view->GetBarRects(&body, &upper, &lower, i, FALSE)) {
            wrong.push_back("bar " + std::to_string(i) + " has no place");
            continue;
        }
        COLORREF want = bar.kind == 1 ? rise : bar.kind == 2 ? fall : flat;
        CPoint centre = body.CenterPoint();
        if (p.At(centre.x, centre.y) != want)
            wrong.push_back("body of bar " + std::to_string(i));
        // Shadows no more than two pixels high are left out, as they offer hardly a pixel to
        // sample apart from the body's edge.
        for (const CRect& shadowRect : {upper, lower})
            if (shadowRect.Height() > 2 && p.At(shadowRect.CenterPoint().x, shadowRect.CenterPoint().y) != shadow)
                wrong.push_back("shadow of bar " + std::to_string(i));
    }
    return wrong;
}

std::vector<_tagDesignBar> ThirtyBars()
{
    std::vector<_tagDesignBar> bars;
    for (int i = 0; i < 30; ++i) {
        // Three kinds take turns while the base moves about. Bar 0 rises from 1000 to 1030, with
        // high 1050 and low 980; bar 7 has base 979 and falls to 949; bar 8 is flat at 1016. The
        // shadows of 20 on both sides keep high and low outside the body.
        double base = 1000 + 40 * (i % 7) - 3 * i;
        double open = base, close = i % 3 == 0 ? base + 30 : i % 3 == 1 ? base - 30 : base;
        bars.push_back(ChartBar(open, std::max(open, close) + 20, std::min(open, close) - 20, close));
    }
    return bars;
}

} // namespace

// The editor opened from chart bars shows every bar handed over, on the
// colours of the library's editor: the host's window background, falling
// bars in its falling colour, flat bars and shadows in its text colour.
TEST_F(ImportEditor, ChartBarsAreAllShownOnTheHostsColours)
{
    DialogWatcher boxes(IDNO);
    // Starts with a fault in it, so the test fails if the script never gets as far as looking at
    // the bars.
    std::vector<std::string> wrong{"the editor did not open"};
    int columns = 0, selected = -1;
    HWND parent = HostWindow()->GetSafeHwnd();
    auto editor = std::make_shared<HWND>(nullptr);
    ModalScript script({ModalScript::WaitForControl(IDC_K_DESIGN_WND), ModalScript::Do([&](HWND dlg) {
                            *editor = dlg;
                            auto* wnd = DYNAMIC_DOWNCAST(CBasePatternDesignWnd,
                                                         CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_K_DESIGN_WND)));
                            // Read from the open editor: the grid has to have as many columns as
                            // bars were handed over, or the last ones would have no place.
                            columns = wnd->GetSetting()->GetColumns();
                            wrong = BarsNotShown(wnd, DarkColorSet::kWindow, RGB(255, 0, 0), DarkColorSet::kFallingBar,
                                                 DarkColorSet::kText, DarkColorSet::kText);
                            // The last bar takes a click like any other.
                            CKPatternDesignView* view = DYNAMIC_DOWNCAST(CKPatternDesignView, wnd->GetView());
                            CRect body;
                            view->GetBarRects(&body, nullptr, nullptr, 29, FALSE);
                            CPoint at = body.CenterPoint();
                            // The release is queued before the press is sent. Should the press
                            // start a tracking loop of its own, the release is already waiting to
                            // end it, and SendMessage returns.
                            view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
                            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
                            selected = view->GetSelectedBar();
                        }),
                        ModalScript::Post(IDC_DESIGN_CANCEL), [editor]() { return !::IsWindow(*editor); }});
    // No result structure is passed here, so this run also covers a caller that does not want the
    // outcome.
    EXPECT_EQ(owner.RunImportDesign(2, ThirtyBars(), parent, nullptr), 1);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(columns, 30);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(selected, 29);
}

// The library's pages open the editor on the same colours.
TEST_F(Editor, TheLibrarysEditorDrawsOnTheHostsColours)
{
    DialogWatcher boxes(IDNO);
    std::vector<std::string> wrong{"the editor did not open"};
    auto editor = std::make_shared<HWND>(nullptr);
    ModalScript script({ModalScript::WaitForControl(IDC_K_DESIGN_WND), ModalScript::Do([&](HWND dlg) {
                            *editor = dlg;
                            for (UINT id : {ID_DESIGN_ADD_RISE, ID_DESIGN_ADD_FALL, ID_DESIGN_ADD_FLAT})
                                ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
                            auto* wnd = DYNAMIC_DOWNCAST(CBasePatternDesignWnd,
                                                         CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_K_DESIGN_WND)));
                            wrong = BarsNotShown(wnd, DarkColorSet::kWindow, RGB(255, 0, 0), DarkColorSet::kFallingBar,
                                                 DarkColorSet::kText, DarkColorSet::kText);
                        }),
                        ModalScript::Post(IDC_DESIGN_CANCEL), [editor]() { return !::IsWindow(*editor); }});
    // Required by the call but not looked at: this test is about the drawing, and the design is
    // cancelled.
    _tagPatternEditResult result;
    // The page hands over the host's window background, as it reads it.
    GetGroupPageDialogs()->RunDesign(&owner, 2, &mgr, 1, "", DarkColorSet::kWindow, result);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST_F(ImportEditor, OtherKindsAndAMainWindowWithoutItsLibraryOpenNothing)
{
    g_designPatDataMgr.SetKind(3);   // marks the library the editor would reload
    _tagPatternEditResult result;
    // Kind 4 has no editor, so the call returns 0. The next call uses a kind that has one, but its
    // main window lacks the pane. In both cases the mark of 3 must survive, because opening an
    // editor would set the manager to the editor's kind.
    EXPECT_EQ(owner.RunImportDesign(4, FiveBars(), nullptr, &result), 0);
    owner.OpenDesign(2, FiveBars(), nullptr);   // no left pane
    EXPECT_EQ(g_designPatDataMgr.GetKind(), 3);
}

TEST_F(Editor, ANewDesignIsSavedUnderTheNameTheNameDialogAsksFor)
{
    KEditor dlg(&mgr, 1, IDD_K_DESIGN);
    dlg.realNameDialog = true;
    dlg.steps = {
        [](KEditor& d) {
            d.Command(ID_DESIGN_ADD_RISE);
            d.Command(ID_DESIGN_ADD_FALL);
            d.PostKey(WM_SYSKEYDOWN, 'S');
        },
    };
    // Two drivers work together here: the editor's own steps build the design and press Alt+S, and
    // this script waits for the edit box of the name dialog, fills it in and confirms. The blanks
    // around the name have to be trimmed, as the result is expected to read Real.
    ModalScript script({ModalScript::WaitForControl(IDC_PTN_NAME_EDIT),
                        ModalScript::SetText(IDC_PTN_NAME_EDIT, "  Real  "), ModalScript::Post(IDOK)});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    const _tagPatternEditResult& r = dlg.GetEditResult();
    EXPECT_EQ(r.done, 1);
    EXPECT_EQ(r.operation, PTN_EDIT_SAVED_NEW);
    EXPECT_EQ(r.name, "Real");
    // The script picks no group, so Tops, the only one in this library, is what the dialog offers
    // by itself.
    EXPECT_EQ(r.group, "Tops");
    EXPECT_EQ(BarsOf(PatternPath("Real")), 2);
    CString stored;
    EXPECT_TRUE(CPatUtil::GetPatternNodeName(stored, "Real", "Tops", &mgr));
}
