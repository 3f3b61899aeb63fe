/*
 * Creates modal and modeless dialogs from templates and moves data between their controls and
 * member variables. Creation by either way ends in CreateDlgIndirect, which ties the object to its
 * window; DoModal adds the disabled owner, the message loop and the teardown. WM_INITDIALOG leads
 * to UpdateData(FALSE), which fills the controls, and OK to UpdateData(TRUE), which reads them
 * back before EndDialog sets the result. The DDX and DDV functions share a CDataExchange that
 * holds the direction and the last control used, and they report bad input by throwing.
 */
#include "handlemap.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <cmath>

namespace {

// The dialog procedure under the attached window procedure: everything is
// handled through the message maps, so the dialog manager does the rest.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Counts the DoModal calls under way on this thread, creation included: a dialog that opens a
// second one makes it 2. It is per thread because each thread runs its own modal loops.
thread_local int t_modalDepth = 0;

} // namespace

int AfxModalDepth()
{
    return t_modalDepth;
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnIdOk)
    ON_COMMAND(IDCANCEL, OnIdCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // Done while the object is still a CDialog, so that messages sent during destruction find its
    // handlers; the derived part is already gone by then. The map test leaves alone a window that
    // is attached to another object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    return Create(m_lpszTemplateName, pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (m_hWnd)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    // Each step depends on the one before, so a missing module, resource or load all end in a null
    // hTemplate. The loaded template belongs to its module and needs no freeing.
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hRes = hInst ? ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG) : nullptr;
    HGLOBAL hTemplate = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    if (!hTemplate)
        return FALSE;
    // The argument wins over the parent given to the constructor, and the main window is the last
    // resort.
    if (!pParentWnd)
        pParentWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return CreateDlgIndirect((LPCDLGTEMPLATE)::LockResource(hTemplate), pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (!pParentWnd)
        pParentWnd = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (!lpDialogTemplate)
        return FALSE;
    // Templates may hold common controls.
    AfxInitCommonControls(ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                          ICC_INTERNET_CLASSES | ICC_LINK_CLASS);
    // The hook attaches this object while the window is being made. WM_INITDIALOG is sent before
    // the create call returns, so attaching afterwards would miss it.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
    // FALSE means that no window was attached. No WM_NCDESTROY will come then, so PostNcDestroy is
    // called here to let a derived class do its final cleanup.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hRes = hInst ? ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG) : nullptr;
    HGLOBAL hTemplate = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    if (!hTemplate)
        return -1;

    // The owner is the parent given, else the active window's top-level window.
    HWND hParent = m_pParentWnd->GetSafeHwnd();
    if (!hParent) {
        CWnd* pMain = AfxGetMainWnd();
        hParent = pMain ? pMain->GetSafeHwnd() : ::GetActiveWindow();
    }
    // Only a top-level window can own the dialog. Starting from a view inside a frame, the loop
    // sees WS_CHILD, moves to the frame and stops there.
    while (hParent && (::GetWindowLongA(hParent, GWL_STYLE) & WS_CHILD))
        hParent = ::GetParent(hParent);
    BOOL bEnableParent = FALSE;
    // An owner that is already disabled, say by an outer modal dialog, is not recorded and so
    // stays disabled when this one ends.
    if (hParent && hParent != ::GetDesktopWindow() && ::IsWindowEnabled(hParent)) {
        ::EnableWindow(hParent, FALSE);
        bEnableParent = TRUE;
    }

    // Result and flag are set before creation because OnInitDialog runs inside it and may already
    // call EndDialog. That clears WF_CONTINUEMODAL, and the loop below is then skipped with the
    // result kept.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    ++t_modalDepth;
    BOOL created = CreateDlgIndirect((LPCDLGTEMPLATE)::LockResource(hTemplate), CWnd::FromHandle(hParent), hInst);
    if (created && (m_nFlags & WF_CONTINUEMODAL)) {
        DWORD dwFlags = 0;
        RunModalLoop(dwFlags);
    }
    --t_modalDepth;
    m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);

    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The owner is enabled before the dialog goes, so that it takes the activation.
    if (bEnableParent)
        ::EnableWindow(hParent, TRUE);
    if (hParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hParent);
    // Taken before DestroyWindow, since the teardown runs handlers that a derived class can
    // override.
    int result = m_nModalResult;
    if (m_hWnd)
        DestroyWindow();
    return created ? result : -1;
}

void CDialog::EndDialog(int nResult)
{
    // While DoModal runs, the result is stored by EndModalLoop, which also stops the loop;
    // otherwise it is only recorded.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    else
        m_nModalResult = nResult;
    // This hides the window but does not destroy it. DoModal destroys it after its loop; a
    // modeless dialog has to call DestroyWindow itself.
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // Controls are filled before the dialog shows. An override that sets the focus itself returns
    // FALSE, as TRUE lets the dialog manager focus the first control.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnIdOk()
{
    OnOK();
}

void CDialog::OnIdCancel()
{
    OnCancel();
}

void CDialog::OnOK()
{
    // A failed exchange or validation keeps the dialog open so that the user can correct the
    // input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// IsDialogMessageA also dispatches what it accepts, so after TRUE the caller must not translate or
// dispatch the message again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd)
        return FALSE;
    // Dialog keys (Tab, Enter, Escape, arrows, mnemonics) for modeless dialogs.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessageA(m_hWnd, pMsg);
    return FALSE;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---------------------------------------------------------------------------
// Dialog data exchange

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!h)
        AfxThrowNotSupportedException();
    // Remembered so that Fail and the DDV functions know which control the last exchange was
    // about.
    m_hWndLastControl = h;
    return h;
}

