/*
 * Turns the replies of pattern searches into report rows, shows the focused row's match in the
 * chart panes and sends checked symbols to the host. A search comes in two steps:
 * WM_PTN_SET_SEARCH_KEY stores its key, then WM_PTN_CMD_RESULT brings the reply, which goes into
 * the group of that key before the rows are built again from all groups. Rows read stock keys
 * whose pool references are held through the groups, so once references are released the rows must
 * be rebuilt or removed before anything reads them. The host application has to be set before the
 * window is created, because OnCreate fails without its font manager.
 */
#include "PatternSrchRsltTable.h"

#include <BitmapUtil.h>
#include <HostSymbolService.h>
#include <TQSplitWnd.h>
#include <StockKey2.h>
#include <XTMemDC.h>
#include <YPApp.h>
#include <YPFontMgr.h>

#include "ColorSetProxy.h"
#include "PatUtil.h"
#include "PatternConfigWnd.h"
#include "PatternGroupWnd.h"
#include "PatVXSvcMgr.h"
#include "PatternDlg.h"
#include "PatternMessages.h"
#include "PatternReportColumn.h"
#include "PatternReportHeader.h"
#include "PatternReportRecord.h"
#include "PatternReportRecordItems.h"
#include "SplitPane.h"
#include "TAShowMatch.h"
#include "resource.h"

#include <vector>

IMPLEMENT_DYNCREATE(CPatternSrchRsltTable, CWnd)

BEGIN_MESSAGE_MAP(CPatternSrchRsltTable, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_MESSAGE(WM_PTN_SET_SEARCH_KEY, OnSetSearchKey)
    ON_MESSAGE(WM_PTN_CMD_RESULT, OnCmdResult)
    ON_MESSAGE(WM_PTN_CMD_ERROR, OnCmdError)
    ON_MESSAGE(WM_PTN_SHOW_MATCH_COUNT, OnShowMatchCount)
    ON_MESSAGE(WM_PTN_SEND_CHECKED, OnSendCheckedMsg)
    ON_MESSAGE(WM_PTN_CHECK_ALL, OnCheckAll)
    ON_MESSAGE(WM_PTN_UNCHECK_ALL, OnUncheckAll)
    ON_MESSAGE(WM_PTN_QUOTE_UPDATE, OnQuoteUpdate)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_MESSAGE(WM_PTN_MAIN_CLOSING, OnMainClosing)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_FONT_CHANGED, OnFontChanged)
    ON_COMMAND(ID_TA_SEND_SYMBOL, OnSendSymbolCommand)
    ON_NOTIFY(XTP_NM_REPORT_FOCUS_CHANGED, IDC_PTN_RESULT_REPORT, OnReportFocusChanged)
    ON_NOTIFY(NM_RCLICK, IDC_PTN_RESULT_REPORT, OnReportRClick)
    ON_NOTIFY(XTP_NM_REPORT_CHECKED, IDC_PTN_RESULT_REPORT, OnReportChecked)
    ON_NOTIFY(XTP_NM_REPORT_SORTORDERCHANGED, IDC_PTN_RESULT_REPORT, OnReportSortOrderChanged)
    ON_NOTIFY(XTP_NM_REPORT_COLUMNWIDTHCHANGED, IDC_PTN_RESULT_REPORT, OnReportColumnWidthChanged)
END_MESSAGE_MAP()

namespace {

// Indices handed to the colour set proxy's GetColor; ApplyColors and Draw both use them, so the
// table and the report stay in one scheme.
enum {
    IDX_BACKGROUND = 20,
    IDX_TEXT = 21,
    IDX_FRAME = 70,
    IDX_ITEM_TEXT = 439,
};
const COLORREF kSelectedRowBack = RGB(157, 220, 249);
const DWORD kReportStyle = 0x56010115;
// Until the first reply is measured.
const int kColumnWidth = 18;
const UINT kLeftAlign = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
const UINT kRightAlign = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Pixels of exactly this grey in the check bitmap become transparent when it is added to the image
// list.
const COLORREF kCheckMask = RGB(192, 192, 192);
// Images of the check column's header: an empty box, a checked one.
const int kHeaderEmpty = 0;
const int kHeaderChecked = 1;

} // namespace

CPatternSrchRsltTable::CPatternSrchRsltTable() = default;

// The window has to go while the object is still of this class. In the base destructor the message
// map above would no longer apply, so OnDestroy would not run, and the members it uses would be
// gone.
CPatternSrchRsltTable::~CPatternSrchRsltTable()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPatternSrchRsltTable::SetChartPanes(CWnd* const panes[PANE_COUNT])
{
    // A null array clears all the panes, so the caller can detach them in one call.
    for (int i = 0; i < PANE_COUNT; ++i)
        m_pPanes[i] = panes ? panes[i] : nullptr;
}

