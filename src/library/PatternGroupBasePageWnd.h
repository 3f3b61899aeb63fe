// A group page: one library (one kind in one mode) inside the library frame,
// shown by its navigator over the page's own manager. The page keeps the
// manager's current key in step with the selection, sets the library
// commands of its type page, answers the navigator's events, carries the
// library commands out and tells the frame which pattern is selected or
// picked for a search.
#pragma once

#include <afxwin.h>

#include "resource.h"

#include <functional>
#include <vector>

#include "PatNodeKey.h"
#include "PatternEditResult.h"
#include "PatternItemRef.h"
#include "PatternSummary.h"
#include "PatternXtpListView.h"

struct _tagPatternContent;

class CPatCmdSvcMgr;
class CPatDataMgr;
class CPatternDlg;
class CPatternGroupEditWnd;
class CPatternTypeBasePageWnd;
class CXTPShortcutBarItem;

class CPatternGroupBasePageWnd : public CWnd {
    DECLARE_DYNCREATE(CPatternGroupBasePageWnd)
public:
    enum { IDC_LISTVIEW = 2040, IDR_CONTEXT_MENU = 31007, NAME_LENGTH_LIMIT = 64 };
    enum { MENU_ITEM = 0, MENU_GROUP = 1, MENU_AREA = 2 };

    CPatternGroupBasePageWnd();
    ~CPatternGroupBasePageWnd() override;

    // Kind and mode of the library the page shows (0 in the base).
    int GetPageKind() const { return m_nPageKind; }
    int GetPageMode() const { return m_nPageMode; }
    CPatDataMgr* GetDataMgr() const { return m_pDataMgr; }
    CPatternXtpListView* GetListView() const { return m_pListView; }
    int IsReadOnly() const { return m_bReadOnly; }
    const _tagPatNodeKey& GetGotoKey() const { return m_gotoKey; }
    const _tagPatternItemRef* GetKeptItem() const { return m_pKeptItem; }
    CPoint GetKeptPoint() const { return CPoint(m_nKeptX, m_nKeptY); }

    // The eight commands a page starts with disabled.
    virtual void GetDisabledCommands(std::vector<int>& commands) const;
    // Loads the library; 0 when it cannot.
    virtual int LoadPatterns();
    virtual int IsUserPage() const;
    // The page's kind and mode on the manager and its current key.
    virtual void SetupDataMgr();
    virtual void OnPresetReply(CPatCmdSvcMgr* client, LPCSTR text);
    virtual void ClearPresets();
    // The submenu of menu 31007 for a right click on an item (onItem) or
    // elsewhere; FALSE for no menu.
    virtual BOOL GetContextMenuIndex(int onItem, int& index) const;
    virtual void AdjustContextMenu(CMenu* menu, int multiple);
    virtual void UpdateToolbarState(const _tagPatternItemRef* ref);
    virtual int OnGroupRButtonDown(CPoint point);
    virtual int OnClickSelectedGroup(CPoint point);
    virtual int OnGroupSelected(CXTPShortcutBarItem* item);
    virtual int OnGroupSelChanging(CXTPShortcutBarItem* item);
    virtual int OpenDesign(int openMode);
    virtual int CopyPatterns();
    virtual int BeginRename(const _tagPatternItemRef* ref);
    virtual void GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef* ref);

    // Windows of the chain above the page.
    CPatternDlg* GetMainDlg() const;
    CPatternTypeBasePageWnd* GetTypePage() const;
    CPatternGroupEditWnd* GetEditWnd() const;
    BOOL IsOwnerOnline() const;

    // Current key, one field at a time (nothing without a manager).
    void SetCurrentGroup(CString name);
    void SetCurrentPattern(CString name);
    void SetCurrentKind(int kind);
    void SetCurrentMode(int mode);
    void SetCurrentPatternFromItem(const _tagPatternItemRef* ref);
    int RefreshGroups(CPatDataMgr* mgr, BOOL clear);

    // Command states, sent to the type page.
    void InitCommandStates();
    void UpdateGroupCommands();
    void DisablePatternCommands();
    void SetCommandEnabled(int command, BOOL enabled);

    // The commands.
    int OnRenamePattern();
    int OnDeletePatterns();
    int OnAddCategory();
    int OnRenameCategory();
    int OnDeleteCategory();
    int DeleteCategory(CXTPShortcutBarItem* item);
    int ApplyEditResult(const _tagPatternEditResult& result, const _tagPatNodeKey& key);

    // Renames in place; the answers of PTN_LN_ENDRENAME and PTN_GN_ENDRENAME.
    int OnPatternRenamed(CString newName);
    int OnGroupCaptionEdited(CString newName);
    int ValidatePatternName(CString name);
    int ValidateGroupName(CString name);

    // Runs a library command (40022-40029); refused (0) while offline and
    // without a manager or navigator.
    int RunLibraryCommand(int id);
    BOOL CanRunCommands() const;
    // Commands that change the library on disk: also refused on a read-only
    // page and for a manager that is not of the user library.
    BOOL CanEditLibrary() const;

    // Stands in for the kit's popup tracker (tests): answers the chosen
    // command, 0 for none. Empty: the kit tracks the menu at the cursor.
    typedef std::function<UINT(CPatternGroupBasePageWnd* page, CMenu* submenu)> MenuTracker;
    static void SetMenuTracker(const MenuTracker& tracker) { s_menuTracker = tracker; }

    // While the page runs a modal loop of its own (a dialog, a message box,
    // a menu) it must stay: the frame puts off rebuilding it until then.
    BOOL IsBusy() const { return m_nBusy > 0; }

    // Library notifications through the frame.
    LRESULT NotifyLibrary(UINT code, LPARAM data);
    void NotifyPatternSelected(const _tagPatternItemRef* ref);
    void NotifySelectionCleared();

