#include "PatternListCtrl.h"

#include <XTMemDC.h>
#include <XmlHelper.h>
#include <boost/bind/bind.hpp>
#include <shlobj.h>

#include <memory>

#include "BasePatternDesignWnd.h"
#include "KDesignObj.h"
#include "KSetting.h"
#include "LineDesignObj.h"
#include "LineSetting.h"
#include "ListCtrlEdit.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternMessages.h"

namespace {

const _tagPatternItemRef kNoItem = {0, 0, -1, -1};
const _tagPatternItemRef kSeveralItems = {1, 1, -1, -1};

_tagPatternItemRef OneItem(int index)
{
    return _tagPatternItemRef{1, 0, index, 0};
}

// The render windows draw on white without a grid; the line in red and K
// bodies at least 5 pixels high, so that small thumbnails stay readable.
void SetupRenderSetting(CBasePatternSetting& setting)
{
    setting.Reset();
    setting.SetBkColor(RGB(255, 255, 255));
    setting.SetShowGrid(FALSE);
    if (CLineSetting* line = DYNAMIC_DOWNCAST(CLineSetting, &setting)) {
        line->SetPointColor(RGB(255, 0, 0));
        line->SetLineColor(RGB(255, 0, 0));
    } else if (CKSetting* k = DYNAMIC_DOWNCAST(CKSetting, &setting)) {
        if (k->GetMinBodyHeight() < 5)
            k->SetMinBodyHeight(5);
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CPatternListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CPatternListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_PTN_THUMBNAIL_READY, OnThumbnailReady)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

CPatternListCtrl::CPatternListCtrl()
{
    Init();
}

CPatternListCtrl::CPatternListCtrl(CString group) : m_strGroup(group)
{
    Init();
}

void CPatternListCtrl::Init()
{
    using boost::placeholders::_1;
    m_worker.SetInitFunc(boost::bind(&CPatternListCtrl::OnWorkerInit, this));
    m_worker.SetRunFunc(boost::bind(&CPatternListCtrl::RenderThumbnails, this, 1));
    m_worker.SetStopFunc(boost::bind(&CPatternListCtrl::OnWorkerStop, this));
    m_thumbnailMaker = &CPatUtil::CreatePatternThumbnailInWnd;
}

CPatternListCtrl::~CPatternListCtrl()
{
    // The worker must end before the members it reads go.
    m_worker.Stop(TRUE);
    delete m_pEditor;
    delete m_pImageList;
    delete m_pKRenderWnd;
    delete m_pLineRenderWnd;
    delete m_pSakataRenderWnd;
}

void CPatternListCtrl::TakeFocus()
{
    SetFocus();
}

// ---------------------------------------------------------------------------
// Worker

void CPatternListCtrl::OnWorkerInit()
{
    ::InterlockedExchange(&m_bRenderRunning, 1);
}

void CPatternListCtrl::OnWorkerStop()
{
    ::InterlockedExchange(&m_bRenderRunning, 0);
}

BOOL CPatternListCtrl::IsRenderRunning() const
{
    return ::InterlockedCompareExchange(const_cast<volatile LONG*>(&m_bRenderRunning), 0, 0) != 0;
}

DWORD CPatternListCtrl::StopThumbnailThread(bool wait)
{
    return m_worker.Stop(wait ? TRUE : FALSE);
}

CBasePatternDesignWnd* CPatternListCtrl::GetRenderWnd(int kind) const
{
    switch (kind) {
    case 1: return m_pLineRenderWnd;
    case 2: return m_pKRenderWnd;
    case 3: return m_pSakataRenderWnd;
    default: return nullptr;
    }
}

unsigned int CPatternListCtrl::RenderThumbnails(int async)
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr || !m_thumbnailMaker)
        return 0;
    CBasePatternDesignWnd* designWnd = GetRenderWnd(mgr->GetKind());
    CString xml = mgr->GetMode() == PATTERN_MODE_SYSTEM ? GetSysPresetXml() : CString();

    // The names are taken once, under the tree's lock; the UI thread may
    // change the library while the thumbnails are drawn.
    std::vector<CString> names;
    {
        CPatDataMgr::CTreeLock lock(*mgr);
        CPatNodeMap groups = mgr->GetGroupMap();
        auto group = groups.find(m_strGroup);
        if (group == groups.end() || !group->second)
            return 0;
        CPatNodeMap children = group->second->GetChildMap();
        CArray<CString, const CString&> order;
        group->second->GetChildNames(order);
        for (INT_PTR i = 0; i < order.GetSize(); ++i) {
            auto child = children.find(order[i]);
            if (child != children.end() && child->second)
                names.push_back(child->second->GetName());
        }
    }

