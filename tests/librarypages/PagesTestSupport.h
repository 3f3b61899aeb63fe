// The library pages inside a real main window over the fake host, with the
// user library and the install folder in a temporary folder.
#pragma once

#include <afxwin.h>

#include <XTPShortcutBar.h>

#include "GroupPageDialogs.h"
#include "PatternGroupBasePageWnd.h"
#include "PatternGroupEditWnd.h"
#include "PatternGroupWnd.h"
#include "PatternTypeBasePageWnd.h"
#include "ShellTestSupport.h"
#include "TestSupport.h"

#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pagestest {

// A K-line pattern file and the group XML of the pattern service.
extern const char kKPatternFile[];
std::string GroupXml(const char* type, const std::vector<std::pair<std::string, std::vector<std::string>>>& groups);
// The host's cache file holding one reply.
std::string CacheFileBytes(const std::string& reply);

// The dialogs of the commands, answered by the test.
class FakeDialogs : public CGroupPageDialogs {
public:
    FakeDialogs() { SetGroupPageDialogs(this); }
    ~FakeDialogs() override { SetGroupPageDialogs(nullptr); }
    // What each dialog does; empty: cancelled.
    std::function<int(CPatDataMgr*, CString&)> addCategory, renameCategory;
    std::function<void(CPatDataMgr*, const CString& preset, _tagPatternEditResult&)> copyPattern, renamePattern;
    std::vector<std::string> opened;  // dialogs in the order they ran
    CString lastPreset;

    int AddCategory(CWnd*, CPatDataMgr* mgr, CString& name) override;
    int RenameCategory(CWnd*, CPatDataMgr* mgr, CString& name) override;
    void CopyPattern(CWnd*, CPatDataMgr* mgr, const CString& presetName, CPatDataMgr*, const CString&,
                     _tagPatternEditResult& result) override;
    void RenamePattern(CWnd*, CPatDataMgr* mgr, const CString& presetName, _tagPatternEditResult& result) override;
    int RunDesign(CWnd*, int kind, CPatDataMgr*, int openMode, const CString&, COLORREF,
                  _tagPatternEditResult& result) override;
};

// What a listener of the library frame hears.
class LibraryListener : public CWnd {
public:
    struct Entry {
        WPARAM code;
        int mode = 0, kind = 0;
        std::string name, data;
        int selected = 0, multiple = 0, index = -1;
    };
    LibraryListener();
    ~LibraryListener() override;
    std::vector<Entry> entries;
    int Count(WPARAM code) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class Pages : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window; online unless the connection is down before.
    void Open(bool online = true);
    CPatternDlg* Dlg() const { return m_win ? m_win->Get() : nullptr; }
    CPatternGroupWnd* Pane() const;
    CPatternGroupEditWnd* Frame() const;
    CPatternTypeBasePageWnd* TypePage() const;
    CPatternGroupBasePageWnd* Page() const;
    CPatternXtpListView* Nav() const;

    CString KindFolder(const char* kind) const;  // "K" or "Line"
    void MakePattern(const char* kind, const char* group, const char* name);
    void MakeGroup(const char* kind, const char* group);
    bool Exists(const CString& path) const;
    // Group captions in bar order, joined by ","; the selected one in brackets.
    std::string Groups() const;
    // The selected group's list once its thumbnails are in.
    CPatternListCtrl* SelectedList() const;
    // Names of the selected group's list.
    std::string Patterns() const;
    // Selects items of the selected group's list as the user would.
    void SelectPatterns(const std::vector<std::string>& names);
    // The last task made, and the host's answer to it.
    // The last library request; the search panel's own "PatConf" requests are passed over.
    fakehost::FakeTask* LastTask() const
    {
        for (auto it = host.cmdService.tasks.rbegin(); it != host.cmdService.tasks.rend(); ++it)
            if ((*it)->command == "PatPreset")
                return it->get();
        return nullptr;
    }
    void Reply(fakehost::FakeTask* task, const std::string& text);
    void Fail(fakehost::FakeTask* task, int code, const char* text);
    // The K-line user library shown (with the mode button).
    void ShowUserK();
    void SelectKindTab(int kind);
    LRESULT Command(int id);
    std::vector<std::string>& HostMessages() const { return fakehost::TheBridge().messages; }
    int CommandState(int id) const { return TypePage()->GetCommandState(id); }

    fakehost::FakeHost host;
    testing_support::TempFolder temp;
    CString userPath, installFolder;
    std::unique_ptr<shelltest::MainWindow> m_win;
};

} // namespace pagestest
