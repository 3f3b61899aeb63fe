// Keeps a modal dialog of the editor in front of the windows it disables.
// The host may make one of them the active window while the dialog runs
// (its main window, disabled under the editor, or the window that owns it);
// under Wine that window is then raised over the dialog, and every click
// lands on a window that takes no input. The dialog takes the activation back.
#pragma once

#include <afxwin.h>

class CDesignModalFront {
public:
    // From the dialog's initialisation; for the dialog's whole life.
    static void Keep(CWnd* dialog);
};
