/*
 * Runs the life of a CPatternConfigWnd for its callers and passes their questions on to it, so
 * they may hold a null panel. Create and Destroy are a pair: Create hands out a heap object with a
 * window, Destroy removes both and clears the caller's pointer.
 */
#include "ConfigPanelLink.h"

#include "PatternConfigWnd.h"
#include "PatternGroupWnd.h"

namespace ConfigPanelLink {

CPatternConfigWnd* Create(CPatternGroupWnd* pane, UINT id)
{
    if (!pane || !pane->GetSafeHwnd())
        return nullptr;
    CPatternConfigWnd* panel = nullptr;
    try {
        panel = new CPatternConfigWnd(pane);
        if (!panel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pane, id)) {
            Destroy(panel);
            return nullptr;
        }
        panel->LoadSearchConfig(1);
    } catch (CException* e) {
        e->Delete();
        // Destroy also clears panel, so the return below answers null; when new itself threw,
        // panel is still null and Destroy does nothing.
        Destroy(panel);
    }
    return panel;
}

void Destroy(CPatternConfigWnd*& panel)
{
    if (!panel)
        return;
    if (panel->GetSafeHwnd())
        panel->DestroyWindow();
    delete panel;
    panel = nullptr;
}

HWND GetHwnd(const CPatternConfigWnd* panel)
{
    return panel ? panel->GetSafeHwnd() : nullptr;
}

int GetPreferredHeight(CPatternConfigWnd* panel)
{
    return panel ? panel->GetPreferredHeight() : 0;
}

int GetPatternType(const CPatternConfigWnd* panel)
{
    return panel ? panel->GetCurrentKind() : 0;
}

void SwitchKind(CPatternConfigWnd* panel, int kind)
{
    if (!panel || !panel->GetSafeHwnd())
        return;
    panel->SetPatternType(kind);
    panel->ReloadSearchConfig(kind);
}

} // namespace ConfigPanelLink
