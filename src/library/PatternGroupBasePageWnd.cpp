/*
 * Runs one group page of the pattern library by joining the list view, which shows groups and
 * patterns, to the data manager, which holds the tree and the current key. Notifications write the
 * selected group or pattern into that key, and commands, dialogs and renames read it back, so the
 * key must be up to date before they run. Deletions and in-place renames change the disk first and
 * the tree second. Derived pages override the virtual operations, and a count of running handlers
 * tells the edit window when the page is idle.
 */
#include "PatternGroupBasePageWnd.h"

#include <CheckFileName.h>
#include <SingleDBChecker.h>
#include <XTPCommandBars.h>
#include <XTPShortcutBar.h>
#include <XmlHelper.h>

#include "GroupPageDialogs.h"
#include "LibraryWndFinder.h"
#include "NameLength.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternFile.h"
#include "PatternDlg.h"
#include "PatternGroupEditWnd.h"
#include "PatternMessages.h"
#include "PatternTypeBasePageWnd.h"
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPatternGroupBasePageWnd, CWnd)

namespace {
const int kLibraryCommands[] = {ID_PTN_LIB_NEW,    ID_PTN_LIB_OPEN,      ID_PTN_LIB_RENAME,
                                ID_PTN_LIB_DELETE, ID_PTN_LIB_COPY,      ID_PTN_LIB_ADD_GROUP,
                                ID_PTN_LIB_RENAME_GROUP, ID_PTN_LIB_DELETE_GROUP};
// An item reference with nothing selected; IsSingle is false for it.
const _tagPatternItemRef kNoItem = {0, 0, -1, -1};

// A null reference counts as no selection, so callers can pass on the pointer of a notification
// unchecked.
bool IsSingle(const _tagPatternItemRef* ref)
{
    return ref && ref->selected && !ref->multiple;
}

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Brackets a use of the host XML library.
struct XmlScope {
    // The readers of PatternFile expect their caller to have initialised the library; the
    // destructor balances that on every way out of the block.
    XmlScope() { CXmlHelperMgr::Initialize(); }
    ~XmlScope() { CXmlHelperMgr::Uninitialize(); }
};
} // namespace

// When set, this takes the place of the popup menu: TrackMenu sends the command it returns and
// opens no menu.
CPatternGroupBasePageWnd::MenuTracker CPatternGroupBasePageWnd::s_menuTracker;

