/*
 * Fits the common design dialog to K-line patterns: it passes the kind to the base class, routes
 * the bar tool commands to OnToolCommand, and supplies the tool manager and the check for enough
 * bars.
 */
#include "KPatternDesignContainerDlg.h"

#include "DesignAlloc.h"
#include "PatNodeKey.h"
#include "PatternToolMgr.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CKPatternDesignContainerDlg, CBasePatternDesignContainerDlg)

BEGIN_MESSAGE_MAP(CKPatternDesignContainerDlg, CBasePatternDesignContainerDlg)
    ON_COMMAND_RANGE(ID_DESIGN_ADD_RISE, ID_DESIGN_DELETE_BAR, OnToolCommand)
END_MESSAGE_MAP()

CKPatternDesignContainerDlg::CKPatternDesignContainerDlg(CPatDataMgr* dataMgr, int openMode, int dialogId,
                                                         CWnd* parent)
    : CBasePatternDesignContainerDlg(PATTERN_KIND_K, dataMgr, openMode, (UINT)dialogId, parent), m_pToolMgr(nullptr)
{
}

CKPatternDesignContainerDlg::~CKPatternDesignContainerDlg()
{
    delete m_pToolMgr;
}

BOOL CKPatternDesignContainerDlg::IsDesignValid()
{
    return HasTwoElements();
}

CString CKPatternDesignContainerDlg::GetInvalidMessage()
{
    CString format, text;
    format.LoadString(IDS_K_DESIGN_TOO_FEW);
    // The 2 repeats the limit behind HasTwoElements; the two must change together.
    text.Format(format, 2);
    return text;
}

BOOL CKPatternDesignContainerDlg::CreateToolMgr()
{
    delete m_pToolMgr;
    // Cleared before the allocation: if that fails, the destructor would otherwise delete the old
    // manager a second time.
    m_pToolMgr = nullptr;
    if (!RunAllocating([this] { m_pToolMgr = new CPatternToolMgr; }))
        return FALSE;
    m_pToolMgr->CreateTools(PATTERN_KIND_K);
    return TRUE;
}
