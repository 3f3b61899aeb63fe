/*
 * Runs the group page's modal dialogs and carries their outcome back through a DoModal answer or a
 * _tagPatternEditResult. Callers reach the methods through GetGroupPageDialogs, which gives the
 * object set by SetGroupPageDialogs or else the module's own. The group and name dialogs get their
 * data manager by a call before DoModal, the design editors in their constructor.
 */
#include "GroupPageDialogs.h"

#include <memory>

#include "CategoryDlg.h"
#include "DesignEditorColors.h"
#include "KPatternDesignContainerDlg.h"
#include "LinePatternDesignContainerDlg.h"
#include "PatNodeKey.h"
#include "PatternDlg.h"
#include "PatternNameDlg.h"
#include "resource.h"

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

int CGroupPageDialogs::AddCategory(CWnd* parent, CPatDataMgr* mgr, CString& name)
{
    CAddCategoryDlg dlg(parent);
    dlg.SetDataMgr(mgr);
    int answer = (int)dlg.DoModal();
    // name changes only on IDOK, so after a cancel the caller still has its old text.
    if (answer == IDOK)
        name = dlg.GetName();
    return answer;
}

int CGroupPageDialogs::RenameCategory(CWnd* parent, CPatDataMgr* mgr, CString& name)
{
    CRenameCategoryDlg dlg(parent);
    dlg.SetDataMgr(mgr);
    int answer = (int)dlg.DoModal();
    if (answer == IDOK)
        name = dlg.GetName();
    return answer;
}

void CGroupPageDialogs::RenamePattern(CWnd* parent, CPatDataMgr* mgr, const CString& presetName,
                                      _tagPatternEditResult& result)
{
    // Reset first, so that the early return below does not hand back the outcome of an earlier
    // call.
    result.Reset();
    CRenamePatternDlg dlg(parent);
    if (!dlg.SetDataMgr(mgr))
        return;
    dlg.SetName(presetName);
    dlg.DoModal();
    result = dlg.GetResult();
}

void CGroupPageDialogs::CopyPattern(CWnd* parent, CPatDataMgr* mgr, const CString& presetName, CPatDataMgr* source,
                                    const CString& systemText, _tagPatternEditResult& result)
{
    result.Reset();
    CCopyPatternDlg dlg(parent);
    if (!dlg.SetDataMgr(mgr))
        return;
    // A source is passed on only when there is one, so systemText has no effect without it.
    if (source)
        dlg.SetSource(source, systemText);
    dlg.SetName(presetName);
    dlg.DoModal();
    result = dlg.GetResult();
}

void CGroupPageDialogs::CopyPatterns(CWnd* parent, CPatDataMgr* mgr, const std::vector<CString>& names,
                                     CPatDataMgr* source, const CString& systemText, _tagPatternEditResult& result)
{
    result.Reset();
    CCopyMulPatternDlg dlg(parent);
    if (!dlg.SetDataMgr(mgr))
        return;
    if (source)
        dlg.SetSource(source, systemText);
    dlg.SetPatternNames(names);
    dlg.DoModal();
    result = dlg.GetResult();
}

int CGroupPageDialogs::RunDesign(CWnd* parent, int kind, CPatDataMgr* mgr, int openMode, const CString& systemText,
                                 COLORREF background, _tagPatternEditResult& result)
{
    result.Reset();
    std::unique_ptr<CBasePatternDesignContainerDlg> editor;
    if (kind == PATTERN_KIND_LINE)
        editor.reset(new CLinePatternDesignContainerDlg(mgr, openMode, IDD_LINE_DESIGN, parent));
    else if (kind == PATTERN_KIND_K)
        editor.reset(new CKPatternDesignContainerDlg(mgr, openMode, IDD_K_DESIGN, parent));
    else
        return 0;
    // Every editor of the module takes the main window's colours.
    if (CPatternDlg* main = DYNAMIC_DOWNCAST(CPatternDlg, parent))
        SetDesignEditorColors(*editor, main->GetColorSetProxy());
    else
        editor->SetBkColor(background);
    editor->SetPatternXml(systemText);
    editor->DoModal();
    result = editor->GetEditResult();
    // A window that is still there goes before the unique_ptr deletes its object.
    if (editor->GetSafeHwnd())
        editor->DestroyWindow();
    // Means that an editor ran, not that anything was saved; what happened is in result.
    return 1;
}