CWnd* CPatternSrchRsltTable::GetChartPane(int index) const
{
    return index >= 0 && index < PANE_COUNT ? m_pPanes[index] : nullptr;
}

BOOL CPatternSrchRsltTable::Create(CWnd* pParent, UINT nID, DWORD dwStyle)
{
    // The class gets no background brush: OnEraseBkgnd does nothing and Draw fills the whole
    // client area. The rectangle is empty until the parent sizes the window, and OnSize then lays
    // out the report.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW)), "", dwStyle,
                    CRect(0, 0, 0, 0), pParent, nID);
}

CPatternDlg* CPatternSrchRsltTable::GetOwnerDlg() const
{
    return DYNAMIC_DOWNCAST(CPatternDlg, GetOwner());
}

BOOL CPatternSrchRsltTable::IsOffline() const
{
    // Without a CPatternDlg as owner the table counts as online.
    CPatternDlg* pDlg = GetOwnerDlg();
    return pDlg && pDlg->m_bOffline;
}

CPatternReportHeader* CPatternSrchRsltTable::GetReportHeader() const
{
    return DYNAMIC_DOWNCAST(CPatternReportHeader, m_report.GetReportHeader());
}

CPatternConfigWnd* CPatternSrchRsltTable::FindConfigWnd() const
{
    // Climbs from the parent to the nearest split window, takes its pane 0 and, if that is a
    // CSplitPane, the window inside it. DYNAMIC_DOWNCAST passes null through, so a missing step
    // simply ends in null. OnCreate and OnDestroy use the result to register and withdraw this
    // table.
    CTQSplitWnd* pSplit = nullptr;
    for (CWnd* p = m_hWnd ? GetParent() : nullptr; p && !pSplit; p = p->GetParent())
        pSplit = DYNAMIC_DOWNCAST(CTQSplitWnd, p);
    CWnd* pLeft = pSplit ? pSplit->GetPane(0) : nullptr;
    if (CSplitPane* pPane = DYNAMIC_DOWNCAST(CSplitPane, pLeft))
        pLeft = pPane->GetPaneWnd();
    CPatternGroupWnd* pGroup = DYNAMIC_DOWNCAST(CPatternGroupWnd, pLeft);
    return pGroup ? pGroup->GetConfigWnd() : nullptr;
}

IHostSymbolService* CPatternSrchRsltTable::GetSymbolService() const
{
    return m_pHostApp ? static_cast<IHostSymbolService*>(m_pHostApp->GetService(YPSERVICE_SYMBOLACTIONS)) : nullptr;
}

int CPatternSrchRsltTable::GetRecordCount() const
{
    CXTPReportRecords* pRecords = m_report.GetRecords();
    return pRecords ? pRecords->GetCount() : 0;
}

// Counts over the records and not the rows, so the figure compares directly with GetRecordCount in
// UpdateHeaderCheck.
int CPatternSrchRsltTable::GetCheckedCount() const
{
    CXTPReportRecords* pRecords = m_report.GetRecords();
    int n = 0;
    for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
        CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRecords->GetAt(i));
        n += pRecord && pRecord->IsChecked() ? 1 : 0;
    }
    return n;
}

void CPatternSrchRsltTable::NotifyParent()
{
    if (CWnd* pParent = m_hWnd ? GetParent() : nullptr)
        pParent->SendMessage(WM_PTN_RESULT_CHANGED, 0, 0);
}

// ---------------------------------------------------------------------------
// Creation

int CPatternSrchRsltTable::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The fonts come before the report because CreateReport calls ApplyFonts, which needs both of
    // them. Returning -1 here makes the creation of the window fail.
    auto* pFontMgr = m_pHostApp ? static_cast<IYPFontMgr*>(m_pHostApp->GetService(YPSERVICE_FONTMGR)) : nullptr;
    if (!pFontMgr || !m_fonts.Init(pFontMgr))
        return -1;
    if (!CreateReport())
        return -1;
    if (CPatternConfigWnd* pPanel = FindConfigWnd())
        pPanel->SetResultTable(this);
    if (m_pVXSvcMgr)
        m_pVXSvcMgr->AddListener(m_hWnd, FALSE);
    return 0;
}