void CDataExchange::Fail()
{
    // Focus moves only when reading from the controls. The function leaves by exception in both
    // directions, so nothing after a call to Fail runs.
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        // A longer class name is cut to 15 characters, which still cannot equal "EDIT".
        char cls[16] = {};
        ::GetClassNameA(m_hWndLastControl, cls, sizeof(cls));
        if (lstrcmpiA(cls, "EDIT") == 0)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Exchange runs many times over a dialog's life but subclassing must happen once. This early
    // return leaves the last control unchanged.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(h)->GetWindowText(value);
    else
        ::SetWindowTextA(h, value);
}

namespace {

// Shared by the numeric DDX_Text overloads. The parser must return false without touching value,
// which is how a refused entry leaves the member as it was.
template <class T, class Parse>
void DDXNumber(CDataExchange* pDX, int nIDC, T& value, LPCSTR format, LPCSTR refusal, Parse parse)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString text;
        CWnd::FromHandle(h)->GetWindowText(text);
        text.Trim();
        // The C parsers set errno on overflow but never reset it, so an old ERANGE would refuse
        // good input.
        errno = 0;
        // Empty text is refused here because strtoll would return 0 for it with *end at the
        // terminator, which looks like a valid number.
        if (text.IsEmpty() || !parse(text, value)) {
            AfxMessageBox(refusal, MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    } else {
        CString text;
        text.Format(format, value);
        ::SetWindowTextA(h, text);
    }
}

const char* const kNotAnInteger = "Please enter an integer.";

} // namespace

// Numbers must be whole and in the range of the member; the member keeps its
// value otherwise.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    DDXNumber(pDX, nIDC, value, "%d", kNotAnInteger, [](const CString& t, int& v) {
        char* end = nullptr;
        long long r = strtoll(t, &end, 10);
        // Parsing in 64 bits makes an int overflow visible: "3000000000" fits r but exceeds
        // INT_MAX. "12x" stops at the x, so *end is not zero, and ERANGE catches what does not fit
        // 64 bits.
        if (*end || errno == ERANGE || r < INT_MIN || r > INT_MAX)
            return false;
        v = (int)r;
        return true;
    });
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    DDXNumber(pDX, nIDC, value, "%u", "Please enter a positive integer.", [](const CString& t, UINT& v) {
        char* end = nullptr;
        unsigned long long r = strtoull(t, &end, 10);
        // strtoull accepts a minus sign and wraps around, so "-18446744073709551615" would come
        // out as 1 without the test of the first character.
        if (*end || errno == ERANGE || t[0] == '-' || r > UINT_MAX)
            return false;
        v = (UINT)r;
        return true;
    });
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    DDXNumber(pDX, nIDC, value, "%ld", kNotAnInteger, [](const CString& t, long& v) {
        char* end = nullptr;
        long long r = strtoll(t, &end, 10);
        if (*end || errno == ERANGE || r < LONG_MIN || r > LONG_MAX)
            return false;
        v = (long)r;
        return true;
    });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    // Fifteen significant digits show 0.1 as 0.1, where 17 would show 0.10000000000000001.
    DDXNumber(pDX, nIDC, value, "%.15g", "Please enter a number.", [](const CString& t, double& v) {
        char* end = nullptr;
        double r = strtod(t, &end);
        // "1e999" sets ERANGE, but strtod also reads the words "inf" and "nan" without an error,
        // so those are caught by isfinite.
        if (*end || errno == ERANGE || !std::isfinite(r))
            return false;
        v = r;
        return true;
    });
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    // The value is the button state itself: 0, 1, or 2 for the indeterminate state of a
    // three-state box.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(h, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // The group runs from the control with WS_GROUP to the next one that has it.
    HWND h = pDX->PrepareCtrl(nIDC);
    // Stays -1 if no button of the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    HWND dlg = pDX->m_pDlgWnd->GetSafeHwnd();
    for (HWND c = h; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (c != h && (::GetWindowLongA(c, GWL_STYLE) & WS_GROUP))
            break;
        if (::GetParent(c) != dlg)
            break;
        // Other controls in the group take no index: for radio, edit, radio the two buttons are 0
        // and 1.
        if ((::SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(c, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageA(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    // No selection is -1 both ways: CB_GETCURSEL returns CB_ERR, and setting -1 clears the
    // selection.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    // CB_SELECTSTRING matches by prefix, ignoring case, from the top of the list. If nothing
    // matches, the text goes to the edit part.
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CWnd::FromHandle(h)->GetWindowText(value);
    } else if (::SendMessageA(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR) {
        ::SetWindowTextA(h, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Must follow the DDX call of the same control, since both Fail and the limit set when loading
    // act on the last control.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString text;
        text.Format("Enter no more than %d characters.", nChars);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, nChars, 0);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both bounds are allowed values; when loading nothing is checked.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString text;
        text.Format("Enter an integer between %d and %d.", minVal, maxVal);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
