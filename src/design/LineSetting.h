// Setting of a line design: point and line look.
#pragma once

#include "BasePatternSetting.h"

class CLineSetting : public CBasePatternSetting {
    DECLARE_DYNCREATE(CLineSetting)
public:
    CLineSetting();

    void Copy(const CBasePatternSetting* source) override;
    // Sets the base fields as well as the look.
    void Reset() override;

    COLORREF GetPointColor() const { return m_crPoint; }
    void SetPointColor(COLORREF color) { m_crPoint = color; }
    COLORREF GetLineColor() const { return m_crLine; }
    void SetLineColor(COLORREF color) { m_crLine = color; }
    // Pixels.
    int GetPointSize() const { return m_nPointSize; }
    void SetPointSize(int size) { m_nPointSize = size; }
    int GetLineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width) { m_nLineWidth = width; }

private:
    // Covers the look alone; Reset sets the base fields before it.
    void SetOwnDefaults();

    // Colours the markers and the box at the cursor; m_crLine colours the joined line.
    COLORREF m_crPoint;
    COLORREF m_crLine;
    // The marker's diameter; m_nLineWidth is the pen width of both line and marker outline.
    int m_nPointSize;
    int m_nLineWidth;
};