BOOL CPatternSrchRsltTable::CreateReport()
{
    // CImageList::Create expects an object without a list, so one left from an earlier creation is
    // dropped first.
    m_checkImages.DeleteImageList();
    if (!m_checkImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1))
        return FALSE;
    // The strip is scaled to 32 by 16, which the 16-pixel list splits into two images: 0 is
    // kHeaderEmpty and 1 is kHeaderChecked. The list keeps its own copy, so both bitmaps can be
    // deleted afterwards. A missing bitmap leaves the list empty but does not stop the creation.
    HBITMAP hSource = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_PTN_RESULT_CHECKS),
                                            IMAGE_BITMAP, 0, 0, 0);
    if (hSource) {
        CBitmap resized;
        resized.Attach(CBitmapUtil::GetResizedBitmap(hSource, 32, 16));
        if (resized.GetSafeHandle())
            m_checkImages.Add(&resized, kCheckMask);
        ::DeleteObject(hSource);
    }
    m_report.SetImageList(&m_checkImages);

    try {
        // The header is replaced before the control is created and before any column is added.
        // Later code depends on the derived type for the clicked column and the kind of click,
        // hence the check of GetReportHeader below.
        m_report.SetReportHeader(new CPatternReportHeader(&m_report, m_report.GetColumns()));
    } catch (...) {
        return FALSE;
    }
    if (!GetReportHeader())
        return FALSE;

    if (CXTPReportPaintManager* pm = m_report.GetPaintManager()) {
        pm->m_strNoItems.LoadString(IDS_PTN_RESULT_NOITEMS);
        pm->m_strNoGroupBy.LoadString(IDS_PTN_RESULT_GROUPBY);
    }
    // Colours and fonts go to the paint manager, which is reachable before the report has a
    // window, so the first painting already uses them.
    ApplyColors();
    ApplyFonts();

    if (!m_report.Create(kReportStyle, CRect(0, 0, 0, 0), this, IDC_PTN_RESULT_REPORT))
        return FALSE;
    // Columns keep their place and stay; the rows are not edited in place.
    GetReportHeader()->AllowColumnRemove(FALSE);
    GetReportHeader()->AllowColumnReorder(FALSE);
    m_report.AllowEdit(FALSE);
    m_report.SetFocusedRow(m_report.GetFocusedRow());
    return CreateColumns();
}

// The loop index serves as item index and as offset into the captions, so the string resources
// from IDS_PTN_RESULT_COLUMNS on must be consecutive and in the order of the result items. Only
// column 0 starts with an icon, the empty box.
BOOL CPatternSrchRsltTable::CreateColumns()
{
    for (int i = 0; i < RESULT_ITEM_COUNT; ++i) {
        CString caption;
        caption.LoadString(IDS_PTN_RESULT_COLUMNS + i);
        CPatternReportColumn* pColumn = nullptr;
        try {
            pColumn = new CPatternReportColumn(i, caption, kColumnWidth, TRUE, i == 0 ? kHeaderEmpty : XTP_REPORT_NOICON, TRUE, TRUE);
        } catch (...) {
            return FALSE;
        }
        m_report.AddColumn(pColumn);
    }
    CXTPReportColumns* pColumns = m_report.GetColumns();
    for (int i = 0; i < pColumns->GetCount(); ++i) {
        CXTPReportColumn* pColumn = pColumns->GetAt(i);
        pColumn->SetSortIncreasing(FALSE);
        // Goes by the item index and not the position: items up to and including RESULT_ITEM_FREQ
        // are aligned left, the later ones right, headers alike.
        const UINT align = pColumn->GetItemIndex() <= RESULT_ITEM_FREQ ? kLeftAlign : kRightAlign;
        pColumn->SetAlignment((int)align);
        pColumn->SetHeaderAlignment((int)align);
    }
    return TRUE;
}

