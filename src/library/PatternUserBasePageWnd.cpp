/*
 * Fills a group page from the user's library folders and runs the navigator's group menu.
 * LoadPatterns does its work at once: it reads the folder, gives an empty library a first group
 * and fills the group list. A menu command arrives without the point where the menu was opened, so
 * ShowGroupMenu keeps that point in m_nKeptX and m_nKeptY, and OnGroupMenuCommand finds the group
 * from it.
 */
#include "PatternUserBasePageWnd.h"

#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternFile.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPatternUserBasePageWnd, CPatternGroupBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternUserKPageWnd, CPatternUserBasePageWnd)
IMPLEMENT_DYNCREATE(CPatternUserLinePageWnd, CPatternUserBasePageWnd)

BEGIN_MESSAGE_MAP(CPatternUserBasePageWnd, CPatternGroupBasePageWnd)
    ON_COMMAND_RANGE(ID_PTN_GROUP_ADD, ID_PTN_GROUP_DELETE, OnGroupMenuCommand)
END_MESSAGE_MAP()

CPatternUserBasePageWnd::CPatternUserBasePageWnd()
{
    m_nPageMode = PATTERN_MODE_USER;
}

void CPatternUserBasePageWnd::GetDisabledCommands(std::vector<int>& commands) const
{
    commands = {ID_PTN_LIB_OPEN, ID_PTN_LIB_RENAME, ID_PTN_LIB_DELETE, ID_PTN_LIB_COPY};
}

void CPatternUserBasePageWnd::SetupDataMgr()
{
    if (!m_pDataMgr)
        return;
    m_pDataMgr->SetKind(m_nPageKind);
    m_pDataMgr->SetMode(PATTERN_MODE_USER);
    SetCurrentKind(m_nPageKind);
    SetCurrentMode(PATTERN_MODE_USER);
}

int CPatternUserBasePageWnd::LoadPatterns()
{
    if (!m_pListView)
        return 0;
    SetFocus();
    if (m_pDataMgr) {
        // Kind and mode must be set before the manager is asked for its folder and reads it.
        SetupDataMgr();
        if (m_pDataMgr->LoadFromFolder(m_pDataMgr->GetKindFolderPath())) {
            CBasePatNode* root = m_pDataMgr->GetRoot();
            if (root && root->GetChildCount() == 0) {
                CString name;
                name.LoadString(IDS_DEFAULT_GROUP_NAME);
                // 0 means that the folder was made. Only then is the node added, so the list shows
                // no group without a folder on disk.
                if (CPatUtil::CreateGroupFolder(name, m_pDataMgr) == 0)
                    CPatUtil::AddGroupNode(name, m_pDataMgr);
            }
            RefreshGroups(m_pDataMgr, TRUE);
        }
    }
    // Runs even when the folder could not be read, so the group commands match whatever the list
    // now holds.
    UpdateGroupCommands();
    return 1;
}

BOOL CPatternUserBasePageWnd::GetContextMenuIndex(int onItem, int& index) const
{
    // Unlike the system pages, there is a menu for the empty area too, so the answer is TRUE in
    // both cases.
    index = onItem ? MENU_ITEM : MENU_AREA;
    return TRUE;
}

int CPatternUserBasePageWnd::OnGroupRButtonDown(CPoint point)
{
    ShowGroupMenu(point.x, point.y);
    return 0;
}

int CPatternUserBasePageWnd::OnClickSelectedGroup(CPoint point)
{
    // Kept for the end of the edit that starts below.
    m_nKeptX = point.x;
    m_nKeptY = point.y;
    if (m_pListView)
        m_pListView->BeginGroupRenameAt(point.x, point.y);
    return 0;
}

int CPatternUserBasePageWnd::BeginRename(const _tagPatternItemRef* ref)
{
    return m_pListView && m_pListView->BeginPatternRename(ref);
}

void CPatternUserBasePageWnd::GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef* ref)
{
    FillSummary(summary, ref);
}

int CPatternUserBasePageWnd::ReadPatternContent(const _tagPatNodeKey& key, _tagPatternContent& content)
{
    return ReadLibraryPattern(m_pDataMgr, key, "", content) == PATTERN_READ_OK;
}

void CPatternUserBasePageWnd::ShowGroupMenu(int x, int y)
{
    CMenu menu;
    // MENU_GROUP is an index, so the menu needs more entries than its value.
    if (!menu.LoadMenu(IDR_CONTEXT_MENU) || menu.GetMenuItemCount() <= MENU_GROUP)
        return;
    CMenu* submenu = menu.GetSubMenu(MENU_GROUP);
    if (!submenu)
        return;
    // The last group cannot be deleted: with one group the entry is gray, with two it is enabled.
    if (!m_pListView || m_pListView->GetGroupCount() <= 1)
        submenu->EnableMenuItem(ID_PTN_GROUP_DELETE, MF_BYCOMMAND | MF_GRAYED);
    // Stored before the menu is tracked, because the chosen command reads the point.
    m_nKeptX = x;
    m_nKeptY = y;
    TrackMenu(submenu);
}

void CPatternUserBasePageWnd::OnGroupMenuCommand(UINT id)
{
    CBusyScope busy(this);
    if (!CanRunCommands()) {
        ResetKeptPoint();
        return;
    }
    switch (id) {
    case ID_PTN_GROUP_ADD:
        ResetKeptPoint();
        OnAddCategory();
        break;
    case ID_PTN_GROUP_RENAME:
        // The point stays kept for the end of the edit.
        m_pListView->BeginGroupRenameAt(m_nKeptX, m_nKeptY);
        break;
    case ID_PTN_GROUP_DELETE: {
        // The group is looked up before the reset, which gives up the coordinates needed to find
        // it.
        CXTPShortcutBarItem* item = m_pListView->GroupFromPoint(m_nKeptX, m_nKeptY);
        ResetKeptPoint();
        DeleteCategory(item);
        break;
    }
    }
}
