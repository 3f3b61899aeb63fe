// Fixtures of the library UI tests: a user library on disk over the fake
// host, a window that hosts pattern lists and records what they report, and
// a thumbnail maker that paints plain squares.
#pragma once

#include <afxcmn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "PatternListCtrl.h"
#include "TestSupport.h"

namespace libui {

// The host's message boxes seen since the last call, and forgets them.
std::vector<std::string> TakeMessages();
// The text of a string of the resource library.
std::string Text(UINT id);
// The name of a file or folder as the disk stores it; empty when missing.
std::string StoredName(const CString& path);
bool FolderExists(const CString& path);

// A library of one kind in one mode under a temporary user folder; the
// module's current manager while it lives.
class Library {
public:
    explicit Library(int kind = PATTERN_KIND_K, int mode = PATTERN_MODE_USER);
    ~Library();

    // Folder and files on disk (user mode), then the tree read again.
    void AddGroup(LPCSTR group, std::vector<std::string> patterns = {});
    void Reload();
    CString KindFolder() const { return mgr.GetKindFolderPath(); }
    CString GroupFolder(LPCSTR group) const { return KindFolder() + "\\" + group; }
    CString PatternFile(LPCSTR group, LPCSTR name) const { return GroupFolder(group) + "\\" + name + ".pat"; }
    bool FileExists(LPCSTR group, LPCSTR name) const;
    // The stored spelling of every group, or every pattern of a group, in
    // tree order, joined by ",".
    std::string Groups() const;
    std::string Patterns(LPCSTR group) const;
    void SetCurrent(LPCSTR group, LPCSTR name = "");

    testing_support::TempFolder folder;
    fakehost::FakeHost host;
    CPatternDlg owner;
    CPatDataMgr mgr;
};

// Paints name-coloured squares; refuses names that start with "bad" and
// records who asked.
class FakeThumbnails {
public:
    CPatternListCtrl::ThumbnailMaker Maker();
    static COLORREF ColorOf(const CString& name);

    std::atomic<int> calls{0};
    std::atomic<int> lastSide{0};
    std::atomic<DWORD> lastThread{0};
    std::atomic<int> delayMs{0};

    // The render window of each call, as the calling thread saw it.
    struct Window {
        HWND hWnd;
        bool ownThread;  // made on the calling thread
        bool visible;
    };
    std::vector<Window> Windows();

private:
    int Make(HBITMAP& out, CString name, int side);
    std::mutex m_lock;
    std::vector<Window> m_windows;
};

// A top-level window that hosts one pattern list as its pane would and
// records the list's notifications.
class ListHost : public CWnd, public IPatternListHost {
public:
    struct Note {
        UINT code;
        _tagPatternItemRef ref;
        std::string text;  // PTN_LN_ENDRENAME
    };

    ListHost();
    ~ListHost() override;

    // Makes the list as the pane does (the list still belongs to the host).
    CPatternListCtrl* MakeList(LPCSTR group, int sorted, FakeThumbnails* thumbnails);
    // The same with a thumbnail maker of the test's own.
    CPatternListCtrl* MakeList(LPCSTR group, int sorted, const CPatternListCtrl::ThumbnailMaker& maker);
    void DestroyList();
    // The texts of the list's items in item order, joined by ",".
    std::string Items() const;
    std::vector<Note> Take();

    BOOL SendListNotify(UINT code, LPARAM lParam, LRESULT* answer) override;
    BOOL GetListBkColor(COLORREF* color) override;

    CPatternListCtrl* list = nullptr;  // owned
    std::vector<Note> notes;
    LRESULT renameAnswer = 0;
    bool hasView = true;
    COLORREF viewBkColor = RGB(10, 20, 30);
};

bool SameRef(const _tagPatternItemRef& a, const _tagPatternItemRef& b);
std::string RefText(const _tagPatternItemRef& r);

} // namespace libui
