// The combo box of the profit and trend views: one entry per trend group of
// the profit model (trend types 0 to 3).
#pragma once

#include <afxwin.h>

class CFontRefCatcher;
class IYPFontMgr;

class CTATrendCombo {
public:
    enum { ENTRY_COUNT = 4, FONT_SIZE_KIND = 2 };

    // A visible drop-down list with vertical scroll bar, border and tab stop,
    // in the host font, emptied and given the four entries with the first
    // selected. 0 when the window cannot be made.
    static int Create(CComboBox& combo, CWnd* pParent, UINT nID, CFont* pFont);
    // The four entries, the first selected.
    static void FillEntries(CComboBox& combo);
    // The trend type chosen: the selection, 0 when the combo box has no
    // window or no selection.
    static int GetSelectedTrend(const CComboBox& combo);

    // The host's font size (pixels at 96 DPI); 0 without font manager.
    static int GetHostFontSize(IYPFontMgr* pFontMgr);
    // The host's font at its current size for the DPI, kept by the catcher;
    // null without font manager or catcher.
    static CFont* GetHostFont(IYPFontMgr* pFontMgr, int dpi, CFontRefCatcher* pCatcher);
};
