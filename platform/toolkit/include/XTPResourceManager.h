// The kit's own texts and cursors.
#pragma once

#include <afxwin.h>

// Kit string ids.
#define XTP_IDS_SHORTCUT_EXPAND 2045   // caption and tooltip of the shortcut bar's expand item
#define XTP_IDS_REPORT_NOITEMS 2046    // text of an empty report
#define XTP_IDS_REPORT_GROUPBY 2047    // text of the report's group-by area
// Kit cursor ids.
#define XTP_IDC_VRESIZE 2050           // vertical sizing (shortcut bar gripper)
#define XTP_IDC_HAND 2051              // hand over a shortcut bar item
#define XTP_IDC_HSPLITBAR 2052         // column divider of a report header

class CXTPResourceManager {
public:
    // The kit's text of an id; FALSE and an empty text for an unknown id.
    BOOL LoadString(CString* pString, UINT nID) const;
    // The kit's cursors are the system's own shapes.
    HCURSOR LoadCursor(UINT nID) const;
};

CXTPResourceManager* XTPResourceManager();