void CPatternSrchRsltTable::OnDestroy()
{
    // The panel is cleared only if it still points here, so a table that registered later is not
    // cut off.
    CPatternConfigWnd* pPanel = FindConfigWnd();
    if (pPanel && pPanel->GetResultTable() == this)
        pPanel->SetResultTable(nullptr);
    if (m_pVXSvcMgr)
        m_pVXSvcMgr->RemoveListener(m_hWnd);
    // The rows go before the references they read.
    RemoveRows();
    ClearResults(FALSE);
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Look

void CPatternSrchRsltTable::ApplyColors()
{
    // Without an owner dialog, a proxy or a colour set the paint manager keeps the colours it has.
    CXTPReportPaintManager* pm = m_report.GetPaintManager();
    CPatternDlg* pDlg = GetOwnerDlg();
    CColorSetProxy* pColors = pDlg ? pDlg->GetColorSetProxy() : nullptr;
    if (!pm || !pColors || !pColors->GetColorSet())
        return;
    pm->m_clrHighlight.SetCustomValue(kSelectedRowBack);
    pm->m_clrSelectedRow.SetCustomValue(kSelectedRowBack);
    // The focus colour is light: the set's text colour where it is dark
    // enough to read on it (a light scheme), else black.
    const COLORREF text = pColors->GetColor(IDX_TEXT);
    const COLORREF onFocus = ReadsOnFocusColor(text) ? text : RGB(0, 0, 0);
    pm->m_clrHighlightText.SetCustomValue(onFocus);
    pm->m_clrSelectedRowText.SetCustomValue(onFocus);
    pm->m_clrWindowText.SetCustomValue(pColors->GetColor(IDX_ITEM_TEXT));
    pm->m_clrControlBack.SetCustomValue(pColors->GetColor(IDX_BACKGROUND));
    pm->m_clrCaptionText.SetCustomValue(pColors->GetColor(IDX_TEXT));
    pm->m_clrHeaderControl.SetCustomValue(pColors->GetColor(IDX_BACKGROUND));
    m_report.RedrawControl();
}

void CPatternSrchRsltTable::ApplyFonts()
{
    // The cached row fonts are dropped before any early return, so no row goes on drawing with a
    // font resolved for the old settings.
    m_pItemFonts[0] = m_pItemFonts[1] = nullptr;
    CXTPReportPaintManager* pm = m_report.GetPaintManager();
    CFont* pNormal = m_fonts.GetNormalFont();
    CFont* pSmall = m_fonts.GetSmallFont();
    if (!pm || !pNormal || !pSmall)
        return;
    CPatternDlg* pDlg = GetOwnerDlg();
    const int dpi = pDlg ? pDlg->GetDpi() : 96;
    LOGFONTA text = {};
    LOGFONTA caption = {};
    if (!pNormal->GetLogFont(&text) || !pSmall->GetLogFont(&caption))
        return;
    // The heights are taken as 96 dpi values: -12 at 144 dpi becomes -12 * 144 / 96 = -18. The
    // scaling works on fresh copies from GetLogFont, so repeated calls do not add up.
    text.lfHeight = ::MulDiv(text.lfHeight, dpi, 96);
    caption.lfHeight = ::MulDiv(caption.lfHeight, dpi, 96);
    caption.lfWeight = FW_NORMAL;
    pm->SetTextFont(text);
    pm->SetCaptionFont(caption);
    m_report.AdjustLayout();
    // The columns follow the texts' widths in the new fonts.
    m_report.OnFontsChanged();
    m_report.RedrawControl();
}

// ---------------------------------------------------------------------------
// Results

LRESULT CPatternSrchRsltTable::OnSetSearchKey(WPARAM wParam, LPARAM)
{
    // The key is copied, so the sender's structure need only live through the call. A null pointer
    // resets it to an empty key, after which replies are parsed but not stored.
    m_currentKey = wParam ? *(const _tagPatternSearchKey*)wParam : _tagPatternSearchKey();
    return 1;
}

LRESULT CPatternSrchRsltTable::OnCmdResult(WPARAM wParam, LPARAM)
{
    // wParam is a pointer to the reply text and must stay valid until this handler returns.
    return OnSearchResult((const char*)wParam);
}

LRESULT CPatternSrchRsltTable::OnCmdError(WPARAM, LPARAM)
{
    return 1;
}

LRESULT CPatternSrchRsltTable::OnSearchResult(const char* text)
{
    // Set once a pool reference that a row may read has been released: from
    // then on the rows must be rebuilt (or dropped) before anything reads them.
    bool released = false;
    try {
        // Parsing goes into a local object first: a reply that is not XML returns 0 with the
        // groups, the rows and the current key untouched, and the parent is not notified.
        CPatternSrchRsltData reply;
        if (!reply.ParseXml(text))
            return 0;
        // A copy, so the whole reply is handled under one key even if m_currentKey is set again
        // meanwhile.
        const _tagPatternSearchKey key = m_currentKey;
        if (!key.IsEmpty()) {
            released = true;
            // A fresh search drops all groups and not just its own. An appending one keeps them
            // and adds to the table.
            if (!key.nAppend)
                ClearResults(FALSE);
            int index = -1;
            CPatternSrchRsltData* pGroup = m_results.FindOrAdd(&key, &index);
            if (pGroup) {
                // The references are released while the group still lists the matches they were
                // taken for, and are taken again after the list has changed. An appending search
                // does this for its old matches too, so each step covers the complete list.
                pGroup->DelPoolStockKeys(UsesRelay());
                // A reply of another frequency, kind or market is not ours.
                const bool accepted = reply.m_nFreqCode == pGroup->m_nFreqCode &&
                                      reply.m_strPatternKind.CompareNoCase(pGroup->m_strPatternKind) == 0 &&
                                      reply.m_strMarket.CompareNoCase(pGroup->m_strMarket) == 0;
                if (accepted) {
                    pGroup->m_nOption = key.nOption;
                    pGroup->m_strDateTime = reply.m_strDateTime;
                    pGroup->CopyMatches(reply, !key.nAppend);
                    pGroup->AddPoolStockKeys(UsesRelay());
                    // Runs after the references are taken and before the count is read and the
                    // rows are filled, so both go by the trimmed list.
                    pGroup->RemoveUnpooledMatches();
                    // Posted and not sent, because the handler opens a message box: the rows are
                    // complete before it appears. The number is that of this group: if a search
                    // with a new key appends 5 matches to a table of 10, it says 5.
                    PostMessage(WM_PTN_SHOW_MATCH_COUNT, (WPARAM)pGroup->GetMatchCount(), 0);
                    m_report.SortByRank();
                    // Turns automatic widths on again after a change by the user had switched them
                    // off in OnReportColumnWidthChanged.
                    m_report.SetAutoFit(1);
                }
            }
            // Accepted or not, references the rows read have gone: the rows
            // follow what the groups now hold (a refused reply leaves out the
            // matches it released).
            FillRows();
            released = false;
        }
        NotifyParent();
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Reached only after an exception. The empty key makes later replies go unstored until a new
    // key is set. The rows are dropped only if references had been released; otherwise they are
    // still valid and stay.
    m_currentKey = _tagPatternSearchKey();
    if (released) {
        RemoveRows();
        ClearPanes();
    }
    NotifyParent();
    return 0;
}

void CPatternSrchRsltTable::ClearResults(BOOL keepGroups)
{
    // Passes the same relay flag as AddPoolStockKeys gets, so releasing matches taking as long as
    // the relay is not exchanged while references are held.
    for (int i = 0; i < m_results.GetCount(); ++i)
        m_results.GetAt(i)->DelPoolStockKeys(UsesRelay());
    if (!keepGroups)
        m_results.RemoveAll();
}

void CPatternSrchRsltTable::RemoveRows()
{
    m_report.ResetContent(FALSE);
    // ResetContent clears the records; Populate then rebuilds the row list, which is empty now.
    // With no rows the header falls back to the empty box.
    m_report.Populate();
    UpdateHeaderCheck();
}

void CPatternSrchRsltTable::FillRows()
{
    m_report.ResetContent(FALSE);
    for (int g = 0; g < m_results.GetCount(); ++g) {
        const CPatternSrchRsltData* pGroup = m_results.GetAt(g);
        CString symbol;
        _tagPatternMatch match;
        for (POSITION pos = pGroup->GetStartPosition(); pos;) {
            pGroup->GetNextMatch(pos, symbol, match);
            CPatternReportRecord* pRecord = nullptr;
            // pRecord stays non-null for as long as this loop owns the record. AddRecord hands it
            // to the report and the pointer is cleared; if SetMatch refuses the match or throws,
            // the release below frees it. One bad match costs its own row and the loop goes on.
            try {
                pRecord = new CPatternReportRecord;
                pRecord->SetOwnerTable(this);
                if (pRecord->SetMatch(pGroup, &match)) {
                    m_report.AddRecord(pRecord);
                    pRecord = nullptr;
                }
            } catch (...) {
            }
            if (pRecord)
                pRecord->InternalRelease();
        }
    }
    // Populating, measuring, setting widths and focusing happen inside one update, so the report
    // is redrawn once. The columns are measured after Populate, when the new rows exist.
    m_report.BeginUpdate();
    m_report.Populate();
    m_report.MeasureColumns();
    m_report.AdjustColumns();
    CXTPReportRow* pFirst = m_report.GetRows()->GetAt(0);
    if (pFirst)
        m_report.SetFocusedRow(pFirst);
    UpdateHeaderCheck();
    m_report.EndUpdate();
    // With a first row, focusing it leads to the panes showing its match. An empty table has no
    // row to focus, so the old match has to be removed from the panes here.
    if (!pFirst)
        ClearPanes();
}

// ---------------------------------------------------------------------------
// The chart panes

void CPatternSrchRsltTable::ShowMatchInPanes(LPCSTR symbol, const _tagTAShowMatch* pMatch)
{
    // SendMessage returns only when the pane has finished, so the caller may pass a match from its
    // stack. A pane that needs it longer has to copy it. Null panes and those whose window is gone
    // are skipped.
    for (CWnd* pPane : m_pPanes)
        if (pPane && ::IsWindow(pPane->GetSafeHwnd()))
            pPane->SendMessage(WM_PTN_SHOW_MATCH, (WPARAM)symbol, (LPARAM)pMatch);
}

void CPatternSrchRsltTable::ClearPanes()
{
    ShowMatchInPanes("", nullptr);
}

void CPatternSrchRsltTable::OnFocusedRowChanged()
{
    // When offline, or when the focused row has no time item or stock key, the panes are left with
    // what they show.
    if (IsOffline())
        return;
    CXTPReportRow* pRow = m_report.GetFocusedRow();
    CPatternReportRecord* pRecord = pRow ? DYNAMIC_DOWNCAST(CPatternReportRecord, pRow->GetRecord()) : nullptr;
    CPatternReportRecordItemTime* pTime =
        pRecord ? DYNAMIC_DOWNCAST(CPatternReportRecordItemTime, pRecord->GetItem(RESULT_ITEM_TIME)) : nullptr;
    if (!pTime || !pRecord->GetStockKey())
        return;
    _tagTAShowMatch match;
    match.m_nFreqType = pRecord->GetFreqType();
    match.m_nOption = pRecord->GetOption();
    // Start and end are put in time order by the item, whichever way round the match gave them.
    match.m_strStart = pTime->GetEarlier();
    match.m_strEnd = pTime->GetLater();
    if (CXTPReportRecordItem* pPattern = pRecord->GetItem(RESULT_ITEM_PATTERN))
        match.m_strPattern = pPattern->GetCaption(m_report.GetColumns()->Find(RESULT_ITEM_PATTERN));
    const CString symbol = pRecord->GetStockKey()->GetAttrFieldString(1, 8, -1);
    ShowMatchInPanes(symbol, &match);
}

// ---------------------------------------------------------------------------
// Symbols to the terminal

LRESULT CPatternSrchRsltTable::OnSendChecked()
{
    if (!m_pHostApp || !m_report.GetRows())
        return 0;
    // Walks the rows and not the records, so the symbols go out in the order shown on screen.
    CXTPReportRows* pRows = m_report.GetRows();
    std::vector<CString> codes;
    CString list;
    for (int i = 0; i < pRows->GetCount(); ++i) {
        CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRows->GetAt(i)->GetRecord());
        if (!pRecord || !pRecord->IsChecked() || !pRecord->GetStockKey())
            continue;
        const CString code = pRecord->GetStockKey()->GetAttrFieldString(1, -1, -1);
        bool listed = false;
        // A stock can have several matches but is sent once. Checked rows A, B, A give "A,B,", and
        // trimming the last comma leaves "A,B". The comparison is case-sensitive.
        for (const CString& c : codes)
            listed = listed || c.Compare(code) == 0;
        if (listed)
            continue;
        codes.push_back(code);
        list += code;
        list += ",";
    }
    list.TrimRight(',');
    // Having nothing checked counts as handled: the user is told and 1 is returned. 0 means that
    // the host, the rows or the symbol service is missing.
    if (list.IsEmpty()) {
        CPatUtil::ShowMessageById(m_hWnd, IDS_PTN_NONE_CHECKED, MB_ICONEXCLAMATION);
        return 1;
    }
    IHostSymbolService* pSymbols = GetSymbolService();
    if (!pSymbols)
        return 0;
    pSymbols->SendSymbols(m_hWnd, list, 1);
    return 1;
}

LRESULT CPatternSrchRsltTable::OnSendCheckedMsg(WPARAM, LPARAM)
{
    return OnSendChecked();
}

void CPatternSrchRsltTable::OnSendFocused()
{
    // Acts on the focused row whether or not it is checked, and does nothing without a stock key
    // or the symbol service.
    CXTPReportRow* pRow = m_report.GetFocusedRow();
    CPatternReportRecord* pRecord = pRow ? DYNAMIC_DOWNCAST(CPatternReportRecord, pRow->GetRecord()) : nullptr;
    IHostSymbolService* pSymbols = GetSymbolService();
    if (pRecord && pRecord->GetStockKey() && pSymbols)
        pSymbols->SendSymbols(m_hWnd, pRecord->GetStockKey()->GetAttrFieldString(1, -1, -1), 1);
}

void CPatternSrchRsltTable::OnSendSymbolCommand()
{
    OnSendFocused();
}

void CPatternSrchRsltTable::OnRClickReport(const XTP_NM_REPORTRECORDITEM* pItem)
{
    // Only a click on the name column opens the symbol menu; clicks that hit no row, item or
    // column are ignored.
    if (IsOffline() || !pItem || !pItem->pRow || !pItem->pItem || !pItem->pColumn)
        return;
    CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pItem->pRow->GetRecord());
    IHostSymbolService* pSymbols = GetSymbolService();
    if (!pRecord || !pRecord->GetStockKey() || !pSymbols || pItem->pColumn->GetItemIndex() != RESULT_ITEM_NAME)
        return;
    // The menu opens at the top left corner of the cell and not at the mouse. The rectangles are
    // in the report's client coordinates, hence the conversion to screen ones.
    CPoint pt(pItem->pColumn->GetRect().left, pItem->pRow->GetRect().top);
    m_report.ClientToScreen(&pt);
    pSymbols->ShowSymbolMenu(pRecord->GetStockKey()->GetAttrFieldString(1, -1, -1), pt.x, pt.y, m_hWnd);
}

