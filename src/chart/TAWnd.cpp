/*
 * Runs a chart pane as a chain of window messages. A match message takes the symbol's record from
 * the pool, loads bars, and turns bar count plus right margin into a slot range that the scroll
 * bar, canvases and painting share; code that moves the range ends in SyncScrollBar, which clamps
 * it. The K-line pane alone requests statistics, and the reply lands in a profit model that the
 * panes of one main window share, each refilling its own view. Relay, host, view mode and mode
 * data must be set before Create, because OnCreate already reads them. OnDestroy hands back
 * references and listeners while the handle still exists.
 */
#include "TAWnd.h"

#include <StockKey2.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"
#include "FreqType.h"
#include "HttpErrCodeHandler.h"
#include "PatCmdSvcMgr.h"
#include "PatProgressDlg.h"
#include "PatVXSvcMgr.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include <XTPColorManager.h>
#include "TAPaneOwner.h"
#include "TAShowMatch.h"
#include "TqVarnelApp.h"
#include "resource.h"

#include <algorithm>
#include <cstdlib>

// The runtime class is what lets FindSiblingPane check with DYNAMIC_DOWNCAST that a child window
// really is a pane.
IMPLEMENT_DYNAMIC(CTAWnd, CWnd)

BEGIN_MESSAGE_MAP(CTAWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_HSCROLL()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnFontChanged)
    ON_MESSAGE(WM_PTN_QUOTE_UPDATE, OnQuoteUpdate)
    ON_MESSAGE(WM_PTN_SHOW_MATCH, OnShowMatch)
    ON_COMMAND_RANGE(ID_TA_ZOOM_IN, ID_TA_ZOOM_RESET, OnZoomCommand)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_MESSAGE(WM_PTN_CMD_RESULT, OnCmdResult)
    ON_MESSAGE(WM_PTN_CMD_ERROR, OnCmdError)
    ON_MESSAGE(WM_PTN_PROGRESS_CANCEL, OnProgressCancel)
    ON_MESSAGE(WM_PTN_TAWND_PING, OnPing)
    ON_CBN_SELCHANGE(IDC_TA_COMBO, OnComboSelChange)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_COMMAND(ID_TA_SEND_SYMBOL, OnCommandSendSymbol)
END_MESSAGE_MAP()

namespace {

const COLORREF kButtonTransparent = RGB(192, 192, 192);
// Size of one image in the zoom bitmap; the size on screen follows the font height and is set in
// OnSize.
const int kButtonCell = 16;
// One name for registering, cancelling and reporting the request; a cancel under another string
// would not reach the task.
const char kProfitCommand[] = "PatProfit";

} // namespace

// The slots and the view mode are declared after the canvas manager and so are initialised later:
// its constructor may keep this pointer but must not read them through it.
CTAWnd::CTAWnd() : m_canvasMgr(this) {}

// The window has to go here, not in the base class destructor: by then the object is a plain CWnd,
// its message map no longer leads to this class, and OnDestroy would not run.
CTAWnd::~CTAWnd()
{
    // A pane that goes with its window still up gives back what it holds
    // while it is still a pane.
    if (m_hWnd)
        DestroyWindow();
    // A window that never got its last message leaves its busy dialog here.
    if (m_pProgressDlg) {
        if (m_pProgressDlg->GetSafeHwnd())
            m_pProgressDlg->DestroyWindow();
        delete m_pProgressDlg;
        m_pProgressDlg = nullptr;
    }
}

// Set-up -------------------------------------------------------------------

int CTAWnd::InitModeData(IYPFontMgr* pFontMgr, CColorSetProxy* pColorSet)
{
    if (!pFontMgr || !pColorSet)
        return 0;
    if (!m_modeData.Init(pFontMgr, pColorSet))
        return 0;
    return m_modeData.ResetDefaults() ? 1 : 0;
}

BOOL CTAWnd::Create(CWnd* pParent, UINT nID)
{
    // The pane starts at 0 by 0, a size OnSize ignores, so the first layout waits for a real size
    // from the parent. Clipping children keeps Render from painting over the scroll bar, buttons
    // and tables.
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                        CRect(0, 0, 0, 0), pParent, nID);
}

CPatternDlg* CTAWnd::GetOwnerDlg() const
{
    return TAPaneOwner::MainWindow(this);
}

CPatCmdSvcMgr* CTAWnd::GetCmdSvcMgr() const
{
    CPatternDlg* pMain = GetOwnerDlg();
    // Looked up at each call and null without a main window; callers take null as "no statistics"
    // and carry on.
    return pMain ? pMain->m_pCmdSvcMgr : nullptr;
}

int CTAWnd::GetOwnerDpi() const
{
    return TAPaneOwner::Dpi(this);
}

