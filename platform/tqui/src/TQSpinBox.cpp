/*
 * A number box made of an edit and a separate arrow control at its right. The edit's text is the
 * only store of the value: a click or an up or down key goes to StepValue, which reads the text,
 * adds a step and writes it back through Clamp and FormatValue. The arrows are a child of the
 * edit's parent, not of the edit, so the box itself has to move, show, enable and destroy them
 * along with it.
 */
#include <TQSpinBox.h>

#include <math.h>

IMPLEMENT_DYNAMIC(CTQSpinArrows, CSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CTQSpinBox, CEdit)

namespace {

// The arrows keep this position with room on both sides, so that the control
// reports every click; the box refuses each change and moves its own value.
const int kArrowRange = 100;
const int kArrowRest = 50;
// Fifteen digits stay exact in a double and cannot overflow a long long.
const int kMaxDigits = 15;

long long Pow10(int n)
{
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTQSpinArrows, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, OnDeltaPos)
END_MESSAGE_MAP()

void CTQSpinArrows::OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* ud = (const NMUPDOWN*)pNMHDR;
    // Only the direction counts, so accelerated arrows still move one step per notification.
    if (m_pBox && m_pBox->GetSafeHwnd() && ud->iDelta != 0)
        m_pBox->StepValue(ud->iDelta > 0 ? 1 : -1);
    *pResult = 1; // the arrows' own position stays
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTQSpinBox, CEdit)
    ON_WM_ENABLE()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTQSpinBox::CTQSpinBox() : m_arrows(this) {}

// The arrows point back to this box, and as a sibling window they could otherwise outlive it.
CTQSpinBox::~CTQSpinBox()
{
    if (m_arrows.GetSafeHwnd())
        m_arrows.DestroyWindow();
}

BOOL CTQSpinBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd || !CEdit::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    if (!CreateArrows()) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