// ---------------------------------------------------------------------------
// Checks, sorting and widths

void CPatternSrchRsltTable::SetAllChecks(BOOL bChecked)
{
    CXTPReportRecords* pRecords = m_report.GetRecords();
    m_report.BeginUpdate();
    for (int i = 0; pRecords && i < pRecords->GetCount(); ++i)
        if (CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRecords->GetAt(i)))
            pRecord->SetChecked(bChecked);
    // The header and the parent are updated once after the loop, when all marks have their final
    // state.
    UpdateHeaderCheck();
    m_report.EndUpdate();
    NotifyParent();
}

void CPatternSrchRsltTable::UpdateHeaderCheck()
{
    CXTPReportColumn* pColumn = m_report.GetColumns()->Find(RESULT_ITEM_CHECK);
    const int rows = GetRecordCount();
    // The test for rows > 0 matters: in an empty table 0 checked equals 0 rows and would show a
    // checked box. With 3 rows, 3 checked give the checked box and 2 the empty one.
    const int image = rows > 0 && GetCheckedCount() == rows ? kHeaderChecked : kHeaderEmpty;
    if (pColumn && pColumn->GetIconID() != image)
        pColumn->SetIconID(image);
}

LRESULT CPatternSrchRsltTable::OnCheckAll(WPARAM, LPARAM)
{
    SetAllChecks(TRUE);
    return 1;
}