// Finds a pane by its view mode, not by its position: all pane ids are tried and the mode
// compared. The result can be this very pane, so callers that must not act on themselves compare
// it with this.
CTAWnd* CTAWnd::FindSiblingPane(int mode) const
{
    CWnd* pParent = m_hWnd ? GetParent() : nullptr;
    if (!pParent)
        return nullptr;
    for (int i = 0; i < TAWND_MODE_COUNT; ++i) {
        HWND hPane = ::GetDlgItem(pParent->GetSafeHwnd(), IDC_PTN_TAWND_FIRST + i);
        // The permanent map holds only windows with a lasting C++ object, so a foreign or missing
        // child gives null here instead of a temporary wrapper.
        CTAWnd* pPane = DYNAMIC_DOWNCAST(CTAWnd, CWnd::FromHandlePermanent(hPane));
        if (pPane && pPane->m_nViewMode == mode)
            return pPane;
    }
    return nullptr;
}

IYPFontMgr* CTAWnd::GetHostFontMgr() const
{
    return m_pHostApp ? static_cast<IYPFontMgr*>(m_pHostApp->GetService(YPSERVICE_FONTMGR)) : nullptr;
}

VXService::IFormatHelper* CTAWnd::GetFormatHelper()
{
    VXService::IVXService* pMarket =
        m_pHostApp ? static_cast<VXService::IVXService*>(m_pHostApp->GetService(YPSERVICE_MARKETDATA)) : nullptr;
    return pMarket ? pMarket->GetFormatHelper() : nullptr;
}

// Creation and destruction -------------------------------------------------

int CTAWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    // The title bar gets its data sources and item lists before its window is created, so they are
    // in place for the first message it handles.
    m_titleWnd.m_pModeData = &m_modeData;
    m_titleWnd.m_pHostApp = m_pHostApp;
    m_titleWnd.m_pFormatHelper = GetFormatHelper();
    const UINT items[] = {CTAQuoteTitleWnd::ITEM_CAPTION, CTAQuoteTitleWnd::ITEM_DATE, CTAQuoteTitleWnd::ITEM_PRICE,
                          CTAQuoteTitleWnd::ITEM_VOLUME, CTAQuoteTitleWnd::ITEM_CHANGE};
    m_titleWnd.m_items.RemoveAll();
    m_titleWnd.m_items2.RemoveAll();
    for (UINT id : items) {
        m_titleWnd.m_items.Add(id);
        m_titleWnd.m_items2.Add(id);
    }
    // From here on a failure returns -1, which makes window creation fail and the system destroy
    // the window. OnDestroy can therefore meet a pane that is only partly set up, hence its null
    // tests.
    if (!m_titleWnd.Create(this, IDC_TA_TITLE))
        return -1;
    if (!m_canvasMgr.Attach(this))
        return -1;
    if (!CreateChildren())
        return -1;
    if (!m_pVXSvcMgr)
        return -1;
    // Registered by window handle, so OnDestroy must take it back before the handle is gone.
    m_pVXSvcMgr->AddListener(m_hWnd, FALSE);

    m_pProgressDlg = new CPatProgressDlg;
    if (!m_pProgressDlg->Create(this)) {
        // Cleared as well as deleted, because OnDestroy and the destructor both delete whatever
        // this pointer still holds.
        delete m_pProgressDlg;
        m_pProgressDlg = nullptr;
        return -1;
    }
    CString text;
    text.LoadString(IDS_PTN_LOADING_SETUP);
    m_pProgressDlg->SetMessageText(text);
    m_pProgressDlg->SetNotifyWnd(m_hWnd);
    m_pProgressDlg->SetFocusWnd(this);
    // The dialog is created once and stays hidden; OnCmdResult brings it up when a progress report
    // arrives.
    m_pProgressDlg->HideProgress();

    // The extra controls depend on the mode. For the profit table the conditional covers both
    // calls, so a failed combo skips the table and fails the creation.
    switch (m_nViewMode) {
    case TAWND_MODE_HISTORY:
        return CreateHistoryTable() ? 0 : -1;
    case TAWND_MODE_PROFIT:
        return CreateTrendCombo() && CreateProfitTable() ? 0 : -1;
    case TAWND_MODE_TREND:
        m_canvasMgr.RemoveAllSubCharts();
        m_canvasMgr.SetPatternRange(0, 0);
        return CreateTrendCombo() ? 0 : -1;
    default:
        return 0;
    }
}

