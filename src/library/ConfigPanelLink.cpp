#include "ConfigPanelLink.h"

// The search-parameter panel is not part of the module yet: the left pane
// goes on without one and gives the library frame its whole area.
namespace ConfigPanelLink {

CPatternConfigWnd* Create(CPatternGroupWnd*, UINT)
{
    return nullptr;
}

void Destroy(CPatternConfigWnd*& panel)
{
    panel = nullptr;
}

HWND GetHwnd(const CPatternConfigWnd*)
{
    return nullptr;
}

int GetPreferredHeight(CPatternConfigWnd*)
{
    return 0;
}

int GetPatternType(const CPatternConfigWnd*)
{
    return 0;
}

void SwitchKind(CPatternConfigWnd*, int)
{
}

} // namespace ConfigPanelLink
