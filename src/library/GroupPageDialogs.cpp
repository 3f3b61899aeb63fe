#include "GroupPageDialogs.h"

namespace {
CGroupPageDialogs g_moduleDialogs;
CGroupPageDialogs* g_pDialogs = nullptr;
} // namespace

CGroupPageDialogs* GetGroupPageDialogs()
{
    return g_pDialogs ? g_pDialogs : &g_moduleDialogs;
}

void SetGroupPageDialogs(CGroupPageDialogs* dialogs)
{
    g_pDialogs = dialogs;
}

// The module's dialogs are not part of this build yet: each answers as if the
// user had cancelled it, so that the page changes nothing.
int CGroupPageDialogs::AddCategory(CWnd*, CPatDataMgr*, CString&)
{
    return IDCANCEL;
}

int CGroupPageDialogs::RenameCategory(CWnd*, CPatDataMgr*, CString&)
{
    return IDCANCEL;
}

void CGroupPageDialogs::RenamePattern(CWnd*, CPatDataMgr*, const CString&, _tagPatternEditResult& result)
{
    result.Reset();
}

void CGroupPageDialogs::CopyPattern(CWnd*, CPatDataMgr*, const CString&, CPatDataMgr*, const CString&,
                                    _tagPatternEditResult& result)
{
    result.Reset();
}

void CGroupPageDialogs::CopyPatterns(CWnd*, CPatDataMgr*, const std::vector<CString>&, CPatDataMgr*,
                                     const CString&, _tagPatternEditResult& result)
{
    result.Reset();
}

int CGroupPageDialogs::RunDesign(CWnd*, int, CPatDataMgr*, int, const CString&, COLORREF,
                                 _tagPatternEditResult& result)
{
    result.Reset();
    return 0;
}