int CTAWnd::CreateChildren()
{
    const int setId = m_modeData.m_pColorSet ? m_modeData.m_pColorSet->GetSetId() : 0;
    if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, IDC_TA_HSCROLL, setId))
        return 0;
    struct Button {
        CTQIconButton* pButton;
        UINT id;
        int image;
        UINT tip;
    };
    // The number is the image's place in the shared bitmap, which differs from the order here:
    // zoom in uses image 2, zoom out image 1.
    const Button buttons[] = {
        {&m_btnZoomIn, ID_TA_ZOOM_IN, 2, IDS_TA_ZOOM_IN_TIP},
        {&m_btnZoomOut, ID_TA_ZOOM_OUT, 1, IDS_TA_ZOOM_OUT_TIP},
        {&m_btnZoomReset, ID_TA_ZOOM_RESET, 3, IDS_TA_ZOOM_RESET_TIP},
    };
    for (const Button& b : buttons) {
        if (!b.pButton->Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, CRect(0, 0, 0, 0), this, b.id))
            return 0;
        b.pButton->SetBitmap(IDB_TA_ZOOM, kButtonCell, kButtonCell, b.image, kButtonTransparent);
    }
    // Tips are optional: if the tooltip window cannot be created, the pane still opens without
    // them.
    if (m_toolTip.Create(this)) {
        for (const Button& b : buttons) {
            CString tip;
            tip.LoadString(b.tip);
            m_toolTip.AddWindowTool(b.pButton, tip);
        }
    }
    return 1;
}

void CTAWnd::OnDestroy()
{
    // Goes first, while the pool and the record can still be reached, and leaves the pane without
    // symbol or bars.
    ReleaseSymbol();
    if (m_pVXSvcMgr)
        m_pVXSvcMgr->RemoveListener(m_hWnd);
    // No reply may reach a window that reuses this handle.
    if (CPatCmdSvcMgr* pClient = GetCmdSvcMgr()) {
        // The same handle can be registered more than once, so it is removed until the client
        // reports that nothing was left.
        while (pClient->RemoveCmdListener(m_hWnd)) {
        }
    }
    if (m_pProgressDlg) {
        if (m_pProgressDlg->GetSafeHwnd())
            m_pProgressDlg->DestroyWindow();
        delete m_pProgressDlg;
        m_pProgressDlg = nullptr;
    }
    m_backBuffer.Release();
    CWnd::OnDestroy();
}

// Symbol and bars -----------------------------------------------------------

void CTAWnd::ClearBars()
{
    // The count mirrors the vector and changes with it. The slot total is not touched, so whoever
    // changes the bars calls UpdateTotalSlots before using the range.
    m_bars.clear();
    m_nBarCount = 0;
}

void CTAWnd::LoadBars()
{
    // Only the K-line chart draws the symbol's bars; the trend chart keeps a
    // statistics group's, the tables none.
    if (m_nViewMode != TAWND_MODE_KCHART)
        return;
    ClearBars();
    TADataUtil::LoadBars(m_bars, m_pStockKey, m_modeData.m_chartParam.m_nFreqType, &m_dLoaderValue, 0);
    m_nBarCount = (int)m_bars.size();
}

// Takes one tick reference and, if asked, one bar reference. Dropping the held ones first makes
// repeated calls harmless: a second call takes the tick count from 1 to 0 and back to 1.
void CTAWnd::FollowRecord(bool withKData)
{
    StopFollowing();
    if (!m_pStockKey)
        return;
    m_pStockKey->RefTickID(1);
    ++m_nTickRefs;
    const int freq = m_modeData.m_chartParam.m_nFreqType;
    // The frequency is noted only when the record accepted the reference, so a refused one is not
    // given back later.
    if (withKData && m_pStockKey->AddRefKData(freq))
        m_nKDataFreq = freq;
}

// Gives back exactly what was counted, using the frequency stored when the reference was taken.
// The chart's current frequency would be wrong: OnShowMatch has already changed it when it
// releases the old symbol.
void CTAWnd::StopFollowing()
{
    if (m_pStockKey) {
        for (; m_nTickRefs > 0; --m_nTickRefs)
            m_pStockKey->UnrefTickID(1);
        if (m_nKDataFreq)
            m_pStockKey->RemoveRefKData(m_nKDataFreq);
    }
    m_nTickRefs = 0;
    m_nKDataFreq = 0;
}

void CTAWnd::ReleaseSymbol()
{
    // The pool flag is set before any record reference is taken, so without it there is nothing to
    // give back. The record's references go before the pool's own, after which the record may no
    // longer be used, and the name is emptied last because the pool needs it.
    if (m_pVXSvcMgr && m_bPoolRef) {
        CStockkeyPoolMgr2* pPool = GetStockKeyPoolMgr();
        StopFollowing();
        if (pPool && !m_modeData.m_strName.IsEmpty())
            pPool->DelPoolStockKey(m_modeData.m_strName);
    }
    m_bPoolRef = 0;
    m_nTickRefs = 0;
    m_nKDataFreq = 0;
    m_pStockKey = nullptr;
    ClearBars();
    m_modeData.m_strName.Empty();
}

