/*
 * Runs the search form shared by the pattern views: it fills the market and frequency boxes from a
 * received configuration, turns the inputs into a request and follows the search until it is
 * stopped. The combo items point into m_pConfig, the view's own copy of the configuration, so both
 * have to change together. OnSearch calls the derived BuildRequest, then SendSearch and
 * StartSearch, which set the busy state; StopSearch undoes it on cancel, timeout, hiding, going
 * offline or destruction. m_bBusy keeps a second search from starting, and m_bPickerOpen holds
 * back a new configuration.
 */
#include "SearchParamsViewBase.h"

#include <DpiUtil.h>
#include <XTMemDC.h>

#include "ColorSetProxy.h"
#include "ExchangeRights.h"
#include "KBHook.h"
#include "PatCmdSvcMgr.h"
#include "PatConfigDataMgr.h"
#include "PatConfigResponse.h"
#include "PatDataMgr.h"
#include "PatProgressDlg.h"
#include "PatUtil.h"
#include "PatternConfigWnd.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternSearchKey.h"
#include "PatternSummary.h"
#include "SearchMarketText.h"
#include "SubMarketListDlg.h"
#include "resource.h"

#include <memory>
#include <new>

IMPLEMENT_DYNCREATE(CSearchParamsViewBase, CDialog)

namespace {

const int kBackgroundColor = 20;
const COLORREF kNoMainBackground = RGB(255, 255, 255);
// Labels are written in the host's default text colour, so that they read on
// its background whether the host's scheme is light or dark.
const int kLabelTextColor = 21;
// Frequency codes below this are the intraday ones and the live day, week and
// month: a delayed-only market does not offer them.
const int kFirstDelayedFrequency = 11;

// Carries data into and out of TakeBottom: the window whose client coordinates count, and the
// lowest bottom edge met so far.
struct DescendantBottom {
    HWND parent;
    int bottom;
};

BOOL CALLBACK TakeBottom(HWND hWnd, LPARAM lParam)
{
    DescendantBottom* d = (DescendantBottom*)lParam;
    RECT r;
    ::GetWindowRect(hWnd, &r);
    // EnumChildWindows also visits nested children, so every edge is converted to the coordinates
    // of the one given parent before it is compared.
    POINT pt = {r.left, r.bottom};
    ::ScreenToClient(d->parent, &pt);
    if (pt.y > d->bottom)
        d->bottom = pt.y;
    return TRUE;
}

// The item data of the selected item of a combo box; null without one.
void* SelectedItemData(const CComboBox& combo)
{
    if (!combo.GetSafeHwnd())
        return nullptr;
    int sel = combo.GetCurSel();
    if (sel < 0)
        return nullptr;
    DWORD_PTR data = combo.GetItemData(sel);
    // GetItemData answers CB_ERR on failure, which must not be passed on as a pointer.
    return data == (DWORD_PTR)CB_ERR ? nullptr : (void*)data;
}

// A summary names exactly one pattern: {1, 0, index, 0}.
bool NamesOneItem(const _tagPatternItemRef& item)
{
    return item.selected != 0 && item.multiple == 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CSearchParamsViewBase, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_MARKET, OnMarketChanged)
    ON_BN_CLICKED(IDC_SUBMARKET, OnSubMarketButton)
    ON_BN_CLICKED(IDC_SEARCH, OnSearchButton)
    ON_MESSAGE(WM_PTN_LIBRARY_NOTIFY, OnLibraryNotify)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_MESSAGE(WM_PTN_MAIN_ACTIVATED, OnMainActivated)
    ON_MESSAGE(WM_PTN_PROGRESS_CANCEL, OnProgressCancel)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_HOTKEY, OnHotKey)
    ON_MESSAGE(WM_SEARCH_STOPPED_OFFLINE, OnSearchStoppedOffline)
END_MESSAGE_MAP()

CSearchParamsViewBase::CSearchParamsViewBase() = default;

CSearchParamsViewBase::~CSearchParamsViewBase()
{
    // OnDestroy frees the same objects and nulls the pointers, so this has work left only when the
    // window was never made or objects came after it.
    DestroyBusyDialog();
    DeletePendingConfig();
    delete m_pPattern;
    m_pPattern = nullptr;
    delete m_pConfig;
    m_pConfig = nullptr;
}

// The class is created dynamically and so cannot have pure virtual methods; this one and
// BuildRequest fail until a derived form overrides them.
BOOL CSearchParamsViewBase::CreateView(CWnd*)
{
    return FALSE;
}

BOOL CSearchParamsViewBase::BuildRequest(CPatSearchRequest*, PatternSummary*)
{
    return FALSE;
}

// The argument says whether the inputs are enabled, not whether a search runs: StartSearch passes
// FALSE and StopSearch TRUE.
void CSearchParamsViewBase::SetBusy(BOOL) {}

// FALSE tells OnHotKey that the form has no input of its own for the key 'D'.
BOOL CSearchParamsViewBase::FocusOwnInput()
{
    return FALSE;
}

