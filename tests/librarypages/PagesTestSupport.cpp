/*
 * Drives the library pages from tests: it lays out folders and pattern files on disk, opens the
 * main window over a fake host and reads the result back as plain strings. SetUp prepares the
 * bridge and the host settings, the Make calls fill the user library, and Open builds the window
 * that the accessors walk down from. Tests then act through clicks, commands and task answers,
 * each followed by a message pump so that posted work is done before the next check. The fake
 * dialogs and the listener record what the pages ask for and announce.
 */
#include <gtest/gtest.h>

#include "PagesTestSupport.h"

#include "KBHook.h"
#include "PatCmdSvcMgr.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternShortcutBar.h"
#include "PatternSummary.h"

using namespace fakehost;

namespace pagestest {

// MakePattern writes this same text into each file, so its patterns differ only by group and file
// name.
const char kKPatternFile[] = "<Pattern><Type>K</Type><Data>3:40.00,65.00,35.00,60.00,60.00,65.00,35.00,40.00,"
                             "50.00,65.00,35.00,50.00</Data></Pattern>";

// Names go into the attributes unescaped, so they must not contain quotes, ampersands or angle
// brackets.
std::string GroupXml(const char* type, const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
{
    std::string xml = std::string("<Result><Type>") + type + "</Type><Patterns>";
    // IDs run on across groups: A with p1 and p2, then B with p3, gives 1, 2 and 3.
    int id = 1;
    for (const auto& g : groups) {
        xml += "<Group Name=\"" + g.first + "\">";
        for (const auto& p : g.second)
            xml += "<Pattern Name=\"" + p + "\" ID=\"" + std::to_string(id++) + "\" Data=\"2:10,20\" Desc=\"d " + p +
                   "\"/>";
        xml += "</Group>";
    }
    return xml + "</Patterns></Result>";
}

std::string CacheFileBytes(const std::string& reply)
{
    // Copies the four bytes as they lie in memory, so 7 becomes 07 00 00 00 on x86.
    auto int32 = [](int v) { return std::string((const char*)&v, 4); };
    // The header is 16 zero bytes and three ints, 28 bytes in all; a reply of 100 bytes makes a
    // block of 128, and the last int holds 100, with no terminating NUL counted.
    return std::string(16, '\0') + int32(1) + int32(7) + int32((int)reply.size()) + reply;
}

// ---------------------------------------------------------------------------

int FakeDialogs::AddCategory(CWnd*, CPatDataMgr* mgr, CString& name)
{
    opened.push_back("AddCategory");
    return addCategory ? addCategory(mgr, name) : IDCANCEL;
}

int FakeDialogs::RenameCategory(CWnd*, CPatDataMgr* mgr, CString& name)
{
    opened.push_back("RenameCategory");
    return renameCategory ? renameCategory(mgr, name) : IDCANCEL;
}

void FakeDialogs::CopyPattern(CWnd*, CPatDataMgr* mgr, const CString& presetName, CPatDataMgr*, const CString&,
                              _tagPatternEditResult& result)
{
    opened.push_back("CopyPattern");
    lastPreset = presetName;
    // Cleared before the handler runs, so without a handler the caller gets an empty result and
    // not one left from an earlier dialog.
    result.Reset();
    if (copyPattern)
        copyPattern(mgr, presetName, result);
}

void FakeDialogs::RenamePattern(CWnd*, CPatDataMgr* mgr, const CString& presetName, _tagPatternEditResult& result)
{
    opened.push_back("RenamePattern");
    lastPreset = presetName;
    result.Reset();
    if (renamePattern)
        renamePattern(mgr, presetName, result);
}

int FakeDialogs::RunDesign(CWnd*, int kind, CPatDataMgr*, int openMode, const CString&, COLORREF,
                           _tagPatternEditResult& result)
{
    // Kind 2 opened in mode 1 is recorded as "Design2/1". No handler can be set here: the result
    // is always the reset one.
    opened.push_back("Design" + std::to_string(kind) + "/" + std::to_string(openMode));
    result.Reset();
    return 1;
}

// ---------------------------------------------------------------------------

LibraryListener::LibraryListener()
{
    // A popup without WS_VISIBLE: it stays hidden but has a handle that can receive messages.
    CreateEx(0, AfxRegisterWndClass(0), "listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
}

LibraryListener::~LibraryListener()
{
    // Destroyed here, while the WindowProc override still applies; the handle is null if creation
    // failed or the window is already gone.
    if (m_hWnd)
        DestroyWindow();
}

int LibraryListener::Count(WPARAM code) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.code == code;
    return n;
}

LRESULT LibraryListener::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PTN_LIBRARY_NOTIFY)
        return CWnd::WindowProc(message, wParam, lParam);
    Entry e;
    e.code = wParam;
    if (wParam == PTN_LIB_KINDCHANGED || wParam == PTN_LIB_MODECHANGED) {
        // For these two codes lParam points to two ints, the mode first and then the kind.
        const int* v = (const int*)lParam;
        e.mode = v[0];
        e.kind = v[1];
    } else if (lParam) {
        // The strings are copied, so an entry stays valid after the sender's summary is gone. With
        // a null lParam the entry keeps its defaults, index -1 among them.
        const PatternSummary* s = (const PatternSummary*)lParam;
        e.name = (LPCSTR)s->Name;
        e.data = (LPCSTR)s->Data;
        e.selected = s->item.selected;
        e.multiple = s->item.multiple;
        e.index = s->item.index;
    }
    entries.push_back(e);
    return 0;
}

