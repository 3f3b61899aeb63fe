// The sub-market picker: a modal tree of a market's sub-markets and their
// members with check boxes. OK writes the ticked members' values into the
// market's group string and the ticked sub-markets' names into its ticked
// list.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <map>

class CPatConfigMarket;

class CSubMarketListDlg : public CDialog {
public:
    enum { IDD = 2061, IDC_SELECT_ALL = 2062, IDC_TREE = 1292 };

    explicit CSubMarketListDlg(CWnd* pParent = nullptr);

    // The market edited; set before DoModal. Not owned.
    void SetMarket(CPatConfigMarket* pMarket) { m_pMarket = pMarket; }
    CPatConfigMarket* GetMarket() const { return m_pMarket; }
    // The names of the ticked sub-markets, joined by "," (after IDOK).
    CString GetTickedList() const { return m_strTickedList; }

    // The market's group string as the view passes it: decides which members
    // start ticked (all of them when it is empty).
    CString m_strInitialValues;

    CButton m_selectAll;
    CTreeCtrl m_tree;

    // What a click on the check box of item does before the tree toggles it.
    void OnStateIconClick(HTREEITEM hItem);
    // Brings sub-markets, members and the select-all box in step with a box
    // the tree changed by itself (the keyboard, or anything else).
    void SyncChangedTicks();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSelectAll();
    afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSyncTicks(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();
    void ScrollToTicked();
    // 1 when at least one item counted; rewrites the market's choices.
    BOOL BuildSelectionFromTree();
    BOOL AllTopLevelTicked(HTREEITEM hClicked, BOOL clickedState) const;
    BOOL IsTicked(HTREEITEM hItem) const { return m_tree.GetCheck(hItem) == TRUE; }
    // The item takes newState: its members, its sub-market and the
    // select-all box follow.
    void ApplyTick(HTREEITEM hItem, BOOL newState);
    // The ticks as this dialog last left them, to tell the tree's own changes.
    void RememberTicks();

    std::map<HTREEITEM, BOOL> m_knownTicks;
    BOOL m_bApplying = FALSE;

    CPatConfigMarket* m_pMarket = nullptr; // borrowed
    CString m_strTickedList;
};
