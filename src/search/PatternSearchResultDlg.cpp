/*
 * Hosts the search results: a toolbar on top, the result table below it, and a chart area with a
 * tab strip and one pane per tab, divided from the table by a bar that can be dragged. OnSize does
 * all the placing, and whatever changes the layout alters a member and then sends the dialog a
 * size message. Toolbar commands are passed on to the table as messages, while the main window and
 * the table report changes back by messages. The main window pointer has to be set before the
 * dialog is created, since the table and panes get no windows without it.
 */
#include "PatternSearchResultDlg.h"

#include <XTMemDC.h>
#include <XTPCommandBars.h>
#include <XTPToolBar.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"
#include "DCHandler.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternSearchResultLayout.h"
#include "resource.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPatternSearchResultDlg, CXTPDialog)

BEGIN_MESSAGE_MAP(CPatternSearchResultDlg, CXTPDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_CANCELMODE()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PTN_RESULT_CHANGED, OnResultChanged)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_MESSAGE(WM_PTN_TAB_CHANGED, OnTabChanged)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnFontChanged)
    ON_COMMAND(ID_PTN_SEND_CHECKED, OnSendChecked)
    ON_COMMAND(ID_PTN_CHECK_ALL, OnCheckAll)
    ON_COMMAND(ID_PTN_UNCHECK_ALL, OnUncheckAll)
    ON_COMMAND(ID_PTN_TOGGLE_CHARTS, OnToggleCharts)
    ON_UPDATE_COMMAND_UI(ID_PTN_SEND_CHECKED, OnUpdateSendChecked)
    ON_UPDATE_COMMAND_UI(ID_PTN_CHECK_ALL, OnUpdateCheckAll)
    ON_UPDATE_COMMAND_UI(ID_PTN_UNCHECK_ALL, OnUpdateSendChecked)
    ON_UPDATE_COMMAND_UI(ID_PTN_TOGGLE_CHARTS, OnUpdateToggleCharts)
END_MESSAGE_MAP()

namespace {

enum { IDX_BACKGROUND = 20, IDX_TAB_SELECTED = 42, IDX_TAB_OTHER = 43 };
const int kFontSizeKind = 2;
const int kToolTipStyle = 5;
const int kToolTipWidth = 240;
// Pixels an arrow key moves the dragged bar; with Ctrl held it moves by 1.
const int kKeyStep = 16;
// One double-byte character of the local code page measures the tab text.
const char kTabGlyph[] = "\xB0\xEA";

} // namespace

CPatternSearchResultDlg::CPatternSearchResultDlg() : CXTPDialog(IDD_PTN_RESULT) {}

CPatternSearchResultDlg::~CPatternSearchResultDlg()
{
    // The window goes while this object is still whole, so that OnDestroy runs with its members
    // intact. OnDestroy also deletes the tab strip and clears the pointer, which makes the delete
    // below do nothing in that case.
    if (m_hWnd)
        DestroyWindow();
    delete m_pTabCtrl;
    if (m_pCommandBars)
        m_pCommandBars->InternalRelease();
}

CResultPaneWnd* CPatternSearchResultDlg::GetTAWnd(int index)
{
    // An index out of range gives a null pointer, which callers use to tell whether a tab has a
    // pane.
    return index >= 0 && index < PANE_COUNT ? &m_panes[index] : nullptr;
}

BOOL CPatternSearchResultDlg::IsActive() const
{
    // Without a main window the dialog counts as inactive, and the toolbar commands stay disabled.
    return m_pMainDlg && !m_pMainDlg->m_bOffline;
}

// ---------------------------------------------------------------------------
// Initialisation

BOOL CPatternSearchResultDlg::OnInitDialog()
{
    CXTPDialog::OnInitDialog();
    // The table comes before the panes and is given their addresses already; that works because
    // the panes are members of the dialog and only their windows are made later.
    if (!CreateCommandBars() || !CreateTable() || !CreateTabCtrl() || !CreatePanes())
        return FALSE;
    // A negative selection, meaning no tab, is taken as the first one.
    m_nCurrentTab = std::max(m_pTabCtrl->GetCurSel(), 0);
    for (int i = 0; i < PANE_COUNT; ++i) {
        m_panes[i].SetShownPane(i == m_nCurrentTab);
        if (m_panes[i].GetSafeHwnd())
            m_panes[i].ShowWindow(i == m_nCurrentTab ? SW_SHOW : SW_HIDE);
    }
    // The share has to be set before the size message, because OnSize divides the work area by it:
    // table and charts start with half each.
    m_dChartShare = 0.5;
    SendSizeToSelf();
    return TRUE;
}

