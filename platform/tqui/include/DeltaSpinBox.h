// A number box whose arrows move the value by a step of the caller's choice,
// and its dialog data exchange.
#pragma once

#include <TQSpinBox.h>

class CDeltaSpinBox : public CTQSpinBox {
    DECLARE_DYNAMIC(CDeltaSpinBox)
public:
    CDeltaSpinBox() = default;

    // One arrow step; 0 or less goes back to the box's own step.
    void SetDelta(double dDelta) { m_dDelta = dDelta; }
    double GetDelta() const { return m_dDelta; }
    double GetStep() const override;

private:
    double m_dDelta = 0.0;
};

// Binds dialog control nIDC (an edit) to the box, with the range and the
// decimals the box uses while precision use is on. Loading shows value (in
// the range); saving takes the text into value when it is a whole number and
// leaves value alone otherwise. Saving never fails the exchange: the caller
// checks the value and says what is wrong with it.
void DDX_DeltaSpinBox(CDataExchange* pDX, int nIDC, CDeltaSpinBox& box, int nMin, int nMax, int nPrecision,
                      int& value);
