/*
 * Sets up what the library UI tests run on: a pattern library in a temporary folder, thumbnails
 * whose colour follows from the pattern name, and a window that records what a pattern list
 * reports. Library ties the fake host, the owner and the manager together and makes that manager
 * the module's current one until it is destroyed. ListHost gives each new list a maker, which may
 * come from FakeThumbnails and may run on a worker thread; the list's reports come back through
 * SendListNotify and are fetched with Take. Message boxes collect in one bridge shared by the
 * tests, so TakeMessages also empties it.
 */
#include "LibraryUiTestSupport.h"

#include <gtest/gtest.h>

#include <XmlHelper.h>
#include <shlobj.h>

#include "BasePatternDesignWnd.h"
#include "PatternFile.h"
#include "PatternMessages.h"

namespace libui {

namespace {

// OLE for the drag-and-drop objects, the XML library for pattern files.
class OleEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        CXmlHelperMgr::Initialize();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp.
        CXmlHelperMgr::Uninitialize();
        ::OleUninitialize();
    }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it. Registration happens
// during static initialisation, before the tests run.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new OleEnvironment);

std::string Join(const CArray<CString, const CString&>& names)
{
    std::string out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out += (i ? "," : "") + std::string((LPCSTR)names[i]);
    return out;
}

} // namespace

std::vector<std::string> TakeMessages()
{
    std::vector<std::string> out;
    // The swap leaves the bridge's list empty, so a second call in a row returns nothing.
    out.swap(fakehost::TheBridge().messages);
    fakehost::TheBridge().messageFlags.clear();
    return out;
}

std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return (LPCSTR)s;
}

std::string StoredName(const CString& path)
{
    // The search returns the directory entry itself, so asking for "tops" gives "Tops" if that is
    // the spelling on disk. Tests can thus see a rename that changes only the case.
    WIN32_FIND_DATAA found = {};
    HANDLE h = ::FindFirstFileA(path, &found);
    if (h == INVALID_HANDLE_VALUE)
        return "";
    ::FindClose(h);
    return found.cFileName;
}

bool FolderExists(const CString& path)
{
    DWORD a = ::GetFileAttributesA(path);
    // The first check is needed because INVALID_FILE_ATTRIBUTES has all bits set: a missing path
    // would otherwise pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// ---------------------------------------------------------------------------
// Library

Library::Library(int kind, int mode)
{
    host.settings["System.UserPath"] = (LPCSTR)folder.Path();
    owner.SetHostApp(&host);
    mgr.SetOwner(&owner);
    mgr.SetKind(kind);
    mgr.SetMode(mode);
    _tagPatNodeKey key;
    key.kind = kind;
    key.mode = mode;
    mgr.SetCurrentKey(key);
    // Only a user library is read from disk. In system mode the tree is not filled here; a test
    // that needs it calls LoadFromXml.
    if (mode == PATTERN_MODE_USER)
        Reload();
    SetCurrentPatDataMgr(&mgr);
}

Library::~Library()
{
    // A library or main window made later may have set its own manager, which then stays.
    // Otherwise the pointer is cleared before mgr goes, so it cannot dangle.
    if (GetCurrentPatDataMgr() == &mgr)
        SetCurrentPatDataMgr(nullptr);
}

void Library::Reload()
{
    // The key is read before the load and put back after it, so the current group and pattern
    // survive whatever the load does to them.
    _tagPatNodeKey key = mgr.GetCurrentKey();
    mgr.LoadFromFolder(KindFolder());
    mgr.SetCurrentKey(key);
}

void Library::AddGroup(LPCSTR group, std::vector<std::string> patterns)
{
    ::SHCreateDirectoryExA(nullptr, GroupFolder(group), nullptr);
    // All patterns of the group share this content, so tests tell them apart by name alone. An
    // empty list of patterns still makes the group's folder.
    _tagPatternContent content;
    content.kind = mgr.GetKind();
    content.Data = mgr.GetKind() == PATTERN_KIND_LINE ? "3:10,50,90" : "1:40,65,35,60";
    for (const std::string& name : patterns)
        WritePatternFile(PatternFile(group, name.c_str()), content);
    Reload();
}

bool Library::FileExists(LPCSTR group, LPCSTR name) const
{
    return ::GetFileAttributesA(PatternFile(group, name)) != INVALID_FILE_ATTRIBUTES;
}

std::string Library::Groups() const
{
    CArray<CString, const CString&> names;
    CBasePatNode* root = mgr.GetRoot();
    for (int i = 0; root && i < root->GetChildCount(); ++i)
        names.Add(root->GetChildAt(i)->GetName());
    return Join(names);
}

std::string Library::Patterns(LPCSTR group) const
{
    CArray<CString, const CString&> names;
    CBasePatNode* node = mgr.FindGroup(group);
    for (int i = 0; node && i < node->GetChildCount(); ++i)
        names.Add(node->GetChildAt(i)->GetName());
    return Join(names);
}

void Library::SetCurrent(LPCSTR group, LPCSTR name)
{
    // Starts from the current key so that kind and mode stay as they are.
    _tagPatNodeKey key = mgr.GetCurrentKey();
    key.group = group;
    key.name = name;
    mgr.SetCurrentKey(key);
}

// ---------------------------------------------------------------------------
// FakeThumbnails

COLORREF FakeThumbnails::ColorOf(const CString& name)
{
    // Red and green stay below 128 and blue runs from 128 to 254. For "up", h is 117 * 31 + 112 =
    // 3739, which gives RGB(27, 29, 128).
    unsigned h = 0;
    for (int i = 0; i < name.GetLength(); ++i)
        h = h * 31 + (unsigned char)name[i];
    // Never the mask colour of the image list.
    return RGB(h % 128, (h / 128) % 128, 128 + (h / 16384) % 127);
}

int FakeThumbnails::Make(HBITMAP& out, CString name, int side)
{
    // Counted before a refusal, so names starting with "bad" add to calls as well.
    ++calls;
    lastSide = side;
    lastThread = ::GetCurrentThreadId();
    if (delayMs > 0)
        ::Sleep(delayMs);
    if (name.Left(3).CompareNoCase("bad") == 0)
        return 0;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, side, side);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT r = {0, 0, side, side};
    HBRUSH brush = ::CreateSolidBrush(ColorOf(name));
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The caller now owns the bitmap. It was deselected above, since a bitmap can be selected into
    // only one DC at a time.
    out = bitmap;
    return 1;
}

