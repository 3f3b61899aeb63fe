/*
 * Asks for the name and group under which a pattern is saved, renamed or copied. CBasePtnEditDlg
 * runs the common path: OnOK deals with the new-group entry, OnConfirm validates the name, Apply
 * does the derived dialog's work, and the outcome is left in m_result. SetDataMgr has to come
 * before the dialog opens. It borrows a user library, but for a system library it builds a user
 * library that the dialog owns, which m_bOwned records. Copying from a system library needs
 * SetSource as well. The library is let go with the window, so afterwards m_result tells what
 * happened.
 */
#include "PatternNameDlg.h"

#include <CheckFileName.h>
#include <DpiUtil.h>
#include <shlwapi.h>

#include "CategoryDlg.h"
#include "DesignAlloc.h"
#include "DesignModalFront.h"
#include "PatDataMgr.h"
#include "PatNodeKey.h"
#include "PatUtil.h"
#include "resource.h"

namespace {

// The yes-no question before a pattern is replaced.
BOOL AskOverwrite(HWND owner, int* overwrite)
{
    // The flag is written only on yes; ValidateName has set it to 0 before asking.
    if (CPatUtil::ShowMessageById(owner, IDS_PTN_NAME_OVERWRITE, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        if (overwrite)
            *overwrite = 1;
        return TRUE;
    }
    return FALSE;
}

// A source must be a system library.
BOOL TakeSystemSource(CPatDataMgr* source, const CString& text, CPatDataMgr*& sourceOut, CString& textOut)
{
    // A refused source leaves both outputs as they were.
    if (!source || source->GetMode() != PATTERN_MODE_SYSTEM)
        return FALSE;
    sourceOut = source;
    textOut = text;
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------------------
// CBasePtnEditDlg

IMPLEMENT_DYNAMIC(CBasePtnEditDlg, CDialog)

BEGIN_MESSAGE_MAP(CBasePtnEditDlg, CDialog)
    ON_CBN_SELENDOK(IDC_PTN_GROUP_COMBO, OnGroupSelEndOk)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBasePtnEditDlg::CBasePtnEditDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CBasePtnEditDlg::~CBasePtnEditDlg()
{
    ReleaseDataMgr();
}

// Deletes only a library the dialog built itself; a borrowed one is just forgotten. Clearing
// pointer and flag makes repeated calls harmless, which matters because SetDataMgr, OnDestroy and
// the destructor all call it.
void CBasePtnEditDlg::ReleaseDataMgr()
{
    if (m_bOwned)
        delete m_pDataMgr;
    m_pDataMgr = nullptr;
    m_bOwned = FALSE;
}

// Takes the library to work in. A null manager fails and keeps the present one; any later failure
// leaves the dialog without a library, since the old one is released first.
BOOL CBasePtnEditDlg::SetDataMgr(CPatDataMgr* mgr)
{
    if (!mgr)
        return FALSE;
    ReleaseDataMgr();
    // Remembered from the given manager, because the key of an owned library is emptied below;
    // FillGroupCombo preselects this group.
    m_strStartGroup = mgr->GetCurrentKey().group;
    if (mgr->GetMode() == PATTERN_MODE_USER) {
        m_pDataMgr = mgr;
        return TRUE;
    }
    if (mgr->GetMode() != PATTERN_MODE_SYSTEM)
        return FALSE;

    // A system pattern goes into the user library of its kind.
    CPatDataMgr* own = nullptr;
    BOOL made = FALSE;
    try {
        made = RunAllocating([&] {
            own = new CPatDataMgr;
            own->SetKind(mgr->GetKind());
            own->SetOwner(mgr->GetOwner());
            own->SetMode(PATTERN_MODE_USER);
            // The key keeps its other fields but names no group or pattern, as the system
            // pattern's names do not belong to the user library.
            _tagPatNodeKey key = mgr->GetCurrentKey();
            key.mode = PATTERN_MODE_USER;
            key.group.Empty();
            key.name.Empty();
            own->SetCurrentKey(key);
            own->LoadFromFolder(own->GetKindFolderPath());
        });
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // The pointer is declared outside the lambda so that a half-built library can be deleted here;
    // it is still null if the allocation itself failed.
    if (!made) {
        delete own;
        return FALSE;
    }
    m_pDataMgr = own;
    m_bOwned = TRUE;
    return TRUE;
}

void CBasePtnEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PTN_NAME_EDIT, m_strName);
    DDX_Control(pDX, IDC_PTN_GROUP_COMBO, m_comboGroup);
}

BOOL CBasePtnEditDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CBasePtnEditDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_comboGroup to its control; filling the
    // combo has to wait for that.
    CDialog::OnInitDialog();
    CDesignModalFront::Keep(this);
    FillGroupCombo();
    InitControls();
    return TRUE;
}

void CBasePtnEditDlg::InitControls()
{
    UpdateData(FALSE);
}

// Compares without regard to case. If the entry's text cannot be loaded nothing matches, so an
// empty combo text is not taken for the entry.
BOOL CBasePtnEditDlg::IsNewGroupEntry(const CString& text) const
{
    CString entry;
    entry.LoadString(IDS_PTN_NEW_GROUP_ENTRY);
    return !entry.IsEmpty() && text.CompareNoCase(entry) == 0;
}

CString CBasePtnEditDlg::GetComboText() const
{
    CString text;
    // Without a selected item the combo's own window text is used.
    int sel = m_comboGroup.GetCurSel();
    if (sel >= 0)
        m_comboGroup.GetLBText(sel, text);
    else
        m_comboGroup.GetWindowText(text);
    return text;
}

// Lists the library's groups with the new-group entry after them, then selects the group the
// pattern came from, or the first item when that group is not in the list.
void CBasePtnEditDlg::FillGroupCombo()
{
    m_comboGroup.ResetContent();
    if (m_pDataMgr) {
        CPatNodeMap groups = m_pDataMgr->GetGroupMap();
        for (const auto& entry : groups)
            m_comboGroup.AddString(entry.second ? entry.second->GetName() : entry.first);
    }
    CString newEntry;
    newEntry.LoadString(IDS_PTN_NEW_GROUP_ENTRY);
    m_comboGroup.AddString(newEntry);

    // Only the new-group entry is there, so no group was listed.
    if (m_comboGroup.GetCount() == 1) {
        // A library without groups gets its default group, before the
        // new-group entry.
        CString group;
        group.LoadString(IDS_DEFAULT_GROUP_NAME);
        m_comboGroup.InsertString(0, group);
        // The node is added only after the folder was made, so the library does not list a group
        // that has no folder.
        if (CPatUtil::CreateGroupFolder(group, m_pDataMgr) == 0)
            CPatUtil::AddGroupNode(group, m_pDataMgr);
    }
    int start = m_strStartGroup.IsEmpty() ? CB_ERR : m_comboGroup.FindStringExact(-1, m_strStartGroup);
    if (start == CB_ERR || IsNewGroupEntry(m_strStartGroup))
        start = 0;
    m_comboGroup.SetCurSel(start);
    // With the new-group entry selected no real group is chosen, so the name stays empty.
    m_strGroup = GetComboText();
    if (IsNewGroupEntry(m_strGroup))
        m_strGroup.Empty();
}

// Returns TRUE whenever the new-group entry was selected, even if the user cancelled the category
// dialog. OnOK then stops, and the name dialog stays open.
BOOL CBasePtnEditDlg::HandleNewGroupEntry()
{
    if (!IsNewGroupEntry(GetComboText()))
        return FALSE;
    CAddCategoryDlg dlg(this);
    dlg.SetDataMgr(m_pDataMgr);
    if (dlg.DoModal() == IDOK) {
        CString group = dlg.GetName();
        // New groups go before the new-group entry, which stays last.
        int count = m_comboGroup.GetCount();
        m_comboGroup.InsertString(count > 0 ? count - 1 : 0, group);
        int index = m_comboGroup.FindStringExact(-1, group);
        m_comboGroup.SetCurSel(index);
        m_strGroup = group;
        m_result.newGroups.push_back(group);
    }
    return TRUE;
}

void CBasePtnEditDlg::OnGroupSelEndOk()
{
    if (!HandleNewGroupEntry())
        m_strGroup = GetComboText();
}

// CDialog::OnOK is not called, because it would close the dialog before the name is checked. After
// a new group is added the user has to confirm once more.
void CBasePtnEditDlg::OnOK()
{
    if (HandleNewGroupEntry())
        return;
    OnConfirm();
}

// A refused name leaves the dialog open for another try. After Apply the dialog closes with IDOK
// whatever Apply returned; a caller learns from m_result whether the work was done.
void CBasePtnEditDlg::OnConfirm()
{
    int overwrite = 0;
    if (ValidateName(&overwrite)) {
        Apply(overwrite);
        EndDialog(IDOK);
        return;
    }
    ResetResult();
}

// Trims the name and writes it back to the edit, so the user sees the name that is used; m_strName
// gets the same text for PatternExists.
CString CBasePtnEditDlg::ReadName()
{
    CString name;
    GetDlgItemText(IDC_PTN_NAME_EDIT, name);
    name.Trim();
    SetDlgItemText(IDC_PTN_NAME_EDIT, name);
    m_strName = name;
    return name;
}

void CBasePtnEditDlg::FocusName()
{
    CWnd* edit = GetDlgItem(IDC_PTN_NAME_EDIT);
    if (!edit)
        return;
    edit->SetFocus();
    // Selects the whole name, so that typing replaces it.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
}

// Checks in order: empty, too long, not valid as a file name, already taken. Each refusal puts the
// focus back on the name; a taken name passes only if ConfirmOverwrite agrees.
BOOL CBasePtnEditDlg::ValidateName(int* overwrite)
{
    CString name = ReadName();
    // PatternExists below works with m_strName, just set by ReadName, and with this group.
    m_strGroup = GetComboText();
    UINT refusal = 0;
    if (name.IsEmpty())
        refusal = IDS_PTN_NAME_EMPTY;
    else if (name.GetLength() > NAME_LENGTH_LIMIT)
        refusal = IDS_PTN_NAME_TOO_LONG;
    if (refusal) {
        CPatUtil::ShowMessageById(m_hWnd, refusal, MB_ICONEXCLAMATION);
        FocusName();
        return FALSE;
    }
    // The host explains its own refusal.
    if (!CCheckFileName::IsValidName(m_hWnd, name, 1)) {
        FocusName();
        return FALSE;
    }
    if (overwrite)
        *overwrite = 0;
    if (!PatternExists(m_strGroup))
        return TRUE;
    if (ConfirmOverwrite(overwrite))
        return TRUE;
    FocusName();
    return FALSE;
}

BOOL CBasePtnEditDlg::PatternExists(CString group)
{
    return CPatUtil::PatternExists(m_strName, group, m_pDataMgr, TRUE) != 0;
}

// The base refuses a taken name without a message; dialogs that allow replacing override this.
BOOL CBasePtnEditDlg::ConfirmOverwrite(int* overwrite)
{
    if (overwrite)
        *overwrite = 0;
    return FALSE;
}

// The base changes no file and records the choice with no operation.
BOOL CBasePtnEditDlg::Apply(BOOL overwrite)
{
    FillResult(1, PTN_EDIT_NONE, overwrite, TRUE);
    return TRUE;
}

// Clears the result but carries newGroups over, since a refused name does not take back the groups
// added while the dialog was open.
void CBasePtnEditDlg::ResetResult()
{
    std::vector<CString> newGroups;
    newGroups.swap(m_result.newGroups);
    m_result.Reset();
    m_result.newGroups.swap(newGroups);
}

// Name and group are read from the controls, so this has to run while the window exists. A zero
// done clears the result instead of filling it.
void CBasePtnEditDlg::FillResult(int done, int operation, int overwrite, BOOL withName)
{
    if (!done) {
        ResetResult();
        return;
    }
    m_result.done = done;
    m_result.operation = operation;
    m_result.overwrite = overwrite ? 1 : 0;
    m_result.group = GetComboText();
    if (withName) {
        m_result.name = ReadName();
        m_result.path = CPatUtil::GetPatternFilePath(m_result.name, m_result.group, m_pDataMgr);
    }
}

// Replacing a pattern in an owned library may leave its file under the old case: entering Peak
// over a stored peak renames the file to Peak. For a borrowed library this does nothing;
// CopyUserPattern does the same there, nodes included.
void CBasePtnEditDlg::FixNameCase(int overwrite)
{
    if (!m_bOwned || !overwrite)
        return;
    CString name = ReadName();
    CString group = GetComboText();
    CString stored;
    if (!CPatUtil::PatternExists(name, group, m_pDataMgr, FALSE) &&
        CPatUtil::GetPatternNodeName(stored, name, group, m_pDataMgr))
        CPatUtil::RenamePatternFile(stored, name, group, m_pDataMgr);
}

// Shared end of the saving dialogs and the copy from a system library. It writes no pattern
// content.
BOOL CBasePtnEditDlg::ReportSaved(int operation, BOOL overwrite)
{
    FillResult(1, operation, overwrite, TRUE);
    FixNameCase(overwrite);
    return TRUE;
}

void CBasePtnEditDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised or empty window has no size to lay its controls out in.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        DialogSizeChange(m_hWnd);
}

