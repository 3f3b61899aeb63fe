// The patterns of one group as a large-icon list: one item per pattern with
// its name and a thumbnail, the thumbnails rendered on a worker thread of
// the list's own; clicks, selection, double clicks, context menus and
// in-place renames are reported to the group page.
#pragma once

#include <afxcmn.h>

#include <boost/function.hpp>

#include <deque>
#include <mutex>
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

    // Draws one pattern into a new bitmap of side x side pixels in the
    // pass's render window; nonzero on success. Runs on the worker thread (or
    // the UI thread after a font change). The default is
    // CPatUtil::CreatePatternThumbnailInWnd.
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
    // Turning it on sorts the items there are.
    void SetSorted(int sorted);
    // The sorted flag from any thread.
    BOOL IsSortedList() const;
    int GetSorted() const { return m_bSorted; }
    CString GetGroupName() const;
    // The group was renamed: the list shows the patterns of the new name.
    void SetGroupName(CString group);
    // Before the window is created.
    void SetThumbnailMaker(const ThumbnailMaker& maker) { m_thumbnailMaker = maker; }

    // Adds an item with a copy of the thumbnail, at its place by name when
    // the sorted flag is set, else at the end; its index (0 without an image
    // list, below 0 when it could not be inserted: then nothing is left of it).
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
    // Destroys a render window left by a pass of this thread.
    void DestroyRenderWnds();
    int GetThumbnailSide() const { return m_nThumbnailSide; }

    // One pass over the group, drawn in one hidden render window of the
    // kind that the pass makes on its own thread and destroys at its end.
    // async (the worker) queues every thumbnail for the UI thread, else
    // items are added directly. The worker's exit code.
    unsigned int RenderThumbnails(int async);

    // Not the selection: the index of the item last reported as the one
    // selected (-1 for none), and whether a click on it starts a rename.
    int GetReportedSelection() const { return IndexOf(m_pReportedSel); }
    int IsRenameArmed() const { return m_bRenameArmed; }

protected:
    // A new design window of the kind for the thumbnails, not yet created
    // (CPatUtil::NewThumbnailWnd): a line window for kind 1, a K-line window
    // for kinds 2 and 3; null for any other kind. The caller's.
    virtual CBasePatternDesignWnd* NewRenderWnd(int kind, CPatDataMgr* mgr);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnThumbnailReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStyleChange(WPARAM wParam, LPARAM lParam);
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
    // The patterns of the list's group in the current library.
    int GetGroupPatternCount() const;
    CBasePatternDesignWnd** RenderWndSlot(int kind);
    // The pass's render window, made on the calling thread; null when none.
    CBasePatternDesignWnd* MakeRenderWnd(CPatDataMgr* mgr, const CString& xml);
    void DestroyRenderWnd(CBasePatternDesignWnd* wnd);
    void CreateEditor();
    void FreeItemData();

    // Items by identity: an item's data outlives every index change.
    CSortItem* DataAt(int index) const;
    int IndexOf(const CSortItem* data) const;
    // The one way an item goes: what pointed at it forgets it.
    void ForgetItem(const CSortItem* data);
    // The item with a copy of the bitmap at its place; as AddPatternItem.
    int InsertThumbnail(const CString& name, HBITMAP bitmap);
    // An item of the image at its place; below 0, and the image and the
    // item's data gone, when it cannot be inserted.
    int InsertPatternItem(const CString& name, int image);
    // Where a new item of that name goes: after every item that does not
    // sort after it.
    int SortedPlace(const CString& name) const;
    // Copies between bitmaps through two memory DCs of the calling thread.
    class CBitsCopier {
    public:
        CBitsCopier();
        ~CBitsCopier();
        // A picture of 24 or 32 bits as top-down 32-bit pixels; false for
        // any other depth.
        bool ReadPixels(HBITMAP from, std::vector<DWORD>& pixels, int& width, int& height);
        // A side x side thumbnail into a strip at toX, with its mask.
        void CopyMasked(HBITMAP to, HBITMAP mask, int toX, HBITMAP from, int side);

    private:
        HDC m_target;
        HDC m_source;
        HDC m_mask;
    };
    // Thumbnails drawn by the worker and not yet taken by the UI thread,
    // side by side in strips as wide as their thumbnails: DIB sections the
    // worker writes in memory, away from the GDI locks the UI thread needs.
    struct ReadyStrip {
        std::vector<CString> names;
        HBITMAP strip = nullptr;  // owned by the queue
        HBITMAP mask = nullptr;   // owned by the queue; set where the list shows through
    };
    // Worker: gathers the pass's thumbnails into strips.
    class CStripWriter {
    public:
        explicit CStripWriter(int side);
        ~CStripWriter();
        CStripWriter(const CStripWriter&) = delete;
        CStripWriter& operator=(const CStripWriter&) = delete;
        // A copy of the thumbnail with its mask; the caller keeps the bitmap.
        void Add(const CString& name, HBITMAP bitmap, CBitsCopier& copier);
        bool IsEmpty() const { return m_open.names.empty(); }
        // Full, or the last strip went a while ago.
        bool IsDue() const;
        // The open strip, cut to its thumbnails; the writer starts a new one.
        ReadyStrip Take();

    private:
        // The pixels last read into the open strip at toX, with their mask.
        void WriteMasked(int toX, int width, int height);

        int m_side;
        double m_lastMs;
        ReadyStrip m_open;
        BYTE* m_bits = nullptr;      // the open strip's pixels, 24 bits each
        BYTE* m_maskBits = nullptr;  // its mask, a bit each
        std::vector<DWORD> m_pixels;
    };
    // Worker: queues a strip (the queue frees it) and tells the UI thread.
    void HandOver(ReadyStrip strip);
    // UI thread: inserts the queued thumbnails for a few milliseconds at
    // most with redraw off, and asks again for the rest.
    void TakeThumbnails();
    void FreeQueuedThumbnails();
    // Worker: no more thumbnails of this pass.
    void EndPass();
    // Redraw stays off while thumbnails stream in, and comes back on a
    // timer and at the end of the pass.
    void HoldRedraw();
    void ReleaseRedraw();

    static int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM);
    static int EndEditCallback(int reason, WPARAM, LPARAM, void* userData);
    int OnEndEdit(int reason);
    void CancelRename();

    // Selection tracking, by item data; never dereferenced.
    const CSortItem* m_pReportedSel = nullptr;
    int m_bRenameArmed = 0;
    const CSortItem* m_pLastSelected = nullptr;

    IPatternListHost* m_pPane = nullptr;  // not owned
    CString m_strGroup;                   // under m_lock: the worker reads it
    int m_bSorted = 0;                    // written under m_lock
    volatile LONG m_bRenderRunning = 0;
    CThreadAny m_worker;
    _tagPatternItemRef m_renameRef = {0, 0, -1, -1};
    const CSortItem* m_pRenameItem = nullptr;  // the item under rename; never dereferenced

    void InsertStrip(const ReadyStrip& strip);
    mutable std::mutex m_lock;
    std::deque<ReadyStrip> m_ready;
    size_t m_nQueued = 0;         // thumbnails in m_ready
    bool m_bReadyPosted = false;  // a WM_PTN_THUMBNAIL_READY is on its way
    bool m_bPassDone = false;     // the worker queued its last thumbnail
    bool m_bRedrawHeld = false;   // UI thread only
    bool m_bQuietStyle = false;   // the list view is not told of the style changes meanwhile

    // Hidden windows the thumbnails are drawn in, one of the kind at a time:
    // made by a pass on its own thread and destroyed at its end.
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
