/*
 * Supplies the toolkit's built-in texts and cursors from code, through one shared object that is
 * created on first use.
 */
#include "XTPResourceManager.h"

BOOL CXTPResourceManager::LoadString(CString* pString, UINT nID) const
{
    LPCSTR text = nullptr;
    switch (nID) {
    case XTP_IDS_SHORTCUT_EXPAND: text = "More Buttons"; break;
    case XTP_IDS_REPORT_NOITEMS: text = "There are no items to show."; break;
    case XTP_IDS_REPORT_GROUPBY: text = "Drag a column header here to group by that column."; break;
    default: break;
    }
    // The output is written for an unknown id too and becomes empty; only the return value tells
    // the caller that the id was not found.
    if (pString)
        *pString = text ? text : "";
    return text != nullptr;
}

HCURSOR CXTPResourceManager::LoadCursor(UINT nID) const
{
    // These are shared system cursors, so callers must not destroy them. An unknown id gives the
    // arrow.
    switch (nID) {
    case XTP_IDC_VRESIZE: return ::LoadCursorA(nullptr, IDC_SIZENS);
    case XTP_IDC_HAND: return ::LoadCursorA(nullptr, IDC_HAND);
    case XTP_IDC_HSPLITBAR: return ::LoadCursorA(nullptr, IDC_SIZEWE);
    default: return ::LoadCursorA(nullptr, IDC_ARROW);
    }
}

CXTPResourceManager* XTPResourceManager()
{
    static CXTPResourceManager manager;
    return &manager;
}