CPatternListCtrl::ThumbnailMaker FakeThumbnails::Maker()
{
    // The maker keeps a pointer to this object, so the object must outlive each list that uses it.
    return [this](HBITMAP& out, CString name, CString, CWnd*, const CPatDataMgr*, CString,
                  CBasePatternDesignWnd* wnd, int side) {
        HWND hWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
        {
            // The worker appends while the test's thread may read. The lock ends before Make, so a
            // delay there holds up no reader.
            std::lock_guard<std::mutex> guard(m_lock);
            m_windows.push_back({hWnd, hWnd && ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetCurrentThreadId(),
                                 hWnd && ::IsWindowVisible(hWnd)});
        }
        return Make(out, name, side);
    };
}

std::vector<FakeThumbnails::Window> FakeThumbnails::Windows()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_windows;
}

// ---------------------------------------------------------------------------
// ListHost

ListHost::ListHost()
{
    CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), "list host",
             WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 640, 420, nullptr, nullptr);
}

ListHost::~ListHost()
{
    DestroyList();
    if (m_hWnd)
        DestroyWindow();
}

CPatternListCtrl* ListHost::MakeList(LPCSTR group, int sorted, FakeThumbnails* thumbnails)
{
    // Without thumbnails the maker is empty, and the list keeps its own.
    return MakeList(group, sorted, thumbnails ? thumbnails->Maker() : CPatternListCtrl::ThumbnailMaker());
}

CPatternListCtrl* ListHost::MakeList(LPCSTR group, int sorted, const CPatternListCtrl::ThumbnailMaker& maker)
{
    DestroyList();
    list = new CPatternListCtrl(group);
    // Set before the window is created, so that no thumbnail is asked of the list's own maker
    // first.
    if (maker)
        list->SetThumbnailMaker(maker);
    CRect client;
    GetClientRect(&client);
    if (!list->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS, client, this,
                      3001)) {
        delete list;
        list = nullptr;
        return nullptr;
    }
    list->SetOwnerPane(this);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_BORDERSELECT);
    list->SetSorted(sorted);
    list->SetBkColor(RGB(255, 255, 255));
    list->SetTextBkColor(RGB(255, 255, 255));
    return list;
}

void ListHost::DestroyList()
{
    if (!list)
        return;
    if (list->GetSafeHwnd())
        list->DestroyWindow();
    delete list;
    list = nullptr;
}

std::string ListHost::Items() const
{
    std::string out;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        out += (i ? "," : "") + std::string((LPCSTR)list->GetItemText(i, 0));
    return out;
}

std::vector<ListHost::Note> ListHost::Take()
{
    std::vector<Note> out;
    out.swap(notes);
    return out;
}

BOOL ListHost::SendListNotify(UINT code, LPARAM lParam, LRESULT* answer)
{
    if (!hasView)
        return FALSE;
    // The -9 values mark a note that came without an item reference; -1 would not do, as the list
    // itself sends it for "no item".
    Note note = {code, {-9, -9, -9, -9}, ""};
    // The code decides what lParam points to: the new name for an ended rename, an item reference
    // otherwise. Either is copied, so a note does not depend on the sender's memory.
    if (code == PTN_LN_ENDRENAME)
        note.text = lParam ? (const char*)lParam : "";
    else if (lParam)
        note.ref = *(const _tagPatternItemRef*)lParam;
    notes.push_back(note);
    *answer = code == PTN_LN_ENDRENAME ? renameAnswer : 0;
    return TRUE;
}

BOOL ListHost::GetListBkColor(COLORREF* color)
{
    if (!hasView)
        return FALSE;
    *color = viewBkColor;
    return TRUE;
}

bool SameRef(const _tagPatternItemRef& a, const _tagPatternItemRef& b)
{
    return a.selected == b.selected && a.multiple == b.multiple && a.index == b.index && a.column == b.column;
}

std::string RefText(const _tagPatternItemRef& r)
{
    // Four numbers of at most 11 characters, five punctuation marks and the terminator take 50
    // bytes.
    char buf[64];
    sprintf(buf, "{%d,%d,%d,%d}", r.selected, r.multiple, r.index, r.column);
    return buf;
}

} // namespace libui
