/*
 * Hosts a pattern editor in a resizable dialog, with a design window for lines or bars, a docked
 * toolbar and buttons to clear, save and cancel. OnInitDialog measures the free area, creates the
 * design window and turns an unreadable pattern away before it adds the tools. Saving runs from
 * OnSave through SaveDesign, which overwrites the current user pattern or asks for a name, and
 * records the outcome in m_editResult. The dialog owns the design window; pattern text and colours
 * have to be set before that window is created.
 */
#include "BasePatternDesignContainerDlg.h"

#include <XTPCommandBars.h>
#include <XTPPaintManager.h>

#include <memory>

#include "BasePatternDesignView.h"
#include "BasePatternDesignWnd.h"
#include "DesignAlloc.h"
#include "DesignModalFront.h"
#include "KPatternDesignWnd.h"
#include "KSetting.h"
#include "LinePatternDesignWnd.h"
#include "LineSetting.h"
#include "PatDataMgr.h"
#include "PatNodeKey.h"
#include "PatUtil.h"
#include "PatternNameDlg.h"
#include "PatternToolMgr.h"
#include "resource.h"


IMPLEMENT_DYNAMIC(CBasePatternDesignContainerDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CBasePatternDesignContainerDlg, CDesignEditorDialogBase)
    ON_BN_CLICKED(IDC_DESIGN_SAVE, OnSave)
    ON_BN_CLICKED(IDC_DESIGN_CANCEL, OnDesignCancel)
    ON_BN_CLICKED(IDC_DESIGN_CLEAR, OnClear)
    ON_COMMAND(ID_DESIGN_CLEAR, OnClear)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const int kDesignMargin = 8;
const int kToolbarRoom = 24;
// Toolbar flags: hide wrapped buttons, stretched.
const DWORD kToolbarDockFlags = xtpFlagHideWrap | xtpFlagStretched;

} // namespace

CBasePatternDesignContainerDlg::CBasePatternDesignContainerDlg(int kind, CPatDataMgr* dataMgr, int openMode,
                                                               UINT templateId, CWnd* parent)
    : CDesignEditorDialogBase(templateId, parent),
      m_pCommandBars(nullptr),
      m_nKind(kind),
      m_hIcon(nullptr),
      m_pDesignWnd(nullptr),
      m_pDataMgr(dataMgr),
      m_nOpenMode(openMode),
      m_crBk(RGB(255, 255, 255)),
      m_bBarColors(FALSE),
      m_crFall(0),
      m_crFlat(0),
      m_crShadow(0)
{
    // LoadIcon hands out a shared icon, so m_hIcon needs no destroying. The module is looked up
    // first, as the resource may lie outside the executable.
    LPCSTR icon = MAKEINTRESOURCEA(IDI_PATTERN);
    m_hIcon = ::LoadIconA(AfxFindResourceHandle(icon, (LPCSTR)RT_GROUP_ICON), icon);
}

CBasePatternDesignContainerDlg::~CBasePatternDesignContainerDlg()
{
    // After OnDestroy the pointer is already null and this call does nothing. The command bars are
    // reference counted, so they are released and not deleted.
    DestroyDesignWnd();
    if (m_pCommandBars)
        m_pCommandBars->InternalRelease();
}

// Takes effect at the next CreateDesignWnd, and there for the bar kind alone; an existing design
// window keeps its colours.
void CBasePatternDesignContainerDlg::SetBarColors(COLORREF fall, COLORREF flat, COLORREF shadow)
{
    m_bBarColors = TRUE;
    m_crFall = fall;
    m_crFlat = flat;
    m_crShadow = shadow;
}

// Works before and after the design window is made: CreateDesignWnd passes the kept bars on, and
// an existing window gets them at once. A non-empty import also makes OnSave write a design that
// was not modified.
void CBasePatternDesignContainerDlg::SetImportBars(std::vector<_tagDesignBar> bars)
{
    m_importBars = std::move(bars);
    if (m_pDesignWnd) {
        m_pDesignWnd->SetImportFlag(TRUE);
        m_pDesignWnd->SetImportBars(m_importBars);
    }
}

