/*
 * Each lookup starts from the pane's owner window and checks its class at run time, so an owner of
 * another class counts as none.
 */
#include "TAPaneOwner.h"

#include "PatternDlg.h"

namespace TAPaneOwner {

CPatternDlg* MainWindow(const CWnd* pPane)
{
    return pPane && pPane->GetSafeHwnd() ? DYNAMIC_DOWNCAST(CPatternDlg, pPane->GetOwner()) : nullptr;
}

int Dpi(const CWnd* pPane)
{
    CPatternDlg* pMain = MainWindow(pPane);
    return pMain ? pMain->GetDpi() : 96;
}

BOOL IsOffline(const CWnd* pPane)
{
    CPatternDlg* pMain = MainWindow(pPane);
    return pMain && pMain->m_bOffline;
}

} // namespace TAPaneOwner