LRESULT CPatternSrchRsltTable::OnUncheckAll(WPARAM, LPARAM)
{
    SetAllChecks(FALSE);
    return 1;
}

void CPatternSrchRsltTable::OnReportSortChanged()
{
    CPatternReportHeader* pHeader = GetReportHeader();
    CPatternReportColumn* pColumn = pHeader ? DYNAMIC_DOWNCAST(CPatternReportColumn, pHeader->GetClickedColumn()) : nullptr;
    // Acts only when the click has left the column unsorted; a rising or falling sort by the kit
    // stands. The column goes back to its starting direction and the rank order takes over.
    if (!pColumn || pColumn->GetSortStatus()->GetStatus() != CReportColumnSortStatus::SORT_NONE)
        return;
    pColumn->SetSortIncreasing(FALSE);
    m_report.SortByRank();
    // The kit sorted before it told us; the rank order shows at once.
    m_report.Populate();
}

void CPatternSrchRsltTable::OnReportFocusChanged(NMHDR*, LRESULT* pResult)
{
    OnFocusedRowChanged();
    *pResult = 0;
}

void CPatternSrchRsltTable::OnReportRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The report's notification structure begins with the NMHDR, so the pointer can be cast to the
    // full structure.
    OnRClickReport(reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(pNMHDR));
    *pResult = 0;
}