// With this answer OnSave refuses with GetInvalidMessage and OfferToSave asks nothing, so saving
// needs a derived dialog with a check of its own.
BOOL CBasePatternDesignContainerDlg::IsDesignValid()
{
    return FALSE;
}

BOOL CBasePatternDesignContainerDlg::HasTwoElements() const
{
    return m_pDesignWnd && m_pDesignWnd->GetValidPointCount() > 1;
}

CString CBasePatternDesignContainerDlg::GetInvalidMessage()
{
    return CString();
}

// ---------------------------------------------------------------------------
// Set-up

BOOL CBasePatternDesignContainerDlg::OnInitDialog()
{
    BOOL ok = CDesignEditorDialogBase::OnInitDialog();
    CDesignModalFront::Keep(this);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetResize(IDC_DESIGN_BOUND, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_DESIGN_CLEAR, XT_ANCHOR_BOTTOMLEFT, XT_ANCHOR_BOTTOMLEFT);
    SetResize(IDC_DESIGN_SAVE, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_DESIGN_CANCEL, XT_ANCHOR_BOTTOMRIGHT, XT_ANCHOR_BOTTOMRIGHT);

    // Comes before CreateDesignWnd, which places the window at m_rcDesign. A creation step that
    // fails lowers the result but lets the following ones run.
    CalcDesignRect(&m_rcDesign);
    if (!CreateDesignWnd())
        ok = FALSE;
    // EndDialog has been called by then, so no toolbar or tools are built for a dialog that is
    // about to close.
    if (RefuseUnreadablePattern())
        return FALSE;
    if (!CreateToolbar())
        ok = FALSE;
    if (!CreateToolMgr())
        ok = FALSE;
    return ok;
}

// The area between toolbar and bottom line, in client coordinates. With a client area of 600 by
// 400 and the line at 350, the margins leave 8, 8 to 592, 392; the toolbar moves the top to 32 and
// the line sets the bottom to 342.
void CBasePatternDesignContainerDlg::CalcDesignRect(RECT* out)
{
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(kDesignMargin, kDesignMargin);
    rect.top += kToolbarRoom;
    CRect bound;
    if (CWnd* line = GetDlgItem(IDC_DESIGN_BOUND)) {
        line->GetWindowRect(&bound);
        ScreenToClient(&bound);
    }
    rect.bottom = bound.top - kDesignMargin;
    // In a very low dialog the bottom can end up above the top, say 22 against 32; the two are
    // then swapped, so the height does not turn negative.
    rect.NormalizeRect();
    *out = rect;
}

// Can be called repeatedly, since the pointer is cleared at the end; CreateDesignWnd, OnDestroy
// and the destructor rely on that.
void CBasePatternDesignContainerDlg::DestroyDesignWnd()
{
    if (!m_pDesignWnd)
        return;
    // The window goes before the object: once the derived destructor has run, the derived class
    // could no longer handle its own WM_DESTROY.
    if (m_pDesignWnd->GetSafeHwnd())
        m_pDesignWnd->DestroyWindow();
    delete m_pDesignWnd;
    m_pDesignWnd = nullptr;
}

