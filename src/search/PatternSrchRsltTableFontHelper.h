// The fonts of the result table, its row items and the statistics tables:
// fonts of the host's font size, plain, bold and one step smaller.
#pragma once

#include <afxwin.h>

#include <FontSize2.h>

class CFontRefCatcher;
class IYPFontMgr;

class CPatternSrchRsltTableFontHelper {
public:
    CPatternSrchRsltTableFontHelper() = default;
    virtual ~CPatternSrchRsltTableFontHelper() = default;

    // Reads the size of the font manager; FALSE without one.
    BOOL Init(IYPFontMgr* pFontMgr);

    // Fonts at 96 DPI; NULL when the host gives no font.
    CFont* GetNormalFont();
    CFont* GetBoldFont();
    CFont* GetSmallFont();
    // A font of a size at a DPI (style 0 plain, 1 bold), kept by catcher.
    CFont* GetFontBySize(int size, int dpi, int style, CFontRefCatcher* catcher, int flag);

private:
    static CFont* FontOf(CFontRef* ref) { return ref ? ref->GetFont() : nullptr; }
    CFontSize2 m_fontSize;
};
