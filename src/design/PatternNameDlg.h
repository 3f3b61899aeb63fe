// The modal dialogs that ask for a pattern name and a target group of the
// user library, then save, rename or copy through the pattern utilities and
// report what they did in a _tagPatternEditResult.
#pragma once

#include <afxwin.h>

#include <vector>

#include "PatternEditResult.h"

class CPatDataMgr;

class CBasePtnEditDlg : public CDialog {
    DECLARE_DYNAMIC(CBasePtnEditDlg)
public:
    enum { IDD = 2016 };
    // A name may hold 64 bytes of the multi-byte text.
    enum { NAME_LENGTH_LIMIT = 64 };

    explicit CBasePtnEditDlg(CWnd* pParent = nullptr);
    ~CBasePtnEditDlg() override;

    // A user library is used as it is; for a system library the dialog works
    // on its own copy of the user library of that kind. 0 for a null manager
    // or one of no mode. The group of the manager's current key is the one
    // the dialog starts with, when the user library has it.
    BOOL SetDataMgr(CPatDataMgr* mgr);
    CPatDataMgr* GetDataMgr() const { return m_pDataMgr; }
    BOOL OwnsDataMgr() const { return m_bOwned; }

    // The name shown at the start.
    void SetName(const CString& name) { m_strName = name; }
    CString GetName() const { return m_strName; }
    CString GetGroup() const { return m_strGroup; }
    const _tagPatternEditResult& GetResult() const { return m_result; }

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Asked when the target name exists; TRUE goes on with *overwrite.
    virtual BOOL ConfirmOverwrite(int* overwrite);
    // Carries the operation out and fills the result.
    virtual BOOL Apply(BOOL overwrite);
    // Whether the entered name exists in the group.
    virtual BOOL PatternExists(CString group);
    // Last step of the initialisation.
    virtual void InitControls();
    // The OK path once no new group is asked for.
    virtual void OnConfirm();

    // The user groups, then the new-group entry (always last); the start
    // group selected, else the first.
    void FillGroupCombo();
    // On the new-group entry runs the add-group dialog; TRUE whenever it ran.
    BOOL HandleNewGroupEntry();
    // Checks the name (messages and focus on failure); TRUE with *overwrite
    // when it may be used.
    BOOL ValidateName(int* overwrite);
    void FillResult(int done, int operation, int overwrite, BOOL withName);
    // With an own manager and overwrite: the stored file takes the case of
    // the entered name.
    void FixNameCase(int overwrite);
    // The result of a save or a copy: done, with name and path; then FixNameCase.
    BOOL ReportSaved(int operation, BOOL overwrite);
    // The entered name, trimmed (and shown trimmed).
    CString ReadName();
    // The text of the combo's selected entry, else its window text.
    CString GetComboText() const;
    BOOL IsNewGroupEntry(const CString& text) const;
    void FocusName();
    // Forgets the result but not the groups made inside the dialog: they
    // exist whatever the dialog ends with.
    void ResetResult();
    void ReleaseDataMgr();

    afx_msg void OnGroupSelEndOk();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CString m_strGroup;
    // The group of the pattern at hand, or the one open in the caller's page.
    CString m_strStartGroup;
    CComboBox m_comboGroup;
    CPatDataMgr* m_pDataMgr = nullptr;  // owned when m_bOwned
    BOOL m_bOwned = FALSE;
    _tagPatternEditResult m_result;
};

// Saves a new design: the caller writes the design to the result's path.
class CSavePatternDlg : public CBasePtnEditDlg {
    DECLARE_DYNAMIC(CSavePatternDlg)
public:
    explicit CSavePatternDlg(CWnd* pParent = nullptr);

protected:
    BOOL ConfirmOverwrite(int* overwrite) override;
    BOOL Apply(BOOL overwrite) override;
};

// Saves an edited design under a name.
class CEditPatternDlg : public CBasePtnEditDlg {
    DECLARE_DYNAMIC(CEditPatternDlg)
public:
    explicit CEditPatternDlg(CWnd* pParent = nullptr);

protected:
    BOOL ConfirmOverwrite(int* overwrite) override;
    BOOL Apply(BOOL overwrite) override;
};

// Renames or moves the manager's current pattern; never onto another pattern.
class CRenamePatternDlg : public CBasePtnEditDlg {
    DECLARE_DYNAMIC(CRenamePatternDlg)
public:
    explicit CRenamePatternDlg(CWnd* pParent = nullptr);

protected:
    BOOL ConfirmOverwrite(int* overwrite) override;
    BOOL Apply(BOOL overwrite) override;
    BOOL PatternExists(CString group) override;
};

// Copies one pattern into a user group: the manager's current pattern, or
// with a system source that source's current pattern.
class CCopyPatternDlg : public CBasePtnEditDlg {
    DECLARE_DYNAMIC(CCopyPatternDlg)
public:
    explicit CCopyPatternDlg(CWnd* pParent = nullptr);

    // Accepted only for a system library; systemText is its group XML.
    BOOL SetSource(CPatDataMgr* source, CString systemText);

protected:
    BOOL ConfirmOverwrite(int* overwrite) override;
    BOOL Apply(BOOL overwrite) override;

    BOOL CopyUserPattern(BOOL overwrite);

    CPatDataMgr* m_pSourceMgr = nullptr;  // not owned
    CString m_strSystemText;
};

// Copies several patterns of the current group into a user group; a name
// that is taken there gets "(1)", "(2)"... appended.
class CCopyMulPatternDlg : public CBasePtnEditDlg {
    DECLARE_DYNAMIC(CCopyMulPatternDlg)
public:
    explicit CCopyMulPatternDlg(CWnd* pParent = nullptr);

    BOOL SetSource(CPatDataMgr* source, CString systemText);
    void SetPatternNames(const std::vector<CString>& names) { m_names = names; }

protected:
    void InitControls() override;
    void OnConfirm() override;

    std::vector<CString> m_names;
    CPatDataMgr* m_pSourceMgr = nullptr;  // not owned
    CString m_strSystemText;
};