    for (const CString& name : names) {
        if (async && !IsRenderRunning())
            break;
        HBITMAP hBitmap = nullptr;
        if (!m_thumbnailMaker(hBitmap, name, m_strGroup, this, mgr, xml, designWnd, m_nThumbnailSide) || !hBitmap)
            continue;
        CBitmap bitmap;
        if (!bitmap.Attach(hBitmap)) {
            ::DeleteObject(hBitmap);
            continue;
        }
        if (async) {
            // The list is only touched on the UI thread; a busy UI thread is
            // asked again while the worker may go on.
            for (;;) {
                DWORD_PTR result = 0;
                ::SetLastError(0);
                if (::SendMessageTimeoutA(m_hWnd, WM_PTN_THUMBNAIL_READY, (WPARAM)(LPCSTR)name, (LPARAM)&bitmap,
                                          SMTO_ABORTIFHUNG, 300, &result))
                    break;
                if (!IsRenderRunning() || ::GetLastError() != ERROR_TIMEOUT)
                    break;
            }
        } else {
            AddPatternItem(name, &bitmap);
        }
        bitmap.DeleteObject();
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Items

int CPatternListCtrl::AddPatternItem(CString name, CBitmap* thumbnail)
{
    CImageList* images = GetImageList(LVSIL_NORMAL);
    if (!images || !images->GetSafeHandle())
        return 0;
    int image = ImageList_AddMasked(images->GetSafeHandle(), (HBITMAP)thumbnail->GetSafeHandle(), THUMBNAIL_MASK);
    int index = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, GetItemCount(), name, 0, 0, image,
                           (LPARAM) new CSortItem(name, image));
    if (index < 0)
        return index;
    SortItems();
    return index;
}

int CALLBACK CPatternListCtrl::CompareItems(LPARAM a, LPARAM b, LPARAM)
{
    const CSortItem* first = (const CSortItem*)a;
    const CSortItem* second = (const CSortItem*)b;
    if (!first || !second)
        return 0;
    return first->m_strName.CompareNoCase(second->m_strName);
}

void CPatternListCtrl::SortItems()
{
    if (!m_bSorted)
        return;
    CListCtrl::SortItems(&CPatternListCtrl::CompareItems, 0);
    if (GetSelectedCount() == 1) {
        int selected = GetNextItem(-1, LVNI_SELECTED);
        m_nReportedSel = selected;
        m_nLastSelected = selected;
    }
}

int CPatternListCtrl::FindItem(CString name) const
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemText(i, 0).CompareNoCase(name) == 0)
            return i;
    return -1;
}

BOOL CPatternListCtrl::GetItemImage(int item, int* image) const
{
    if (item < 0 || item >= GetItemCount() || !GetImageList(LVSIL_NORMAL))
        return FALSE;
    const CSortItem* data = (const CSortItem*)GetItemData(item);
    if (!data)
        return FALSE;
    if (image)
        *image = data->m_nImage;
    return TRUE;
}

CString CPatternListCtrl::GetItemTextByRef(const _tagPatternItemRef* ref) const
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return CString();
    return GetItemText(ref->index, ref->column > 0 ? ref->column : 0);
}

BOOL CPatternListCtrl::SetItemTextByRef(const _tagPatternItemRef* ref, CString text)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    SetItemText(ref->index, ref->column > 0 ? ref->column : 0, text);
    if (CSortItem* data = (CSortItem*)GetItemData(ref->index))
        data->m_strName = text;
    SortItems();
    return TRUE;
}

BOOL CPatternListCtrl::DeleteItemByRef(const _tagPatternItemRef* ref)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    CSortItem* data = (CSortItem*)GetItemData(ref->index);
    BOOL deleted = DeleteItem(ref->index);
    if (deleted)
        delete data;
    return deleted;
}

BOOL CPatternListCtrl::DeleteItemByName(CString name)
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemText(i, 0) == name) {
            _tagPatternItemRef ref = OneItem(i);
            return DeleteItemByRef(&ref);
        }
    }
    return FALSE;
}

int CPatternListCtrl::GetSelectedCount() const
{
    return (int)CListCtrl::GetSelectedCount();
}

std::vector<CString> CPatternListCtrl::GetSelectedNames() const
{
    std::vector<CString> names;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        names.push_back(GetItemText(i, 0));
    return names;
}