BOOL CSearchParamsViewBase::CreateFromTemplate(UINT nIDTemplate, CWnd* pParent)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    // Create can succeed although the set-up threw, so OnInitDialog reports that through this
    // flag, which must be cleared before the call.
    m_bInitFailed = FALSE;
    if (!CDialog::Create(nIDTemplate, pParent))
        return FALSE;
    if (m_bInitFailed) {
        // A view that could not be set up is no view.
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

CString CSearchParamsViewBase::GetKindLetter() const
{
    return GetPatternKindLetter(m_nKind);
}

CPatternConfigWnd* CSearchParamsViewBase::GetPanel() const
{
    // FromHandlePermanent finds only windows that have a lasting MFC object and makes no temporary
    // wrapper; a parent of another class becomes null in the cast.
    CWnd* pParent = m_hWnd ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    return pParent ? DYNAMIC_DOWNCAST(CPatternConfigWnd, pParent) : nullptr;
}

CPatternDlg* CSearchParamsViewBase::GetMainDlg() const
{
    CPatternConfigWnd* pPanel = GetPanel();
    return pPanel ? pPanel->GetMainDlg() : nullptr;
}

// The box may show a shortened text, so m_fullMarketTexts keeps the full ones under the same
// indexes. An index out of range, such as -1 for no selection, gives an empty text.
CString CSearchParamsViewBase::GetFullMarketText(int index) const
{
    return index >= 0 && index < m_fullMarketTexts.GetSize() ? m_fullMarketTexts[index] : CString();
}

CPatConfigFrequency* CSearchParamsViewBase::GetSelectedFrequency() const
{
    return (CPatConfigFrequency*)SelectedItemData(m_freqCombo);
}

CPatConfigMarket* CSearchParamsViewBase::GetSelectedMarket() const
{
    return (CPatConfigMarket*)SelectedItemData(m_marketCombo);
}

// Hot keys reach the button handlers without a click, so the handlers ask here whether the control
// could have been clicked.
BOOL CSearchParamsViewBase::IsUsable(CWnd& control) const
{
    return control.GetSafeHwnd() && control.IsWindowVisible() && control.IsWindowEnabled();
}

// ---------------------------------------------------------------------------
// Creation

void CSearchParamsViewBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MARKET, m_marketCombo);
    DDX_Control(pDX, IDC_FREQUENCY, m_freqCombo);
    DDX_Control(pDX, IDC_INTRADAY, m_intradayBox);
    DDX_Control(pDX, IDC_APPEND, m_appendBox);
    DDX_Control(pDX, IDC_SUBMARKET, m_subMarketButton);
    DDX_Control(pDX, IDC_SEARCH, m_searchButton);
    DDX_DeltaSpinBox(pDX, IDC_MATCHRATE, m_matchRateSpin, MATCHRATE_MIN, MATCHRATE_MAX, 2, m_nMatchRate);
}

BOOL CSearchParamsViewBase::OnInitDialog()
{
    try {
        return InitView();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    m_bInitFailed = TRUE;
    return TRUE;
}

BOOL CSearchParamsViewBase::InitView()
{
    // This runs DoDataExchange, which attaches the control members, so nothing below may move
    // ahead of it.
    CDialog::OnInitDialog();
    CKBHook::Instance().AddHotKeyWnd(m_hWnd);
    RebuildBackgroundBrush();
    CreateBusyDialog();
    m_bBusy = 0;
    // There is nothing to search until a pattern is picked; OnPatternSummary turns the button on.
    m_searchButton.EnableWindow(FALSE);

    CPatternDlg* pMain = GetMainDlg();
    // Without a main window this stays null, and SendSearch then refuses to search.
    m_pCmdSvcMgr = pMain ? pMain->m_pCmdSvcMgr : nullptr;
    // StartSearch adds the command listener under this handle and StopSearch removes it under the
    // same one.
    m_hPanelWnd = ::GetParent(m_hWnd);

    m_matchRateSpin.SetDelta(MATCHRATE_STEP);
    m_matchRateSpin.SetUsePrecision(true);

    LOGFONTA lf = {};
    // These metrics are what OnSize compares with later to notice a change of font.
    if (CFont* pFont = GetFont(); pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&lf)) {
        m_nFontHeight = lf.lfHeight;
        m_nFontWidth = lf.lfWidth;
    }
    DescendantBottom d = {m_hWnd, 0};
    ::EnumChildWindows(m_hWnd, TakeBottom, (LPARAM)&d);
    // The lowest edge of the children plus a margin of 8. After a change of font,
    // UpdatePreferredHeight works the height out from the search button instead.
    m_nPreferredHeight = d.bottom + 8;
    return TRUE;
}

void CSearchParamsViewBase::RebuildBackgroundBrush()
{
    CPatternDlg* pMain = GetMainDlg();
    COLORREF color = pMain ? pMain->GetColorSetProxy()->GetColor(kBackgroundColor) : kNoMainBackground;
    // CreateSolidBrush attaches a new handle, so the old one has to go first; this method runs
    // again at every colour change.
    m_bkBrush.DeleteObject();
    m_bkBrush.CreateSolidBrush(color);
    m_labelColor = pMain ? pMain->GetColorSetProxy()->GetColor(kLabelTextColor) : ::GetSysColor(COLOR_WINDOWTEXT);
}

