// The patterns of one group as a large-icon list: one item per pattern with
// its name and a thumbnail, the thumbnails rendered on a worker thread of
// the list's own; clicks, selection, double clicks, context menus and
// in-place renames are reported to the group page.
#pragma once

#include <afxcmn.h>

#include <boost/function.hpp>

#include <vector>

#include "ThreadAny.h"

class CBasePatternDesignWnd;
class CListCtrlEdit;
class CPatDataMgr;

// How a list names its selection or one item.
struct _tagPatternItemRef {
    int selected;  // 1 when an item is meant, 0 when nothing is selected
    int multiple;  // 1 when several items are selected
    int index;     // item index; -1 for none or several
    int column;    // sub-item: 0 for one item, -1 otherwise
};

// The data of one item: its name and its image in the normal image list.
class CSortItem {
public:
    CSortItem(const CString& name, int image) : m_strName(name), m_nImage(image) {}
    virtual ~CSortItem() = default;

    CString m_strName;
    int m_nImage;
};

// What a list needs of the group pane that hosts it: the road to its group
// page (pane, navigator view, the view's notify window) and the view's list
// background colour.
class IPatternListHost {
public:
    // Sends WM_PTN_LIST_NOTIFY (code, lParam) to the group page; FALSE, with
    // the answer untouched, when there is no view to send it through.
    virtual BOOL SendListNotify(UINT code, LPARAM lParam, LRESULT* answer) = 0;
    // The list background of the navigator view; FALSE without a view.
    virtual BOOL GetListBkColor(COLORREF* color) = 0;

protected:
    virtual ~IPatternListHost() = default;
};

class CPatternListCtrl : public CListCtrl {
    DECLARE_DYNCREATE(CPatternListCtrl)
public:
    enum { DEFAULT_THUMBNAIL_SIDE = 64, RENDER_WND_ID = 2007, EDITOR_ID = 1121 };
    static const COLORREF THUMBNAIL_MASK = RGB(192, 192, 192);

    // Draws one pattern into a new bitmap of side x side pixels; nonzero on
    // success. Runs on the worker thread (or the UI thread after a font
    // change). The default is CPatUtil::CreatePatternThumbnailInWnd.
    typedef boost::function<int(HBITMAP& out, CString name, CString group, CWnd* parent, const CPatDataMgr* mgr,
                                CString xml, CBasePatternDesignWnd* designWnd, int side)>
        ThumbnailMaker;

    CPatternListCtrl();
    explicit CPatternListCtrl(CString group);
    ~CPatternListCtrl() override;

    virtual void TakeFocus();

    // Set by the pane after creation; null sends no notifications. Not owned.
    // The background, with the names written in black on a light one and in
    // light grey on a dark one, so that they read on either.
    void SetListBkColor(COLORREF back);
    void SetOwnerPane(IPatternListHost* pane) { m_pPane = pane; }
    IPatternListHost* GetOwnerPane() const { return m_pPane; }
    void SetSorted(int sorted) { m_bSorted = sorted; }
    int GetSorted() const { return m_bSorted; }
    const CString& GetGroupName() const { return m_strGroup; }
    // Before the window is created.
    void SetThumbnailMaker(const ThumbnailMaker& maker) { m_thumbnailMaker = maker; }

    // Appends an item with a copy of the thumbnail; its index (0 without an
    // image list).
    int AddPatternItem(CString name, CBitmap* thumbnail);
    // By name without regard to case, when the sorted flag is set.
    void SortItems();
    // First item whose text equals the name without regard to case; -1 when none.
    int FindItem(CString name) const;
    BOOL GetItemImage(int item, int* image) const;
    CString GetItemTextByRef(const _tagPatternItemRef* ref) const;
    BOOL SetItemTextByRef(const _tagPatternItemRef* ref, CString text);
    BOOL DeleteItemByRef(const _tagPatternItemRef* ref);
    // The first item whose text equals the name exactly.
    BOOL DeleteItemByName(CString name);
    int GetSelectedCount() const;
    std::vector<CString> GetSelectedNames() const;
    // The selected patterns as files: a user pattern's own file, a system
    // pattern written to the plug-in folder's "\temp".
    std::vector<CString> GetSelectedPatternFiles() const;
    void ClearSelection();

    // Opens the in-place editor over an item.
    BOOL BeginRename(int selected, int multiple, int index, int column);
    BOOL BeginRenameRef(const _tagPatternItemRef* ref);
    CListCtrlEdit* GetEditor() const { return m_pEditor; }
    const _tagPatternItemRef& GetRenameRef() const { return m_renameRef; }

    DWORD StopThumbnailThread(bool wait);
    BOOL IsThumbnailThreadRunning() const { return m_worker.IsRunning(); }
    void DestroyRenderWnds();
    CBasePatternDesignWnd* GetRenderWnd(int kind) const;
    int GetThumbnailSide() const { return m_nThumbnailSide; }

    // One pass over the group: async (the worker) hands every thumbnail to
    // the UI thread, else items are added directly. The worker's exit code.
    unsigned int RenderThumbnails(int async);

    // Not the selection: the last one reported, and the last item selected.
    int GetReportedSelection() const { return m_nReportedSel; }
    int IsRenameArmed() const { return m_bRenameArmed; }

protected:
    // A design window of the kind, ready to be set up; null while the
    // editor's windows are not part of the module.
    virtual CBasePatternDesignWnd* NewRenderWnd(int kind, CPatDataMgr* mgr);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnThumbnailReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAppState(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Init();
    void OnWorkerInit();
    void OnWorkerStop();
    BOOL IsRenderRunning() const;
    // Sends a notification through the pane; FALSE when it could not be sent.
    BOOL Notify(UINT code, LPARAM lParam, LRESULT* answer = nullptr);
    void NotifySelection(const _tagPatternItemRef& ref);
    // The font of the current manager's owner window; null when none.
    CFont* GetOwnerFont() const;
    BOOL CreateImageList(int side);
    void CreateRenderWnd(CPatDataMgr* mgr);
    void CreateEditor();
    void FreeItemData();
    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM);
    static int EndEditCallback(int reason, WPARAM, LPARAM, void* userData);
    int OnEndEdit(int reason);

    // Selection tracking.
    int m_nReportedSel = -1;
    int m_bRenameArmed = 0;
    int m_nLastSelected = -1;

    IPatternListHost* m_pPane = nullptr;  // not owned
    CString m_strGroup;
    int m_bSorted = 0;
    volatile LONG m_bRenderRunning = 0;
    CThreadAny m_worker;
    _tagPatternItemRef m_renameRef = {0, 0, -1, -1};

    // Hidden windows the thumbnails are drawn in; children of the list.
    CBasePatternDesignWnd* m_pKRenderWnd = nullptr;       // owned
    CBasePatternDesignWnd* m_pLineRenderWnd = nullptr;    // owned
    CBasePatternDesignWnd* m_pSakataRenderWnd = nullptr;  // owned
    CListCtrlEdit* m_pEditor = nullptr;                   // owned

    int m_nLastFontWidth = 0;
    int m_nLastFontHeight = 0;

    CImageList* m_pImageList = nullptr;  // owned
    int m_nThumbnailSide = DEFAULT_THUMBNAIL_SIDE;
    ThumbnailMaker m_thumbnailMaker;
};
