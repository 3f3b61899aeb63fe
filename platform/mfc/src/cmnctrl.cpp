// The smaller common controls.
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

// ---------------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The ICC_ flag names the control family that has to be registered before a window of the
    // given class can be created, so flag and class name must match.
    return AfxCreateCommonControl(this, ICC_TAB_CLASSES, WC_TABCONTROLA, 0, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam)
{
    // Zeroed so that the fields not set below hold no garbage. The control reads only the members
    // that nMask selects, so image and lParam can be filled in whether or not the caller wants
    // them.
    TCITEMA item = {};
    item.mask = nMask;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Width travels in the low word and height in the high word, and the old size comes back
    // packed the same way: 96 x 20 is 0x00140060, which unpacks to 0x60 = 96 and 0x14 = 20.
    DWORD old = (DWORD)SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(old), HIWORD(old));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    // The control answers with the list it used before, which lets the caller restore or destroy
    // it; the tab control does not destroy image lists itself.
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TCM_GETIMAGELIST));
}

CToolTipCtrl* CTabCtrl::GetToolTips() const
{
    return (CToolTipCtrl*)CWnd::FromHandle((HWND)SendMessage(TCM_GETTOOLTIPS));
}

// ---------------------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxCreateCommonControl(this, ICC_UPDOWN_CLASS, UPDOWN_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    // Both limits share one 32-bit result, upper in the low word and lower in the high word. Each
    // is a signed 16-bit number, so the cast through short is needed: 0xFFF60064 gives upper 100
    // and lower -10, where a plain HIWORD would give 65526.
    DWORD range = (DWORD)SendMessage(UDM_GETRANGE);
    upper = (int)(short)LOWORD(range);
    lower = (int)(short)HIWORD(range);
}

// ---------------------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return AfxCreateCommonControl(this, ICC_PROGRESS_CLASS, PROGRESS_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range = {};
    // The message's own return value carries just one limit, so it is dropped and both are taken
    // from the structure, at their full 32 bits.
    SendMessage(PBM_GETRANGE, TRUE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// ---------------------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The header class has no flag of its own; it is registered together with the list view.
    return AfxCreateCommonControl(this, ICC_LISTVIEW_CLASSES, WC_HEADERA, 0, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_GETIMAGELIST));
}

// ---------------------------------------------------------------------------

BOOL CToolBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!AfxCreateCommonControl(this, ICC_BAR_CLASSES, TOOLBARCLASSNAMEA, 0, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The toolbar has to know the size of TBBUTTON before any button or bitmap is added, so this
    // is sent as soon as the window exists.
    SetButtonStructSize(sizeof(TBBUTTON));
    return TRUE;
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_SETIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_GETIMAGELIST));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList)
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(TB_SETHOTIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(
        (HIMAGELIST)SendMessage(TB_SETDISABLEDIMAGELIST, 0, (LPARAM)pImageList->GetSafeHandle()));
}

int CToolBarCtrl::AddBitmap(int nNumButtons, UINT nBitmapID)
{
    // With a module handle in the first field, the second is read as a bitmap resource ID. The
    // module is looked up by that ID, since the bitmap need not be in the default resource module.
    TBADDBITMAP tbab = {AfxFindResourceHandle(MAKEINTRESOURCEA(nBitmapID), RT_BITMAP), nBitmapID};
    // The result is the index of the first image added, or -1 on failure; buttons refer to their
    // images by such indexes.
    return (int)SendMessage(TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

int CToolBarCtrl::AddBitmap(int nNumButtons, CBitmap* pBitmap)
{
    // A null module handle changes the meaning of the second field to a bitmap handle, hence
    // UINT_PTR, which holds a whole handle in 64-bit builds too.
    TBADDBITMAP tbab = {nullptr, (UINT_PTR)pBitmap->GetSafeHandle()};
    return (int)SendMessage(TB_ADDBITMAP, nNumButtons, (LPARAM)&tbab);
}

int CToolBarCtrl::AddString(UINT nStringID)
{
    // As the module is given in wParam, lParam is taken as a string resource ID and not as a
    // pointer to text.
    return (int)SendMessage(TB_ADDSTRINGA, (WPARAM)AfxGetResourceHandle(), nStringID);
}

CSize CToolBarCtrl::GetButtonSize() const
{
    DWORD size = (DWORD)SendMessage(TB_GETBUTTONSIZE);
    return CSize(LOWORD(size), HIWORD(size));
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const
{
    return (CToolTipCtrl*)CWnd::FromHandle((HWND)SendMessage(TB_GETTOOLTIPS));
}

// ---------------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The trackbar shares its registration flag with the toolbar.
    return AfxCreateCommonControl(this, ICC_BAR_CLASSES, TRACKBAR_CLASSA, 0, dwStyle, rect, pParentWnd, nID);
}