// Frees an owned library as soon as the window goes; showing the dialog again needs another
// SetDataMgr.
void CBasePtnEditDlg::OnDestroy()
{
    ReleaseDataMgr();
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------------------
// CSavePatternDlg, CEditPatternDlg

IMPLEMENT_DYNAMIC(CSavePatternDlg, CBasePtnEditDlg)

CSavePatternDlg::CSavePatternDlg(CWnd* pParent) : CBasePtnEditDlg(pParent) {}

BOOL CSavePatternDlg::ConfirmOverwrite(int* overwrite)
{
    return AskOverwrite(m_hWnd, overwrite);
}

// The pattern itself is not written here; the result carries the name, group and path for it.
BOOL CSavePatternDlg::Apply(BOOL overwrite)
{
    return ReportSaved(PTN_EDIT_SAVED_NEW, overwrite);
}

IMPLEMENT_DYNAMIC(CEditPatternDlg, CBasePtnEditDlg)

CEditPatternDlg::CEditPatternDlg(CWnd* pParent) : CBasePtnEditDlg(pParent) {}

BOOL CEditPatternDlg::ConfirmOverwrite(int* overwrite)
{
    return AskOverwrite(m_hWnd, overwrite);
}

// Differs from CSavePatternDlg only in the operation it reports.
BOOL CEditPatternDlg::Apply(BOOL overwrite)
{
    return ReportSaved(PTN_EDIT_SAVED, overwrite);
}

// ---------------------------------------------------------------------------
// CRenamePatternDlg

IMPLEMENT_DYNAMIC(CRenamePatternDlg, CBasePtnEditDlg)

CRenamePatternDlg::CRenamePatternDlg(CWnd* pParent) : CBasePtnEditDlg(pParent) {}

// Renaming does not replace another pattern: the user is told the name exists and has to enter a
// new one.
BOOL CRenamePatternDlg::ConfirmOverwrite(int* overwrite)
{
    CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_NAME_EXISTS, MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CRenamePatternDlg::PatternExists(CString group)
{
    if (m_pDataMgr) {
        // Only a change of case of the pattern's own name is no clash.
        _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
        if (group.CompareNoCase(key.group) == 0 && m_strName.CompareNoCase(key.name) == 0)
            return CPatUtil::PatternExists(m_strName, group, m_pDataMgr, FALSE) != 0;
    }
    return CBasePtnEditDlg::PatternExists(group);
}

// Moves the file first and the library's node second. On failure m_result is not filled, so it
// does not report a rename.
BOOL CRenamePatternDlg::Apply(BOOL overwrite)
{
    if (!m_pDataMgr)
        return FALSE;
    // A copy taken before the move, so the old name and group are at hand for the way back.
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    CString name = ReadName();
    CString group = GetComboText();
    BOOL renamed = CPatUtil::MovePatternFile(key.name, key.group, name, group, m_pDataMgr);
    if (renamed && !CPatUtil::MovePatternNode(key.name, key.group, name, group, m_pDataMgr)) {
        // The file goes back, so that the library and the disk agree.
        CPatUtil::MovePatternFile(name, group, key.name, key.group, m_pDataMgr);
        renamed = FALSE;
    }
    if (!renamed) {
        CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_RENAME_FAILED, MB_ICONEXCLAMATION);
        return FALSE;
    }
    FillResult(1, PTN_EDIT_RENAMED, overwrite, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CCopyPatternDlg

IMPLEMENT_DYNAMIC(CCopyPatternDlg, CBasePtnEditDlg)

CCopyPatternDlg::CCopyPatternDlg(CWnd* pParent) : CBasePtnEditDlg(pParent) {}

BOOL CCopyPatternDlg::SetSource(CPatDataMgr* source, CString systemText)
{
    return TakeSystemSource(source, systemText, m_pSourceMgr, m_strSystemText);
}

BOOL CCopyPatternDlg::ConfirmOverwrite(int* overwrite)
{
    return AskOverwrite(m_hWnd, overwrite);
}

// A borrowed user library is copied from file to file. An owned one means the pattern comes from a
// system library, and then SetSource must have supplied the manager and the text.
BOOL CCopyPatternDlg::Apply(BOOL overwrite)
{
    if (!m_bOwned)
        return CopyUserPattern(overwrite);
    // A system pattern is written from the service's text.
    if (!m_pSourceMgr)
        return FALSE;
    CString target = CPatUtil::GetPatternFilePath(ReadName(), GetComboText(), m_pDataMgr);
    _tagPatNodeKey source = m_pSourceMgr->GetCurrentKey();
    if (!CPatUtil::CopyPatternContent(source.kind, source.mode, source.group, source.name, m_strSystemText, target))
        return FALSE;
    return ReportSaved(PTN_EDIT_COPIED, overwrite);
}

// Copies within the user library, where source and target may lie in different groups. The
// target's node must end up in step with its file.
BOOL CCopyPatternDlg::CopyUserPattern(BOOL overwrite)
{
    if (!m_pDataMgr)
        return FALSE;
    _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
    CString name = ReadName();
    CString group = GetComboText();
    CString from = CPatUtil::GetPatternFilePath(key.name, key.group, m_pDataMgr);
    CString to = CPatUtil::GetPatternFilePath(name, group, m_pDataMgr);
    // An empty path means there is no file to copy from or to.
    if (from.IsEmpty() || to.IsEmpty())
        return FALSE;

    // With overwrite the user agreed to replace an existing pattern.
    BOOL copied = CPatUtil::CopyPatternFile(key.name, key.group, name, group, m_pDataMgr, overwrite);
    if (!copied)
        return FALSE;

    if (overwrite) {
        // The replaced pattern takes the case of the entered name.
        CString stored;
        // The node follows only if the file could be renamed, so the two do not drift apart.
        if (CPatUtil::GetPatternNodeName(stored, name, group, m_pDataMgr) && stored != name &&
            CPatUtil::RenamePatternFile(stored, name, group, m_pDataMgr))
            CPatUtil::MovePatternNode(stored, group, name, group, m_pDataMgr);
    } else if (!CPatUtil::AddPatternNode(name, group, m_pDataMgr)) {
        return FALSE;
    }
    FillResult(1, PTN_EDIT_COPIED, overwrite, TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CCopyMulPatternDlg

IMPLEMENT_DYNAMIC(CCopyMulPatternDlg, CBasePtnEditDlg)

CCopyMulPatternDlg::CCopyMulPatternDlg(CWnd* pParent) : CBasePtnEditDlg(pParent) {}

BOOL CCopyMulPatternDlg::SetSource(CPatDataMgr* source, CString systemText)
{
    return TakeSystemSource(source, systemText, m_pSourceMgr, m_strSystemText);
}

// The base call comes first, then the group's label and combo move up and the name's controls are
// hidden.
void CCopyMulPatternDlg::InitControls()
{
    CBasePtnEditDlg::InitControls();
    // No name is asked: the group takes the name's place.
    CWnd* nameLabel = GetDlgItem(IDC_PTN_NAME_LABEL);
    CWnd* nameEdit = GetDlgItem(IDC_PTN_NAME_EDIT);
    CWnd* groupLabel = GetDlgItem(IDC_PTN_GROUP_LABEL);
    CWnd* groupCombo = GetDlgItem(IDC_PTN_GROUP_COMBO);
    // All four controls are looked up before any is moved, so a missing one leaves the layout
    // untouched.
    if (!nameLabel || !nameEdit || !groupLabel || !groupCombo)
        return;
    // Window rectangles are in screen coordinates, but a child control is placed in client ones,
    // hence the conversion. The control keeps its own size.
    auto moveOnto = [this](CWnd* wnd, CWnd* place) {
        CRect from, to;
        wnd->GetWindowRect(&from);
        place->GetWindowRect(&to);
        ScreenToClient(&from);
        ScreenToClient(&to);
        wnd->SetWindowPos(nullptr, to.left, to.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    moveOnto(groupLabel, nameLabel);
    moveOnto(groupCombo, nameEdit);
    nameLabel->ShowWindow(SW_HIDE);
    nameEdit->ShowWindow(SW_HIDE);
}

// Replaces the base's name check, as the names come from m_names and not from the edit. A name
// that fails at any step is passed over and the rest go on, so done is set in any case and
// copiedNames tells which copies were made.
void CCopyMulPatternDlg::OnConfirm()
{
    m_result.done = 1;
    m_result.operation = PTN_EDIT_COPIED_MANY;
    m_result.overwrite = 1;
    m_result.group = GetComboText();
    m_strGroup = m_result.group;
    const CString& group = m_result.group;

    for (const CString& name : m_names) {
        // Names of the service's library reach a file path here.
        if (!IsSafePatName(name))
            continue;
        // A clash with an existing pattern is settled by another name instead of a question, so
        // target may differ from name.
        CString target = CPatUtil::MakeUniquePatternName(group, name, m_pDataMgr);
        if (target.IsEmpty())
            continue;
        BOOL copied = FALSE;
        if (m_bOwned) {
            if (!m_pSourceMgr)
                continue;
            CString path = CPatUtil::GetPatternFilePath(target, group, m_pDataMgr);
            // The source is looked up by its original name in the source's group; the unique name
            // is used only for the path.
            _tagPatNodeKey source = m_pSourceMgr->GetCurrentKey();
            copied = CPatUtil::CopyPatternContent(source.kind, source.mode, source.group, name, m_strSystemText, path);
        } else {
            // The library's current key supplies the source group, the combo the target group.
            _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
            copied = CPatUtil::CopyPatternFile(name, key.group, target, group, m_pDataMgr);
        }
        // The node tells the next unique name that this one is taken.
        if (copied && CPatUtil::AddPatternNode(target, group, m_pDataMgr))
            m_result.copiedNames.push_back(target);
    }
    EndDialog(IDOK);
}
