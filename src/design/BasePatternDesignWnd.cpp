/*
 * Owns the three parts of one design window, the setting, the view and the document, and builds
 * them in that order in CreateParts. The document then loads the manager's current pattern if
 * asked, and imported chart bars are put in after that. Imported prices are scaled from their own
 * range to the setting's value range. The view goes when the window is destroyed, while the
 * document and setting live until the destructor.
 */
#include "BasePatternDesignWnd.h"

#include <math.h>

#include <algorithm>
#include <climits>

#include "BasePatternDesignDoc.h"
#include "BasePatternDesignView.h"
#include "BasePatternSetting.h"
#include "DesignAlloc.h"
#include "DesignData.h"
#include "KPatternDesignDoc.h"
#include "LinePatternDesignDoc.h"
#include "PatNodeKey.h"

IMPLEMENT_DYNAMIC(CBasePatternDesignWnd, CWnd)

BEGIN_MESSAGE_MAP(CBasePatternDesignWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int DesignPriceUnits(double price)
{
    // Converting a NaN or an out-of-range double to int is undefined in C++, so these cases are
    // settled before the cast. The cast drops the fraction: 12.9 becomes 12 and -3.7 becomes -3.
    if (isnan(price))
        return 0;
    if (price >= (double)INT_MAX)
        return INT_MAX;
    if (price <= (double)INT_MIN)
        return INT_MIN;
    return (int)price;
}

int CDesignImportScale::Map(int price) const
{
    if (price == highest)
        return top;
    if (price == lowest)
        return bottom;
    long long range = (long long)highest - lowest;
    // Reached with equal ends only by a price that is neither of them; it keeps the division below
    // from dividing by zero.
    if (range == 0)
        return top;
    // Wide enough for any two prices and any grid.
    return (int)(bottom + ((long long)price - lowest) * ((long long)top - bottom) / range);
}

CBasePatternDesignWnd::CBasePatternDesignWnd(CPatDataMgr* dataMgr)
    : CBasePatternDesignWnd(dataMgr, RUNTIME_CLASS(CBasePatternSetting))
{
}

CBasePatternDesignWnd::CBasePatternDesignWnd(CPatDataMgr* dataMgr, CRuntimeClass* settingClass,
                                             CRuntimeClass* viewClass, CRuntimeClass* docClass)
    : m_pDataMgr(dataMgr),
      m_pSettingClass(settingClass),
      m_pViewClass(viewClass),
      m_pDocClass(docClass),
      m_pSetting(nullptr),
      m_pView(nullptr),
      m_pDoc(nullptr),
      m_bLoad(TRUE),
      m_bLoadFailed(FALSE),
      m_bImport(FALSE)
{
}

CBasePatternDesignWnd::~CBasePatternDesignWnd()
{
    // Destroyed here, while WM_DESTROY still reaches this class's handler.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Does nothing if OnDestroy has already removed the view; it matters for a view left without
    // that message.
    DestroyView();
    delete m_pDoc;
    delete m_pSetting;
}

// Makes the setting on first use, then copies a source of the window's setting class. A null
// source or one of another class resets the setting to its defaults, and passing the window's own
// setting leaves it as it is.
void CBasePatternDesignWnd::SetSetting(CBasePatternSetting* source)
{
    if (!m_pSetting) {
        CObject* created = nullptr;
        if (!RunAllocating([&] { created = m_pSettingClass->CreateObject(); }))
            return;
        m_pSetting = DYNAMIC_DOWNCAST(CBasePatternSetting, created);
        if (!m_pSetting) {
            delete created;
            return;
        }
    }
    if (source && source != m_pSetting && source->IsKindOf(m_pSettingClass))
        m_pSetting->Copy(source);
    else if (source != m_pSetting)
        m_pSetting->Reset();
}

BOOL CBasePatternDesignWnd::ClearDesign()
{
    if (m_pDoc) {
        m_pDoc->ResetDesign();
        // Clearing counts as a change, so the empty design is treated as unsaved.
        m_pDoc->SetModified(TRUE);
    }
    if (m_pView)
        m_pView->Refresh();
    return TRUE;
}

BOOL CBasePatternDesignWnd::LoadFromDataMgr(CPatDataMgr* dataMgr)
{
    return m_pDoc ? m_pDoc->LoadFromDataMgr(dataMgr) : FALSE;
}

BOOL CBasePatternDesignWnd::SaveByName(CString path)
{
    if (!m_pDoc)
        return FALSE;
    BOOL saved = m_pDoc->SaveToFile(path);
    // A failed write leaves the flag set, so the design still counts as changed.
    if (saved)
        m_pDoc->SetModified(FALSE);
    return saved;
}

int CBasePatternDesignWnd::GetValidPointCount() const
{
    return m_pDoc ? m_pDoc->GetValidPointCount() : -1;
}

BOOL CBasePatternDesignWnd::IsModified() const
{
    return m_pDoc ? m_pDoc->IsModified() : FALSE;
}

void CBasePatternDesignWnd::ImportBars(int kind, std::vector<_tagDesignBar> bars)
{
    if (bars.empty())
        return;
    int top = m_pSetting ? DesignPriceUnits(m_pSetting->GetMaxValue()) : 100;
    int bottom = m_pSetting ? DesignPriceUnits(m_pSetting->GetMinValue()) : 0;
    int highest = DesignPriceUnits(bars.front().high);
    int lowest = DesignPriceUnits(bars.front().low);
    // The extremes are taken over all bars, so they share one scale and keep their heights
    // relative to each other. With a grid of 0 to 100 and prices from 10 to 50, a price of 20 maps
    // to 25.
    for (const _tagDesignBar& bar : bars) {
        highest = std::max(highest, DesignPriceUnits(bar.high));
        lowest = std::min(lowest, DesignPriceUnits(bar.low));
    }
    CDesignImportScale scale(top, bottom, highest, lowest);

    if (kind == PATTERN_KIND_LINE) {
        // The columns are set before the points go in, because the document checks edits against
        // the setting.
        if (bars.size() > 20 && m_pSetting)
            m_pSetting->SetColumns(30);
        if (CLinePatternDesignDoc* doc = DYNAMIC_DOWNCAST(CLinePatternDesignDoc, m_pDoc))
            for (size_t j = 0; j < bars.size(); ++j)
                doc->SetPoint((int)j, scale.Map(DesignPriceUnits(bars[j].close)));
    } else if (kind == PATTERN_KIND_K) {
        // Each price is mapped on its own and the bar's kind is taken from the mapped open and
        // close, so two prices that fall on the same grid value count as equal.
        if (CKPatternDesignDoc* doc = DYNAMIC_DOWNCAST(CKPatternDesignDoc, m_pDoc)) {
            for (size_t i = 0; i < bars.size(); ++i) {
                int open = scale.Map(DesignPriceUnits(bars[i].open));
                int high = scale.Map(DesignPriceUnits(bars[i].high));
                int low = scale.Map(DesignPriceUnits(bars[i].low));
                int close = scale.Map(DesignPriceUnits(bars[i].close));
                doc->PutBar((int)i, KindFromPrices(open, close), open, high, low, close);
            }
        }
    }
    FitColumnsToDesign();
}

void CBasePatternDesignWnd::FitColumnsToDesign()
{
    if (!m_pSetting)
        return;
    int count = 0;
    if (CKPatternDesignDoc* k = DYNAMIC_DOWNCAST(CKPatternDesignDoc, m_pDoc))
        count = k->GetBarCount();
    else if (CLinePatternDesignDoc* line = DYNAMIC_DOWNCAST(CLinePatternDesignDoc, m_pDoc))
        count = line->GetPointCount();
    // Only ever widens: 30 bars in a grid of 25 columns make it 30, while 10 bars leave it at 25.
    if (count > m_pSetting->GetColumns())
        m_pSetting->SetColumns(count);
}

BOOL CBasePatternDesignWnd::PreTranslateMessage(MSG* pMsg)
{
    // A message for the view itself has been offered to it already on its
    // way up the parent chain.
    HWND hView = m_pView ? m_pView->GetSafeHwnd() : nullptr;
    // The view is only shown the message; whatever it answers, the base class handles the message
    // next.
    if (hView && pMsg && pMsg->hwnd != hView && !::IsChild(hView, pMsg->hwnd))
        m_pView->PreTranslateMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

void CBasePatternDesignWnd::DestroyView()
{
    if (!m_pView)
        return;
    // The window goes while its C++ object still exists, since its last messages are delivered to
    // that object. Clearing the pointer makes a second call harmless.
    if (m_pView->GetSafeHwnd())
        m_pView->DestroyWindow();
    delete m_pView;
    m_pView = nullptr;
}

// Returns 0 when the view stands, even without a document, and -1 when there is no view or an
// exception was thrown. On -1 the view and document are gone and their pointers null; the setting
// is kept.
int CBasePatternDesignWnd::CreateParts(int kind)
{
    try {
        if (!m_pSetting)
            SetSetting(nullptr);
        DestroyView();
        CObject* created = nullptr;
        if (m_pViewClass)
            RunAllocating([&] { created = m_pViewClass->CreateObject(); });
        m_pView = DYNAMIC_DOWNCAST(CBasePatternDesignView, created);
        CRect client;
        GetClientRect(&client);
        if (!m_pView ||
            !m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this,
                             IDC_DESIGN_VIEW)) {
            // Covers both an object of the wrong class and a view whose window could not be made;
            // in the second case m_pView is the same object, so it is only cleared.
            delete created;
            m_pView = nullptr;
            delete m_pDoc;
            m_pDoc = nullptr;
            return -1;
        }
        m_pView->SetOwnerWnd(this);

        delete m_pDoc;
        m_pDoc = nullptr;
        created = nullptr;
        // Without a document the window stays empty.
        if (m_pDocClass && !RunAllocating([&] { created = m_pDocClass->CreateObject(); }))
            return 0;
        m_pDoc = DYNAMIC_DOWNCAST(CBasePatternDesignDoc, created);
        if (!m_pDoc) {
            delete created;
            return 0;
        }
        m_pDoc->SetOwnerWnd(this);
        m_pDoc->CreateDesign();
        // A failed load does not stop the creation; it is only recorded, and the window opens with
        // the design as CreateDesign left it.
        m_bLoadFailed = m_bLoad && !m_pDoc->LoadFromDataMgr(m_pDataMgr);
        if (m_bLoad && !m_bLoadFailed)
            FitColumnsToDesign();
        // Comes after the load, so the bars are put over a loaded pattern. Setting the flag marks
        // them as unsaved, whereas a pattern that was only loaded stays unmodified.
        if (m_bImport) {
            ImportBars(kind, m_bars);
            m_pDoc->SetModified(TRUE);
        }
        return 0;
    } catch (CException* e) {
        // MFC throws its exceptions by pointer, and the catcher has to release them with Delete.
        e->Delete();
    } catch (...) {
    }
    DestroyView();
    delete m_pDoc;
    m_pDoc = nullptr;
    return -1;
}

void CBasePatternDesignWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive while the window is being created, before there is a view.
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->MoveWindow(0, 0, cx, cy, TRUE);
}

void CBasePatternDesignWnd::OnDestroy()
{
    // Runs before the base handler, so the view's window and object are gone while this window is
    // still valid.
    DestroyView();
    CWnd::OnDestroy();
}
