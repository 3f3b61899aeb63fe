// Keeps a modal dialog of the editor in front of the windows it disables.
// The host may make one of them the active window while the dialog runs
// (its main window, disabled under the editor, or the window that owns it);
// under Wine that window is then raised over the dialog, and every click
// lands on a window that takes no input. The dialog takes the activation back.
#pragma once

#include <afxwin.h>

class CDesignModalFront {
public:
    // Posted by the dialog to itself. (0, 0).
    enum : UINT { WM_TAKE_FRONT = WM_APP + 0x2E1 };

    // For the dialog's WM_ACTIVATE: a disabled window taking the activation
    // from the dialog posts WM_TAKE_FRONT to it.
    static void OnActivate(CWnd* dialog, UINT state, CWnd* other);
    // For WM_TAKE_FRONT: the dialog, still shown and enabled, becomes the
    // foreground window again unless a window that takes input is active now.
    static void TakeFront(CWnd* dialog);
};