// Each command range takes in every id between its two ends, so an id added inside one reaches the
// handler and does nothing until the handler has a case for it.
BEGIN_MESSAGE_MAP(CPatternGroupBasePageWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(ID_PTN_LIB_NEW, ID_PTN_LIB_DELETE_GROUP, OnLibraryCommand)
    ON_MESSAGE(WM_PTN_LIST_NOTIFY, OnListNotify)
    ON_COMMAND_RANGE(ID_PTN_ITEM_OPEN, ID_PTN_ITEM_COPY, OnItemMenuCommand)
    ON_COMMAND_RANGE(ID_PTN_AREA_ADD_GROUP, ID_PTN_AREA_NEW, OnEmptyAreaCommand)
    ON_MESSAGE(WM_PTN_GROUPBAR_NOTIFY, OnGroupBarNotify)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
END_MESSAGE_MAP()

CPatternGroupBasePageWnd::CPatternGroupBasePageWnd() = default;

// The global current manager is cleared only if it is this page's own, because a page created
// later may have put its manager there. This must come before the delete, or the global would
// point to a freed object.
CPatternGroupBasePageWnd::~CPatternGroupBasePageWnd()
{
    delete m_pListView;
    if (GetCurrentPatDataMgr() == m_pDataMgr)
        SetCurrentPatDataMgr(nullptr);
    delete m_pDataMgr;
    delete m_pKeptItem;
}

// ---------------------------------------------------------------------------
// Windows above the page

CPatternDlg* CPatternGroupBasePageWnd::GetMainDlg() const
{
    return FindAncestorWnd<CPatternDlg>(this);
}

CPatternTypeBasePageWnd* CPatternGroupBasePageWnd::GetTypePage() const
{
    return FindAncestorWnd<CPatternTypeBasePageWnd>(this);
}

CPatternGroupEditWnd* CPatternGroupBasePageWnd::GetEditWnd() const
{
    return FindAncestorWnd<CPatternGroupEditWnd>(this);
}

// Each handler that may run a dialog or a menu holds one of these. Handlers nest: a menu command
// sent from inside OnListNotify raises the count from 1 to 2, and it falls back to 1 when the
// command is done.
CPatternGroupBasePageWnd::CBusyScope::CBusyScope(CPatternGroupBasePageWnd* page) : m_page(page)
{
    ++m_page->m_nBusy;
}

// Only the outermost scope brings the count to 0 and reports the page idle. The page must still
// exist at that moment, since both the count and the edit window are reached through it.
CPatternGroupBasePageWnd::CBusyScope::~CBusyScope()
{
    if (--m_page->m_nBusy == 0)
        if (CPatternGroupEditWnd* frame = m_page->GetEditWnd())
            frame->OnPageIdle();
}

// No main window counts as offline, so a page without one runs no commands.
BOOL CPatternGroupBasePageWnd::IsOwnerOnline() const
{
    CPatternDlg* dlg = GetMainDlg();
    return dlg && !dlg->m_bOffline;
}

// Null also while the main window is not ready to open a dialog; callers then return 0 before
// anything is changed.
CPatternDlg* CPatternGroupBasePageWnd::DialogParent() const
{
    CPatternDlg* dlg = GetMainDlg();
    return dlg && dlg->CanOpenDialog() ? dlg : nullptr;
}

// ---------------------------------------------------------------------------
// Virtual operations of the base

void CPatternGroupBasePageWnd::GetDisabledCommands(std::vector<int>& commands) const
{
    commands.clear();
}

int CPatternGroupBasePageWnd::LoadPatterns()
{
    return 0;
}

int CPatternGroupBasePageWnd::IsUserPage() const
{
    return 0;
}

void CPatternGroupBasePageWnd::SetupDataMgr()
{
}

void CPatternGroupBasePageWnd::OnPresetReply(CPatCmdSvcMgr*, LPCSTR)
{
}

void CPatternGroupBasePageWnd::ClearPresets()
{
}

BOOL CPatternGroupBasePageWnd::GetContextMenuIndex(int, int& index) const
{
    index = -1;
    return FALSE;
}

// Opening and renaming work on one pattern, so they are greyed when several are selected; the
// other entries are left as they are.
void CPatternGroupBasePageWnd::AdjustContextMenu(CMenu* menu, int multiple)
{
    if (menu && multiple) {
        menu->EnableMenuItem(ID_PTN_ITEM_OPEN, MF_BYCOMMAND | MF_GRAYED);
        menu->EnableMenuItem(ID_PTN_ITEM_RENAME, MF_BYCOMMAND | MF_GRAYED);
    }
}

// Opening and renaming need exactly one pattern, while copying and deleting take one or more. With
// three selected on a writable page, copy and delete are enabled and the other two are not; a
// read-only page also loses rename and delete.
void CPatternGroupBasePageWnd::UpdateToolbarState(const _tagPatternItemRef* ref)
{
    BOOL single = IsSingle(ref);
    BOOL any = ref && ref->selected;
    SetCommandEnabled(ID_PTN_LIB_OPEN, single);
    SetCommandEnabled(ID_PTN_LIB_COPY, any);
    SetCommandEnabled(ID_PTN_LIB_RENAME, m_bReadOnly ? FALSE : single);
    SetCommandEnabled(ID_PTN_LIB_DELETE, m_bReadOnly ? FALSE : any);
}

int CPatternGroupBasePageWnd::OnGroupRButtonDown(CPoint)
{
    return 1;
}

int CPatternGroupBasePageWnd::OnClickSelectedGroup(CPoint)
{
    return 1;
}

// Pattern commands go off with the change of group and come back when the list reports a selected
// pattern through UpdateToolbarState.
int CPatternGroupBasePageWnd::OnGroupSelected(CXTPShortcutBarItem* item)
{
    if (item)
        SetCurrentGroup(item->GetCaption());
    DisablePatternCommands();
    return 0;
}

// Handles the notice that the group is about to change: the selection in the list is dropped, and
// the listener gets an empty summary so that it does not keep showing the earlier pattern.
int CPatternGroupBasePageWnd::OnGroupSelChanging(CXTPShortcutBarItem*)
{
    if (m_pListView)
        m_pListView->ClearPatternSelection();
    NotifySelectionCleared();
    return 0;
}

int CPatternGroupBasePageWnd::BeginRename(const _tagPatternItemRef*)
{
    return 0;
}

void CPatternGroupBasePageWnd::GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef*)
{
    summary.Clear();
}

// The content is read only for a single selection, with kind, mode and group taken from the
// current key and the name from the item. The item is stored even when nothing was read, so a
// listener can tell several selected patterns from none although Data is empty in both cases.
// Returns 0 when no content was found.
int CPatternGroupBasePageWnd::FillSummary(PatternSummary& summary, const _tagPatternItemRef* ref)
{
    summary.Clear();
    if (!ref || !m_pDataMgr)
        return 0;
    int found = 0;
    if (IsSingle(ref) && m_pListView) {
        _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
        key.name = m_pListView->GetPatternName(ref);
        _tagPatternContent content;
        XmlScope xml;
        found = ReadPatternContent(key, content);
        if (found) {
            summary.Data = content.Data;
            summary.ID = content.ID;
            summary.Name = content.Name;
            summary.Desc = content.Desc;
        }
    }
    summary.item = *ref;
    return found;
}

int CPatternGroupBasePageWnd::ReadPatternContent(const _tagPatNodeKey&, _tagPatternContent&)
{
    return 0;
}

// ---------------------------------------------------------------------------
// Creation and layout

int CPatternGroupBasePageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    InitCommandStates();
    if (!CreateListView())
        return -1;
    if (!CreateDataMgr()) {
        DestroyListView();
        return -1;
    }
    return 0;
}