std::vector<CString> CPatternListCtrl::GetSelectedPatternFiles() const
{
    std::vector<CString> paths;
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr)
        return paths;
    _tagPatNodeKey key = mgr->GetCurrentKey();
    CString plugin = mgr->GetPluginFolderPath();
    CString temp = plugin.IsEmpty() ? CString() : plugin + "\\temp";
    if (key.mode == PATTERN_MODE_SYSTEM && !temp.IsEmpty())
        ::SHCreateDirectoryExA(nullptr, temp, nullptr);

    CString xml = key.mode == PATTERN_MODE_SYSTEM ? GetSysPresetXml() : CString();
    CXmlHelperMgr::Initialize();
    for (const CString& name : GetSelectedNames()) {
        if (key.mode == PATTERN_MODE_SYSTEM) {
            std::unique_ptr<CBasePatternDesignObj> design;
            if (key.kind == PATTERN_KIND_LINE)
                design.reset(new CLineDesignObj);
            else if (key.kind == PATTERN_KIND_K)
                design.reset(new CKDesignObj);
            // A service name becomes a file name here: only plain names do.
            if (!design || temp.IsEmpty() || !IsSafePatName(name))
                continue;
            _tagPatNodeKey pattern = key;
            pattern.name = name;
            CString path = temp + "\\" + name + ".pat";
            // A pattern that could not be written is left out, so that no
            // older file of that name travels in its place.
            if (design->LoadFromXmlEntry(pattern, xml) && design->SaveToFile(path))
                paths.push_back(path);
        } else if (key.mode == PATTERN_MODE_USER) {
            CString path = CPatUtil::GetPatternFilePath(name, key.group, mgr);
            if (!path.IsEmpty())
                paths.push_back(path);
        }
    }
    CXmlHelperMgr::Uninitialize();
    return paths;
}

void CPatternListCtrl::ClearSelection()
{
    SetItemState(-1, 0, (UINT)-1);
    if (m_nReportedSel != -1) {
        m_nReportedSel = -1;
        NotifySelection(kNoItem);
    }
}

void CPatternListCtrl::FreeItemData()
{
    // The items go right after; clearing their data would report changes.
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        delete (CSortItem*)GetItemData(i);
}

// ---------------------------------------------------------------------------
// Notifications

BOOL CPatternListCtrl::Notify(UINT code, LPARAM lParam, LRESULT* answer)
{
    if (!m_pPane)
        return FALSE;
    LRESULT result = 0;
    if (!m_pPane->SendListNotify(code, lParam, &result))
        return FALSE;
    if (answer)
        *answer = result;
    return TRUE;
}

void CPatternListCtrl::NotifySelection(const _tagPatternItemRef& ref)
{
    _tagPatternItemRef copy = ref;
    Notify(PTN_LN_SELCHANGED, (LPARAM)&copy);
}

void CPatternListCtrl::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* nm = (NMLISTVIEW*)pNMHDR;
    int count = GetSelectedCount();
    if (count == 1) {
        int selected = GetNextItem(-1, LVNI_SELECTED);
        if (selected != m_nReportedSel)
            NotifySelection(OneItem(selected));
        m_nReportedSel = selected;
    } else {
        m_nReportedSel = -1;
        NotifySelection(count == 0 ? kNoItem : kSeveralItems);
    }
    if ((nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) && nm->iItem != m_nLastSelected) {
        m_bRenameArmed = 0;
        m_nLastSelected = nm->iItem;
    }
}

void CPatternListCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int count = GetSelectedCount();
    if (count == 0) {
        m_bRenameArmed = 0;
        m_nLastSelected = -1;
        return;
    }
    if (count != 1)
        return;
    int selected = GetNextItem(-1, LVNI_SELECTED);
    if (selected == m_nReportedSel) {
        if (m_bRenameArmed) {
            _tagPatternItemRef ref = OneItem(selected);
            Notify(PTN_LN_BEGINRENAME, (LPARAM)&ref);
        }
        m_bRenameArmed = 1;
    } else {
        m_nReportedSel = selected;
    }
}

void CPatternListCtrl::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TakeFocus();
    NMITEMACTIVATE* nm = (NMITEMACTIVATE*)pNMHDR;
    if (nm->iItem != -1) {
        _tagPatternItemRef ref = OneItem(nm->iItem);
        Notify(PTN_LN_DBLCLK, (LPARAM)&ref);
    }
}

void CPatternListCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!GetOwner() && !GetParent())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int item = HitTest(point);
    _tagPatternItemRef ref;
    if (item < 0) {
        m_nReportedSel = -1;
        m_bRenameArmed = 0;
        m_nLastSelected = -1;
        ref = kNoItem;
    } else {
        m_nReportedSel = item;
        ref = {1, GetSelectedCount() > 1 ? 1 : 0, item, 0};
    }
    Notify(PTN_LN_CONTEXTMENU, (LPARAM)&ref);
}

// ---------------------------------------------------------------------------
// In-place rename

BOOL CPatternListCtrl::BeginRenameRef(const _tagPatternItemRef* ref)
{
    if (!ref)
        return FALSE;
    return BeginRename(ref->selected, ref->multiple, ref->index, ref->column);
}

BOOL CPatternListCtrl::BeginRename(int selected, int multiple, int index, int column)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    try {
        CRect rect;
        GetSubItemRect(index, column > 0 ? column : 0, LVIR_LABEL, rect);
        if (rect.top > 2)
            rect.top -= 2;
        m_renameRef = {selected, multiple, index, column};
        if (m_pEditor && m_pEditor->GetSafeHwnd()) {
            m_pEditor->MoveWindow(&rect);
            m_pEditor->SetWindowText(GetItemText(index, column > 0 ? column : 0));
            m_pEditor->SendMessage(EM_SETSEL, 0, -1);
            m_pEditor->SendMessage(EM_SCROLLCARET);
            m_pEditor->ShowEdit();
        }
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

int CPatternListCtrl::EndEditCallback(int reason, WPARAM, LPARAM, void* userData)
{
    CPatternListCtrl* list = (CPatternListCtrl*)userData;
    return list ? list->OnEndEdit(reason) : 1;
}

int CPatternListCtrl::OnEndEdit(int reason)
{
    if (!m_pEditor)
        return 1;
    CString name;
    m_pEditor->GetWindowText(name);
    name.Trim();
    if (reason == CListCtrlEdit::END_COMMIT) {
        LRESULT answer = 0;
        if (!Notify(PTN_LN_ENDRENAME, (LPARAM)(LPCSTR)name, &answer) || answer == -1) {
            // Refused: the editor stays for another try.
            m_pEditor->SetFocus();
            m_pEditor->SendMessage(EM_SETSEL, 0, -1);
            m_pEditor->SendMessage(EM_SCROLLCARET);
            return 0;
        }
        if (answer != 1)
            SetItemTextByRef(&m_renameRef, name);
    }
    m_pEditor->SetWindowText("");
    m_pEditor->ShowWindow(SW_HIDE);
    return 1;
}

// ---------------------------------------------------------------------------
// Window

CFont* CPatternListCtrl::GetOwnerFont() const
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    CWnd* owner = mgr ? (CWnd*)mgr->GetOwner() : nullptr;
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return nullptr;
    CFont* font = owner->GetFont();
    return font && font->GetSafeHandle() ? font : nullptr;
}

BOOL CPatternListCtrl::CreateImageList(int side)
{
    std::unique_ptr<CImageList> images(new CImageList);
    if (!images->Create(side, side, ILC_COLOR24 | ILC_MASK, 1, 1))
        return FALSE;
    SetImageList(images.get(), LVSIL_NORMAL);
    delete m_pImageList;
    m_pImageList = images.release();
    m_nThumbnailSide = side;
    return TRUE;
}

CBasePatternDesignWnd* CPatternListCtrl::NewRenderWnd(int kind, CPatDataMgr* mgr)
{
    return nullptr;
}

void CPatternListCtrl::CreateRenderWnd(CPatDataMgr* mgr)
{
    int kind = mgr->GetKind();
    CBasePatternDesignWnd** slot = kind == 1 ? &m_pLineRenderWnd : kind == 2 ? &m_pKRenderWnd
                                                     : kind == 3 ? &m_pSakataRenderWnd : nullptr;
    if (!slot || *slot)
        return;
    CBasePatternDesignWnd* wnd = nullptr;
    try {
        wnd = NewRenderWnd(kind, mgr);
        if (!wnd)
            return;
        wnd->SetSetting(nullptr);
        if (CBasePatternSetting* setting = wnd->GetSetting())
            SetupRenderSetting(*setting);
        wnd->SetPatternXml(GetSysPresetXml());
        CRect rect = kind == 1 ? CRect(0, 0, 64, 64) : CRect(0, 0, 320, 320);
        if (!wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, this,
                         RENDER_WND_ID)) {
            delete wnd;
            return;
        }
        wnd->ShowWindow(SW_HIDE);
        *slot = wnd;
    } catch (...) {
        if (wnd && wnd->GetSafeHwnd())
            wnd->DestroyWindow();
        delete wnd;
    }
}