// Shows a new match, or clears the pane when code or match is missing. Returns 0 for an invalid
// frequency, which leaves the shown symbol and bars as they were, and for a code the pool refuses,
// which empties the pane; otherwise 1.
LRESULT CTAWnd::OnShowMatch(WPARAM wParam, LPARAM lParam)
{
    LPCSTR code = (LPCSTR)wParam;
    const _tagTAShowMatch* pMatch = (const _tagTAShowMatch*)lParam;
    m_bProfitRequested = 0;
    if (!code || !*code || !pMatch) {
        ClearView();
        Invalidate(FALSE);
        return 1;
    }
    m_bFollow = 1;
    if (!IsValidFreqType(pMatch->m_nFreqType))
        return 0;
    // A new match asks again; nothing of the old request is awaited.
    if (m_pProgressDlg)
        m_pProgressDlg->HideProgress();
    // Set before the margin and the bars are worked out, since both depend on it.
    m_modeData.m_chartParam.m_nFreqType = pMatch->m_nFreqType;
    // The empty slots after the newest bar depend on the frequency.
    m_canvasMgr.CalcRightMargin();

    // The comparison ignores case, so another match of the same symbol keeps its pool reference
    // and record and only reloads the bars.
    if (m_modeData.m_strName.CompareNoCase(code) != 0) {
        ReleaseSymbol();
        CStockkeyPoolMgr2* pPool = GetStockKeyPoolMgr();
        // A refused code is not kept: the pane holds and shows nothing, of
        // it or of the symbol before, title bar included.
        if (!pPool || !pPool->AddPoolStockKey(code, false, true)) {
            ClearView();
            Invalidate(FALSE);
            return 0;
        }
        // Set as soon as the pool accepts the code, even if no record comes back below, so that
        // ReleaseSymbol returns the reference in that case too.
        m_bPoolRef = 1;
        m_modeData.m_strName = code;
        m_pStockKey = pPool->GetPoolStockKey(code);
        if (m_pStockKey) {
            FollowRecord(m_nViewMode == TAWND_MODE_KCHART);
            m_pStockKey->OnMinDataNotify();
            LoadBars();
        }
    } else {
        // The same symbol at another frequency follows the bars of that one.
        const int freq = m_modeData.m_chartParam.m_nFreqType;
        // Only a bar reference already held is exchanged; if the new frequency is refused, 0
        // records that none is held.
        if (m_pStockKey && m_nKDataFreq && m_nKDataFreq != freq) {
            m_pStockKey->RemoveRefKData(m_nKDataFreq);
            m_nKDataFreq = m_pStockKey->AddRefKData(freq) ? freq : 0;
        }
        LoadBars();
    }

    // Until its own reply a match shows no statistics; a request that fails
    // or is never sent leaves them empty.
    if (m_nViewMode == TAWND_MODE_KCHART)
        ClearStatistics();
    RequestProfit(pMatch);
    UpdateTotalSlots();
    m_strStartDate = pMatch->m_strStart;
    m_strEndDate = pMatch->m_strEnd;
    m_strPattern = pMatch->m_strPattern;
    // The band must know the new period before KeepMatchInView below asks it for its first and
    // last bar.
    m_canvasMgr.SetMatchPeriod(m_strStartDate, m_strEndDate);
    m_canvasMgr.SetHiliteList(CTAPeriodList());
    m_titleWnd.UpdateStock();
    // The view first goes to the newest bars, which gives a range of the right width, and is then
    // moved if the match lies outside it.
    m_canvasMgr.ResetVisibleRange();
    ScrollToEnd();
    KeepMatchInView();
    Invalidate(FALSE);
    return 1;
}

void CTAWnd::ClearView()
{
    // Nothing shown awaits the statistics asked for before.
    CancelProfitRequest();
    // Without bars the total below shrinks to the right margin alone, so the scroll bar no longer
    // reflects the old symbol.
    ReleaseSymbol();
    UpdateTotalSlots();
    m_strStartDate.Empty();
    m_strEndDate.Empty();
    if (CPatCmdSvcMgr* pClient = GetCmdSvcMgr()) {
        m_strPattern.Empty();
        // The model is emptied before the view is refilled from it; in the other order the old
        // figures would stay on screen.
        pClient->m_profitData.Reset();
        RefillStatisticsView();
    }
    if (m_pProgressDlg)
        m_pProgressDlg->HideProgress();
    m_canvasMgr.SetMatchPeriod("", "");
    m_canvasMgr.SetHiliteList(CTAPeriodList());
    m_titleWnd.UpdateStock();
    m_canvasMgr.ResetVisibleRange();
    ScrollToEnd();
}

// Statistics request and reply ----------------------------------------------

void CTAWnd::RefillStatisticsView()
{
    switch (m_nViewMode) {
    case TAWND_MODE_HISTORY: FillHistoryTable(); break;
    case TAWND_MODE_PROFIT: FillProfitTable(); break;
    case TAWND_MODE_TREND: ShowTrendBars(); break;
    default: break;
    }
}