BOOL CPatternSearchResultDlg::CreateCommandBars()
{
    m_pCommandBars = CXTPCommandBars::CreateCommandBars(RUNTIME_CLASS(CXTPCommandBars));
    if (!m_pCommandBars)
        return FALSE;
    m_pCommandBars->SetSite(this);
    m_pCommandBars->EnableDocking();
    CXTPToolTipContext* pTips = m_pCommandBars->GetToolTipContext();
    pTips->SetStyle((XTPToolTipStyle)kToolTipStyle);
    pTips->ShowTitleAndDescription(FALSE, FALSE);
    pTips->ShowImage(FALSE);
    pTips->SetMargin(CRect(2, 2, 2, 2));
    pTips->SetMaxTipWidth(kToolTipWidth);
    if (CXTPPaintManager* pm = m_pCommandBars->GetPaintManager())
        pTips->SetFont(pm->GetRegularFont());
    CXTPCommandBarsOptions* pOptions = m_pCommandBars->GetCommandBarsOptions();
    // Stays TRUE if the system call fails, so the cues are shown in doubt.
    BOOL cues = TRUE;
    ::SystemParametersInfoA(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    pOptions->bShowKeyboardCues = cues;
    pOptions->bShowExpandButtonAlways = FALSE;
    pOptions->bAlwaysShowFullMenus = TRUE;
    m_pCommandBars->EnableCustomization(FALSE);

    m_pToolBar = m_pCommandBars->Add("PatternSearchResultBar", xtpBarTop);
    if (!m_pToolBar || !m_pToolBar->LoadToolBar(IDR_PTN_RESULT_TOOLBAR))
        return FALSE;
    // This walk relies on the command IDs from the first to the last button being consecutive; an
    // ID without a button is skipped.
    for (int id = ID_PTN_SEND_CHECKED; id <= ID_PTN_TOGGLE_CHARTS; ++id)
        if (CXTPControl* pControl = m_pToolBar->GetControls()->FindControl(id))
            pControl->SetStyle(xtpButtonIconAndCaption);
    m_pToolBar->EnableDocking(xtpFlagAlignTop | xtpFlagStretched | xtpFlagHideWrap);
    m_pToolBar->SetCustomizeDialogPresent(FALSE);
    m_pToolBar->ShowExpandButton(FALSE);
    UpdateToolBar();
    // The main window may start offline; the bar is enabled only online.
    if (m_pMainDlg && m_pMainDlg->m_bOffline && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableWindow(FALSE);
    return TRUE;
}

BOOL CPatternSearchResultDlg::CreateTable()
{
    // A second call replaces the old window, since Create needs an object that has none.
    if (m_table.GetSafeHwnd())
        m_table.DestroyWindow();
    // Success without a window: the other methods test the table's handle before they send to it
    // or move it.
    if (!m_pMainDlg)
        return TRUE;
    // Owner, services and host are handed over before Create, so they are in place for whatever
    // the window does while it is being created.
    m_table.SetOwner(m_pMainDlg);
    m_table.SetVXSvcMgr(&m_pMainDlg->m_vxSvcMgr);
    m_table.SetHostApp(m_pMainDlg->GetHostApp());
    if (!m_table.Create(this, IDC_PTN_RESULT_TABLE))
        return FALSE;
    CWnd* panes[PANE_COUNT];
    for (int i = 0; i < PANE_COUNT; ++i)
        panes[i] = &m_panes[i];
    m_table.SetChartPanes(panes);
    return TRUE;
}

CFont* CPatternSearchResultDlg::GetTabFont()
{
    // 96 DPI, the unscaled Windows resolution, serves when there is no main window to ask.
    const int dpi = m_pMainDlg ? m_pMainDlg->GetDpi() : 96;
    CFontRefCatcher* pCatcher = m_pMainDlg ? m_pMainDlg->GetFontRefCatcher() : nullptr;
    CFontRef* pRef = m_tabFont.GetFontRef(m_tabFont.GetFontSize(), dpi, 0, pCatcher, 1);
    return pRef ? pRef->GetFont() : nullptr;
}

void CPatternSearchResultDlg::ReadTabFontSize()
{
    IYPFontMgr* pFontMgr = m_pMainDlg ? m_pMainDlg->GetFontMgr() : nullptr;
    m_tabFont.SetYPFontMgr(pFontMgr);
    if (pFontMgr) {
        BYTE block[16] = {};
        const int size = pFontMgr->GetFontSize(kFontSizeKind, block);
        // A size of 0 or less is ignored and the font keeps the size it had.
        if (size > 0)
            m_tabFont.SetFontSize(size);
    }
}

BOOL CPatternSearchResultDlg::CreateTabCtrl()
{
    try {
        m_pTabCtrl = new CResultTabCtrl(1);
    } catch (...) {
        return FALSE;
    }
    if (!m_pTabCtrl->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, IDC_PTN_RESULT_TABS)) {
        // Cleared as well as deleted, because OnSize, OnDestroy and the destructor all go by this
        // pointer.
        delete m_pTabCtrl;
        m_pTabCtrl = nullptr;
        return FALSE;
    }
    // The size must be read first: GetTabFont makes the font from the size stored here.
    ReadTabFontSize();
    m_pTabCtrl->SetTabFont(GetTabFont());
    m_pTabCtrl->SetOwner(this);
    for (int i = 0; i < PANE_COUNT; ++i) {
        CString caption;
        // The captions are consecutive string resources in the order of the panes, so tab i
        // belongs to pane i.
        caption.LoadString(IDS_PTN_RESULT_TABS + i);
        m_pTabCtrl->InsertTab(i, caption);
    }
    m_pTabCtrl->RecalcLayout();
    ApplyTabColors();
    return TRUE;
}

void CPatternSearchResultDlg::ApplyTabColors()
{
    if (!m_pMainDlg || !m_pTabCtrl)
        return;
    CColorSetProxy* pColors = m_pMainDlg->GetColorSetProxy();
    // The position in this array decides which part of the strip a colour goes to; three of the
    // five entries are the dialog's own background.
    const COLORREF style[CResultTabCtrl::COLOR_STYLE_COUNT] = {
        pColors->GetColor(IDX_BACKGROUND), pColors->GetColor(IDX_TAB_SELECTED), pColors->GetColor(IDX_BACKGROUND),
        pColors->GetColor(IDX_TAB_OTHER), pColors->GetColor(IDX_BACKGROUND)};
    m_pTabCtrl->SetColorStyle(style, CResultTabCtrl::COLOR_STYLE_COUNT);
    m_pTabCtrl->SetSysColorStyle(pColors->GetSetId());
}

BOOL CPatternSearchResultDlg::CreatePanes()
{
    if (!m_pMainDlg)
        return TRUE;
    for (int i = 0; i < PANE_COUNT; ++i) {
        CResultPaneWnd& pane = m_panes[i];
        // As with the table, a repeated call drops the old window first.
        if (pane.GetSafeHwnd())
            pane.DestroyWindow();
        pane.SetOwner(m_pMainDlg);
        pane.SetVXSvcMgr(&m_pMainDlg->m_vxSvcMgr);
        pane.SetHostApp(m_pMainDlg->GetHostApp());
        // The mode is the pane's index and is set before InitModeData and Create. A pane that
        // fails in either one ends the loop, and later panes get no window.
        pane.SetViewMode(i);
        if (!pane.InitModeData(m_pMainDlg->GetFontMgr(), m_pMainDlg->GetColorSetProxy()))
            return FALSE;
        if (!pane.Create(this, IDC_PTN_TAWND_FIRST + i))
            return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Layout

void CPatternSearchResultDlg::RecalcLayout()
{
    // The bars are placed first, because the toolbar's height is only right to measure after that.
    // A bar 28 high in a client area of 400 by 300 leaves the work area (0, 28, 400, 300).
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    CRect client;
    GetClientRect(&client);
    int top = 0;
    if (m_pToolBar && m_pToolBar->GetSafeHwnd()) {
        CRect bar;
        m_pToolBar->GetWindowRect(&bar);
        top = bar.Height();
    }
    m_rcWork = CRect(0, top, client.Width(), client.Height());
}

CSize CPatternSearchResultDlg::TabGlyph()
{
    CClientDC dc(this);
    CFontHandler font(&dc, GetTabFont());
    // The length counts bytes, so 2 is the one double-byte character.
    return dc.GetTextExtent(kTabGlyph, 2);
}

int CPatternSearchResultDlg::TabTextHeight()
{
    // The glyph's height plus 2 pixels: 18 for a glyph 16 high. EndTrack needs it to turn the
    // bar's place into a share.
    return TabGlyph().cy + 2;
}

void CPatternSearchResultDlg::OnSize(UINT nType, int cx, int cy)
{
    CXTPDialog::OnSize(nType, cx, cy);
    RecalcLayout();
    // Size messages can arrive before the strip exists, and a work area without height or width
    // has nothing to divide.
    if (!m_pTabCtrl || m_rcWork.IsRectEmpty())
        return;
    // An empty rectangle means there is no bar to grab; it is filled again only when the charts
    // are laid out. The table likewise gets the whole work area unless the layout gives it less.
    m_rcSplitter.SetRectEmpty();
    CResultPaneWnd* pCurrent = GetTAWnd(m_nCurrentTab);
    CRect table = m_rcWork;
    if (m_pMainDlg && pCurrent && pCurrent->GetSafeHwnd() && m_bChartsShown) {
        CFont* pFont = GetTabFont();
        const CSize glyph = TabGlyph();
        const CResultAreaLayout layout = LayoutResultArea(m_rcWork, m_dChartShare, m_nBarHeight, glyph, true);
        pCurrent->MoveWindow(&layout.panes, TRUE);
        // The hidden panes are moved too, so OnTabChanged can show any of them without a new
        // layout.
        for (CResultPaneWnd& pane : m_panes)
            if (pane.GetSafeHwnd())
                pane.MoveWindow(&layout.panes, TRUE);
        m_pTabCtrl->SetTabFont(pFont);
        m_pTabCtrl->MoveWindow(&layout.tabs, TRUE);
        m_pTabCtrl->RecalcLayout();
        m_rcSplitter = layout.splitter;
        table = layout.table;
    }
    if (m_table.GetSafeHwnd())
        m_table.MoveWindow(&table, TRUE);
}

void CPatternSearchResultDlg::SendSizeToSelf()
{
    CRect client;
    GetClientRect(&client);
    // Sent, not posted: the layout is finished when this returns. The message carries the
    // unchanged client size, since only the division inside it is to be worked out again.
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

// ---------------------------------------------------------------------------
// Commands

void CPatternSearchResultDlg::UpdateToolBar()
{
    // Makes the toolbar ask the update handlers below for the state of each button.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->OnUpdateCmdUI();
}

void CPatternSearchResultDlg::OnSendChecked()
{
    // The table does the work itself; this command and the two after it only pass a message on and
    // do nothing without a table window.
    if (m_table.GetSafeHwnd())
        m_table.SendMessage(WM_PTN_SEND_CHECKED, 0, 0);
}

void CPatternSearchResultDlg::OnCheckAll()
{
    if (m_table.GetSafeHwnd())
        m_table.SendMessage(WM_PTN_CHECK_ALL, 0, 0);
}

void CPatternSearchResultDlg::OnUncheckAll()
{
    if (m_table.GetSafeHwnd())
        m_table.SendMessage(WM_PTN_UNCHECK_ALL, 0, 0);
}

void CPatternSearchResultDlg::OnToggleCharts()
{
    // The flag is changed before the size message at the end, because OnSize reads it to decide
    // whether the table shares the area or takes all of it.
    m_bChartsShown = !m_bChartsShown;
    const int show = m_bChartsShown ? SW_SHOW : SW_HIDE;
    if (CResultPaneWnd* pCurrent = GetTAWnd(m_nCurrentTab))
        if (pCurrent->GetSafeHwnd())
            pCurrent->ShowWindow(show);
    // The strip goes with the charts: a tab chosen while they are hidden
    // would show its pane over the table.
    if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd())
        m_pTabCtrl->ShowWindow(show);
    UpdateToolBar();
    SendSizeToSelf();
}

void CPatternSearchResultDlg::OnUpdateSendChecked(CCmdUI* pCmdUI)
{
    // Also serves the command that clears all checks, as both need at least one checked row.
    pCmdUI->Enable(IsActive() && m_table.GetCheckedCount() > 0);
}

void CPatternSearchResultDlg::OnUpdateCheckAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsActive() && m_table.GetRecordCount() > 0);
}

void CPatternSearchResultDlg::OnUpdateToggleCharts(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsActive());
    pCmdUI->SetCheck(m_bChartsShown ? 1 : 0);
}