void CPatternSrchRsltTable::OnReportChecked(NMHDR*, LRESULT* pResult)
{
    // Marks changed one at a time in the report arrive here; SetAllChecks does the same two
    // updates itself.
    UpdateHeaderCheck();
    NotifyParent();
    *pResult = 0;
}

void CPatternSrchRsltTable::OnReportSortOrderChanged(NMHDR*, LRESULT* pResult)
{
    OnReportSortChanged();
    *pResult = 0;
}

void CPatternSrchRsltTable::OnReportColumnWidthChanged(NMHDR*, LRESULT* pResult)
{
    CPatternReportHeader* pHeader = GetReportHeader();
    // Only a width changed by a mouse press or double-click on the header ends the automatic fit.
    // Changes made by AdjustColumns also concern widths and must not switch it off.
    if (pHeader && (pHeader->GetClickKind() == CPatternReportHeader::CLICK_DOWN ||
                    pHeader->GetClickKind() == CPatternReportHeader::CLICK_DBLCLK))
        m_report.SetAutoFit(0);
    *pResult = 0;
}

// ---------------------------------------------------------------------------
// Host events

LRESULT CPatternSrchRsltTable::OnShowMatchCount(WPARAM wParam, LPARAM)
{
    // A table that is hidden when the posted message arrives shows no box, and the count is
    // dropped.
    if (m_hWnd && IsWindowVisible()) {
        CString text;
        text.Format(IDS_PTN_MATCH_COUNT, (int)wParam);
        CPatUtil::ShowMessage(m_hWnd, text, MB_ICONINFORMATION);
    }
    return 1;
}

LRESULT CPatternSrchRsltTable::OnQuoteUpdate(WPARAM wParam, LPARAM lParam)
{
    // The report does the work on its rows; before it has a window the update is ignored.
    if (m_report.GetSafeHwnd())
        m_report.SendMessage(WM_PTN_QUOTE_UPDATE, wParam, lParam);
    return 1;
}