// Called by the K-line pane when a new match arrives. The model is reset first, so the siblings
// refill from an empty one.
void CTAWnd::ClearStatistics()
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (!pClient)
        return;
    pClient->m_profitData.Reset();
    for (int mode = TAWND_MODE_HISTORY; mode < TAWND_MODE_COUNT; ++mode) {
        CTAWnd* pPane = FindSiblingPane(mode);
        if (pPane && pPane != this) {
            pPane->RefillStatisticsView();
            pPane->Invalidate(FALSE);
        }
    }
}

void CTAWnd::CancelProfitRequest()
{
    // The panes of one main window use the same client, so a table or trend pane being cleared
    // must not cancel what the K-line pane has asked for.
    if (CPatCmdSvcMgr* pClient = m_nViewMode == TAWND_MODE_KCHART ? GetCmdSvcMgr() : nullptr)
        pClient->CancelTask(kProfitCommand, "");
}

void CTAWnd::RequestProfit(const _tagTAShowMatch* pMatch)
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (m_nViewMode != TAWND_MODE_KCHART || !pClient)
        return;
    // The request before is over, whether or not another one is sent.
    CancelProfitRequest();
    // Like every search, none is sent while the terminal is offline.
    if (!m_pStockKey || !pMatch || TAPaneOwner::IsOffline(this))
        return;
    // The service gets the symbol in the form of field 8, while OnQuoteUpdate also compares the
    // relay's symbol with the form of field -1; the two can differ.
    const CString code = m_pStockKey->GetAttrFieldString(1, 8, -1);
    const CString id = pClient->m_profitData.LookupPatternText(pMatch->m_strPattern);
    if (!id.IsEmpty())
        pClient->m_profitRequest.SetPatternID(id);
    pClient->m_profitRequest.m_strSymbol = code;
    pClient->m_profitRequest.m_nProfit = 1;

    // Removing the handle before adding it keeps a series of matches from piling up registrations
    // and receiving a reply more than once.
    pClient->RemoveCmdListener(m_hWnd);
    pClient->AddListener(m_hWnd, FALSE);
    pClient->AddListenerCommand(kProfitCommand);
    pClient->SendPatProfit();

    // Marks this pane directly and then the panes found under the parent, so the flag is set here
    // even when the lookup finds none.
    m_bProfitRequested = 1;
    for (int mode = 0; mode < TAWND_MODE_COUNT; ++mode)
        if (CTAWnd* pPane = FindSiblingPane(mode))
            pPane->m_bProfitRequested = 1;
}

void CTAWnd::ShowProfitPeriods()
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (!pClient)
        return;
    CProfitPeriodList periods;
    pClient->m_profitData.GetMatchPeriods(periods);
    // The list replaces the former highlights, so an empty reply clears them.
    m_canvasMgr.SetHiliteList(CTAPeriodList(periods.begin(), periods.end()));
}

LRESULT CTAWnd::OnCmdResult(WPARAM, LPARAM)
{
    CPatCmdSvcMgr* pClient = GetCmdSvcMgr();
    if (!pClient)
        return 0;
    // During progress a shown pane only raises its waiting dialog and stops. A hidden K-line pane
    // goes on and passes the message along, so that a shown sibling can raise its own.
    if (pClient->m_profitData.IsInProgress()) {
        // Only a progress report so far: the shown pane says it is waiting.
        if (m_bShown && m_pProgressDlg) {
            m_pProgressDlg->ShowDelayed();
            return 0;
        }
    } else if (m_pProgressDlg) {
        m_pProgressDlg->HideProgress();
    }
    if (m_nViewMode == TAWND_MODE_KCHART) {
        // The K-line pane relays the result, and SendMessage returns only when the sibling has
        // handled it. Siblings have other modes, so they refill their views and do not relay
        // again.
        for (int mode = 0; mode < TAWND_MODE_COUNT; ++mode) {
            CTAWnd* pPane = mode == m_nViewMode ? nullptr : FindSiblingPane(mode);
            if (pPane && pPane != this)
                pPane->SendMessage(WM_PTN_CMD_RESULT, 0, 0);
        }
        ShowProfitPeriods();
    } else {
        RefillStatisticsView();
    }
    Invalidate(FALSE);
    return 1;
}

LRESULT CTAWnd::OnCmdError(WPARAM wParam, LPARAM)
{
    // The statistics will not come: nothing is left to wait for, the views
    // stay empty and the service's error is shown.
    if (m_pProgressDlg)
        m_pProgressDlg->HideProgress();
    // The command is appended in brackets, so an error text "No data" is shown as "No
    // data(PatProfit)".
    if (const _tagPatCmdError* pError = (const _tagPatCmdError*)wParam) {
        CString text(pError->szText);
        text += "(";
        text += kProfitCommand;
        text += ")";
        CHttpErrCodeHandler::ShowError(m_hWnd, pError->nCode, text);
    }
    return 0;
}