LRESULT CPatternSearchResultDlg::OnResultChanged(WPARAM, LPARAM)
{
    // Rows or check marks may have changed, and the buttons depend on the number of both.
    UpdateToolBar();
    return 0;
}

LRESULT CPatternSearchResultDlg::OnAppState(WPARAM wParam, LPARAM)
{
    // The buttons take their state from the main window's offline flag, but the bar as a whole is
    // enabled by wParam being 0. The sender therefore has to set the flag before it sends this
    // message.
    UpdateToolBar();
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableWindow(wParam == 0);
    return 0;
}

LRESULT CPatternSearchResultDlg::OnTabChanged(WPARAM, LPARAM)
{
    if (!m_pTabCtrl)
        return 0;
    const int selected = m_pTabCtrl->GetCurSel();
    // Choosing the shown tab again, or one without a pane, changes nothing and returns 0; a
    // completed switch returns 1.
    if (selected == m_nCurrentTab || !GetTAWnd(selected))
        return 0;
    // Read from the old pane before the current tab changes, and handed to the new one below, so
    // the request survives the switch.
    const int profitRequested = GetTAWnd(m_nCurrentTab) ? GetTAWnd(m_nCurrentTab)->GetProfitRequested() : 0;
    // Hiding every pane first ensures that only the chosen one is visible and marked as shown
    // afterwards.
    for (CResultPaneWnd& pane : m_panes) {
        if (pane.GetSafeHwnd())
            pane.ShowWindow(SW_HIDE);
        pane.SetShownPane(0);
    }
    CResultPaneWnd* pPane = GetTAWnd(selected);
    if (pPane->GetSafeHwnd())
        pPane->ShowWindow(SW_SHOW);
    pPane->SetShownPane(1);
    pPane->SetProfitRequested(profitRequested);
    m_nCurrentTab = selected;
    if (pPane->GetSafeHwnd())
        pPane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}

