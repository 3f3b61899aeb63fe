// User group pages: the user's libraries on disk, one folder per group.
#pragma once

#include "PatternGroupBasePageWnd.h"

// Holds all that a user page does except its kind: a derived page sets m_nPageKind and overrides
// nothing. No request is sent, so loading has succeeded or failed by the time LoadPatterns
// returns.
class CPatternUserBasePageWnd : public CPatternGroupBasePageWnd {
    DECLARE_DYNCREATE(CPatternUserBasePageWnd)
public:
    CPatternUserBasePageWnd();

    void GetDisabledCommands(std::vector<int>& commands) const override;
    int LoadPatterns() override;
    int IsUserPage() const override { return 1; }
    void SetupDataMgr() override;
    BOOL GetContextMenuIndex(int onItem, int& index) const override;
    int OnGroupRButtonDown(CPoint point) override;
    int OnClickSelectedGroup(CPoint point) override;
    int BeginRename(const _tagPatternItemRef* ref) override;
    void GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef* ref) override;

    // The group menu at a point of the navigator.
    void ShowGroupMenu(int x, int y);

protected:
    int ReadPatternContent(const _tagPatNodeKey& key, _tagPatternContent& content) override;

    // Relies on the point kept by ShowGroupMenu to tell which group to rename or delete.
    afx_msg void OnGroupMenuCommand(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CPatternUserKPageWnd : public CPatternUserBasePageWnd {
    DECLARE_DYNCREATE(CPatternUserKPageWnd)
public:
    // The base constructor has already chosen the user mode; SetupDataMgr later passes this kind
    // to the data manager.
    CPatternUserKPageWnd() { m_nPageKind = PATTERN_KIND_K; }
};

class CPatternUserLinePageWnd : public CPatternUserBasePageWnd {
    DECLARE_DYNCREATE(CPatternUserLinePageWnd)
public:
    CPatternUserLinePageWnd() { m_nPageKind = PATTERN_KIND_LINE; }
};