BOOL CBasePatternDesignContainerDlg::CreateDesignWnd()
{
    DestroyDesignWnd();
    UINT id = 0;
    BOOL made = RunAllocating([&] {
        if (m_nKind == PATTERN_KIND_LINE) {
            CLineSetting setting;
            setting.Reset();
            setting.SetBkColor(m_crBk);
            m_pDesignWnd = new CLinePatternDesignWnd(m_pDataMgr);
            m_pDesignWnd->SetSetting(&setting);
            id = IDC_LINE_DESIGN_WND;
        } else if (m_nKind == PATTERN_KIND_K) {
            CKSetting setting;
            setting.Reset();
            setting.SetBkColor(m_crBk);
            if (m_bBarColors) {
                setting.SetFallColor(m_crFall);
                setting.SetFlatColor(m_crFlat);
                setting.SetShadowColor(m_crShadow);
            }
            m_pDesignWnd = new CKPatternDesignWnd(m_pDataMgr);
            m_pDesignWnd->SetSetting(&setting);
            id = IDC_K_DESIGN_WND;
        }
    });
    // A failed allocation and a kind that is neither line nor bar both end here, the latter with a
    // null pointer.
    if (!made || !m_pDesignWnd) {
        DestroyDesignWnd();
        return FALSE;
    }
    // Pattern text, load flag and bars are handed over before Create, because OnInitDialog asks
    // about a failed load directly after it.
    m_pDesignWnd->SetPatternXml(m_strPatternXml);
    m_pDesignWnd->SetLoadFlag(m_nOpenMode == OPEN_EDIT);
    if (!m_importBars.empty()) {
        m_pDesignWnd->SetImportFlag(TRUE);
        m_pDesignWnd->SetImportBars(m_importBars);
    }
    if (!m_pDesignWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              m_rcDesign, this, id)) {
        DestroyDesignWnd();
        return FALSE;
    }
    return TRUE;
}

// Keeps the editor from opening on a pattern it could not read, where a later save would overwrite
// the stored one. TRUE means the dialog has been ended and the caller must stop its set-up.
BOOL CBasePatternDesignContainerDlg::RefuseUnreadablePattern()
{
    if (m_nOpenMode != OPEN_EDIT || !m_pDesignWnd || !m_pDesignWnd->IsLoadFailed())
        return FALSE;
    CString format, text;
    format.LoadString(IDS_DESIGN_PATTERN_UNREADABLE);
    text.Format(format, m_pDataMgr ? (LPCSTR)m_pDataMgr->GetCurrentKey().name : "");
    CPatUtil::ShowMessage(m_hWnd, text, MB_ICONEXCLAMATION);
    EndDialog(IDCANCEL);
    return TRUE;
}

BOOL CBasePatternDesignContainerDlg::CreateToolbar()
{
    if (!m_pCommandBars) {
        m_pCommandBars = CXTPCommandBars::CreateCommandBars();
        if (!m_pCommandBars)
            return FALSE;
        m_pCommandBars->SetSite(this);
        m_pCommandBars->EnableDocking();
    }
    CXTPToolBar* toolbar = m_pCommandBars->Add("DesignToolBar", xtpBarTop);
    if (!toolbar || !toolbar->LoadToolBar(IDR_DESIGN_TOOLBAR, TRUE))
        return FALSE;
    // The loop below runs over the ids from ID_DESIGN_ADD_RISE to ID_DESIGN_DELETE_BAR, so the bar
    // tools have to keep consecutive ids with no other command between them. Its inner search
    // repeats until an id is gone, which covers a command that occurs more than once.
    CXTPControls* controls = toolbar->GetControls();
    // The line editor has no bar tools.
    if (m_nKind == PATTERN_KIND_LINE)
        for (int id = ID_DESIGN_ADD_RISE; id <= ID_DESIGN_DELETE_BAR; ++id)
            while (CXTPControl* control = controls->FindControl(id))
                controls->Remove(control);
    for (int i = 0; i < controls->GetCount(); ++i)
        controls->GetAt(i)->SetStyle(xtpButtonIconAndCaption);
    m_pCommandBars->EnableCustomization(FALSE);
    toolbar->SetPaintManager(new CXTPOfficeTheme);
    toolbar->EnableDocking(kToolbarDockFlags);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Commands and keys

void CBasePatternDesignContainerDlg::OnClear()
{
    if (m_pDesignWnd)
        m_pDesignWnd->ClearDesign();
}

void CBasePatternDesignContainerDlg::OnToolCommand(UINT nID)
{
    CPatternToolMgr* tools = GetToolMgr();
    if (!tools || !m_pDesignWnd)
        return;
    // Tool numbers start at 1 and follow the order of the command ids: ID_DESIGN_ADD_RISE gives 1,
    // the next id gives 2.
    tools->SetCurrentTool((int)(nID - ID_DESIGN_ADD_RISE) + 1);
    tools->ApplyCurrentTool(m_pDesignWnd->GetView());
}

// Sees keys before the dialog's own handling. Arrows and Delete go to the design window and stop
// here, since the dialog would otherwise use the arrows to move the focus between its controls.
// Alt with C, S or E cancels, saves or clears, and those messages still go on to the base class.
BOOL CBasePatternDesignContainerDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_DELETE:
            if (m_pDesignWnd && m_pDesignWnd->GetSafeHwnd())
                m_pDesignWnd->PreTranslateMessage(pMsg);
            return TRUE;
        default:
            break;
        }
    } else if (pMsg->message == WM_SYSKEYDOWN) {
        if (pMsg->wParam == 'C')
            OnCancel();
        else if (pMsg->wParam == 'S')
            OnSave();
        else if (pMsg->wParam == 'E' && m_pDesignWnd)
            m_pDesignWnd->ClearDesign();
    }
    return CDesignEditorDialogBase::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Saving