LRESULT CPatternSearchResultDlg::OnColorSetChanged(WPARAM, LPARAM)
{
    // The strip was given colours of the old set.
    ApplyTabColors();
    return OnRepaint(0, 0);
}

LRESULT CPatternSearchResultDlg::OnFontChanged(WPARAM, LPARAM)
{
    // The tab strip takes the host's new size, and its height moves the bar.
    if (m_pTabCtrl) {
        // The size comes before the layout, because OnSize both measures the glyph and sets the
        // strip's font from it.
        ReadTabFontSize();
        SendSizeToSelf();
    }
    return OnRepaint(0, 0);
}

LRESULT CPatternSearchResultDlg::OnRepaint(WPARAM, LPARAM)
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return 1;
}

// ---------------------------------------------------------------------------
// Splitter

BOOL CPatternSearchResultDlg::IsOverSplitter() const
{
    if (m_rcSplitter.IsRectEmpty())
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    // The set-cursor message carries no position, so the pointer is fetched from the system and
    // converted to client coordinates.
    ScreenToClient(&pt);
    return m_rcSplitter.PtInRect(pt);
}

BOOL CPatternSearchResultDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (IsOverSplitter()) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_SIZENS));
        // TRUE ends the handling here; the base class would put its own cursor back.
        return TRUE;
    }
    return CXTPDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CPatternSearchResultDlg::SetTrackCursor()
{
    // Loaded once and kept. It is a shared resource cursor that needs no destroying, and the
    // system's vertical sizing cursor stands in if loading fails.
    if (!m_hTrackCursor)
        m_hTrackCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_PTN_SPLIT_CURSOR));
    ::SetCursor(m_hTrackCursor ? m_hTrackCursor : ::LoadCursorA(nullptr, IDC_SIZENS));
}

