// The popup in which the group bar lists the groups folded behind its
// expand item: the kit's popup bar with the module's run-time class. It has
// a drop side like the module's other windows, but no drop target is ever
// registered for it: patterns cannot be dropped onto the popup.
#pragma once

#include <XTPPopupBar.h>

#include "DragDrop.h"

class CDropTarget;
class CXTPCommandBars;

class CPtnPopupBar : public CXTPPopupBar, public IWindowDroppable {
    DECLARE_DYNCREATE(CPtnPopupBar)
public:
    CPtnPopupBar();

    // A new popup of this class for the command bars (may be NULL).
    static CPtnPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);

    // IWindowDroppable: nothing is taken.
    HRESULT OnDragEnter(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) override;
    HRESULT OnDragOver(DWORD keyState, POINTL screenPoint, DWORD* effect) override;
    HRESULT OnDragLeave() override;
    HRESULT OnDrop(IDataObject* data, DWORD keyState, POINTL screenPoint, DWORD* effect) override;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CDropTarget* m_pDropTarget = nullptr; // never registered
    DWORD m_dwPayloadToken = 0;
};

// Tracks a popup modally at the screen point. Flags as for a popup menu:
// TPM_RECURSE 1, TPM_RIGHTBUTTON 2, TPM_RIGHTALIGN 8 (added for a site laid
// out right to left), TPM_NONOTIFY 0x80, TPM_RETURNCMD 0x100. No site: the
// popup's own. The answer: the chosen command with TPM_RETURNCMD (0 for
// none), else 1 when the popup could be shown; 0 when it could not.
int TrackPopupBar(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pSite, LPCRECT rcExclude = nullptr,
                  CWnd* pOwner = nullptr);