LRESULT CPatternSrchRsltTable::OnAppState(WPARAM wParam, LPARAM)
{
    // Only state 0 refreshes the quotes of all rows; other states are acknowledged without any
    // work.
    if (wParam != 0)
        return 1;
    CXTPReportRecords* pRecords = m_report.GetRecords();
    m_report.BeginUpdate();
    for (int i = 0; pRecords && i < pRecords->GetCount(); ++i) {
        CPatternReportRecord* pRecord = DYNAMIC_DOWNCAST(CPatternReportRecord, pRecords->GetAt(i));
        if (pRecord && pRecord->GetStockKey())
            pRecord->GetStockKey()->UpdateQuote();
    }
    m_report.EndUpdate();
    return 1;
}

LRESULT CPatternSrchRsltTable::OnMainClosing(WPARAM, LPARAM)
{
    // The groups and their matches stay listed but hold no references any more. The rows are
    // removed in the same handler, so no painting can come in between.
    ClearResults(TRUE);
    // The rows read the records whose references were just released.
    RemoveRows();
    NotifyParent();
    return 1;
}

LRESULT CPatternSrchRsltTable::OnColorSetChanged(WPARAM, LPARAM)
{
    m_report.BeginUpdate();
    ApplyColors();
    m_report.EndUpdate();
    return 1;
}

LRESULT CPatternSrchRsltTable::OnFontChanged(WPARAM, LPARAM)
{
    auto* pFontMgr = m_pHostApp ? static_cast<IYPFontMgr*>(m_pHostApp->GetService(YPSERVICE_FONTMGR)) : nullptr;
    // If the manager is missing or the helper cannot load its fonts, 0 is returned and the report
    // is not touched.
    if (!pFontMgr || !m_fonts.Init(pFontMgr))
        return 0;
    m_report.BeginUpdate();
    ApplyFonts();
    m_report.EndUpdate();
    return 1;
}

// ---------------------------------------------------------------------------
// Window

void CPatternSrchRsltTable::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    CRect rc;
    GetClientRect(&rc);
    // Leaves a border of one pixel for the frame that Draw paints: a client area of 200 by 100
    // gives a report of 198 by 98 at (1, 1).
    rc.DeflateRect(1, 1);
    if (m_report.GetSafeHwnd()) {
        // Applying the fonts again picks up the owner's present dpi and clears the cached row
        // fonts.
        ApplyFonts();
        m_report.MoveWindow(&rc, TRUE);
    }
}

// Shared by OnPaint and OnPrintClient. The fill covers the whole area first, so the frame has to
// be drawn after it.
void CPatternSrchRsltTable::Draw(CDC* pDC)
{
    CPatternDlg* pDlg = GetOwnerDlg();
    CColorSetProxy* pColors = pDlg ? pDlg->GetColorSetProxy() : nullptr;
    if (!pColors || !pColors->GetColorSet())
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, pColors->GetColor(IDX_BACKGROUND));
    pDC->Draw3dRect(&rc, pColors->GetColor(IDX_FRAME), pColors->GetColor(IDX_FRAME));
}

void CPatternSrchRsltTable::OnPaint()
{
    // Created before the early return because its constructor validates the update region;
    // otherwise Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CPatternDlg* pDlg = GetOwnerDlg();
    if (!pDlg || !pDlg->GetColorSetProxy()->GetColorSet())
        return;
    CRect rc;
    GetClientRect(&rc);
    // Drawing goes to memory and is copied to the screen when mem is destroyed. It is declared
    // after dc and so destroyed first, while dc is still usable.
    CXTMemDC mem(&dc, rc, (COLORREF)-1);
    Draw(&mem);
}

LRESULT CPatternSrchRsltTable::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (CDC* pDC = CDC::FromHandle((HDC)wParam))
        Draw(pDC);
    return 0;
}

BOOL CPatternSrchRsltTable::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker, since Draw fills it anyway.
    return TRUE;
}

void CPatternSrchRsltTable::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // Hands the focus on to the report so that keys reach the rows; while the report is hidden the
    // table keeps it.
    if (m_report.GetSafeHwnd() && m_report.IsWindowVisible())
        m_report.SetFocus();
}

void CPatternSrchRsltTable::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Each time it is shown, the table fetches its fonts again and tells the parent to bring its
    // state up to date. ApplyFonts gives up by itself if a font is missing.
    if (bShow) {
        m_report.BeginUpdate();
        auto* pFontMgr = m_pHostApp ? static_cast<IYPFontMgr*>(m_pHostApp->GetService(YPSERVICE_FONTMGR)) : nullptr;
        m_fonts.Init(pFontMgr);
        ApplyFonts();
        m_report.EndUpdate();
        NotifyParent();
    }
    CWnd::OnShowWindow(bShow, nStatus);
}