// ---------------------------------------------------------------------------

void Pages::SetUp()
{
    // The bridge is shared by all tests, so state left by the previous one is replaced first.
    TheBridge() = Bridge();
    userPath = temp.File("user");
    installFolder = temp.File("install");
    ::CreateDirectoryA(userPath, nullptr);
    ::CreateDirectoryA(installFolder, nullptr);
    host.settings["System.UserPath"] = (LPCSTR)userPath;
    host.settings["InstallFolder"] = (LPCSTR)installFolder;
    host.settings["System.APPID"] = "TQ";
}

void Pages::TearDown()
{
    // The tracker is static and would otherwise outlive the test.
    CPatternGroupBasePageWnd::SetMenuTracker(nullptr);
    m_win.reset();
    // A test that typed through the keyboard hook leaves nothing behind.
    CKBHook::Instance().SetMainWnd(nullptr);
    CKBHook::Instance().Uninstall();
    // Checked after the window is destroyed, so that uses of the service during its teardown count
    // too.
    EXPECT_EQ(host.cmdService.usesAfterRelease, 0);
}

void Pages::Open(bool online)
{
    // Set before the window is built, so that the pages already find this state while they are
    // created.
    TheBridge().connState = online ? 2 : 1;
    m_win = std::make_unique<shelltest::MainWindow>(host, true, false);
    ASSERT_NE(Page(), nullptr);
    testing_support::PumpMessages();
}

// This and the next four accessors form a chain in which a null at one step gives null in all
// later ones; a non-null Page() therefore proves the whole chain.
CPatternGroupWnd* Pages::Pane() const
{
    return Dlg() ? Dlg()->GetPatternGroupWnd() : nullptr;
}

CPatternGroupEditWnd* Pages::Frame() const
{
    return Pane() ? Pane()->GetEditWnd() : nullptr;
}

CPatternTypeBasePageWnd* Pages::TypePage() const
{
    return Frame() ? Frame()->GetTypePage() : nullptr;
}

CPatternGroupBasePageWnd* Pages::Page() const
{
    return TypePage() ? TypePage()->GetGroupPage() : nullptr;
}

CPatternXtpListView* Pages::Nav() const
{
    return Page() ? Page()->GetListView() : nullptr;
}

CString Pages::KindFolder(const char* kind) const
{
    return userPath + "\\Plugin\\" + kind;
}

void Pages::MakeGroup(const char* kind, const char* group)
{
    ::SHCreateDirectoryExA(nullptr, KindFolder(kind) + "\\" + group, nullptr);
}