void CSearchParamsViewBase::CreateBusyDialog()
{
    // A living dialog is kept. An object whose window has gone is deleted below and made anew.
    if (m_pBusyDlg && m_pBusyDlg->GetSafeHwnd())
        return;
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || !pMain->GetSafeHwnd())
        return;
    DestroyBusyDialog();
    try {
        m_pBusyDlg = new CPatProgressDlg;
        if (!m_pBusyDlg->Create(pMain)) {
            DestroyBusyDialog();
            return;
        }
        CString text;
        text.LoadString(IDS_PTN_SEARCHING);
        m_pBusyDlg->SetMessageText(text);
        m_pBusyDlg->SetNotifyWnd(m_hWnd);
        PlaceBusyDialog();
        m_pBusyDlg->HideProgress();
    } catch (CException* e) {
        e->Delete();
        DestroyBusyDialog();
    } catch (const std::bad_alloc&) {
        // Searches run without a busy dialog.
        DestroyBusyDialog();
    }
}

void CSearchParamsViewBase::PlaceBusyDialog()
{
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || !pMain->GetSafeHwnd() || !m_pBusyDlg || !m_pBusyDlg->GetSafeHwnd())
        return;
    CRect main, own;
    pMain->GetWindowRect(&main);
    m_pBusyDlg->GetWindowRect(&own);
    CPoint centre = main.CenterPoint();
    // The dialog keeps its size: with the main window's centre at x 500 and a dialog 200 wide, the
    // left edge goes to 400.
    m_pBusyDlg->MoveWindow(centre.x - own.Width() / 2, centre.y - own.Height() / 2, own.Width(), own.Height());
}

void CSearchParamsViewBase::DestroyBusyDialog()
{
    if (!m_pBusyDlg)
        return;
    // The window goes before its object, while the dialog's own handlers can still run.
    if (m_pBusyDlg->GetSafeHwnd())
        m_pBusyDlg->DestroyWindow();
    delete m_pBusyDlg;
    m_pBusyDlg = nullptr;
}

void CSearchParamsViewBase::OnDestroy()
{
    m_bkBrush.DeleteObject();
    CKBHook::Instance().RemoveHotKeyWnd(m_hWnd);
    // StopSearch needs the service manager, the panel handle and the busy dialog to undo a running
    // search, so it comes before they are cleared.
    StopSearch();
    m_pCmdSvcMgr = nullptr;
    m_hPanelWnd = nullptr;
    DestroyBusyDialog();
    delete m_pPattern;
    m_pPattern = nullptr;
    DeletePendingConfig();
    delete m_pConfig;
    m_pConfig = nullptr;
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------------------
// Look and layout

void CSearchParamsViewBase::UpdatePreferredHeight()
{
    CRect r;
    int bottom = 0;
    if (m_searchButton.GetSafeHwnd()) {
        m_searchButton.GetWindowRect(&r);
        ScreenToClient(&r);
        bottom = r.bottom;
    }
    CClientDC dc(this);
    // The dialog's font is selected so that the blank is measured in it and not in the DC's
    // default font. The old font goes back before the DC is released.
    CFont* pOld = dc.SelectObject(GetFont());
    CSize space = dc.GetTextExtent(" ", 1);
    dc.SelectObject(pOld);
    // Leaves one line of text below the search button. Without the button, 13 lines are taken: a
    // text height of 16 gives 208.
    m_nPreferredHeight = m_searchButton.GetSafeHwnd() ? bottom + space.cy : 13 * space.cy;
}

void CSearchParamsViewBase::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimised or empty window has no size to lay the controls out in.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    LOGFONTA lf = {};
    CFont* pFont = GetFont();
    // A change of font is noticed here, by comparing with the metrics last stored. The preferred
    // height is worked out anew only then, not at every resize.
    if (pFont && pFont->GetSafeHandle() && pFont->GetLogFont(&lf) &&
        (lf.lfHeight != m_nFontHeight || lf.lfWidth != m_nFontWidth)) {
        m_nFontHeight = lf.lfHeight;
        m_nFontWidth = lf.lfWidth;
        UpdatePreferredHeight();
    }
    DialogSizeChange(m_hWnd);
}

void CSearchParamsViewBase::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    CXTMemDC memDC(&dc, r, (COLORREF)-1);
    memDC.FillRect(&r, &m_bkBrush);
}

BOOL CSearchParamsViewBase::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing it before would only flicker.
    return TRUE;
}

HBRUSH CSearchParamsViewBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Labels and check boxes both ask with CTLCOLOR_STATIC. The transparent mode lets the form's
    // brush show behind their text.
    if (nCtlColor == CTLCOLOR_STATIC && m_bkBrush.GetSafeHandle()) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_labelColor);
        return (HBRUSH)m_bkBrush.GetSafeHandle();
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CSearchParamsViewBase::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // A hidden view does not go on waiting for an answer: its search is cancelled.
    if (bShow)
        DialogSizeChange(m_hWnd);
    else
        StopSearch();
}

LRESULT CSearchParamsViewBase::OnColorSetChanged(WPARAM, LPARAM)
{
    // OnPaint and OnCtlColor read the brush and the label colour, so both are renewed before the
    // repaint.
    RebuildBackgroundBrush();
    Invalidate();
    UpdateWindow();
    return 1;
}

// ---------------------------------------------------------------------------
// Configuration

BOOL CSearchParamsViewBase::ReadRights(CString& granted, CString& realTime) const
{
    // FALSE means that there is no host to ask, and the callers then lean to the open side: the
    // two rights tests let the codes pass, and IsDelayedOnly answers no.
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || !pMain->GetHostApp())
        return FALSE;
    granted = pMain->GetHostSetting("USER.EXCHAUTH");
    realTime = pMain->GetHostSetting("USER.RTEXCHAUTH");
    return TRUE;
}

