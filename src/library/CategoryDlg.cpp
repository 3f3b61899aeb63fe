/*
 * Runs the modal dialogs that name a group or choose a pattern kind. For names, OK reads and trims
 * the edit, applies the checks in CheckName, and then changes first the folder and then the
 * library node. The dialog closes with IDOK only when each step has succeeded; a refused or failed
 * step returns early and leaves it open for another try. The derived dialogs vary the title, the
 * starting name, the test for a taken name and the work done on OK.
 */
#include "CategoryDlg.h"

#include <CheckFileName.h>

#include "NameLength.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "resource.h"

// ---------------------------------------------------------------------------
// CBaseCategoryDlg

IMPLEMENT_DYNAMIC(CBaseCategoryDlg, CDialog)

CBaseCategoryDlg::CBaseCategoryDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CBaseCategoryDlg::GetName() const
{
    CString name = m_strName;
    name.Trim();
    return name;
}

void CBaseCategoryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GROUP_NAME_EDIT, m_strName);
}

BOOL CBaseCategoryDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CBaseCategoryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    // Comes after the base call, whose data exchange writes m_strName into the edit and would
    // overwrite a starting name set earlier.
    InitName();
    return TRUE;
}

void CBaseCategoryDlg::InitName() {}

BOOL CBaseCategoryDlg::IsNameTaken(const CString& name, BOOL ignoreCase) const
{
    return CPatUtil::GroupExists(name, m_pDataMgr, ignoreCase) != 0;
}

CString CBaseCategoryDlg::ReadTrimmedName()
{
    CString name;
    GetDlgItemText(IDC_GROUP_NAME_EDIT, name);
    name.Trim();
    SetDlgItemText(IDC_GROUP_NAME_EDIT, name);
    // The later folder and node calls use this member, so they get exactly the text that was
    // checked.
    m_strName = name;
    return name;
}

void CBaseCategoryDlg::RefuseName()
{
    CWnd* edit = GetDlgItem(IDC_GROUP_NAME_EDIT);
    if (!edit)
        return;
    edit->SetFocus();
    // Selects the whole text, so that typing replaces the refused name.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
}

void CBaseCategoryDlg::Refuse(UINT stringId)
{
    // The message box is modal; the focus returns to the edit after the user has dismissed it.
    CPatUtil::ShowMessageById(m_hWnd, stringId, MB_ICONEXCLAMATION);
    RefuseName();
}

int CBaseCategoryDlg::CheckName(BOOL ignoreCase)
{
    CString name = ReadTrimmedName();
    if (name.IsEmpty()) {
        Refuse(IDS_GROUP_NAME_EMPTY);
        return 0;
    }
    // With the limit of 64, a name of 64 characters passes and one of 65 is refused.
    if (CountNameCharacters(name) > m_nLengthLimit) {
        Refuse(IDS_GROUP_NAME_TOO_LONG);
        return 0;
    }
    // The host explains its own refusal.
    if (!CCheckFileName::IsValidName(m_hWnd, name, 1)) {
        RefuseName();
        return 0;
    }
    if (IsNameTaken(name, ignoreCase)) {
        Refuse(IDS_GROUP_NAME_EXISTS);
        return 0;
    }
    return 1;
}

void CBaseCategoryDlg::OnOK()
{
    if (!CheckName(TRUE))
        return;
    // Closes directly instead of through CDialog::OnOK, which would read the edit into m_strName
    // again.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CAddCategoryDlg

IMPLEMENT_DYNAMIC(CAddCategoryDlg, CBaseCategoryDlg)

CAddCategoryDlg::CAddCategoryDlg(CWnd* pParent) : CBaseCategoryDlg(pParent)
{
    m_strTitle.LoadString(IDS_GROUP_ADD_TITLE);
}

void CAddCategoryDlg::OnOK()
{
    if (!CheckName(TRUE))
        return;
    // A folder or node that cannot be made keeps the dialog open.
    if (CPatUtil::CreateGroupFolder(m_strName, m_pDataMgr) != 0)
        return;
    // Success is nonzero here, whereas the folder call above reports it with 0.
    if (!CPatUtil::AddGroupNode(m_strName, m_pDataMgr))
        return;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CRenameCategoryDlg

IMPLEMENT_DYNAMIC(CRenameCategoryDlg, CBaseCategoryDlg)

CRenameCategoryDlg::CRenameCategoryDlg(CWnd* pParent) : CBaseCategoryDlg(pParent)
{
    m_strTitle.LoadString(IDS_GROUP_RENAME_TITLE);
}

CString CRenameCategoryDlg::CurrentGroup() const
{
    if (!m_pDataMgr)
        return CString();
    CString group = m_pDataMgr->GetCurrentKey().group;
    group.Trim();
    return group;
}

void CRenameCategoryDlg::InitName()
{
    SetDlgItemText(IDC_GROUP_NAME_EDIT, CurrentGroup());
}

BOOL CRenameCategoryDlg::IsNameTaken(const CString& name, BOOL ignoreCase) const
{
    // Another group that differs only in case is taken too: renaming onto it
    // would merge the two folders and drop one of the nodes.
    if (!CPatUtil::GroupExists(name, m_pDataMgr, TRUE))
        return FALSE;
    // With "Trend" as the current group, the name of any other existing group is taken by the
    // first test. "TREND" gets past it, and the base check then decides with the caller's
    // ignoreCase, which OnOK passes as FALSE.
    return name.CompareNoCase(CurrentGroup()) != 0 || CBaseCategoryDlg::IsNameTaken(name, ignoreCase);
}

void CRenameCategoryDlg::OnOK()
{
    if (!m_pDataMgr) {
        EndDialog(IDCANCEL);
        return;
    }
    // Kept in a local because both renames below need the old name.
    CString current = CurrentGroup();
    // Compares with regard to case: "Trend" with blanks around it closes the dialog as cancelled,
    // while "TREND" goes on to the checks.
    if (ReadTrimmedName() == current) {
        EndDialog(IDCANCEL);  // nothing to do
        return;
    }
    // With regard to case, so that a change of case alone passes.
    if (!CheckName(FALSE))
        return;
    // The folder goes first; if it cannot be renamed, the node keeps its old name.
    if (!CPatUtil::RenameGroupFolder(current, m_strName, m_pDataMgr))
        return;
    if (!CPatUtil::RenameGroupNode(current, m_strName, m_pDataMgr))
        return;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CAskPatternTypeDlg

IMPLEMENT_DYNAMIC(CAskPatternTypeDlg, CDialog)

CAskPatternTypeDlg::CAskPatternTypeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAskPatternTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PTN_KIND_LINE, m_btnLine);
    DDX_Control(pDX, IDC_PTN_KIND_K, m_btnK);
}

BOOL CAskPatternTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons can be used only now, since the base call attaches them through DoDataExchange.
    m_btnLine.SetCheck(BST_CHECKED);
    m_btnK.SetCheck(BST_UNCHECKED);
    if (!m_bSecondAllowed)
        m_btnK.EnableWindow(FALSE);
    return TRUE;
}

void CAskPatternTypeDlg::OnOK()
{
    // Without the second choice only the line kind can come out.
    m_nResult = (m_btnLine.GetCheck() == BST_CHECKED || !m_bSecondAllowed) ? 1 : 2;
    EndDialog(IDOK);
}

void CAskPatternTypeDlg::OnCancel()
{
    // The result starts as 1, so a cancelled dialog has to reset it.
    m_nResult = 0;
    EndDialog(IDCANCEL);
}
