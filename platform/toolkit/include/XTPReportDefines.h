// Shared definitions of the report control: draw, metrics and click
// arguments of items, notifications, grid styles.
#pragma once

#include <afxwin.h>

class CXTPReportControl;
class CXTPReportRow;
class CXTPReportColumn;
class CXTPReportRecord;
class CXTPReportRecordItem;

#define XTP_REPORT_NOICON (-1)
#define XTP_REPORT_COLOR_DEFAULT ((COLORREF)-1)

// Notifications of the report control to its parent (WM_NOTIFY; NM_CLICK,
// NM_DBLCLK and NM_RCLICK too). All carry an XTP_NM_REPORTRECORDITEM.
#define XTP_NM_REPORT_FOCUS_CHANGED (NM_FIRST - 52)       // the focused row changed
#define XTP_NM_REPORT_CHECKED (NM_FIRST - 53)             // an item's check box was toggled
#define XTP_NM_REPORT_SELCHANGED (NM_FIRST - 54)          // the selected rows changed
#define XTP_NM_REPORT_COLUMNORDERCHANGED (NM_FIRST - 66)  // a column was dragged to another place
#define XTP_NM_REPORT_SORTORDERCHANGED (NM_FIRST - 67)    // a header click changed the sort order
#define XTP_NM_REPORT_COLUMNWIDTHCHANGED (NM_FIRST - 68)  // a column width changed by the user

struct XTP_NM_REPORTRECORDITEM {
    NMHDR hdr;
    CXTPReportRow* pRow;
    CXTPReportRecordItem* pItem;
    CXTPReportColumn* pColumn;
    int nHyperlink;
    POINT pt; // client point of a click
};

// Handed to an item's Draw and OnDrawCaption.
struct XTP_REPORTRECORDITEM_DRAWARGS {
    CDC* pDC = nullptr;
    CXTPReportControl* pControl = nullptr;
    CXTPReportRow* pRow = nullptr;
    CXTPReportColumn* pColumn = nullptr;
    CXTPReportRecordItem* pItem = nullptr;
    CRect rcItem;        // the cell (Draw), the caption's part of it (OnDrawCaption)
    int nTextAlign = DT_LEFT;
};

// How one item is drawn; the control fills it, the record's GetItemMetrics
// may change it.
struct XTP_REPORTRECORDITEM_METRICS {
    CFont* pFont = nullptr;
    COLORREF clrForeground = XTP_REPORT_COLOR_DEFAULT;
    COLORREF clrBackground = XTP_REPORT_COLOR_DEFAULT;
    int nColumnAlignment = -1;
    int nItemIcon = XTP_REPORT_NOICON;
    CString strText;
};

// Handed to an item's OnClick and OnDblClick.
struct XTP_REPORTRECORDITEM_CLICKARGS {
    CXTPReportControl* pControl = nullptr;
    CXTPReportRow* pRow = nullptr;
    CXTPReportColumn* pColumn = nullptr;
    CXTPReportRecordItem* pItem = nullptr;
    CRect rcItem;
    CPoint ptClient;
};

enum XTPReportGridStyle {
    xtpReportGridNoLines = 0,
    xtpReportGridSmallDots = 1,
    xtpReportGridLargeDots = 2,
    xtpReportGridDashes = 3,
    xtpReportGridSolid = 4
};