// An empty code list is refused here but accepted by HasRTExchangeRights: a market has to name the
// exchanges it requires, while the real-time ones may be left out.
BOOL CSearchParamsViewBase::HasExchangeRights(const CString& codes) const
{
    CString granted, realTime;
    if (codes.IsEmpty())
        return FALSE;
    return !ReadRights(granted, realTime) || CExchangeRights::HoldsAll(codes, granted);
}

// The codes are compared with the granted list, not the real-time one. A market with delayed
// rights alone can so enter the box, and OnMarketChanged then limits what it offers.
BOOL CSearchParamsViewBase::HasRTExchangeRights(const CString& codes) const
{
    CString granted, realTime;
    if (codes.IsEmpty())
        return TRUE;
    return !ReadRights(granted, realTime) || CExchangeRights::HoldsAll(codes, granted);
}

BOOL CSearchParamsViewBase::IsDelayedOnly(const CString& codes) const
{
    CString granted, realTime;
    if (codes.IsEmpty() || !ReadRights(granted, realTime))
        return FALSE;
    return CExchangeRights::IsDelayedOnly(codes, granted, realTime);
}

int CSearchParamsViewBase::OnConfigReceived()
{
    CPatternConfigWnd* pPanel = GetPanel();
    const CPatConfigResponse* pResponse =
        pPanel && pPanel->GetConfigDataMgr() ? pPanel->GetConfigDataMgr()->GetResponse() : nullptr;
    if (!pResponse)
        return 0;
    CString type = pResponse->m_strType;
    type.Trim();
    // A response for another kind of view is left alone; the letter is compared after blanks
    // around it are trimmed.
    if (type != GetKindLetter())
        return 0;
    if (m_bPickerOpen) {
        // The picker edits a market of the copy: the new configuration waits
        // until it closes, since the manager's response may be replaced
        // meanwhile.
        try {
            // The waiting object is reused, so a later response is copied over an earlier one that
            // was not applied yet.
            if (!m_pPendingConfig)
                m_pPendingConfig = new CPatConfigResponse;
            m_pPendingConfig->Copy(*pResponse);
        } catch (CException* e) {
            e->Delete();
            DeletePendingConfig();
            return 0;
        } catch (const std::bad_alloc&) {
            DeletePendingConfig();
            return 0;
        }
        return 1;
    }
    return ApplyConfig(*pResponse);
}

void CSearchParamsViewBase::DeletePendingConfig()
{
    delete m_pPendingConfig;
    m_pPendingConfig = nullptr;
}

void CSearchParamsViewBase::ApplyPendingConfig()
{
    if (!m_pPendingConfig)
        return;
    // The member is cleared before the configuration is applied, and the unique_ptr frees the
    // object on every path, also when the window has gone and nothing is applied.
    std::unique_ptr<CPatConfigResponse> pending(m_pPendingConfig);
    m_pPendingConfig = nullptr;
    if (m_hWnd)
        ApplyConfig(*pending);
}

int CSearchParamsViewBase::ApplyConfig(const CPatConfigResponse& response)
{
    // The boxes point into the copy: they are emptied before it is replaced.
    m_marketCombo.ResetContent();
    m_freqCombo.ResetContent();
    m_fullMarketTexts.RemoveAll();
    try {
        if (!m_pConfig)
            m_pConfig = new CPatConfigResponse;
        m_pConfig->Copy(response);
        // Lets the first market change after a new configuration tick the intraday box;
        // OnMarketChanged clears the flag, so later changes add no tick of their own.
        m_bAutoTickIntraday = 1;

        for (int i = 0; i < m_pConfig->GetMarketCount(); ++i) {
            CPatConfigMarket* pMarket = m_pConfig->GetMarket(i);
            if (!HasExchangeRights(pMarket->m_strRequiredExch) || !HasRTExchangeRights(pMarket->m_strRequiredRTExch))
                continue;
            // This finds duplicates only while the box holds bare names, so RebuildMarketTexts
            // puts in the longer texts after the loop. The comparison ignores case, and the first
            // market of a name stays.
            if (m_marketCombo.FindStringExact(-1, pMarket->m_strName) != CB_ERR)
                continue;
            int index = m_marketCombo.AddString(pMarket->m_strName);
            if (index >= 0)
                m_marketCombo.SetItemData(index, (DWORD_PTR)pMarket);
        }
        RebuildMarketTexts();
    } catch (CException* e) {
        e->Delete();
        // Emptied again so that no item points into a configuration that was copied or listed only
        // in part.
        m_marketCombo.ResetContent();
        m_fullMarketTexts.RemoveAll();
        return 0;
    } catch (const std::bad_alloc&) {
        m_marketCombo.ResetContent();
        m_fullMarketTexts.RemoveAll();
        return 0;
    }
    if (m_marketCombo.GetCount() > 0) {
        m_marketCombo.SetCurSel(0);
        // A selection made by code sends no CBN_SELCHANGE, so the handler is called directly to
        // fill the frequencies.
        OnMarketChanged();
    }
    return 1;
}