int CPatternGroupBasePageWnd::CreateListView()
{
    DestroyListView();
    // IsUserPage is virtual, which is why the view is made here and not in the constructor, where
    // the answer of a derived page could not be reached. The view starts with an empty rectangle
    // and gets its size from OnSize.
    m_pListView = new CPatternXtpListView(IsUserPage());
    if (!m_pListView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_LISTVIEW)) {
        delete m_pListView;
        m_pListView = nullptr;
        return 0;
    }
    m_pListView->SetNotifyWnd(m_hWnd);
    return 1;
}

int CPatternGroupBasePageWnd::CreateDataMgr()
{
    delete m_pDataMgr;
    m_pDataMgr = new CPatDataMgr;
    // The manager's folder paths are empty without an owner, so the owner is set before anything
    // is loaded.
    m_pDataMgr->SetOwner(GetMainDlg());
    SetCurrentPatDataMgr(m_pDataMgr);
    return 1;
}

// The window is destroyed before its object is deleted, and the pointer ends null. A second call
// therefore does nothing, and handlers that test the pointer see that there is no list.
void CPatternGroupBasePageWnd::DestroyListView()
{
    if (!m_pListView)
        return;
    if (m_pListView->GetSafeHwnd())
        m_pListView->DestroyWindow();
    delete m_pListView;
    m_pListView = nullptr;
}

void CPatternGroupBasePageWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised or empty page leaves the list at its last size. The list may also be missing or
    // have no window yet when the size arrives.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_pListView && m_pListView->GetSafeHwnd())
        m_pListView->MoveWindow(0, 0, cx, cy, TRUE);
}