void Pages::MakePattern(const char* kind, const char* group, const char* name)
{
    // Creates missing parent folders as well; a group that already exists is left as it is.
    MakeGroup(kind, group);
    testing_support::WriteFile(KindFolder(kind) + "\\" + group + "\\" + name + ".pat", kKPatternFile);
}

bool Pages::Exists(const CString& path) const
{
    // True for folders as well as files.
    return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

std::string Pages::Groups() const
{
    std::string out;
    CPatternXtpShortcutBar* bar = Nav() ? Nav()->GetShortcutBar() : nullptr;
    for (int i = 0; bar && i < bar->GetItemCount(); ++i) {
        CPatternShortcutBarItem* item = bar->GetItem(i);
        if (item->IsExpandButton())
            continue;
        std::string caption = (LPCSTR)item->GetCaption();
        // With B selected among A, B and C this gives "A,[B],C".
        out += (out.empty() ? "" : ",") + (item == bar->GetSelectedItem() ? "[" + caption + "]" : caption);
    }
    return out;
}

CPatternListCtrl* Pages::SelectedList() const
{
    CPatternListCtrl* list = Nav() ? Nav()->GetSelectedList() : nullptr;
    // Its items come with their thumbnails from the list's worker.
    if (list)
        testing_support::PumpUntil([&] { return !list->IsThumbnailThreadRunning(); }, 5000);
    // Handles messages still queued when the worker has ended, before the caller reads the list.
    testing_support::PumpMessages();
    return list;
}

std::string Pages::Patterns() const
{
    std::string out;
    CPatternListCtrl* list = SelectedList();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        out += (out.empty() ? "" : ",") + std::string((LPCSTR)list->GetItemText(i, 0));
    return out;
}

void Pages::SelectPatterns(const std::vector<std::string>& names)
{
    CPatternListCtrl* list = SelectedList();
    ASSERT_NE(list, nullptr);
    // Clears the old selection first, so exactly the given names end up selected; an empty vector
    // selects nothing.
    for (int i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, 0, LVIS_SELECTED);
    for (const std::string& name : names) {
        int i = list->FindItem(name.c_str());
        ASSERT_GE(i, 0) << name;
        list->SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void Pages::Reply(FakeTask* task, const std::string& text)
{
    // Stored before the callback, which passes only the task's id and numbers, not the text.
    task->reply = text;
    static_cast<VXCmdSvr::IVXCmdServiceEvent*>(Dlg())->OnTaskResult(task->Id(), 0, 0, 0);
    testing_support::PumpMessages();
}

void Pages::Fail(FakeTask* task, int code, const char* text)
{
    static_cast<VXCmdSvr::IVXCmdServiceEvent*>(Dlg())->OnTaskError(task->Id(), code, text);
    testing_support::PumpMessages();
}

void Pages::SelectKindTab(int kind)
{
    // A click on the tab, as the user makes it.
    CHotKeyMultiDocTabCtrl* tabs = Frame()->GetTabCtrl();
    CRect rc;
    // Kinds count from 1 and tabs from 0, so kind 2 is the tab at index 1.
    ASSERT_TRUE(tabs->GetItemRect(kind - 1, &rc));
    LPARAM at = MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y);
    tabs->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    tabs->SendMessage(WM_LBUTTONUP, 0, at);
    testing_support::PumpMessages();
}

void Pages::ShowUserK()
{
    if (Frame()->GetKind() != 2)
        SelectKindTab(2);
    // The type page is fetched after the tab click, so the command reaches the page the frame
    // shows now.
    TypePage()->SendMessage(WM_COMMAND, ID_PTN_MODE_USER, 0);
    testing_support::PumpMessages();
}

LRESULT Pages::Command(int id)
{
    // The handler's own result is kept; the pump then lets posted follow-up work finish before the
    // test looks.
    LRESULT r = TypePage()->SendMessage(WM_COMMAND, id, 0);
    testing_support::PumpMessages();
    return r;
}

} // namespace pagestest