void CBasePatternDesignContainerDlg::OnOK()
{
    // Enter can arrive here; the base class would close the dialog without the validity check that
    // OnSave makes.
    OnSave();
}

void CBasePatternDesignContainerDlg::OnSave()
{
    if (!IsDesignValid()) {
        CPatUtil::ShowMessage(m_hWnd, GetInvalidMessage(), MB_ICONEXCLAMATION);
        if (CWnd* save = GetDlgItem(IDC_DESIGN_SAVE))
            GotoDlgCtrl(save);
        return;
    }
    // System patterns and imported bars go through SaveDesign even when unmodified. An untouched
    // user pattern without an import ends with IDOK and nothing is written.
    BOOL needed = (m_pDataMgr && m_pDataMgr->GetMode() == PATTERN_MODE_SYSTEM) || !m_importBars.empty() ||
                  (m_pDesignWnd && m_pDesignWnd->IsModified());
    BOOL saved = needed ? SaveDesign() : TRUE;
    EndDialog(saved ? IDOK : IDCANCEL);
}

BOOL CBasePatternDesignContainerDlg::SaveDesign()
{
    // Just a user pattern opened for editing is overwritten in place; the other cases go on to
    // SaveDesignAs and its name dialog.
    if (m_pDataMgr && m_pDesignWnd && m_pDataMgr->GetMode() == PATTERN_MODE_USER && m_nOpenMode == OPEN_EDIT) {
        _tagPatNodeKey key = m_pDataMgr->GetCurrentKey();
        CString path = CPatUtil::GetPatternFilePath(key.name, key.group, m_pDataMgr);
        // A write that fails is not reported as done.
        if (path.IsEmpty() || !m_pDesignWnd->SaveByName(path))
            return FALSE;
        m_editResult.done = 1;
        m_editResult.operation = PTN_EDIT_SAVED;
        m_editResult.group = key.group;
        m_editResult.name = key.name;
        m_editResult.path = path;
        return TRUE;
    }
    return SaveDesignAs();
}

BOOL CBasePatternDesignContainerDlg::SaveDesignAs()
{
    if (!m_pDesignWnd || !m_pDataMgr)
        return FALSE;
    _tagPatternEditResult named;
    if (RunNameDialog(named) != IDOK)
        return FALSE;
    m_editResult = named;
    // IDOK alone does not mean there is a pattern to write. The result is kept even so, and the
    // design window is not asked to save.
    if (!m_editResult.done)
        return FALSE;
    if (!m_pDesignWnd->SaveByName(m_editResult.path)) {
        // The groups made in the name dialog stay reported; the pattern was
        // not saved.
        m_editResult.done = 0;
        return FALSE;
    }
    // The library comes last, after the file is written, so that it gains no entry for a pattern
    // whose save failed.
    if (m_pDataMgr->GetCurrentKey().mode == PATTERN_MODE_USER && m_editResult.operation == PTN_EDIT_SAVED_NEW)
        UpdateLibrary(m_editResult);
    return TRUE;
}