void CPatternListCtrl::DestroyRenderWnds()
{
    for (CBasePatternDesignWnd** slot : {&m_pKRenderWnd, &m_pLineRenderWnd, &m_pSakataRenderWnd}) {
        if (*slot && ::IsWindow((*slot)->GetSafeHwnd())) {
            (*slot)->DestroyWindow();
            delete *slot;
            *slot = nullptr;
        }
    }
}

void CPatternListCtrl::CreateEditor()
{
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    std::unique_ptr<CListCtrlEdit> editor(new CListCtrlEdit);
    if (!editor->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, EDITOR_ID))
        return;
    editor->SetNotifyCallback(&CPatternListCtrl::EndEditCallback, this);
    if (CFont* font = GetFont())
        editor->SetFont(font, FALSE);
    editor->ShowWindow(SW_HIDE);
    m_pEditor = editor.release();
}

int CPatternListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;

    int side = DEFAULT_THUMBNAIL_SIDE;
    if (CFont* font = GetOwnerFont()) {
        SetFont(font, TRUE);
        LOGFONTA lf = {};
        if (font->GetLogFont(&lf)) {
            m_nLastFontWidth = lf.lfWidth;
            m_nLastFontHeight = lf.lfHeight;
            if (lf.lfHeight)
                side = 5 * abs(lf.lfHeight);
        }
    }
    CreateImageList(side);

    if (CPatDataMgr* mgr = GetCurrentPatDataMgr())
        CreateRenderWnd(mgr);
    m_worker.Start();
    CreateEditor();
    return 0;
}

void CPatternListCtrl::OnSize(UINT nType, int cx, int cy)
{
    TakeFocus();
    CFont* font = GetOwnerFont();
    LOGFONTA lf = {};
    if (font && font->GetLogFont(&lf)) {
        bool widthChanged = m_nLastFontWidth != 0 && lf.lfWidth != m_nLastFontWidth;
        bool heightChanged = m_nLastFontHeight != 0 && lf.lfHeight != m_nLastFontHeight;
        if (widthChanged || heightChanged) {
            // Stored first: the items added below bring scroll bars, whose
            // WM_SIZE would rebuild the list again from within.
            m_nLastFontWidth = lf.lfWidth;
            m_nLastFontHeight = lf.lfHeight;
            // The worker's first pass would add its thumbnails a second time.
            StopThumbnailThread(true);
            SetFont(font, TRUE);
            FreeItemData();
            DeleteAllItems();
            if (m_pImageList)
                m_pImageList->Remove(-1);
            CreateImageList(lf.lfHeight ? 5 * abs(lf.lfHeight) : (int)DEFAULT_THUMBNAIL_SIDE);
            RenderThumbnails(0);
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
    }
    CListCtrl::OnSize(nType, cx, cy);
}

void CPatternListCtrl::OnDestroy()
{
    StopThumbnailThread(true);
    SetImageList(nullptr, LVSIL_NORMAL);
    delete m_pImageList;
    m_pImageList = nullptr;
    FreeItemData();
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    CListCtrl::OnDestroy();
}

void CPatternListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CXTMemDC memDC(&dc, client, GetBkColor());
    DefWindowProc(WM_PAINT, (WPARAM)memDC.GetSafeHdc(), 0);
}

BOOL CPatternListCtrl::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CPatternListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPatternListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CPatternListCtrl::OnThumbnailReady(WPARAM wParam, LPARAM lParam)
{
    if (wParam && lParam)
        AddPatternItem((LPCSTR)wParam, (CBitmap*)lParam);
    return 0;
}

void CPatternListCtrl::SetListBkColor(COLORREF back)
{
    const int luma = (GetRValue(back) * 299 + GetGValue(back) * 587 + GetBValue(back) * 114) / 1000;
    SetBkColor(back);
    SetTextColor(luma < 128 ? RGB(220, 220, 220) : RGB(0, 0, 0));
}

LRESULT CPatternListCtrl::OnColorSetChanged(WPARAM, LPARAM)
{
    COLORREF color;
    if (m_pPane && m_pPane->GetListBkColor(&color)) {
        SetListBkColor(color);
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CPatternListCtrl::OnAppState(WPARAM, LPARAM)
{
    return 0;
}