// Draws the drag bar by XOR, so a second call on the same rectangle removes it again. Calls must
// stay paired around every change of the rectangle, as OnMouseMove does, or a trace is left on the
// screen.
void CPatternSearchResultDlg::InvertSplitter()
{
    if (m_rcSplitter.IsRectEmpty())
        return;
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap pattern;
    if (!pattern.Attach(::CreateBitmap(8, 8, 1, 1, kHalftone)))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&pattern))
        return;
    CClientDC dc(this);
    // The old brush is selected back below before the local one is destroyed, since a brush must
    // not be deleted while a device context holds it.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), brush.GetSafeHandle());
    dc.PatBlt(m_rcSplitter.left, m_rcSplitter.top, m_rcSplitter.Width(), m_rcSplitter.Height(), PATINVERT);
    ::SelectObject(dc.GetSafeHdc(), old);
}

void CPatternSearchResultDlg::StartTrack()
{
    CXTPReportPaintManager* pm = m_table.GetReport().GetPaintManager();
    // The table keeps at least two header heights, or 20 pixels when there is no paint manager.
    const int minTable = 2 * (pm ? pm->GetHeaderHeight() : 10);
    CResultPaneWnd* pCurrent = GetTAWnd(m_nCurrentTab);
    m_rcDragLimits =
        ResultDragLimits(m_rcWork, minTable, pCurrent ? pCurrent->GetMinHeight() : CResultPaneWnd::MIN_HEIGHT);
    // Capture brings mouse moves from outside the window too, and the focus brings the arrow,
    // Enter and Escape keys.
    SetCapture();
    SetFocus();
    // Without the clip style the bar can be drawn across the child windows; EndTrack puts the
    // style back.
    m_nSavedStyle = GetStyle();
    ::SetWindowLongA(m_hWnd, GWL_STYLE, m_nSavedStyle & ~WS_CLIPCHILDREN);
    // All painting still due is done now. If a child painted after the bar was inverted, the next
    // inversion would draw a bar there instead of removing it.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Kept so that a cancelled drag can return to it.
    m_rcSplitterBeforeDrag = m_rcSplitter;
    m_bDragging = TRUE;
    InvertSplitter();
    SetTrackCursor();
}