void CSearchParamsViewBase::RebuildMarketTexts()
{
    for (int i = 0; i < m_marketCombo.GetCount(); ++i) {
        const CPatConfigMarket* pMarket = (const CPatConfigMarket*)m_marketCombo.GetItemData(i);
        CString full = pMarket ? CSearchMarketText::BuildFullText(*pMarket) : CString();
        // Stored under the item's own index, which GetFullMarketText relies on.
        m_fullMarketTexts.SetAtGrow(i, full);
        SetMarketItemText(i, full);
    }
}

void CSearchParamsViewBase::SetMarketItemText(int index, const CString& fullText)
{
    // A combo box cannot change the text of an item, so the item is deleted and inserted again,
    // and its data pointer is saved across that. Deleting the selected item also clears the
    // selection, which the caller has to set again.
    DWORD_PTR data = m_marketCombo.GetItemData(index);
    m_marketCombo.DeleteString(index);
    // InsertString keeps to the index given, even in a sorted box where AddString would not.
    int at = m_marketCombo.InsertString(index, ShortenComboText(fullText));
    if (at >= 0)
        m_marketCombo.SetItemData(at, data);
}

CString CSearchParamsViewBase::ShortenComboText(const CString& text)
{
    CRect r;
    m_marketCombo.GetWindowRect(&r);
    // The arrow button takes about the width of a scroll bar: a box 200 wide with a scroll bar of
    // 17 leaves 183 for the text.
    int available = r.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    CDC* pDC = m_marketCombo.GetDC();
    if (!pDC)
        return text;
    auto width = [pDC](const CString& s) {
        SIZE size = {};
        ::GetTextExtentPoint32A(pDC->GetSafeHdc(), s, s.GetLength(), &size);
        return (int)size.cx;
    };
    CString shortened = CSearchMarketText::Shorten(text, available, width);
    m_marketCombo.ReleaseDC(pDC);
    return shortened;
}

void CSearchParamsViewBase::EnableIntradayBox(BOOL bEnable)
{
    const CPatConfigMarket* pMarket = GetSelectedMarket();
    if (!pMarket)
        return;
    // bEnable alone is not enough: when the inputs come back after a search, the box stays off for
    // a market without intraday or with delayed rights only.
    m_intradayBox.EnableWindow(bEnable && pMarket->m_nIntraday == 1 && !IsDelayedOnly(pMarket->m_strRequiredRTExch));
}

void CSearchParamsViewBase::EnableCommonInputs(BOOL bEnable)
{
    // The match rate is not among these inputs, so a form that lets the user change it has to
    // switch it in its own SetBusy.
    m_marketCombo.EnableWindow(bEnable);
    m_subMarketButton.EnableWindow(bEnable);
    m_freqCombo.EnableWindow(bEnable);
    EnableIntradayBox(bEnable);
    m_appendBox.EnableWindow(bEnable);
    m_searchButton.EnableWindow(bEnable);
}

void CSearchParamsViewBase::OnMarketChanged()
{
    CPatConfigMarket* pMarket = GetSelectedMarket();
    if (!pMarket)
        return;
    m_subMarketButton.ShowWindow(SW_SHOW);
    BOOL delayed = IsDelayedOnly(pMarket->m_strRequiredRTExch);
    BOOL intraday = pMarket->m_nIntraday == 1 && !delayed;
    m_intradayBox.EnableWindow(intraday);
    if (m_bAutoTickIntraday) {
        m_bAutoTickIntraday = 0;
        if (intraday)
            m_intradayBox.SetCheck(BST_CHECKED);
    }
    // A tick left from the market before would otherwise still show in the disabled box.
    if (!intraday)
        m_intradayBox.SetCheck(BST_UNCHECKED);

    m_freqCombo.ResetContent();
    int preset = -1;
    for (int i = 0; i < pMarket->GetFrequencyCount(); ++i) {
        CPatConfigFrequency* pFreq = pMarket->GetFrequency(i);
        // With delayed rights alone, type 10 is passed over and type 11 is offered.
        if (delayed && pFreq->m_nType < kFirstDelayedFrequency)
            continue;
        if (m_freqCombo.FindStringExact(-1, pFreq->m_strName) != CB_ERR)
            continue;
        int index = m_freqCombo.AddString(pFreq->m_strName);
        if (index < 0)
            continue;
        m_freqCombo.SetItemData(index, (DWORD_PTR)pFreq);
        // If several frequencies are marked as default, the last one added wins; with none marked,
        // the first item is selected below.
        if (pFreq->m_nDefault == 1)
            preset = index;
    }
    if (m_freqCombo.GetCount() > 0)
        m_freqCombo.SetCurSel(preset >= 0 ? preset : 0);
}

