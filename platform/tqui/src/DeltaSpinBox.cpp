/*
 * A spin box with a step of its own, and the dialog data exchange that binds it to an int.
 */
#include <DeltaSpinBox.h>

IMPLEMENT_DYNAMIC(CDeltaSpinBox, CTQSpinBox)

double CDeltaSpinBox::GetStep() const
{
    return m_dDelta > 0.0 ? m_dDelta : CTQSpinBox::GetStep();
}

void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax, int nPrecision,
                      int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    // Attaches on the first exchange; later ones find the window already there.
    if (!box.GetSafeHwnd() && !box.AttachEdit(h))
        AfxThrowNotSupportedException();
    box.SetRange(nMin, nMax);
    box.SetPrecision(nPrecision);
    if (pDX->m_bSaveAndValidate) {
        int v = 0;
        // Text that is not a whole number leaves the caller's value unchanged.
        if (box.GetValue(v))
            value = v;
    } else {
        box.SetValue(value);
    }
}
