/*
 * Builds and reads a drop-down list whose entry positions serve directly as trend types, and
 * fetches the host font for it.
 */
#include "TATrendCombo.h"

#include <FontRef.h>
#include <YPFontMgr.h>

#include "resource.h"

int CTATrendCombo::Create(CComboBox& combo, CWnd* pParent, UINT nID, CFont* pFont)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | CBS_DROPDOWNLIST;
    if (!combo.Create(style, CRect(0, 0, 0, 0), pParent, nID))
        return 0;
    if (pFont && pFont->GetSafeHandle())
        combo.SetFont(pFont, FALSE);
    FillEntries(combo);
    return 1;
}

void CTATrendCombo::FillEntries(CComboBox& combo)
{
    combo.ResetContent();
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        CString entry;
        // The string ids must be consecutive and in trend type order, because GetSelectedTrend
        // returns the list position. A sorted list style would break this.
        entry.LoadString(IDS_TA_TREND_GROUP_FIRST + i);
        combo.AddString(entry);
    }
    combo.SetCurSel(0);
}

int CTATrendCombo::GetSelectedTrend(const CComboBox& combo)
{
    if (!combo.GetSafeHwnd())
        return 0;
    const int selection = combo.GetCurSel();
    // Without a selection GetCurSel gives CB_ERR, which is negative and so becomes 0.
    return selection >= 0 && selection < ENTRY_COUNT ? selection : 0;
}

int CTATrendCombo::GetHostFontSize(IYPFontMgr* pFontMgr)
{
    return pFontMgr ? pFontMgr->GetFontSize(FONT_SIZE_KIND, nullptr) : 0;
}

CFont* CTATrendCombo::GetHostFont(IYPFontMgr* pFontMgr, int dpi, CFontRefCatcher* pCatcher)
{
    if (!pFontMgr || !pCatcher)
        return nullptr;
    // The size is asked for at each call, so a changed host setting takes effect with the next
    // one. The caller does not own the font.
    CFontRef* pRef = pCatcher->GetFontRef(GetHostFontSize(pFontMgr), dpi, 0, 0);
    return pRef ? pRef->GetFont() : nullptr;
}
