// The main window a result pane works for, found from the pane's window: the
// pane's owner window (its parent when it has none) when that is the
// module's main window. The pane, its title bar and its canvases ask here.
#pragma once

#include <windows.h>

class CPatternDlg;
class CWnd;

namespace TAPaneOwner {

// Null without the pane's window or when it works for no main window.
CPatternDlg* MainWindow(const CWnd* pPane);
// The main window's DPI; 96 without it.
int Dpi(const CWnd* pPane);
// Whether the main window is offline; FALSE without it.
BOOL IsOffline(const CWnd* pPane);

} // namespace TAPaneOwner