void CSearchParamsViewBase::OnSubMarketButton()
{
    if (m_bPickerOpen || !IsUsable(m_subMarketButton))
        return;
    int sel = m_marketCombo.GetCurSel();
    CPatConfigMarket* pMarket = GetSelectedMarket();
    if (!pMarket)
        return;
    // The list comes from the full text, since the box may show only a part of it.
    CString current = CSearchMarketText::GetListPart(GetFullMarketText(sel));
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || !pMain->CanOpenDialog())
        return;

    // Set before DoModal, whose message loop goes on delivering messages to this view, a new
    // configuration or a second hot key among them.
    m_bPickerOpen = 1;
    INT_PTR answer = IDCANCEL;
    CString ticked;
    {
        CSubMarketListDlg dlg(this);
        dlg.SetMarket(pMarket);
        dlg.m_strInitialValues = pMarket->m_strGroup;
        answer = dlg.DoModal();
        ticked = dlg.GetTickedList();
    }
    m_bPickerOpen = 0;
    // If the window was destroyed while the picker ran, OnDestroy has deleted the configuration
    // that pMarket points into, so m_hWnd is tested before pMarket is used. An unchanged list
    // leaves the item as it is.
    if (answer == IDOK && m_hWnd && ticked.CompareNoCase(current) != 0) {
        CString full = CSearchMarketText::FormatText(pMarket->m_strName, ticked);
        m_fullMarketTexts.SetAtGrow(sel, full);
        SetMarketItemText(sel, full);
        m_marketCombo.SetCurSel(sel);
    }
    // A configuration that came while the picker was open takes over now.
    ApplyPendingConfig();
}

// ---------------------------------------------------------------------------
// Inputs and the request

void CSearchParamsViewBase::Refuse(UINT nStringId, CWnd* pControl, BOOL bSelectText)
{
    // The message comes first, because the box takes the focus while it is open; the control gets
    // it afterwards.
    CPatUtil::ShowMessageById(m_hWnd, nStringId, 48);
    if (!pControl || !pControl->GetSafeHwnd())
        return;
    // Selects the whole text, so that typing replaces the refused value.
    if (bSelectText)
        pControl->SendMessage(EM_SETSEL, 0, -1);
    pControl->SetFocus();
}

BOOL CSearchParamsViewBase::GetMarket(CString& id, CString& exch)
{
    const CPatConfigMarket* pMarket = GetSelectedMarket();
    if (!pMarket || pMarket->m_strID.IsEmpty()) {
        Refuse(IDS_PTN_NO_MARKET, &m_marketCombo);
        return FALSE;
    }
    id = pMarket->m_strID;
    // The real-time codes go into the request when the market names them, otherwise the generally
    // required ones.
    exch = pMarket->m_strRequiredRTExch.IsEmpty() ? pMarket->m_strRequiredExch : pMarket->m_strRequiredRTExch;
    return TRUE;
}

BOOL CSearchParamsViewBase::GetSubmarkets(CString& list)
{
    // An empty list is a valid answer, so this step never stops the chain in ReadCommonInputs.
    list.Empty();
    const CPatConfigMarket* pMarket = GetSelectedMarket();
    if (pMarket)
        list = CSearchMarketText::GetSubmarketTypes(*pMarket, GetFullMarketText(m_marketCombo.GetCurSel()));
    return TRUE;
}

BOOL CSearchParamsViewBase::GetFrequency(int& value)
{
    const CPatConfigFrequency* pFreq = GetSelectedFrequency();
    // A positive m_nReqType replaces the type in the request: type 5 with request type 12 sends
    // 12, with request type 0 it sends 5. No selection gives 0, which is refused.
    int v = pFreq ? (pFreq->m_nReqType > 0 ? pFreq->m_nReqType : pFreq->m_nType) : 0;
    if (v == 0) {
        Refuse(IDS_PTN_NO_FREQUENCY, &m_freqCombo);
        return FALSE;
    }
    value = v;
    return TRUE;
}

BOOL CSearchParamsViewBase::GetIntraday(int& value)
{
    // A disabled box counts as not ticked, whatever it shows.
    value = m_intradayBox.IsWindowEnabled() && m_intradayBox.GetCheck() == BST_CHECKED ? 1 : 0;
    return TRUE;
}

BOOL CSearchParamsViewBase::GetMatchRate(double& rate)
{
    int value = 0;
    BOOL read = m_matchRateSpin.GetValue(value);
    if (read)
        m_nMatchRate = value;
    if (!read || value < MATCHRATE_MIN || value > MATCHRATE_MAX) {
        Refuse(IDS_PTN_BAD_MATCH_RATE, &m_matchRateSpin, TRUE);
        return FALSE;
    }
    // The control holds whole hundredths: 250 becomes 2.5.
    rate = value / 100.0;
    return TRUE;
}

BOOL CSearchParamsViewBase::ReadCommonInputs(const PatternSummary* pPattern, CommonInputs& inputs)
{
    if (!pPattern)
        return FALSE;
    UpdateData(TRUE);
    // The chain ends at the first input that fails, so the user sees one message at a time and the
    // focus lands on that control.
    return GetMarket(inputs.strMarket, inputs.strExch) && GetSubmarkets(inputs.strSubmarkets) &&
           GetFrequency(inputs.nFrequency) && GetIntraday(inputs.nIntraday);
}

// Writes what the forms have in common. Anything a form needs besides, such as its match method,
// is set by its BuildRequest after this call.
void CSearchParamsViewBase::FillRequest(CPatSearchRequest* pRequest, const PatternSummary& pattern,
                                        const CommonInputs& inputs, double rate)
{
    const CPatConfigMarket* pMarket = GetSelectedMarket();
    pRequest->SetGroup(pMarket ? pMarket->m_strGroup : CString());
    pRequest->SetType(GetKindLetter());
    pRequest->SetPatternID(pattern.ID);
    pRequest->SetPatternData(pattern.Data);
    pRequest->SetMarket(inputs.strMarket);
    pRequest->SetRTExch(inputs.strExch);
    pRequest->SetSubmarkets(inputs.strSubmarkets);
    pRequest->m_nFreq = inputs.nFrequency;
    pRequest->m_nIntraday = inputs.nIntraday;
    pRequest->m_dRanking = rate;
    pRequest->m_nMaxCount = MAX_RESULTS;
}

