/*
 * Drives a list-view control by turning method calls into window messages. Methods that set or
 * read items fill an LVITEMA, whose mask tells the control which fields count, and send its
 * address. Handles that come back are wrapped through the handle maps, and the ownership of image
 * lists is settled with CImageList's permanent map.
 */
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The helper registers the window class before creating the window, which would fail without
    // it, and adds WS_CHILD to the style.
    return AfxCreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEWA, 0, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxCreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_LISTVIEWA, dwExStyle, dwStyle, rect, pParentWnd, nID);
}

namespace {

LVITEMA MakeItem(UINT nMask, int nItem, int nSubItem, LPCSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam)
{
    LVITEMA item = {};
    // Fields whose bit is missing from the mask are ignored, so callers can pass 0 or null for
    // them.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.state = nState;
    item.stateMask = nStateMask;
    // The structure has no const text pointer; inserting and setting only read the text, so the
    // cast is harmless there.
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return item;
}

} // namespace

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam)
{
    LVITEMA item = MakeItem(nMask, nItem, 0, lpszItem, nImage, nState, nStateMask, lParam);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEMA item = MakeItem(nMask, nItem, nSubItem, lpszItem, nImage, nState, nStateMask, lParam);
    return SetItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    CString text;
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    // Grow until the text is shorter than the buffer. The length is taken
    // from the buffer: a cut text may be reported with any length.
    for (int size = 256;; size *= 2) {
        item.cchTextMax = size;
        // Growing the string may move its buffer, so the pointer is fetched again on each pass.
        // Emptying it first makes an unanswered message read as empty text.
        char* buffer = text.GetBuffer(size);
        buffer[0] = '\0';
        item.pszText = buffer;
        SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
        int n = (int)strnlen(buffer, size);
        // A text of 254 characters in 256 bytes is surely whole; 255 fills all the room before the
        // terminator and may be cut, so 512 is tried. At 1048576 bytes the loop stops and accepts
        // what it has.
        if (n < size - 1 || size >= (1 << 20)) {
            text.ReleaseBuffer(n);
            return text;
        }
    }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
{
    // The terminator needs one byte, so a buffer without room for it is refused. With nLen = 1 the
    // result is an empty text.
    if (!lpszText || nLen <= 0)
        return 0;
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    lpszText[0] = '\0';
    SendMessage(LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
    // A cut text always ends in the buffer.
    lpszText[nLen - 1] = '\0';
    return (int)strlen(lpszText);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = (LPSTR)lpszText;
    return (BOOL)SendMessage(LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read gives 0, which callers can't tell from a stored 0.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    // Only the parameter bit is set in the mask, so the null text and the zeros leave the item's
    // other data alone.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    // Only bits in the mask change: a state of 0 with LVIS_SELECTED in the mask deselects the item
    // and keeps its focus.
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, nItem, (LPARAM)&item);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // A position is the item's index plus one, so that null can mean the end. A position of 4
    // returns item 3; if the next selected item is 7, pos becomes 8, and if there is none, -1 + 1
    // makes it null.
    int index = (int)(DWORD_PTR)pos - 1;
    pos = (POSITION)(DWORD_PTR)(1 + GetNextItem(index, LVNI_SELECTED));
    return index;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info = {};
    info.pt = pt;
    int n = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return n;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The rectangle carries input as well: the control reads the wanted part from left, then
    // overwrites all four sides.
    lpRect->left = (LONG)nCode;
    return (BOOL)SendMessage(LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // Here top carries the subitem and left the area, so both must be set before sending.
    ref.top = iSubItem;
    ref.left = nArea;
    return (BOOL)SendMessage(LVM_GETSUBITEMRECT, iItem, (LPARAM)(LPRECT)ref);
}

CSize CListCtrl::SetIconSpacing(int cx, int cy)
{
    DWORD old = (DWORD)SendMessage(LVM_SETICONSPACING, 0, MAKELPARAM(cx, cy));
    // The old spacing comes back packed: 0x004B0064 means 100 across and 75 down.
    return CSize(LOWORD(old), HIWORD(old));
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = nFormat;
    column.pszText = (LPSTR)lpszColumnHeading;
    // -1 means not given: the bit stays out of the mask and the control uses its own default.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return (CHeaderCtrl*)CWnd::FromHandle((HWND)SendMessage(LVM_GETHEADER));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST h = pImageList->GetSafeHandle();
    // The control destroys its image lists with itself unless they are
    // shared; one that an object owns must not be destroyed twice.
    if (h && CImageList::FromHandlePermanent(h))
        ModifyStyle(0, LVS_SHAREIMAGELISTS);
    // The previous list is returned, or null when there was none.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_SETIMAGELIST, nImageListType, (LPARAM)h));
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(LVM_GETIMAGELIST, nImageListType));
}

CEdit* CListCtrl::EditLabel(int nItem)
{
    return (CEdit*)CWnd::FromHandle((HWND)SendMessage(LVM_EDITLABELA, nItem));
}

CEdit* CListCtrl::GetEditControl() const
{
    return (CEdit*)CWnd::FromHandle((HWND)SendMessage(LVM_GETEDITCONTROL));
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    POINT origin = {0, 0};
    // The control writes the image's position through this pointer, so a local point stands in
    // when the caller wants none.
    HIMAGELIST h = (HIMAGELIST)SendMessage(LVM_CREATEDRAGIMAGE, nItem, (LPARAM)(lpPoint ? lpPoint : &origin));
    if (!h)
        return nullptr;
    CImageList* pList = new CImageList;
    // The new list belongs to the caller, who must delete the returned object.
    pList->Attach(h);
    return pList;
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        // The drawing message sent to the parent comes back here, so the control paints its own
        // items; TRUE tells the caller it was handled.
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
