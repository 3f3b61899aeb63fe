// The small modal dialogs of the pattern library: the name of a new group or
// a new name for the current group (both carry the change out on disk and in
// the library themselves), and the kind of a new pattern.
#pragma once

#include <afxwin.h>

class CPatDataMgr;

class CBaseCategoryDlg : public CDialog {
    DECLARE_DYNAMIC(CBaseCategoryDlg)
public:
    enum { IDD = 2017 };
    enum { NAME_LENGTH_LIMIT = 64 };  // characters (CountNameCharacters)

    explicit CBaseCategoryDlg(CWnd* pParent = nullptr);

    // The library to check and change; not owned.
    void SetDataMgr(CPatDataMgr* mgr) { m_pDataMgr = mgr; }
    CPatDataMgr* GetDataMgr() const { return m_pDataMgr; }
    // The entered name, trimmed, once the dialog has closed.
    CString GetName() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Puts the starting name into the edit; nothing here.
    virtual void InitName();
    // Whether another group already has the name: the check's last step.
    virtual BOOL IsNameTaken(const CString& name, BOOL ignoreCase) const;

    // Reads, trims and checks the name; shows why it is refused and puts the
    // focus back on it. 1 when it may be used.
    int CheckName(BOOL ignoreCase);
    // The edit's text, trimmed, written back to the edit and the member.
    CString ReadTrimmedName();
    void RefuseName();
    void Refuse(UINT stringId);

    CString m_strName;
    CPatDataMgr* m_pDataMgr = nullptr;  // not owned
    int m_nLengthLimit = NAME_LENGTH_LIMIT;
    CString m_strTitle;
};

// A new group: folder and node are made on OK.
class CAddCategoryDlg : public CBaseCategoryDlg {
    DECLARE_DYNAMIC(CAddCategoryDlg)
public:
    explicit CAddCategoryDlg(CWnd* pParent = nullptr);

protected:
    void OnOK() override;
};

// A new name for the manager's current group: folder and node are renamed on OK.
class CRenameCategoryDlg : public CBaseCategoryDlg {
    DECLARE_DYNAMIC(CRenameCategoryDlg)
public:
    explicit CRenameCategoryDlg(CWnd* pParent = nullptr);

protected:
    void OnOK() override;
    void InitName() override;
    // A change of case of the current group's own name does not count.
    BOOL IsNameTaken(const CString& name, BOOL ignoreCase) const override;

private:
    CString CurrentGroup() const;
};

// The kind of a new pattern: 1 line, 2 K-line, 0 after Cancel.
class CAskPatternTypeDlg : public CDialog {
    DECLARE_DYNAMIC(CAskPatternTypeDlg)
public:
    enum { IDD = 2064 };

    explicit CAskPatternTypeDlg(CWnd* pParent = nullptr);

    // Whether the K-line choice is offered; set before DoModal.
    void SetSecondChoiceAllowed(int allowed) { m_bSecondAllowed = allowed; }
    int GetResult() const { return m_nResult; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CButton m_btnLine;
    CButton m_btnK;
    int m_nResult = 1;
    int m_bSecondAllowed = 1;
};