void CPatternSearchResultDlg::EndTrack(BOOL commit)
{
    // Makes the call harmless when nothing is dragged, which the mouse, cancel and destroy
    // handlers rely on.
    if (!m_bDragging)
        return;
    // Cleared before anything else, so a message handled while the drag is being ended cannot end
    // it a second time.
    m_bDragging = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Removes the bar from its last place, so it has to come before the rectangle is changed
    // below.
    InvertSplitter();
    ::SetWindowLongA(m_hWnd, GWL_STYLE, m_nSavedStyle | WS_CLIPCHILDREN);
    if (commit) {
        // The bar's place is turned into a share of the work area, and the size message lays
        // everything out from it. Keeping a share instead of pixels lets the division follow later
        // changes of the window's size.
        m_dChartShare = ChartShareForBar(m_rcWork, m_rcSplitter, m_nBarHeight, TabTextHeight());
        SendSizeToSelf();
    } else {
        // The share was never touched during the drag, so restoring the rectangle is enough and no
        // layout is needed.
        m_rcSplitter = m_rcSplitterBeforeDrag;
    }
}

void CPatternSearchResultDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bDragging && !m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(point)) {
        StartTrack();
        return;
    }
    CXTPDialog::OnLButtonDown(nFlags, point);
}

void CPatternSearchResultDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // The capture was lost without a button-up, for instance to another window, so the drag is
    // dropped.
    if (m_bDragging && ::GetCapture() != m_hWnd) {
        EndTrack(FALSE);
        return;
    }
    if (!m_bDragging) {
        if (!m_rcSplitter.IsRectEmpty() && m_rcSplitter.PtInRect(point))
            SetTrackCursor();
        else
            ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        CXTPDialog::OnMouseMove(nFlags, point);
        return;
    }
    // The bar's top sits one pixel above the pointer and is held within the limits: with limits 60
    // and 200, a pointer at 120 gives 119 and one at 250 gives 200.
    const int top = std::min<int>(std::max<int>(point.y - 1, m_rcDragLimits.top), m_rcDragLimits.bottom);
    if (top != m_rcSplitter.top) {
        // Removed at the old place, moved, drawn at the new one. An unchanged top skips this and
        // avoids flicker.
        InvertSplitter();
        m_rcSplitter.OffsetRect(0, top - m_rcSplitter.top);
        InvertSplitter();
    }
}

