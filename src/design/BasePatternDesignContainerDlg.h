// The modal, resizable design editor: one design window under a toolbar,
// with Save, Cancel and Clear. Save writes the pattern file (in place for an
// edited user pattern, else under a name and group asked for with the
// pattern name dialogs), brings the user library up to date and reports
// what it did in the edit result, which the caller reads after DoModal.
#pragma once

#include <afxwin.h>

#include <vector>

#include <ExtUIModule.h>
#include <XTPDialogBase.h>

#include "PatternEditResult.h"

class CBasePatternDesignWnd;
class CPatDataMgr;
class CPatternToolMgr;

// The kit's resizable dialog with command bars, which the editor builds on.
typedef CXTPDialogBase<CXTResizeDialog> CDesignEditorDialogBase;

class CBasePatternDesignContainerDlg : public CDesignEditorDialogBase {
    DECLARE_DYNAMIC(CBasePatternDesignContainerDlg)
public:
    // Open modes.
    enum { OPEN_NEW = 1, OPEN_EDIT = 2 };

    ~CBasePatternDesignContainerDlg() override;

    // Background of the design area; white by default.
    void SetBkColor(COLORREF color) { m_crBk = color; }
    // Colours of falling bars, flat bars and the bars' shadows in a K-line
    // design; the setting's own until set.
    void SetBarColors(COLORREF fall, COLORREF flat, COLORREF shadow);
    // The service's group XML, to edit a system pattern.
    void SetPatternXml(CString xml) { m_strPatternXml = xml; }
    // Chart bars to start the design from; handed on to a design window
    // that already exists.
    void SetImportBars(std::vector<_tagDesignBar> bars);

    // What the dialog did; read after DoModal.
    const _tagPatternEditResult& GetEditResult() const { return m_editResult; }
    // Owned; null before the dialog is initialised.
    CBasePatternDesignWnd* GetDesignWnd() const { return m_pDesignWnd; }
    int GetKind() const { return m_nKind; }
    int GetOpenMode() const { return m_nOpenMode; }

    // At least two bars or two set points; FALSE here.
    virtual BOOL IsDesignValid();
    // What Save says when the design is not valid; empty here.
    virtual CString GetInvalidMessage();

    // The arrow keys and Delete go to the design window and never move the
    // focus; Alt+C cancels, Alt+S saves, Alt+E clears.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CBasePatternDesignContainerDlg(int kind, CPatDataMgr* dataMgr, int openMode, UINT templateId, CWnd* parent);

    BOOL OnInitDialog() override;
    // Enter saves; it never closes the editor without a save.
    void OnOK() override;
    // Offers to save a changed design, then ends with IDCANCEL.
    void OnCancel() override;

    // The client rectangle inset by 8, below the toolbar and above the line
    // over the buttons.
    void CalcDesignRect(RECT* out);
    BOOL CreateDesignWnd();
    // An edited pattern that could not be read is not opened over its own
    // file: the user is told and the editor ends.
    BOOL RefuseUnreadablePattern();
    BOOL CreateToolbar();
    // The K-line editor's bar tools; nothing here.
    virtual BOOL CreateToolMgr() { return TRUE; }
    virtual CPatternToolMgr* GetToolMgr() const { return nullptr; }

    // Writes the design in place (an edited user pattern) or under a name.
    BOOL SaveDesign();
    BOOL SaveDesignAs();
    // Runs the pattern name dialog of the open mode on the manager; its
    // answer, with its result in result when it ends with IDOK.
    virtual INT_PTR RunNameDialog(_tagPatternEditResult& result);
    // The saved pattern's node in the user library, spelt as saved.
    void UpdateLibrary(const _tagPatternEditResult& result);
    // The design window holds at least two bars or set points.
    BOOL HasTwoElements() const;
    // Asks string 35135 for a valid, changed design and saves on Yes.
    void OfferToSave();

    afx_msg void OnSave();
    afx_msg void OnDesignCancel();
    afx_msg void OnClear();
    afx_msg void OnToolCommand(UINT nID);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CXTPCommandBars* m_pCommandBars;
    int m_nKind;
    HICON m_hIcon;
    CString m_strPatternXml;
    CBasePatternDesignWnd* m_pDesignWnd;  // owned
    CRect m_rcDesign;
    CPatDataMgr* m_pDataMgr;              // not owned
    int m_nOpenMode;
    _tagPatternEditResult m_editResult;
    std::vector<_tagDesignBar> m_importBars;
    COLORREF m_crBk;
    BOOL m_bBarColors;
    COLORREF m_crFall;
    COLORREF m_crFlat;
    COLORREF m_crShadow;

private:
    void DestroyDesignWnd();
};