// ---------------------------------------------------------------------------
// Searching

void CSearchParamsViewBase::OnSearchButton()
{
    // The search runs and ends through StartSearch and StopSearch, which keep
    // the busy state; the answer is not needed here.
    if (IsUsable(m_searchButton))
        OnSearch();
}

// Answers 0 when offline or when the inputs are refused, and 1 with a message when a search is
// already running; otherwise the answer is that of SendSearch.
int CSearchParamsViewBase::OnSearch()
{
    CPatternDlg* pMain = GetMainDlg();
    if (!pMain || pMain->m_bOffline)
        return 0;
    if (m_bBusy) {
        CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_SEARCH_RUNNING, 48);
        return 1;
    }
    CPatSearchRequest request;
    // m_pPattern is null until a pattern has been picked, so BuildRequest has to cope with that;
    // ReadCommonInputs refuses it.
    if (!BuildRequest(&request, m_pPattern))
        return 0;
    return SendSearch(request);
}

int CSearchParamsViewBase::SendSearch(CPatSearchRequest& request)
{
    CPatternConfigWnd* pPanel = GetPanel();
    if (!pPanel || !m_pCmdSvcMgr)
        return 0;
    _tagPatternSearchKey key;
    const CPatConfigFrequency* pFreq = GetSelectedFrequency();
    // The key keeps the frequency's own type beside the code sent in the request; the two differ
    // where m_nReqType replaced the type.
    key.nFreqType = pFreq ? pFreq->m_nType : request.m_nFreq;
    key.nFreqCode = request.m_nFreq;
    key.strPatternKind = request.GetType();
    key.strMarket = request.GetMarket();
    if (CPatDataMgr* pLibrary = GetCurrentPatDataMgr())
        key.strPatternName = pLibrary->GetCurrentKey().name;
    key.nAppend = m_appendBox.GetCheck() == BST_CHECKED ? 1 : 0;
    key.nOption = m_intradayBox.IsWindowEnabled() && m_intradayBox.GetCheck() == BST_CHECKED ? 1 : 0;
    CWnd* pTable = pPanel->GetResultTable();
    // SendMessage returns only when the table has handled the message, so a pointer to the local
    // key is enough, and the table has the key before the request goes out.
    if (pTable && pTable->GetSafeHwnd())
        pTable->SendMessage(WM_PTN_SET_SEARCH_KEY, (WPARAM)&key, 0);
    return StartSearch(request);
}

int CSearchParamsViewBase::StartSearch(CPatSearchRequest& request)
{
    // Timer and busy state are set before anything can fail, since StopSearch does its clean-up
    // only while m_bBusy is set.
    SetTimer(TIMER_SEARCH, SEARCH_TIMEOUT_MS, nullptr);
    m_bBusy = 1;
    SetBusy(FALSE);
    if (m_pBusyDlg && m_pBusyDlg->GetSafeHwnd()) {
        // The main window may have moved since the dialog was made.
        PlaceBusyDialog();
        m_pBusyDlg->ShowDelayed();
    }
    // The control that had the focus may just have been disabled, so the form takes the focus
    // over.
    SetFocus();
    if (!m_pCmdSvcMgr) {
        StopSearch();
        return 0;
    }
    // The listener is added before the request is sent, so that an early answer finds it in place.
    if (m_pCmdSvcMgr->AddListener(m_hPanelWnd, TRUE))
        m_pCmdSvcMgr->AddListenerCommand("PatSearch");
    int answer = m_pCmdSvcMgr->SendPatSearch(request);
    m_pCmdSvcMgr->SetProfitParams(request);
    if (m_pPattern)
        m_pCmdSvcMgr->m_profitData.SetSearchedPattern(m_pPattern->Name, m_pPattern->ID, m_pPattern->Data);
    // A request that never left waits for nothing: the inputs come back at once.
    if (!answer)
        StopSearch();
    return answer;
}

void CSearchParamsViewBase::StopSearch()
{
    if (m_hWnd)
        KillTimer(TIMER_SEARCH);
    // Without a running search the call ends here, so the cancel, hide, offline and destroy paths
    // can call it without asking for the state first.
    if (!m_bBusy)
        return;
    if (m_pCmdSvcMgr) {
        m_pCmdSvcMgr->RemoveCmdListener(m_hPanelWnd);
        // The host may report the search task with the view's type code or
        // with none; either way the pending search is cancelled.
        m_pCmdSvcMgr->CancelTask("PatSearch", CPatCmdSvcMgr::GetTypeCode(m_nKind));
        m_pCmdSvcMgr->CancelTask("PatSearch", "");
    }
    m_bBusy = 0;
    // SetBusy works on the controls, so it is left out once the window has gone.
    if (m_hWnd)
        SetBusy(TRUE);
    if (m_pBusyDlg && m_pBusyDlg->GetSafeHwnd())
        m_pBusyDlg->HideProgress();
}

