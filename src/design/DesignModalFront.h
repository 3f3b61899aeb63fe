// Keeps a modal dialog of the editor in front of the windows disabled under
// it. The host may make one of them the active window while the dialog runs,
// which raises it over the dialog: the module's main window over an editor
// that the host's own window owns (one opened from chart bars), and under
// Wine even an owner over its own dialog. Every click would then land on a
// window that takes no input; the dialog takes the activation back.
#pragma once

#include <afxwin.h>

class CDesignModalFront {
public:
    // From the dialog's initialisation; for the dialog's whole life.
    static void Keep(CWnd* dialog);
};
