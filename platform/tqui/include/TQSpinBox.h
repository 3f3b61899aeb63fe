// A number box of the host UI library: an edit box with up and down arrows
// beside it. The box is the edit itself (subclassed from a dialog's edit or
// created); the arrows are a sibling up-down control that the box places at
// its right edge and that follows its position, visibility and enabled state.
//
// The box holds no number of its own: the text is the value. The arrows and
// the Up and Down keys move the value by one step within the range; what the
// user types is read back by GetValue, which refuses what is not a number of
// the box's form (whole numbers, or with precision use up to `precision`
// decimals). The range is not forced on typed text: the caller decides what
// to say about a value outside it.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class CTQSpinBox;

// The arrows of a spin box: they move the box's value and keep their own
// position untouched.
class CTQSpinArrows : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CTQSpinArrows)
public:
    explicit CTQSpinArrows(CTQSpinBox* pBox) : m_pBox(pBox) {}

protected:
    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CTQSpinBox* m_pBox; // borrowed: the box owns the arrows
};

class CTQSpinBox : public CEdit {
    DECLARE_DYNAMIC(CTQSpinBox)
public:
    enum { MAX_PRECISION = 6 };

    CTQSpinBox();
    ~CTQSpinBox() override;

    // A new edit with the arrows inside rect (the edit keeps the rest).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Takes over an existing edit (a dialog's control) and puts the arrows
    // inside its right edge. FALSE when hWnd is not a window or the box
    // already has one.
    BOOL AttachEdit(HWND hWnd);

    void SetRange(double dMin, double dMax);
    double GetMin() const { return m_dMin; }
    double GetMax() const { return m_dMax; }
    // Decimals the box may show and accept while precision use is on (0 to 6).
    void SetPrecision(int nDecimals);
    int GetPrecision() const { return m_nPrecision; }
    // On: decimals up to the precision are accepted and shown. Off: whole
    // numbers only.
    void SetUsePrecision(bool bUse);
    bool GetUsePrecision() const { return m_bUsePrecision; }

    // TRUE and the number when the text is one of the box's form.
    BOOL GetValue(double& value) const;
    // TRUE only for a whole number that fits an int.
    BOOL GetValue(int& value) const;
    // Shows the value, brought into the range and rounded to the box's form.
    void SetValue(double value);
    // Moves the value one step up (+1) or down (-1); a text that is not a
    // number starts from the nearer end of the range.
    void StepValue(int direction);
    // The amount of one step.
    virtual double GetStep() const;

    // The text a value is shown with.
    CString FormatValue(double value) const;
    // Reads text as the box would; FALSE when it is not of the box's form.
    BOOL ParseValue(LPCSTR text, double& value) const;

    CTQSpinArrows& GetArrows() { return m_arrows; }

protected:
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateArrows();
    void PlaceArrows();
    double Clamp(double value) const;
    int ShownDecimals() const { return m_bUsePrecision ? m_nPrecision : 0; }

    CTQSpinArrows m_arrows;
    double m_dMin = 0.0;
    double m_dMax = 100.0;
    int m_nPrecision = 0;
    bool m_bUsePrecision = false;
    bool m_bPlacing = false;
};