void CSearchParamsViewBase::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_SEARCH)
        return;
    // This kills the timer before the message box opens; the box runs a message loop in which the
    // timer could otherwise fire again.
    StopSearch();
    CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_SEARCH_TIMEOUT, 48);
}

// ---------------------------------------------------------------------------
// The picked pattern and the notifications

void CSearchParamsViewBase::SetPatternDescriptor(const PatternSummary& summary)
{
    // The object is made at the first pick and assigned over at later ones; the view owns it until
    // OnDestroy or the destructor.
    if (!m_pPattern)
        m_pPattern = new PatternSummary;
    *m_pPattern = summary;
}

int CSearchParamsViewBase::OnPatternSummary(const PatternSummary* pSummary)
{
    if (!pSummary)
        return 0;
    BOOL stored = FALSE;
    // A multiple or empty selection leaves the stored pattern as it was, but turns the search
    // button off below.
    if (NamesOneItem(pSummary->item)) {
        SetPatternDescriptor(*pSummary);
        stored = TRUE;
    }
    CPatternDlg* pMain = GetMainDlg();
    // Offline the button stays off; OnAppState sets it from the stored pattern when the connection
    // is back.
    if (pMain && !pMain->m_bOffline)
        m_searchButton.EnableWindow(stored && !m_bBusy);
    return 1;
}

LRESULT CSearchParamsViewBase::OnLibraryNotify(WPARAM wParam, LPARAM lParam)
{
    switch ((int)wParam) {
    // After a change of kind or mode the running search ends, and the button stays off until a
    // pattern is picked again.
    case PTN_LIB_KINDCHANGED:
    case PTN_LIB_MODECHANGED:
        StopSearch();
        m_searchButton.EnableWindow(FALSE);
        break;
    case PTN_LIB_PATTERNSELECTED:
        OnPatternSummary((const PatternSummary*)lParam);
        break;
    case PTN_LIB_PATTERNINFO:
        // The summary is stored first because OnSearch builds its request from m_pPattern.
        OnPatternSummary((const PatternSummary*)lParam);
        OnSearch();
        break;
    default:
        break;
    }
    return 1;
}

LRESULT CSearchParamsViewBase::OnAppState(WPARAM wParam, LPARAM)
{
    // 1 means offline and 0 online again; other values change nothing.
    if (wParam == 1) {
        // Told after the host's notice has gone round, not inside it.
        if (m_bBusy)
            PostMessage(WM_SEARCH_STOPPED_OFFLINE);
        // This clears m_bBusy, so the test above has to come first. It also enables the inputs
        // again, so the two buttons are disabled only after it.
        StopSearch();
        m_searchButton.EnableWindow(FALSE);
        m_subMarketButton.EnableWindow(FALSE);
    } else if (wParam == 0) {
        // A pattern picked before the break can be searched again without a new pick.
        m_searchButton.EnableWindow(m_pPattern && NamesOneItem(m_pPattern->item));
        m_subMarketButton.EnableWindow(TRUE);
    }
    return 1;
}

LRESULT CSearchParamsViewBase::OnSearchStoppedOffline(WPARAM, LPARAM)
{
    CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_SEARCH_STOPPED_OFFLINE, 48);
    return 0;
}

LRESULT CSearchParamsViewBase::OnMainActivated(WPARAM, LPARAM)
{
    // During a search the boxes are disabled and have to stay so, and the code below would leave
    // them enabled.
    if (m_bBusy) {
        if (m_pBusyDlg && m_pBusyDlg->GetSafeHwnd())
            m_pBusyDlg->EnableWindow(TRUE);
        return 1;
    }
    // Taken away and given back, which closes a list left open.
    m_marketCombo.EnableWindow(FALSE);
    m_marketCombo.EnableWindow(TRUE);
    m_freqCombo.EnableWindow(FALSE);
    m_freqCombo.EnableWindow(TRUE);
    if (m_pBusyDlg && m_pBusyDlg->GetSafeHwnd())
        m_pBusyDlg->HideProgress();
    return 1;
}

LRESULT CSearchParamsViewBase::OnProgressCancel(WPARAM, LPARAM)
{
    // The cancelled search's clean-up also hides the busy dialog and gives the inputs back.
    StopSearch();
    return 1;
}

LRESULT CSearchParamsViewBase::OnHotKey(WPARAM wParam, LPARAM)
{
    // A hidden or disabled view answers 1 without acting. 0 comes only for a key that has no
    // target in this form.
    if (!IsWindowVisible() || !IsWindowEnabled())
        return 1;
    switch ((int)wParam) {
    case 'A':
        m_marketCombo.SetFocus();
        return 1;
    case 'B':
        m_freqCombo.SetFocus();
        return 1;
    case 'C':
        m_intradayBox.SetFocus();
        return 1;
    case 'D':
        return FocusOwnInput() ? 1 : 0;
    case 'E':
        // The whole value is selected, so that typing replaces it.
        m_matchRateSpin.SetSel(0, -1);
        m_matchRateSpin.SetFocus();
        return 1;
    case 'F':
        m_appendBox.SetFocus();
        return 1;
    case 'G':
        // Goes through the button's handler, which does nothing while the button is hidden or
        // disabled.
        OnSearchButton();
        return 1;
    case 'I':
        OnSubMarketButton();
        return 1;
    default:
        return 0;
    }
}
