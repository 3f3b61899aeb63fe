// What the library windows ask of the search-parameter panel, in one place.
#pragma once

#include <afxwin.h>

class CPatternConfigWnd;
class CPatternGroupWnd;

namespace ConfigPanelLink {
// A new panel of the left pane, created as its child; null when it cannot
// be made.
CPatternConfigWnd* Create(CPatternGroupWnd* pane, UINT id);
void Destroy(CPatternConfigWnd*& panel);
HWND GetHwnd(const CPatternConfigWnd* panel);
// 0 without a preferred height.
int GetPreferredHeight(CPatternConfigWnd* panel);
// The kind the panel shows.
int GetPatternType(const CPatternConfigWnd* panel);
// Shows the kind and asks for its search configuration.
void SwitchKind(CPatternConfigWnd* panel, int kind);
} // namespace ConfigPanelLink