void CPatternGroupBasePageWnd::OnDestroy()
{
    // The list goes while the page window still exists; the data manager stays until the
    // destructor.
    DestroyListView();
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Current key

void CPatternGroupBasePageWnd::SetCurrentGroup(CString name)
{
    if (!m_pDataMgr)
        return;
    // This setter and the three after it read the whole key, replace one field and write it back,
    // so the other fields keep their values. Changing the group, for instance, leaves the pattern
    // name alone.
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    key.group = name;
    m_pDataMgr->SetCurrentKey(key);
}

void CPatternGroupBasePageWnd::SetCurrentPattern(CString name)
{
    if (!m_pDataMgr)
        return;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    key.name = name;
    m_pDataMgr->SetCurrentKey(key);
}

void CPatternGroupBasePageWnd::SetCurrentKind(int kind)
{
    if (!m_pDataMgr)
        return;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    key.kind = kind;
    m_pDataMgr->SetCurrentKey(key);
}

void CPatternGroupBasePageWnd::SetCurrentMode(int mode)
{
    if (!m_pDataMgr)
        return;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    key.mode = mode;
    m_pDataMgr->SetCurrentKey(key);
}

// With no pattern or several selected the name becomes empty, which OnRenamePattern and the single
// copy take as nothing to do.
void CPatternGroupBasePageWnd::SetCurrentPatternFromItem(const _tagPatternItemRef* ref)
{
    SetCurrentPattern(IsSingle(ref) && m_pListView ? m_pListView->GetPatternName(ref) : CString());
}

// After the reload the key takes its group from the list's selected item, so that both name the
// same group. If no item is selected, the key keeps the group it had.
int CPatternGroupBasePageWnd::RefreshGroups(CPatDataMgr* mgr, BOOL clear)
{
    if (!mgr || !m_pListView)
        return 0;
    m_pListView->LoadGroups(mgr, clear);
    if (CXTPShortcutBarItem* item = m_pListView->GetSelectedGroupItem())
        SetCurrentGroup(item->GetCaption());
    return 1;
}

// ---------------------------------------------------------------------------
// Command states

void CPatternGroupBasePageWnd::SetCommandEnabled(int command, BOOL enabled)
{
    if (CPatternTypeBasePageWnd* page = GetTypePage())
        page->SetCommandEnabled(command, enabled ? 1 : 0);
}

// Offline, every command is disabled whatever the derived page answers; online, only those it
// lists are.
void CPatternGroupBasePageWnd::InitCommandStates()
{
    BOOL online = IsOwnerOnline();
    std::vector<int> disabled;
    GetDisabledCommands(disabled);
    for (int command : kLibraryCommands) {
        BOOL enabled = online && std::find(disabled.begin(), disabled.end(), command) == disabled.end();
        SetCommandEnabled(command, enabled);
    }
}

// Renaming needs one group and deleting needs two: with a single group only rename is enabled,
// with two both are. Offline the states stay as they are.
void CPatternGroupBasePageWnd::UpdateGroupCommands()
{
    if (!IsOwnerOnline() || !m_pListView)
        return;
    int count = m_pListView->GetGroupCount();
    SetCommandEnabled(ID_PTN_LIB_RENAME_GROUP, count >= 1);
    SetCommandEnabled(ID_PTN_LIB_DELETE_GROUP, count >= 2);
}

void CPatternGroupBasePageWnd::DisablePatternCommands()
{
    for (int command : {ID_PTN_LIB_OPEN, ID_PTN_LIB_COPY, ID_PTN_LIB_RENAME, ID_PTN_LIB_DELETE})
        SetCommandEnabled(command, FALSE);
}

// A nonzero wParam disables all library commands. Zero changes nothing, so this handler does not
// enable them again.
LRESULT CPatternGroupBasePageWnd::OnAppState(WPARAM wParam, LPARAM)
{
    if (wParam != 0)
        for (int command : kLibraryCommands)
            SetCommandEnabled(command, FALSE);
    return 0;
}

// ---------------------------------------------------------------------------
// Notifications of the navigator

LRESULT CPatternGroupBasePageWnd::OnListNotify(WPARAM wParam, LPARAM lParam)
{
    CBusyScope busy(this);
    // The end of a rename is answered with -1, the same refusal OnPatternRenamed gives, because 0
    // would report a completed rename.
    if (!IsOwnerOnline())
        return wParam == PTN_LN_ENDRENAME ? -1 : 0;
    // For PTN_LN_ENDRENAME lParam is the new text and not an item, so ref must not be used in that
    // case.
    const _tagPatternItemRef* ref = (const _tagPatternItemRef*)lParam;
    switch (wParam) {
    case PTN_LN_CONTEXTMENU:
        // The key has to name the clicked pattern before the menu opens, because the menu's
        // commands work from the key.
        SelectionSteps(ref);
        ShowContextMenu(ref);
        return 0;
    case PTN_LN_ENDRENAME:
        return OnPatternRenamed(lParam ? CString((LPCSTR)lParam) : CString());
    case PTN_LN_BEGINRENAME:
        BeginRename(ref);
        return 0;
    case PTN_LN_SELCHANGED:
        SelectionSteps(ref);
        return 0;
    case PTN_LN_DBLCLK: {
        PatternSummary summary;
        GetPatternSummary(summary, ref);
        // A pattern that cannot be read (its file changed or went, or holds
        // a pattern of another kind) is no pattern to search with.
        if (IsSingle(ref) && summary.Data.IsEmpty()) {
            ShowMessage(IDS_PTN_PATTERN_UNREADABLE);
            return 0;
        }
        NotifyLibrary(PTN_LIB_PATTERNINFO, (LPARAM)&summary);
        return 0;
    }
    default:
        return 0;
    }
}

// The order matters: the key is set first, because the summary built for the listener takes its
// group, kind and mode from it, and the listener is told last, when key and toolbar already agree
// with the selection.
void CPatternGroupBasePageWnd::SelectionSteps(const _tagPatternItemRef* ref)
{
    SetCurrentPatternFromItem(ref);
    UpdateToolbarState(ref);
    NotifyPatternSelected(ref);
}

LRESULT CPatternGroupBasePageWnd::OnGroupBarNotify(WPARAM wParam, LPARAM lParam)
{
    CBusyScope busy(this);
    if (!IsOwnerOnline())
        return wParam == PTN_GN_ENDRENAME ? -1 : 0;
    // Depending on the code, lParam holds packed coordinates, an item pointer or a text, so this
    // point has a meaning only for the two mouse codes. The casts to short keep negative
    // coordinates: a low word of 0xFFFB gives -5 and not 65531.
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    switch (wParam) {
    case PTN_GN_SELCHANGING:
        OnGroupSelChanging((CXTPShortcutBarItem*)lParam);
        return 0;
    case PTN_GN_RBUTTONDOWN:
        OnGroupRButtonDown(point);
        return 0;
    case PTN_GN_SELCHANGED:
        OnGroupSelected((CXTPShortcutBarItem*)lParam);
        return 0;
    case PTN_GN_CLICKSELECTED:
        OnClickSelectedGroup(point);
        return 0;
    case PTN_GN_ENDRENAME:
        return OnGroupCaptionEdited(lParam ? CString((LPCSTR)lParam) : CString());
    default:
        return 0;
    }
}

// For the summaries, data points to a local variable of the caller, so a listener must copy
// whatever it wants to keep after the call. Without an edit window nobody is told and the result
// is 0.
LRESULT CPatternGroupBasePageWnd::NotifyLibrary(UINT code, LPARAM data)
{
    CPatternGroupEditWnd* frame = GetEditWnd();
    return frame ? frame->NotifyListener(code, data) : 0;
}

void CPatternGroupBasePageWnd::NotifyPatternSelected(const _tagPatternItemRef* ref)
{
    PatternSummary summary;
    GetPatternSummary(summary, ref);
    NotifyLibrary(PTN_LIB_PATTERNSELECTED, (LPARAM)&summary);
}

void CPatternGroupBasePageWnd::NotifySelectionCleared()
{
    PatternSummary summary;
    NotifyLibrary(PTN_LIB_PATTERNSELECTED, (LPARAM)&summary);
}

// ---------------------------------------------------------------------------
// Context menus

void CPatternGroupBasePageWnd::ShowContextMenu(const _tagPatternItemRef* ref)
{
    // The page chooses the submenu by whether something is selected; the base class offers none,
    // so no menu appears there.
    int index = -1;
    if (!ref || !GetContextMenuIndex(ref->selected, index))
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT_MENU) || index < 0 || index >= (int)menu.GetMenuItemCount())
        return;
    CMenu* submenu = menu.GetSubMenu(index);
    if (!submenu)
        return;
    AdjustContextMenu(submenu, ref->multiple);
    // The item is copied because ref belongs to the sender, and the menu command may arrive after
    // the notification has ended. A copy kept from an earlier menu is freed first.
    if (index == MENU_ITEM) {
        FreeKeptItem();
        m_pKeptItem = new _tagPatternItemRef(*ref);
    }
    TrackMenu(submenu);
}