LRESULT CTAWnd::OnProgressCancel(WPARAM, LPARAM)
{
    // A cancel counts from any pane's dialog, so the mode is not tested as it is in
    // CancelProfitRequest.
    if (CPatCmdSvcMgr* pClient = GetCmdSvcMgr())
        pClient->CancelTask(kProfitCommand, "");
    return 0;
}

LRESULT CTAWnd::OnPing(WPARAM, LPARAM)
{
    // A window without this handler answers 0 by default, so 1 tells the sender that the handle
    // belongs to a pane.
    return 1;
}

// Live data and host state --------------------------------------------------

LRESULT CTAWnd::OnQuoteUpdate(WPARAM wParam, LPARAM lParam)
{
    // An update is for one symbol, or for all when the code is PTN_QU_ALL and no symbol is given.
    // One for another symbol, or an all-code that names a symbol, returns early without reloading
    // or repainting.
    const int code = (int)wParam;
    LPCSTR symbol = (LPCSTR)lParam;
    if (code != PTN_QU_ALL) {
        // The relay names symbols by the host's code; the pane may know its
        // symbol by the pattern service's code.
        const bool mine = symbol && !m_modeData.m_strName.IsEmpty() &&
                          (m_modeData.m_strName.CompareNoCase(symbol) == 0 ||
                           (m_pStockKey && m_pStockKey->GetAttrFieldString(1, -1, -1).CompareNoCase(symbol) == 0));
        if (!mine)
            return 1;
    } else {
        if (symbol)
            return 1;
        if (m_pStockKey) {
            // A general update takes the references afresh; the old ones are dropped first, so the
            // counts do not grow.
            FollowRecord(true);
            m_pStockKey->OnMinDataNotify();
        }
    }
    // Only the K-line chart shows the symbol's bars. The trend chart shows a
    // statistics group's bars, which carry no dates: its band and view stay.
    if (m_nViewMode == TAWND_MODE_KCHART) {
        // Reloading can change the number of bars, so the total is updated before the range is
        // moved against it.
        LoadBars();
        UpdateTotalSlots();
        // Whatever the update, the view moves only on with the newest bars it
        // shows, or back to the match while it follows the match.
        FollowNewestSlots(m_slots, m_canvasMgr.GetVisibleCount(), m_canvasMgr.GetRightMargin());
        SyncScrollBar();
        // The bars were replaced, so the band gets its dates again before KeepMatchInView reads
        // its bar positions.
        m_canvasMgr.SetMatchPeriod(m_strStartDate, m_strEndDate);
        ShowProfitPeriods();
        if (m_bFollow)
            KeepMatchInView();
        m_titleWnd.Invalidate(FALSE);
    }
    Invalidate(FALSE);
    return 1;
}

LRESULT CTAWnd::OnAppState(WPARAM wParam, LPARAM)
{
    if (wParam == 0 && m_pStockKey) {
        FollowRecord(true);
        m_pStockKey->OnMinDataNotify();
        // Back online the symbol's chart shows its newest bars; the trend
        // chart's bars are not the symbol's.
        if (m_nViewMode == TAWND_MODE_KCHART) {
            m_slots.last = m_slots.total - 1;
            m_slots.first = m_slots.total - m_canvasMgr.GetVisibleCount() + 1;
            SyncScrollBar();
        }
    }
    // Offline, no statistics reply will come.
    if (wParam != 0 && m_pProgressDlg)
        m_pProgressDlg->HideProgress();
    Invalidate(FALSE);
    return 1;
}

LRESULT CTAWnd::OnColorSetChanged(WPARAM, LPARAM)
{
    // The scroll bar keeps its own colour set and has to be told; Render asks the proxy for its
    // colours at each paint.
    m_scrollBar.ColorSetChange(m_modeData.m_pColorSet ? m_modeData.m_pColorSet->GetSetId() : 0);
    Invalidate(FALSE);
    return 1;
}

void CTAWnd::ReinitFont()
{
    if (IYPFontMgr* pFontMgr = GetHostFontMgr())
        m_modeData.m_fontHelper.InitFont(pFontMgr);
}

void CTAWnd::SendSizeToSelf()
{
    CRect client;
    GetClientRect(&client);
    // Runs the whole layout again at the present size. Moving the window to the size it already
    // has would send no WM_SIZE.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

LRESULT CTAWnd::OnFontChanged(WPARAM, LPARAM)
{
    if (!GetHostFontMgr())
        return 1;
    // The font is renewed before the layout runs, so the layout finds the new one.
    ReinitFont();
    SendSizeToSelf();
    Invalidate(FALSE);
    return 1;
}

void CTAWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // A pane being shown takes the host's current font and lays itself out again, whatever changed
    // while it was hidden.
    if (bShow && GetHostFontMgr()) {
        ReinitFont();
        SendSizeToSelf();
    }
    CWnd::OnShowWindow(bShow, nStatus);
}

