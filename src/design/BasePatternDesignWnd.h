// The window that binds one pattern design together: it owns the setting of
// its kind, the view and the document, keeps the library manager and the
// service's group XML from which its pattern is read, and can start a new
// design from a run of chart bars.
#pragma once

#include <afxwin.h>

#include <vector>

#include <ExtUIModule.h>

class CBasePatternDesignDoc;
class CBasePatternDesignView;
class CBasePatternSetting;
class CPatDataMgr;

class CBasePatternDesignWnd : public CWnd {
    DECLARE_DYNAMIC(CBasePatternDesignWnd)
public:
    enum { IDC_DESIGN_VIEW = 2009 };

    explicit CBasePatternDesignWnd(CPatDataMgr* dataMgr = nullptr);
    ~CBasePatternDesignWnd() override;

    // Gives the window its own setting of the window's setting class when it
    // has none, then copies source into it when source is of that class and
    // resets it otherwise.
    virtual void SetSetting(CBasePatternSetting* source);
    // Resets the design (no bars, or every point unset), marks it modified
    // and repaints.
    virtual BOOL ClearDesign();

    // Null until SetSetting has run. Owned by the window.
    CBasePatternSetting* GetSetting() const { return m_pSetting; }
    // The service's group XML from which a system pattern is read.
    void SetPatternXml(CString xml) { m_strPatternXml = xml; }
    CString GetPatternXml() const { return m_strPatternXml; }
    // Names the pattern to show through its current key; not owned.
    CPatDataMgr* GetDataMgr() const { return m_pDataMgr; }
    // Owned; null before the window is created.
    CBasePatternDesignView* GetView() const { return m_pView; }
    CBasePatternDesignDoc* GetDoc() const { return m_pDoc; }

    // Creation loads the manager's current pattern when the load flag is set
    // (the default) and imports the stored chart bars when the import flag is.
    void SetLoadFlag(BOOL load) { m_bLoad = load; }
    BOOL GetLoadFlag() const { return m_bLoad; }
    void SetImportFlag(BOOL import) { m_bImport = import; }
    BOOL GetImportFlag() const { return m_bImport; }
    // Replaces the stored bars with a copy; the import flag is the caller's.
    void SetImportBars(std::vector<_tagDesignBar> bars) { m_bars = std::move(bars); }
    const std::vector<_tagDesignBar>& GetImportBars() const { return m_bars; }

    // The document's load; FALSE without a document.
    BOOL LoadFromDataMgr(CPatDataMgr* dataMgr);
    // Creation was to load the manager's current pattern and could not read
    // it: the design is not that pattern.
    BOOL IsLoadFailed() const { return m_bLoadFailed; }
    // Writes the design as a pattern file; on success the design is no
    // longer modified. FALSE without a document.
    BOOL SaveByName(CString path);
    // -1 without a document.
    int GetValidPointCount() const;
    // FALSE without a document.
    BOOL IsModified() const;
    // Starts the design from chart bars (kind 1 line: the closes; kind 2
    // K-line: the bars), scaled so that the lowest low is the setting's
    // minimum and the highest high its maximum. Nothing for no bars. The grid
    // widens to hold every bar (a line to 30 columns at least once there are
    // more than 20).
    void ImportBars(int kind, std::vector<_tagDesignBar> bars);

    // Hands the message to the view (the arrow and Delete keys the editor
    // forwards), then the default pre-translation.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // For the windows of one kind: the classes of setting, view and document
    // they own.
    CBasePatternDesignWnd(CPatDataMgr* dataMgr, CRuntimeClass* settingClass, CRuntimeClass* viewClass = nullptr,
                          CRuntimeClass* docClass = nullptr);

    // The creation steps after the default handling: setting, view,
    // document, load and import. 0 on success, -1 when the view cannot be
    // made.
    int CreateParts(int kind);
    void DestroyView();
    // Widens the setting's columns to the design's bars or points, so that
    // the view shows and edits every one of them.
    void FitColumnsToDesign();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CPatDataMgr* m_pDataMgr;           // not owned
    CRuntimeClass* m_pSettingClass;    // a CBasePatternSetting class
    CRuntimeClass* m_pViewClass;       // a CBasePatternDesignView class, or null
    CRuntimeClass* m_pDocClass;        // a CBasePatternDesignDoc class, or null
    CBasePatternSetting* m_pSetting;   // owned
    CBasePatternDesignView* m_pView;   // owned child window
    CBasePatternDesignDoc* m_pDoc;     // owned
    CString m_strPatternXml;
    BOOL m_bLoad;
    BOOL m_bLoadFailed;
    BOOL m_bImport;
    std::vector<_tagDesignBar> m_bars;
};

// Maps a chart price onto the grid from top (the highest high) to bottom
// (the lowest low); the prices are whole price units.
struct CDesignImportScale {
    CDesignImportScale(int top, int bottom, int highest, int lowest)
        : top(top), bottom(bottom), highest(highest), lowest(lowest)
    {
    }
    int Map(int price) const;

    int top;
    int bottom;
    int highest;
    int lowest;
};

// A chart price as a whole number: truncated towards zero, clamped to the
// 32-bit range (0 for a value that is not a number).
int DesignPriceUnits(double price);
