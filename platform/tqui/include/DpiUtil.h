// DPI helpers of the host UI library.
#pragma once

#include <windows.h>

// The DPI of the monitor that holds the window; FALSE when it could not be read
// (x and y are then the screen's DPI).
BOOL CheckDpiForMonitor(HWND hWnd, UINT* pDpiX, UINT* pDpiY);
// Lays a dialog out again after a change of size or DPI: its controls are
// repainted with it.
void DialogSizeChange(HWND hWnd);
// Keeps a dialog (and, with controls, its controls) out of the system's and
// the host's per-monitor DPI scaling.
void SetDialogDpiOff(HWND hWnd, BOOL bDialog, BOOL bControls);
// Whether SetDialogDpiOff was applied to the window.
BOOL IsDialogDpiOff(HWND hWnd);