protected:
    // Marks the page busy for its lifetime; the last one out tells the
    // frame that the page is idle again.
    class CBusyScope {
    public:
        explicit CBusyScope(CPatternGroupBasePageWnd* page);
        ~CBusyScope();
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        CPatternGroupBasePageWnd* m_page;
    };

    virtual int OpenDesignDialog(int openMode, const CString& systemText);
    // The design editor and copy dialogs see the page's group XML (system
    // pages) or nothing.
    virtual CString GetSourceText() const { return CString(); }
    int CreateListView();
    int CreateDataMgr();
    void DestroyListView();
    void ShowContextMenu(const _tagPatternItemRef* ref);
    void SelectionSteps(const _tagPatternItemRef* ref);
    int AddCopiedPatterns(const std::vector<CString>& names, const CString& group);
    // Tracks a submenu of menu 31007 with the page as the command target.
    void TrackMenu(CMenu* submenu);
    void FreeKeptItem();
    void ResetKeptPoint();
    // Clears the summary, then fills it from ReadPatternContent for a single
    // selection and copies the item ref; 1 when the pattern was read.
    int FillSummary(PatternSummary& summary, const _tagPatternItemRef* ref);
    // The pattern of the key (its name replaced by the item's text); 0 here.
    virtual int ReadPatternContent(const _tagPatNodeKey& key, _tagPatternContent& content);
    void ShowMessage(UINT stringId);
    // Every modal dialog of a command needs the main window.
    CPatternDlg* DialogParent() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLibraryCommand(UINT id);
    afx_msg void OnItemMenuCommand(UINT id);
    afx_msg void OnEmptyAreaCommand(UINT id);
    afx_msg LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGroupBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPatternXtpListView* m_pListView = nullptr;   // owned
    CPatDataMgr* m_pDataMgr = nullptr;            // owned
    int m_nKeptX = 0;
    int m_nKeptY = 0;
    _tagPatternItemRef* m_pKeptItem = nullptr;    // owned
    _tagPatNodeKey m_gotoKey;                     // outlives a posted WM_PTN_GOTO_GROUP
    int m_bReadOnly = 0;
    int m_nPageKind = 0;
    int m_nPageMode = 0;
    int m_nBusy = 0;  // CBusyScope

private:
    static MenuTracker s_menuTracker;
};
