/*
 * Wraps the tree view control: each method fills a TVITEM or similar record, sends it and unpacks
 * the answer. The mask in a record decides which fields the control reads or writes, and the
 * records start zeroed. Except for the text, which needs a growing buffer, each query takes a
 * single exchange.
 */
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxCreateCommonControl(this, ICC_TREEVIEW_CLASSES, WC_TREEVIEWA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxCreateCommonControl(this, ICC_TREEVIEW_CLASSES, WC_TREEVIEWA, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    // Arguments whose bit is missing from nMask are ignored by the control.
    tvis.item.mask = nMask;
    tvis.item.pszText = (LPSTR)lpszItem;
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_CHILDREN;
    // cChildren is a flag and not a count; a failed query also reads as no children.
    return GetItem(&item) ? item.cChildren != 0 : FALSE;
}

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString text;
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_TEXT;
    // Grow until the text is shorter than the buffer.
    for (int size = 256;; size *= 2) {
        item.cchTextMax = size;
        // Set again in each round, because growing the buffer may move it.
        item.pszText = text.GetBuffer(size);
        if (!GetItem(&item)) {
            text.ReleaseBuffer(0);
            return text;
        }
        text.ReleaseBuffer();
        // A full buffer may mean cut text. At 256 a text of 254 bytes is accepted, while 255 bytes
        // lead to another try with 512. The cap of 1 << 20 ends the loop in any case.
        if (text.GetLength() < size - 1 || size >= (1 << 20))
            return text;
    }
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // On failure both output arguments keep their values.
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.hItem = hItem;
    item.mask = TVIF_PARAM;
    // A result of 0 means either a failed query or a stored 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle that receives the
// result, so lpRect is both input and output. It holds real coordinates only when TRUE comes back;
// an item that is not visible gives FALSE.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *(HTREEITEM*)lpRect = hItem;
    return (BOOL)SendMessage(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // pt is in client coordinates of the tree; the flags tell which part of an item was hit.
    TVHITTESTINFO info = {};
    info.pt = pt;
    HTREEITEM h = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return h;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    // The control needs the focus before it starts editing. The edit box belongs to the tree and
    // goes away when editing ends, so the pointer should not be kept.
    return (CEdit*)CWnd::FromHandle((HWND)SendMessage(TVM_EDITLABELA, 0, (LPARAM)hItem));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return (CEdit*)CWnd::FromHandle((HWND)SendMessage(TVM_GETEDITCONTROL));
}

// The tree never destroys these lists itself.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The answer is the list used before, which the caller still has to dispose of if it owns it.
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TVM_SETIMAGELIST, nImageListType, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TVM_GETIMAGELIST, nImageListType));
}