void CPatternSearchResultDlg::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_bDragging) {
        CXTPDialog::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    switch (nChar) {
    case VK_RETURN:
        EndTrack(TRUE);
        return;
    case VK_ESCAPE:
        EndTrack(FALSE);
        return;
    case VK_UP:
    case VK_DOWN: {
        // The high bit of the key state, which makes the value negative, tells that Ctrl is down.
        const int step = ::GetKeyState(VK_CONTROL) < 0 ? 1 : kKeyStep;
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The keys move the pointer and the bar follows it: from 100 the Down key leads to 116, or
        // to 101 with Ctrl.
        pt.y += nChar == VK_UP ? -step : step;
        pt.y = std::min<int>(std::max<int>(pt.y, m_rcDragLimits.top), m_rcDragLimits.bottom);
        CPoint screen = pt;
        ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        // The bar follows at once; the mouse move the system makes of the
        // new position then finds it there.
        OnMouseMove(0, pt);
        return;
    }
    default:
        CXTPDialog::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPatternSearchResultDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Releasing the button accepts the new division; without a drag this does nothing.
    EndTrack(TRUE);
    CXTPDialog::OnLButtonUp(nFlags, point);
}

void CPatternSearchResultDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    EndTrack(FALSE);
    CXTPDialog::OnLButtonDblClk(nFlags, point);
}

void CPatternSearchResultDlg::OnCancelMode()
{
    // The system sends this when, for example, the window is disabled by a modal dialog; the drag
    // ends with the old division.
    EndTrack(FALSE);
    CXTPDialog::OnCancelMode();
}

BOOL CPatternSearchResultDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // While the bar is dragged its keys are the dialog's, wherever the
        // focus is.
        if (m_bDragging) {
            if (pMsg->message == WM_KEYDOWN)
                OnKeyDown((UINT)pMsg->wParam, LOWORD(pMsg->lParam), HIWORD(pMsg->lParam));
            // Key-up and character messages are swallowed as well, so that no child reacts to half
            // of a keystroke.
            return TRUE;
        }
        const UINT key = (UINT)pMsg->wParam;
        // An edit field in the toolbar gets its keys without the dialog's translation, except Tab,
        // Enter and Escape, which keep their usual dialog handling.
        if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE && m_pCommandBars && m_pCommandBars->IsEditFocused())
            return FALSE;
    }
    return CXTPDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------------------
// Painting and end

void CPatternSearchResultDlg::Draw(CDC* pDC)
{
    // Needs the main window for the colour; both callers check for it first.
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_pMainDlg->GetColorSetProxy()->GetColor(IDX_BACKGROUND));
}

void CPatternSearchResultDlg::OnPaint()
{
    if (!m_pMainDlg) {
        // The default handling validates the window; otherwise the system would keep sending paint
        // messages.
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Drawn in memory and copied to the screen in one go when this object is destroyed, before the
    // paint context ends.
    CXTMemDC mem(&dc, rc, (COLORREF)-1);
    Draw(&mem);
}

LRESULT CPatternSearchResultDlg::OnPrintClient(WPARAM wParam, LPARAM)
{
    // Draws into the caller's context, so no paint context is opened here.
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC && m_pMainDlg)
        Draw(pDC);
    return 0;
}

BOOL CPatternSearchResultDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, since Draw fills the whole client area; erasing it as well
    // would flicker.
    return TRUE;
}

void CPatternSearchResultDlg::OnDestroy()
{
    // A running drag is cancelled while the window still exists, because that releases the capture
    // and draws on the window.
    EndTrack(FALSE);
    if (m_pTabCtrl) {
        if (m_pTabCtrl->GetSafeHwnd())
            m_pTabCtrl->DestroyWindow();
        delete m_pTabCtrl;
        // With the pointer cleared, a late size message stops in OnSize and the destructor has
        // nothing left to delete.
        m_pTabCtrl = nullptr;
    }
    CXTPDialog::OnDestroy();
}