// Visible range, scrolling and zoom ----------------------------------------

void CTAWnd::UpdateTotalSlots()
{
    // A slot is a bar position, including the empty ones after the newest bar: 250 bars and a
    // margin of 5 give 255 slots, 250 to 254 empty. Call it after the bars or the margin change.
    m_slots.total = m_nBarCount + m_canvasMgr.GetRightMargin();
}

void CTAWnd::ScrollToEnd()
{
    ScrollSlotsToEnd(m_slots, m_canvasMgr.GetVisibleCount());
    SyncScrollBar();
}

// The common last step after a change to the range: it clamps the slots, copies them to the scroll
// bar and has the canvases work out their visible range. Skipping it leaves the three out of step.
void CTAWnd::SyncScrollBar()
{
    const int page = ClampSlotRange(m_slots, m_canvasMgr.GetVisibleCount());
    if (m_scrollBar.GetSafeHwnd()) {
        SCROLLINFO si = {sizeof(si)};
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // Positions count from 0, so 255 slots give a maximum of 254; an empty pane gives 0, not
        // -1.
        si.nMax = m_slots.total < 1 ? 0 : m_slots.total - 1;
        si.nPage = (UINT)std::max(0, page);
        si.nPos = m_slots.first;
        m_scrollBar.SetScrollInfo(&si, TRUE);
    }
    m_canvasMgr.CalcVisibleRange();
}

void CTAWnd::KeepMatchInView()
{
    // The band's bar positions are only as fresh as the last SetMatchPeriod call, which must
    // therefore come first.
    const CTAHiliteCanvas& band = m_canvasMgr.GetMatchBand();
    KeepSlotsInView(m_slots, band.GetFirstBar(), band.GetLastBar(), m_canvasMgr.GetVisibleCount());
    SyncScrollBar();
}

void CTAWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // Scrolling by hand ends following, so later quotes do not pull the view back to the match.
    m_bFollow = 0;
    int track = (int)nPos;
    SCROLLINFO si = {sizeof(si)};
    // Beyond 65535 the message's position wraps: a drag to slot 65600 arrives as 64. The full
    // value is then read from the scroll bar.
    if (m_scrollBar.GetScrollInfo(&si, SIF_POS | SIF_TRACKPOS | SIF_RANGE) && si.nMax > 0xFFFF)
        track = si.nTrackPos; // the message carries only 16 bits of the position
    const int pos = m_scrollBar.GetSafeHwnd() ? si.nPos : m_slots.first;
    const int step = SlotScrollStep(nSBCode, m_canvasMgr.GetVisibleCount(), track, pos);
    // Both ends move by the same step, so the width of the view is kept; a step past either end is
    // left to the clamp in SyncScrollBar.
    m_slots.first += step;
    m_slots.last += step;
    SyncScrollBar();
    Invalidate(FALSE);
}

void CTAWnd::OnZoomCommand(UINT nID)
{
    CZoomStatusMgr& zoom = m_modeData.m_chartParam.m_zoom;
    const int before = zoom.GetZoomWidth();
    const int pitch = m_canvasMgr.GetBarPitch();
    int width = before;
    switch (nID) {
    case ID_TA_ZOOM_IN: width = zoom.ZoomIn(pitch); break;
    case ID_TA_ZOOM_OUT: width = zoom.ZoomOut(pitch); break;
    case ID_TA_ZOOM_RESET: width = zoom.ResetZoom(); break;
    default: return;
    }
    // An unchanged width means that the zoom had no effect, so following and layout stay as they
    // are.
    if (width == before)
        return;
    // The user chose this view of the symbol's bars: quotes no longer bring
    // the match back into it. (The trend chart still shows the pattern of
    // each group chosen.)
    if (m_nViewMode == TAWND_MODE_KCHART)
        m_bFollow = 0;
    // The order matters: the new bar width gives the visible count, and the margin and then the
    // slot total are worked out after it.
    m_canvasMgr.CalcVisibleCount();
    m_canvasMgr.CalcRightMargin();
    // The margin may have changed with the visible count.
    UpdateTotalSlots();
    SyncScrollBar();
    Invalidate(FALSE);
}

// Layout and painting --------------------------------------------------------

BOOL CTAWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because Render fills the whole client area; erasing here
    // as well would flicker.
    return TRUE;
}

void CTAWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect r;
    GetClientRect(&r);
    // Leaves one pixel on each side free for the frame Render draws.
    r.DeflateRect(1, 1);
    if (r.IsRectEmpty())
        return;

    int h = DEFAULT_BAR_HEIGHT;
    if (CWnd* pOwner = GetOwner()) {
        HFONT hFont = (HFONT)pOwner->SendMessage(WM_GETFONT);
        // The font height sets the height of the bottom row. It is negative when given as
        // character height, so -12 counts as 12; without a usable font the default stays.
        LOGFONTA lf = {};
        if (hFont && ::GetObjectA(hFont, sizeof(lf), &lf) && lf.lfHeight != 0)
            h = std::abs((int)lf.lfHeight);
    }

    const int bottom = r.bottom - h;
    // The scroll bar gets what three square buttons leave. With r from 1 to 399 and h = 16 it
    // spans 1 to 351, and the buttons start at 351, 367 and 383, ending at 399.
    if (m_scrollBar.GetSafeHwnd())
        m_scrollBar.MoveWindow(r.left, bottom, std::max(0, (int)(r.right - 3 * h - r.left)), h);
    CTQIconButton* const buttons[] = {&m_btnZoomOut, &m_btnZoomIn, &m_btnZoomReset};
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]->GetSafeHwnd())
            continue;
        buttons[i]->MoveWindow(r.right - (3 - i) * h, bottom, h, h);
        buttons[i]->SetBitmap2(h, h);
    }

    CRect title = r;
    // PlaceInRect adjusts the rectangle it is given, and its bottom edge then decides where the
    // chart begins. If the title bar is not placed, the chart takes that space too.
    const bool placed = m_titleWnd.GetSafeHwnd() && m_titleWnd.PlaceInRect(title);
    CRect chart = r;
    chart.top = placed ? title.bottom + 1 : r.top;
    chart.bottom = bottom - 1;
    if (m_nViewMode == TAWND_MODE_KCHART)
        m_canvasMgr.OnSize(chart, TRUE);
    else
        LayoutStatisticsViews(chart);

    if (m_pProgressDlg && m_pProgressDlg->GetSafeHwnd()) {
        CRect w;
        GetWindowRect(&w);
        const int width = w.Width(), height = w.Height();
        // Placed in screen coordinates over the pane: half its width, centred, and a quarter of
        // its height, starting a quarter down. A pane of 400 by 200 gives a dialog of 200 by 50,
        // offset by 100 and 50.
        m_pProgressDlg->MoveWindow(w.left + width / 4, w.top + height / 4, width - 2 * (width / 4),
                                   std::max(0, height - height / 4 - height / 2), FALSE);
    }

    // Sizing the views can change how many bars fit and thus the margin, so the range is brought
    // up to date only now.
    UpdateTotalSlots();
    SyncScrollBar();
    Invalidate(FALSE);
}

void CTAWnd::Render(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CColorSetProxy* pColors = m_modeData.m_pColorSet;
    // With colours the whole client area is filled again at once.
    CTABackBuffer::CPaint paint(m_backBuffer, pDC, client, pColors ? CLR_INVALID : GetXtremeColor(COLOR_3DFACE));
    CDC* pBuffer = paint.GetDC();
    if (pColors) {
        // Text drawn later leaves the filled background visible behind it.
        pBuffer->SetBkMode(TRANSPARENT);
        CTASolidTools& tools = m_canvasMgr.GetTools();
        tools.Fill(pBuffer, client, pColors->GetColor(20));
        tools.Frame(pBuffer, client, pColors->GetColor(70));
    }
    if (!m_pVXSvcMgr)
        return;
    if (m_nViewMode == TAWND_MODE_KCHART)
        m_canvasMgr.Draw(pBuffer);
    else
        DrawStatisticsViews(pBuffer);
}

void CTAWnd::OnPaint()
{
    CPaintDC dc(this);
    Render(&dc);
}

LRESULT CTAWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    // Draws into the sender's context through the same Render as OnPaint, so both give the same
    // picture. The wrapper is temporary and does not own the context.
    if (CDC* pDC = CDC::FromHandle((HDC)wParam))
        Render(pDC);
    return 0;
}

// Symbol caption of modes 1 to 3 ---------------------------------------------

void CTAWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the caption's underline changes with the mouse.
    if (m_caption.OnMouseMove(m_hWnd, point))
        InvalidateRect(&m_caption.m_rect, FALSE);
    CWnd::OnMouseMove(nFlags, point);
}

void CTAWnd::OnMouseLeave()
{
    if (m_caption.OnMouseLeave())
        InvalidateRect(&m_caption.m_rect, FALSE);
}

void CTAWnd::OnLButtonDblClk(UINT, CPoint point)
{
    m_caption.OnDoubleClick(m_pHostApp, m_pStockKey, point, TAPaneOwner::IsOffline(this));
}

void CTAWnd::OnContextMenu(CWnd*, CPoint pos)
{
    // This position is in screen coordinates, unlike the client coordinates of mouse messages, so
    // the window handle goes along with it.
    m_caption.OnContextMenu(m_pHostApp, m_pStockKey, m_hWnd, pos, TAPaneOwner::IsOffline(this));
}

void CTAWnd::OnCommandSendSymbol()
{
    CTASymbolCaption::SendSymbol(m_pHostApp, m_pStockKey, m_hWnd);
}