// Takes over an existing edit. If the arrows fail, the edit is released but not destroyed, since
// it was not created here.
BOOL CTQSpinBox::AttachEdit(HWND hWnd)
{
    if (m_hWnd || !::IsWindow(hWnd) || !SubclassWindow(hWnd))
        return FALSE;
    if (!CreateArrows()) {
        UnsubclassWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CTQSpinBox::CreateArrows()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return FALSE;
    // The arrows take the right edge of the edit's rectangle.
    CRect r;
    GetWindowRect(&r);
    pParent->ScreenToClient(&r);
    // The arrows get at most half the width. In an edit 100 wide with SM_CXVSCROLL 17 they cover
    // 83 to 100, and the edit shrinks to 83.
    int width = ::GetSystemMetrics(SM_CXVSCROLL);
    if (width > r.Width() / 2)
        width = r.Width() / 2;
    DWORD style = WS_CHILD | UDS_NOTHOUSANDS;
    if (GetStyle() & WS_VISIBLE)
        style |= WS_VISIBLE;
    if (GetStyle() & WS_DISABLED)
        style |= WS_DISABLED;
    if (!m_arrows.Create(style, CRect(r.right - width, r.top, r.right, r.bottom), pParent, 0xFFFF))
        return FALSE;
    m_arrows.SetRange32(0, kArrowRange);
    m_arrows.SetPos32(kArrowRest);
    // In the tab order right after the edit; placed again, as the control may
    // have changed its own width while it was created.
    ::SetWindowPos(m_arrows.m_hWnd, m_hWnd, r.right - width, r.top, width, r.Height(), SWP_NOACTIVATE);
    // Shrinking the edit leads to OnWindowPosChanged; the flag keeps that from placing the arrows
    // again.
    m_bPlacing = true;
    SetWindowPos(nullptr, r.left, r.top, r.Width() - width, r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bPlacing = false;
    return TRUE;
}

// After creation, a width given to the edit excludes the arrows, which stand outside its right
// edge and keep their own width.
void CTQSpinBox::PlaceArrows()
{
    if (!m_arrows.GetSafeHwnd() || m_bPlacing)
        return;
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    CRect r, a;
    GetWindowRect(&r);
    pParent->ScreenToClient(&r);
    m_arrows.GetWindowRect(&a);
    m_arrows.SetWindowPos(nullptr, r.right, r.top, a.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTQSpinBox::SetRange(double dMin, double dMax)
{
    if (dMin > dMax) {
        double t = dMin;
        dMin = dMax;
        dMax = t;
    }
    m_dMin = dMin;
    m_dMax = dMax;
}

void CTQSpinBox::SetPrecision(int nDecimals)
{
    m_nPrecision = nDecimals < 0 ? 0 : (nDecimals > MAX_PRECISION ? MAX_PRECISION : nDecimals);
}

void CTQSpinBox::SetUsePrecision(bool bUse)
{
    m_bUsePrecision = bUse;
}

double CTQSpinBox::GetStep() const
{
    return 1.0 / (double)Pow10(ShownDecimals());
}

double CTQSpinBox::Clamp(double value) const
{
    if (value < m_dMin)
        return m_dMin;
    if (value > m_dMax)
        return m_dMax;
    return value;
}

CString CTQSpinBox::FormatValue(double value) const
{
    // Digits are written by hand: the text does not follow the C runtime's locale.
    int decimals = ShownDecimals();
    long long scale = Pow10(decimals);
    long long n = llround(value * (double)scale);
    bool negative = n < 0;
    if (negative)
        n = -n;
    CString text;
    text.Format("%s%lld", negative ? "-" : "", n / scale);
    long long frac = n % scale;
    if (decimals > 0 && frac != 0) {
        CString digits;
        digits.Format("%0*lld", decimals, frac);
        digits.TrimRight('0');
        text += "." + digits;
    }
    return text;
}

// Takes an optional sign, digits, and an optional point with digits after it. An empty text, ".5",
// "5." and more decimals than shown are refused, and value is then left alone. The range is not
// checked here.
BOOL CTQSpinBox::ParseValue(LPCSTR text, double& value) const
{
    CString t(text ? text : "");
    t.Trim();
    const char* p = t;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long whole = 0, frac = 0;
    int digits = 0, decimals = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        if (digits >= kMaxDigits)
            return FALSE;
        whole = whole * 10 + (*p - '0');
    }
    if (*p == '.') {
        ++p;
        for (; *p >= '0' && *p <= '9'; ++p, ++decimals) {
            if (decimals >= ShownDecimals())
                return FALSE;
            frac = frac * 10 + (*p - '0');
        }
        if (decimals == 0)
            return FALSE;
    }
    if (*p || digits == 0)
        return FALSE;
    double v = (double)whole + (double)frac / (double)Pow10(decimals);
    value = negative ? -v : v;
    return TRUE;
}

BOOL CTQSpinBox::GetValue(double& value) const
{
    if (!m_hWnd)
        return FALSE;
    CString text;
    GetWindowText(text);
    return ParseValue(text, value);
}

BOOL CTQSpinBox::GetValue(int& value) const
{
    double v = 0.0;
    // The limits are compared as doubles before the cast, since casting a value that does not fit
    // an int is undefined.
    if (!GetValue(v) || v != floor(v) || v < (double)INT_MIN || v > (double)INT_MAX)
        return FALSE;
    value = (int)v;
    return TRUE;
}

void CTQSpinBox::SetValue(double value)
{
    if (m_hWnd)
        SetWindowText(FormatValue(Clamp(value)));
}

// An unreadable text starts again at the minimum. Reading back the rounded text each time keeps
// the errors of adding 0.1 from piling up.
void CTQSpinBox::StepValue(int direction)
{
    double v = 0.0;
    if (!GetValue(v))
        v = m_dMin;
    else
        v += direction > 0 ? GetStep() : -GetStep();
    SetValue(v);
}

void CTQSpinBox::OnEnable(BOOL bEnable)
{
    Default();
    if (m_arrows.GetSafeHwnd())
        m_arrows.EnableWindow(bEnable);
}

void CTQSpinBox::OnShowWindow(BOOL bShow, UINT nStatus)
{
    Default();
    // A nonzero status means that the change comes from the parent, which takes the arrows with it
    // anyway.
    if (m_arrows.GetSafeHwnd() && nStatus == 0)
        m_arrows.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

void CTQSpinBox::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    Default();
    if (!m_arrows.GetSafeHwnd())
        return;
    if (lpwndpos->flags & SWP_SHOWWINDOW)
        m_arrows.ShowWindow(SW_SHOWNA);
    else if (lpwndpos->flags & SWP_HIDEWINDOW)
        m_arrows.ShowWindow(SW_HIDE);
    // True when the position or the size changed; a pure Z order change leaves the arrows where
    // they are.
    if ((lpwndpos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        PlaceArrows();
}

void CTQSpinBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_UP || nChar == VK_DOWN) {
        StepValue(nChar == VK_UP ? 1 : -1);
        // With everything selected, the next typed digit replaces the value. The key is kept from
        // the edit, which would move the caret.
        SetSel(0, -1);
        return;
    }
    Default();
}

void CTQSpinBox::OnDestroy()
{
    if (m_arrows.GetSafeHwnd())
        m_arrows.DestroyWindow();
    Default();
}
