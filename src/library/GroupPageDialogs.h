// The modal dialogs that the group page commands open: the group-name
// dialogs, the pattern name dialogs and the design editors. Each runs on the
// main window as parent and reports back what it did; the page only brings
// its navigator up to date. One object serves the module; another may stand
// in for it (SetGroupPageDialogs), as the tests do.
#pragma once

#include <afxwin.h>

#include <vector>

#include "PatternEditResult.h"

class CPatDataMgr;

class CGroupPageDialogs {
public:
    virtual ~CGroupPageDialogs() = default;

    // A new group of mgr: on IDOK its folder and node exist and name holds it.
    virtual int AddCategory(CWnd* parent, CPatDataMgr* mgr, CString& name);
    // A new name for mgr's current group: on IDOK folder and node are renamed.
    virtual int RenameCategory(CWnd* parent, CPatDataMgr* mgr, CString& name);
    // Rename or move mgr's current pattern, presetName shown first.
    virtual void RenamePattern(CWnd* parent, CPatDataMgr* mgr, const CString& presetName,
                               _tagPatternEditResult& result);
    // Copy one pattern into a user group. For a system library source is the
    // page's manager and systemText its group XML; else both are empty.
    virtual void CopyPattern(CWnd* parent, CPatDataMgr* mgr, const CString& presetName, CPatDataMgr* source,
                             const CString& systemText, _tagPatternEditResult& result);
    virtual void CopyPatterns(CWnd* parent, CPatDataMgr* mgr, const std::vector<CString>& names,
                              CPatDataMgr* source, const CString& systemText, _tagPatternEditResult& result);
    // The design editor of the kind (1 line, 2 K-line) over mgr: openMode 1
    // new, 2 edit the current pattern. 0 when no editor opened.
    virtual int RunDesign(CWnd* parent, int kind, CPatDataMgr* mgr, int openMode, const CString& systemText,
                          COLORREF background, _tagPatternEditResult& result);
};

CGroupPageDialogs* GetGroupPageDialogs();
// Null puts the module's own back. Not owned.
void SetGroupPageDialogs(CGroupPageDialogs* dialogs);