INT_PTR CBasePatternDesignContainerDlg::RunNameDialog(_tagPatternEditResult& result)
{
    std::unique_ptr<CBasePtnEditDlg> dialog;
    // Without memory for the dialog nothing is saved.
    if (!RunAllocating([&] {
            if (m_nOpenMode == OPEN_EDIT)
                dialog.reset(new CEditPatternDlg(this));
            else
                dialog.reset(new CSavePatternDlg(this));
        }))
        return IDCANCEL;
    if (m_nOpenMode == OPEN_EDIT)
        dialog->SetName(m_pDataMgr->GetCurrentKey().name);
    dialog->SetDataMgr(m_pDataMgr);
    INT_PTR answer = dialog->DoModal();
    // Copied while the dialog object still exists, and on IDOK alone, so a cancelled dialog leaves
    // the caller's result as it was.
    if (answer == IDOK)
        result = dialog->GetResult();
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    return answer;
}

void CBasePatternDesignContainerDlg::UpdateLibrary(const _tagPatternEditResult& result)
{
    // For a pattern the library already has, the stored name may differ from the one just given.
    // The file is renamed first and the node moved only if that worked, so the two keep the same
    // name. With equal names there is nothing to do.
    if (CPatUtil::PatternExists(result.name, result.group, m_pDataMgr, TRUE)) {
        CString stored;
        if (CPatUtil::GetPatternNodeName(stored, result.name, result.group, m_pDataMgr) && stored != result.name &&
            CPatUtil::RenamePatternFile(stored, result.name, result.group, m_pDataMgr))
            CPatUtil::MovePatternNode(stored, result.group, result.name, result.group, m_pDataMgr);
        return;
    }
    CPatUtil::AddPatternNode(result.name, result.group, m_pDataMgr);
}

// ---------------------------------------------------------------------------
// Cancel and close

void CBasePatternDesignContainerDlg::OfferToSave()
{
    // The conditions run from left to right, so the question appears for a valid and modified
    // design and is skipped otherwise.
    if (IsDesignValid() && m_pDesignWnd && m_pDesignWnd->IsModified() &&
        CPatUtil::ShowMessageById(m_hWnd, IDS_DESIGN_SAVE_CHANGES, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
        SaveDesign();
}

void CBasePatternDesignContainerDlg::OnCancel()
{
    OfferToSave();
    CDesignEditorDialogBase::OnCancel();
}

void CBasePatternDesignContainerDlg::OnDesignCancel()
{
    // The button takes the same way as Esc, so both offer to save first.
    OnCancel();
}

void CBasePatternDesignContainerDlg::OnClose()
{
    // Ended here: the dialog's default close would come back through
    // OnCancel and ask a second time.
    OfferToSave();
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------
// Layout and end

void CBasePatternDesignContainerDlg::OnSize(UINT nType, int cx, int cy)
{
    CDesignEditorDialogBase::OnSize(nType, cx, cy);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    // WM_SIZE can arrive before OnInitDialog has made the design window, so pointer and handle are
    // tested first.
    if (m_pDesignWnd && m_pDesignWnd->GetSafeHwnd()) {
        CalcDesignRect(&m_rcDesign);
        m_pDesignWnd->MoveWindow(&m_rcDesign, TRUE);
    }
}

void CBasePatternDesignContainerDlg::OnDestroy()
{
    // WM_DESTROY reaches the dialog before its children are destroyed, so the design window still
    // has its handle here and can be taken down in order.
    DestroyDesignWnd();
    CDesignEditorDialogBase::OnDestroy();
}