void CPatternGroupBasePageWnd::TrackMenu(CMenu* submenu)
{
    // The command is sent and not posted, so it has finished when TrackMenu returns; 0 stands for
    // no choice.
    if (s_menuTracker) {
        if (UINT command = s_menuTracker(this, submenu))
            SendMessage(WM_COMMAND, command, 0);
        return;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CXTPCommandBars::TrackPopupMenu(submenu, TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CPatternGroupBasePageWnd::FreeKeptItem()
{
    delete m_pKeptItem;
    m_pKeptItem = nullptr;
}

void CPatternGroupBasePageWnd::ResetKeptPoint()
{
    m_nKeptX = 0;
    m_nKeptY = 0;
}

// ---------------------------------------------------------------------------
// Command routing

BOOL CPatternGroupBasePageWnd::CanRunCommands() const
{
    return IsOwnerOnline() && m_pDataMgr && m_pListView;
}

// Both conditions are needed: the read-only flag belongs to the page, while the mode belongs to
// the library in the manager.
BOOL CPatternGroupBasePageWnd::CanEditLibrary() const
{
    return CanRunCommands() && !m_bReadOnly && m_pDataMgr->GetMode() == PATTERN_MODE_USER;
}

void CPatternGroupBasePageWnd::OnLibraryCommand(UINT id)
{
    RunLibraryCommand((int)id);
}

// All library commands pass through here, whether they come from WM_COMMAND or from a direct call.
// The result is that of the operation, or 0 for an unknown id or a page that cannot run commands.
int CPatternGroupBasePageWnd::RunLibraryCommand(int id)
{
    CBusyScope busy(this);
    if (!CanRunCommands())
        return 0;
    switch (id) {
    case ID_PTN_LIB_NEW: return OpenDesign(1);
    case ID_PTN_LIB_OPEN: return OpenDesign(2);
    case ID_PTN_LIB_RENAME: return OnRenamePattern();
    case ID_PTN_LIB_DELETE: return OnDeletePatterns();
    case ID_PTN_LIB_COPY: return CopyPatterns();
    case ID_PTN_LIB_ADD_GROUP: return OnAddCategory();
    case ID_PTN_LIB_RENAME_GROUP: return OnRenameCategory();
    case ID_PTN_LIB_DELETE_GROUP: return OnDeleteCategory();
    default: return 0;
    }
}

void CPatternGroupBasePageWnd::OnItemMenuCommand(UINT id)
{
    CBusyScope busy(this);
    if (CanRunCommands()) {
        switch (id) {
        case ID_PTN_ITEM_OPEN: OpenDesign(2); break;
        // Only the rename needs the kept item, to know which entry to edit; the other commands use
        // the current key and the list's selection.
        case ID_PTN_ITEM_RENAME: BeginRename(m_pKeptItem); break;
        case ID_PTN_ITEM_DELETE: OnDeletePatterns(); break;
        case ID_PTN_ITEM_COPY: CopyPatterns(); break;
        }
    }
    // The copy is freed whether or not a command ran. If the menu is closed without a choice, it
    // stays until the next call of FreeKeptItem or the end of the page.
    FreeKeptItem();
}

void CPatternGroupBasePageWnd::OnEmptyAreaCommand(UINT id)
{
    CBusyScope busy(this);
    if (!CanRunCommands())
        return;
    if (id == ID_PTN_AREA_ADD_GROUP)
        OnAddCategory();
    else if (id == ID_PTN_AREA_NEW)
        OpenDesign(1);
}

// ---------------------------------------------------------------------------
// Design editor and pattern dialogs

int CPatternGroupBasePageWnd::OpenDesign(int openMode)
{
    // The command handlers pass 1 for a new pattern and 2 for opening the current one.
    return OpenDesignDialog(openMode, GetSourceText());
}

int CPatternGroupBasePageWnd::OpenDesignDialog(int openMode, const CString& systemText)
{
    CPatternDlg* main = DialogParent();
    if (!main || !m_pDataMgr)
        return 0;
    // The key is taken before the dialog runs, because ApplyEditResult needs the old group and
    // name to see what has changed. Only line and K patterns can be designed; for any other kind
    // the editor does not open.
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    if (key.kind != PATTERN_KIND_LINE && key.kind != PATTERN_KIND_K)
        return 0;
    COLORREF background = main->GetColorSetProxy()->GetColor(20);
    _tagPatternEditResult result;
    // No return may be placed between AddRef and Release, or the count would stay raised.
    CSingleDBChecker::AddRef();
    GetGroupPageDialogs()->RunDesign(main, key.kind, m_pDataMgr, openMode, systemText, background, result);
    CSingleDBChecker::Release();
    // The 1 returned after this says that the editor was run, not that a pattern was saved;
    // result.done tells the two apart.
    ApplyEditResult(result, key);
    return 1;
}

int CPatternGroupBasePageWnd::OnRenamePattern()
{
    CPatternDlg* main = DialogParent();
    if (!main || !CanEditLibrary())
        return 0;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    if (key.name.IsEmpty())
        return 0;
    _tagPatternEditResult result;
    GetGroupPageDialogs()->RenamePattern(main, m_pDataMgr, key.name, result);
    return ApplyEditResult(result, key);
}

int CPatternGroupBasePageWnd::CopyPatterns()
{
    CPatternDlg* main = DialogParent();
    if (!main || !m_pDataMgr || !m_pListView)
        return 0;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    _tagPatternEditResult result;
    auto* list = m_pListView->GetSelectedList();
    BOOL user = IsUserPage();
    // A system page names its own manager as the source of the copy, while a user page passes
    // null. The text of GetSourceText goes along in both cases.
    CPatDataMgr* source = user ? nullptr : m_pDataMgr;
    CString text = GetSourceText();
    // With several patterns selected the key holds no name, so the names come from the list.
    if (list && list->GetSelectedCount() > 1) {
        GetGroupPageDialogs()->CopyPatterns(main, m_pDataMgr, list->GetSelectedNames(), source, text, result);
    } else {
        if (key.name.IsEmpty())
            return 0;
        // On a user page the original already has this name in the group, so the dialog starts
        // with a unique one; a system pattern is offered under its own name.
        CString preset = user ? CPatUtil::MakeUniquePatternName(key.group, key.name, m_pDataMgr) : key.name;
        GetGroupPageDialogs()->CopyPattern(main, m_pDataMgr, preset, source, text, result);
    }
    ApplyEditResult(result, key);
    return 1;
}

int CPatternGroupBasePageWnd::OnDeletePatterns()
{
    if (!CanEditLibrary())
        return 0;
    if (MessageBox(LoadText(IDS_PTN_DELETE_PATTERNS_TEXT), LoadText(IDS_PTN_DELETE_PATTERNS_CAPTION),
                   MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return 0;
    auto* list = m_pListView->GetSelectedList();
    if (!list)
        return 0;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    int result = 0;
    // Each pattern goes in the order file, tree node, list item, and a failed step skips the rest
    // for that pattern only. The loop then continues, so the returned value is the outcome of the
    // last pattern: if the second of three fails and the third succeeds, the result is that
    // success.
    for (const CString& file : list->GetSelectedPatternFiles()) {
        CString name = CPatUtil::GetFileTitle(file);
        result = CPatUtil::DeletePatternFile(name, key.group, m_pDataMgr);
        if (!result)
            continue;
        _tagPatNodeKey patternKey = key;
        patternKey.name = name;
        result = m_pDataMgr->DeletePattern(patternKey);
        if (!result)
            continue;
        result = m_pListView->RemovePattern(name);
    }
    // The removed items took the selection with them.
    _tagPatternItemRef ref = kNoItem;
    // Patterns that could not be removed may still be selected, so the key, the toolbar and the
    // listener are told what is left: several, a single one with its index, or none.
    std::vector<CString> left = list->GetSelectedNames();
    if (left.size() > 1)
        ref = {1, 1, -1, -1};
    else if (left.size() == 1)
        ref = {1, 0, list->FindItem(left[0]), 0};
    SelectionSteps(&ref);
    return result;
}

int CPatternGroupBasePageWnd::OnAddCategory()
{
    CPatternDlg* main = DialogParent();
    if (!main || !CanEditLibrary())
        return 0;
    CString name;
    if (GetGroupPageDialogs()->AddCategory(main, m_pDataMgr, name) != IDOK)
        return 0;
    // Nothing here creates a folder or a tree node; the method relies on the dialog for that and
    // only brings the list and the commands up to date.
    m_pListView->AddGroup(name, TRUE, TRUE);
    UpdateGroupCommands();
    return 1;
}

int CPatternGroupBasePageWnd::OnRenameCategory()
{
    CPatternDlg* main = DialogParent();
    if (!main || !CanEditLibrary() || !m_pListView->GetSelectedGroupItem())
        return 0;
    CString name;
    if (GetGroupPageDialogs()->RenameCategory(main, m_pDataMgr, name) != IDOK)
        return 0;
    return m_pListView->RenameSelectedGroup(name, TRUE);
}

int CPatternGroupBasePageWnd::OnDeleteCategory()
{
    return DeleteCategory(m_pListView ? m_pListView->GetSelectedGroupItem() : nullptr);
}

int CPatternGroupBasePageWnd::DeleteCategory(CXTPShortcutBarItem* item)
{
    // The last group stays: its command is disabled and its menu entry greyed.
    if (!item || !CanEditLibrary() || m_pListView->GetGroupCount() < 2)
        return 0;
    if (MessageBox(LoadText(IDS_PTN_DELETE_GROUP_TEXT), LoadText(IDS_PTN_DELETE_GROUP_CAPTION),
                   MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return 0;
    // The caption is copied now because the item may no longer exist once RemoveGroup has run.
    CString name = item->GetCaption();
    if (name.IsEmpty())
        return 0;
    // The folder goes first: if it cannot be deleted, tree and list still show the group.
    if (!CPatUtil::DeleteGroupFolder(name, m_pDataMgr))
        return 0;
    // The key is a copy with the group replaced and the pattern name emptied, so the group to
    // delete need not be the current one.
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    key.group = name;
    key.name.Empty();
    if (!m_pDataMgr->DeleteGroup(key))
        return 0;
    if (!m_pListView->RemoveGroup(name))
        return 0;
    // The list decides which group is selected after the removal, and the key follows it; with no
    // selected item its group becomes empty.
    CXTPShortcutBarItem* selected = m_pListView->GetSelectedGroupItem();
    SetCurrentGroup(selected ? selected->GetCaption() : CString());
    UpdateGroupCommands();
    return 1;
}

// ---------------------------------------------------------------------------
// What a dialog reports

int CPatternGroupBasePageWnd::ApplyEditResult(const _tagPatternEditResult& result, const _tagPatNodeKey& key)
{
    // The key is the one from before the dialog. For a system library the list on this page does
    // not change: the result lies in the user library, and the type page is asked to go there.
    if (key.mode == PATTERN_MODE_SYSTEM) {
        if (result.done) {
            // The target is kept in a member because PostMessage returns before the message is
            // handled, when a local variable would be gone. A later result overwrites it.
            m_gotoKey.kind = key.kind;
            m_gotoKey.mode = PATTERN_MODE_USER;
            m_gotoKey.group = result.group;
            m_gotoKey.name = result.name;
            CWnd* parent = GetParent();
            if (parent && parent->IsKindOf(RUNTIME_CLASS(CPatternTypeBasePageWnd)))
                parent->PostMessage(WM_PTN_GOTO_GROUP, 0, (LPARAM)&m_gotoKey);
        }
        return 1;
    }
    if (!m_pListView || !m_pDataMgr)
        return 0;
    // This is asked before the new groups are added, since afterwards they would be found too.
    // Patterns are added one by one below only to a group that was already shown.
    BOOL groupShown = m_pListView->FindGroup(result.group) != nullptr;
    // Groups made inside the dialog remain even if it was then cancelled, so they are shown before
    // done is tested.
    for (size_t i = 0; i < result.newGroups.size(); ++i)
        m_pListView->AddGroup(result.newGroups[i], i == 0 && !m_pListView->GetSelectedGroupItem(), TRUE);
    UpdateGroupCommands();
    if (!result.done)
        return 1;
    // RemovePattern is given no group, so the old entry is removed before the selection moves to
    // the target group.
    if (result.operation == PTN_EDIT_RENAMED)
        m_pListView->RemovePattern(key.name);
    if (result.group != key.group && !m_pListView->SelectGroup(result.group))
        m_pListView->AddGroup(result.group, TRUE, TRUE);
    if (result.operation == PTN_EDIT_COPIED_MANY) {
        if (groupShown)
            return AddCopiedPatterns(result.copiedNames, result.group);
        return 1;
    }
    // Operations 1 to 4 concern a single pattern and go on to the thumbnail. 5 has already
    // returned above, so 0 and unknown values end here.
    if (result.operation < PTN_EDIT_SAVED_NEW || result.operation > PTN_EDIT_SAVED)
        return 1;

    HBITMAP hBitmap = nullptr;
    if (!CPatUtil::CreatePatternThumbnail(hBitmap, result.name, result.group, this, m_pDataMgr, CString()) || !hBitmap)
        return 0;
    CBitmap thumbnail;
    // From here the CBitmap owns the handle and deletes it when it goes out of scope, so the
    // pointer passed to the list is valid only during the call.
    thumbnail.Attach(hBitmap);
    // A replaced pattern is updated and not added, which would list it twice. Its entry first
    // takes the name stored in the tree node, then the new thumbnail.
    if (result.overwrite) {
        CString stored;
        if (CPatUtil::PatternExists(result.name, result.group, m_pDataMgr, FALSE) &&
            CPatUtil::GetPatternNodeName(stored, result.name, result.group, m_pDataMgr))
            m_pListView->RenamePattern(result.name, stored, result.group);
        m_pListView->UpdatePatternThumbnail(result.name, result.group, &thumbnail);
    } else if (result.operation == PTN_EDIT_SAVED) {
        m_pListView->UpdatePatternThumbnail(result.name, result.group, &thumbnail);
    } else if (groupShown) {
        m_pListView->AddPattern(result.name, result.group, &thumbnail);
    }
    return 1;
}

int CPatternGroupBasePageWnd::AddCopiedPatterns(const std::vector<CString>& names, const CString& group)
{
    // The first thumbnail that cannot be made ends the loop with 0; the copies added before it
    // stay in the list.
    for (const CString& name : names) {
        HBITMAP hBitmap = nullptr;
        if (!CPatUtil::CreatePatternThumbnail(hBitmap, name, group, this, m_pDataMgr, CString()) || !hBitmap)
            return 0;
        CBitmap thumbnail;
        thumbnail.Attach(hBitmap);
        m_pListView->AddPattern(name, group, &thumbnail);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Renames in place

void CPatternGroupBasePageWnd::ShowMessage(UINT stringId)
{
    CPatUtil::ShowMessageById(m_hWnd, stringId, 48);
}

int CPatternGroupBasePageWnd::ValidatePatternName(CString name)
{
    // The name is passed by value, so this trim does not reach the caller; OnPatternRenamed trims
    // its own copy before it uses the name.
    name.Trim();
    if (name.IsEmpty()) {
        ShowMessage(IDS_PTN_NAME_EMPTY);
        return 0;
    }
    if (CountNameCharacters(name) > NAME_LENGTH_LIMIT) {
        ShowMessage(IDS_PTN_NAME_TOO_LONG);
        return 0;
    }
    if (!CCheckFileName::IsValidName(m_hWnd, name, 1))
        return 0;
    _tagPatNodeKey key = m_pDataMgr ? m_pDataMgr->GetCurrentKey() : _tagPatNodeKey();
    // An existing name is refused unless it is the current pattern's own, compared without regard
    // to case: "Dots" can thus become "dots", but not take the name of another pattern.
    if (!m_pDataMgr ||
        (CPatUtil::PatternExists(name, key.group, m_pDataMgr, TRUE) && name.CompareNoCase(key.name) != 0)) {
        ShowMessage(IDS_PTN_NAME_EXISTS);
        return 0;
    }
    return 1;
}

int CPatternGroupBasePageWnd::ValidateGroupName(CString name)
{
    name.Trim();
    if (name.IsEmpty()) {
        ShowMessage(IDS_GROUP_NAME_EMPTY);
        return 0;
    }
    if (CountNameCharacters(name) > NAME_LENGTH_LIMIT) {
        ShowMessage(IDS_GROUP_NAME_TOO_LONG);
        return 0;
    }
    if (!CCheckFileName::IsValidName(m_hWnd, name, 1))
        return 0;
    // As with patterns, the current group's own name in different case is no conflict.
    if (!m_pDataMgr || (CPatUtil::GroupExists(name, m_pDataMgr, TRUE) &&
                        name.CompareNoCase(m_pDataMgr->GetCurrentKey().group) != 0)) {
        ShowMessage(IDS_GROUP_NAME_EXISTS);
        return 0;
    }
    return 1;
}

// Returns 0 after a rename, 1 when the trimmed text equals the current name and nothing needs
// doing, and -1 when the rename is refused or fails. OnListNotify hands this value back to the
// list.
int CPatternGroupBasePageWnd::OnPatternRenamed(CString newName)
{
    if (!m_pDataMgr || m_bReadOnly || m_pDataMgr->GetMode() != PATTERN_MODE_USER)
        return -1;
    newName.Trim();
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    if (newName == key.name)
        return 1;
    if (!ValidatePatternName(newName))
        return -1;
    // The list shows the new text only when file and node both carry it.
    if (!CPatUtil::RenamePatternFile(key.name, newName, key.group, m_pDataMgr))
        return -1;
    if (!CPatUtil::MovePatternNode(key.name, key.group, newName, key.group, m_pDataMgr)) {
        // The node kept its old name, so the file is given its old name again to keep disk and
        // tree in step.
        CPatUtil::RenamePatternFile(newName, key.name, key.group, m_pDataMgr);
        return -1;
    }
    return 0;
}

int CPatternGroupBasePageWnd::OnGroupCaptionEdited(CString newName)
{
    // The notification brings only the text, so the edited group is found by the point kept
    // earlier. The point is reset at once, before any return, so that it serves a single edit.
    CXTPShortcutBarItem* item = m_pListView ? m_pListView->GroupFromPoint(m_nKeptX, m_nKeptY) : nullptr;
    ResetKeptPoint();
    if (!item || !m_pDataMgr || m_bReadOnly || m_pDataMgr->GetMode() != PATTERN_MODE_USER)
        return -1;
    newName.Trim();
    CString oldName = item->GetCaption();
    if (newName == oldName)
        return 1;
    if (!ValidateGroupName(newName))
        return -1;
    // The same order and results as in OnPatternRenamed: folder first, then node, and the folder
    // is renamed back if the node cannot follow.
    if (!CPatUtil::RenameGroupFolder(oldName, newName, m_pDataMgr))
        return -1;
    if (!CPatUtil::RenameGroupNode(oldName, newName, m_pDataMgr)) {
        CPatUtil::RenameGroupFolder(newName, oldName, m_pDataMgr);
        return -1;
    }
    return 0;
}
