/*
 * Keeps the ordered list of controls that belong to a command bar and passes their changes and
 * commands up to that bar. Adding a control sets its two back pointers, to the list and to the
 * bar; removing it clears both, so a removed control has index -1 and its notifications go
 * nowhere. The list holds one reference on each entry. The adapter at the end lets command update
 * handlers drive a control through the usual enable, check and text calls.
 */
#include "XTPControls.h"

#include "XTPCommandBar.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPControl, CXTPCmdTarget)
IMPLEMENT_DYNAMIC(CXTPControls, CXTPCmdTarget)

int CXTPControl::GetIndex() const
{
    return m_pControls ? m_pControls->IndexOf(this) : -1;
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    // Any nonzero value becomes TRUE first, so passing 2 to an enabled control counts as no change
    // and the bar is not notified.
    bEnabled = bEnabled ? TRUE : FALSE;
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    Changed(FALSE);
}

void CXTPControl::SetChecked(BOOL bChecked)
{
    bChecked = bChecked ? TRUE : FALSE;
    if (m_bChecked == bChecked)
        return;
    m_bChecked = bChecked;
    Changed(FALSE);
}

// FALSE stands for a change of looks only: an open popup then repaints without computing its rows
// again.
void CXTPControl::Changed(BOOL bLayout)
{
    if (m_pParent)
        m_pParent->OnControlsChanged(bLayout);
}

void CXTPControl::OnExecute()
{
    if (m_pParent)
        m_pParent->OnExecute(this);
}

CXTPControls::~CXTPControls()
{
    RemoveAll();
}

void CXTPControls::SetParent(CXTPCommandBar* pParent)
{
    m_pParent = pParent;
    for (CXTPControl* p : m_controls)
        p->m_pParent = pParent;
}

CXTPControl* CXTPControls::Add(XTPControlType type, int nId, LPCSTR lpszParameter, int nBefore, BOOL bTemporary)
{
    CXTPControl* p = new CXTPControl;
    p->m_type = type;
    Add(p, nId, lpszParameter, nBefore);
    p->InternalRelease(); // the list holds the one reference now
    return p;
}

// Takes a reference of its own, so the caller still holds the one it came with. A null control is
// refused.
CXTPControl* CXTPControls::Add(CXTPControl* pControl, int nId, LPCSTR lpszParameter, int nBefore)
{
    if (!pControl)
        return nullptr;
    pControl->InternalAddRef();
    pControl->m_nId = nId;
    pControl->m_pParent = m_pParent;
    pControl->m_pControls = this;
    // A given text wins over the string resource and serves as caption and parameter alike; the
    // resource is tried only without a text and for a positive id.
    if (lpszParameter) {
        pControl->m_strCaption = lpszParameter;
        pControl->m_strParameter = lpszParameter;
    } else if (nId > 0) {
        // "Description\nCaption": the caption is the last part.
        CString text;
        if (text.LoadString((UINT)nId)) {
            // "Open a file\nOpen" gives the caption "Open" and the description "Open a file";
            // without a newline both are the whole text.
            int nl = text.ReverseFind('\n');
            pControl->m_strCaption = nl >= 0 ? text.Mid(nl + 1) : text;
            pControl->m_strDescription = nl >= 0 ? text.Left(text.Find('\n')) : text;
            pControl->m_strTooltip = pControl->m_strCaption;
        }
    }
    // With three controls, position 1 inserts before the second, while 3 or -1 appends.
    if (nBefore < 0 || nBefore >= (int)m_controls.size())
        m_controls.push_back(pControl);
    else
        m_controls.insert(m_controls.begin() + nBefore, pControl);
    if (m_pParent)
        m_pParent->OnControlsChanged(TRUE);
    return pControl;
}

CXTPControl* CXTPControls::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_controls.size() ? m_controls[nIndex] : nullptr;
}

int CXTPControls::IndexOf(const CXTPControl* pControl) const
{
    auto it = std::find(m_controls.begin(), m_controls.end(), pControl);
    return it == m_controls.end() ? -1 : (int)(it - m_controls.begin());
}

CXTPControl* CXTPControls::FindControl(int nId) const
{
    for (CXTPControl* p : m_controls)
        if (p->GetID() == nId)
            return p;
    return nullptr;
}

void CXTPControls::Remove(CXTPControl* pControl)
{
    auto it = std::find(m_controls.begin(), m_controls.end(), pControl);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    pControl->m_pParent = nullptr;
    pControl->m_pControls = nullptr;
    // Comes after the last access to the control, since this release may destroy it.
    pControl->InternalRelease();
    if (m_pParent)
        m_pParent->OnControlsChanged(TRUE);
}

void CXTPControls::RemoveAll()
{
    // The list is already empty when the first control is released, so code run by a destruction
    // finds no half-released entries.
    std::vector<CXTPControl*> controls;
    controls.swap(m_controls);
    for (CXTPControl* p : controls) {
        p->m_pParent = nullptr;
        p->m_pControls = nullptr;
        p->InternalRelease();
    }
    if (m_pParent && !controls.empty())
        m_pParent->OnControlsChanged(TRUE);
}

CXTPControlCmdUI::CXTPControlCmdUI(CXTPControl* pControl) : m_pControl(pControl)
{
    m_nID = (UINT)pControl->GetID();
    m_nIndex = (UINT)pControl->GetIndex();
}

void CXTPControlCmdUI::Enable(BOOL bOn)
{
    m_pControl->SetEnabled(bOn);
    // Tells the framework's update pass that a handler has decided the state, so it does not set
    // its own.
    m_bEnableChanged = TRUE;
}

void CXTPControlCmdUI::SetCheck(int nCheck)
{
    m_pControl->SetChecked(nCheck != 0);
}

void CXTPControlCmdUI::SetText(LPCSTR lpszText)
{
    if (m_pControl->GetCaption() != CString(lpszText))
        m_pControl->SetCaption(lpszText);
}
