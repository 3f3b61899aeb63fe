// Setting of a K-line design: bar look, tracker colours and the key step.
#pragma once

#include "BasePatternSetting.h"

class CKSetting : public CBasePatternSetting {
    DECLARE_DYNCREATE(CKSetting)
public:
    CKSetting();

    void Copy(const CBasePatternSetting* source) override;
    void Reset() override;

    // Body width as a fraction of the column width; values outside 0..1 are ignored.
    double GetBarWidthRatio() const { return m_dBarWidthRatio; }
    void SetBarWidthRatio(double ratio);
    // Pixels.
    int GetMinBodyHeight() const { return m_nMinBodyHeight; }
    void SetMinBodyHeight(int height) { m_nMinBodyHeight = height; }
    COLORREF GetRiseColor() const { return m_crRise; }
    void SetRiseColor(COLORREF color) { m_crRise = color; }
    COLORREF GetFallColor() const { return m_crFall; }
    void SetFallColor(COLORREF color) { m_crFall = color; }
    COLORREF GetFlatColor() const { return m_crFlat; }
    void SetFlatColor(COLORREF color) { m_crFlat = color; }
    // The wicks.
    COLORREF GetShadowColor() const { return m_crShadow; }
    void SetShadowColor(COLORREF color) { m_crShadow = color; }
    // Fill of the bar tracker's handles.
    COLORREF GetHandleColor() const { return m_crHandle; }
    void SetHandleColor(COLORREF color) { m_crHandle = color; }
    // The ghost bar while a bar is dragged.
    COLORREF GetDragColor() const { return m_crDrag; }
    void SetDragColor(COLORREF color) { m_crDrag = color; }
    // How far the Up and Down keys move a bar; stored as its absolute value.
    double GetStep() const { return m_dStep; }
    void SetStep(double step);

private:
    void SetOwnDefaults();

    double m_dBarWidthRatio;
    int m_nMinBodyHeight;
    COLORREF m_crRise;
    COLORREF m_crFall;
    COLORREF m_crFlat;
    COLORREF m_crShadow;
    COLORREF m_crHandle;
    COLORREF m_crDrag;
    double m_dStep;
};
