// The host's font size, read from its font manager, and fonts of that size.
#pragma once

#include <FontRef.h>

class IYPFontMgr;

class CFontSize2 {
public:
    // Size used without a font manager, in pixels at 96 DPI.
    enum { DEFAULT_FONT_SIZE = 12 };

    CFontSize2() = default;
    virtual ~CFontSize2() = default;

    // Keeps the manager and reads its size; FALSE without a manager.
    BOOL Init(IYPFontMgr* pFontMgr);
    void SetYPFontMgr(IYPFontMgr* pFontMgr) { m_pFontMgr = pFontMgr; }
    IYPFontMgr* GetYPFontMgr() const { return m_pFontMgr; }
    void SetFontSize(int size) { m_nSize = size; }
    int GetFontSize() const { return m_nSize; }

    // A font of the size at the DPI; style 0 plain, 1 bold; flag 1 asks for
    // ClearType quality. The reference belongs to catcher, or to this object
    // when catcher is null.
    CFontRef* GetFontRef(int size, int dpi, int style, CFontRefCatcher* catcher, int flag);
    // A font of the current size.
    CFontRef* fnGetFontRef(int style, int flag, int dpi);
    // A font steps sizes smaller or larger than the current one.
    CFontRef* fnGetSmallerFontRef(int steps, int style, int flag, int dpi);
    CFontRef* fnGetLargerFontRef(int steps, int style, int flag, int dpi);

    // The host's size ladder: the size steps places away from size.
    static int StepSize(int size, int steps);

private:
    IYPFontMgr* m_pFontMgr = nullptr; // borrowed from the host
    int m_nSize = DEFAULT_FONT_SIZE;
    CFontRefCatcher m_catcher;
};
