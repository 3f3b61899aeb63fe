// System group pages: the read-only libraries of the pattern service. A page
// asks for "PatPreset" of its kind when it loads (offline it reads the host's
// cached reply) and fills its library from the reply.
#pragma once

#include "CmdSvcCache.h"
#include "PatternGroupBasePageWnd.h"

class CPatternSysBasePageWnd : public CPatternGroupBasePageWnd {
    DECLARE_DYNCREATE(CPatternSysBasePageWnd)
public:
    CPatternSysBasePageWnd();

    // The kind asked of the service: 1 line, 2 K-line, 3 Sakata (0 here).
    virtual int GetTypeCode() const { return 0; }
    // The last reply text loaded, in the ANSI code page.
    const CString& GetPresetText() const { return m_strPreset; }

    void GetDisabledCommands(std::vector<int>& commands) const override;
    int LoadPatterns() override;
    void SetupDataMgr() override;
    void OnPresetReply(CPatCmdSvcMgr* client, LPCSTR text) override;
    void ClearPresets() override;
    BOOL GetContextMenuIndex(int onItem, int& index) const override;
    void AdjustContextMenu(CMenu* menu, int multiple) override;
    void GetPatternSummary(PatternSummary& summary, const _tagPatternItemRef* ref) override;

    void RequestPresets();
    BOOL IsAwaitingReply() const { return m_bAwaitingReply; }
    // The host's cached reply of a command: 1 when the file was read.
    int ReadPresetCache(CString& text, CString service, CString command, CString type);
    // Header (20 bytes) and entries of a cache file; 0 without a header
    // buffer, when the file does not open or is damaged.
    static int ReadPresetCacheFile(LPCSTR path, BYTE* header, CCmdSvcCacheMap& map);
    // Converts a UTF-8 reply and loads it; flag 1 when the library was
    // replaced. A text the library does not accept changes nothing.
    int LoadPresetXml(LPCSTR text, int& loaded);
    void OnPresetNotModified(int& handled, int code);

protected:
    CString GetSourceText() const override { return m_strPreset; }
    int ReadPatternContent(const _tagPatNodeKey& key, _tagPatternContent& content) override;
    // Reads the cached "PatPreset" reply of the page's kind and loads it;
    // 1 when the library was replaced.
    int LoadCachedPresets();

    afx_msg void OnDestroy();
    afx_msg LRESULT OnCmdResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCmdError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSysAppState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CString m_strPreset;
    // The page asked the service and has not had its answer: only then is
    // a "PatPreset" reply or error this page's.
    BOOL m_bAwaitingReply = FALSE;
};

class CPatternSysKPageWnd : public CPatternSysBasePageWnd {
    DECLARE_DYNCREATE(CPatternSysKPageWnd)
public:
    CPatternSysKPageWnd() { m_nPageKind = PATTERN_KIND_K; }
    int GetTypeCode() const override { return PATTERN_KIND_K; }
};

class CPatternSysLinePageWnd : public CPatternSysBasePageWnd {
    DECLARE_DYNCREATE(CPatternSysLinePageWnd)
public:
    CPatternSysLinePageWnd() { m_nPageKind = PATTERN_KIND_LINE; }
    int GetTypeCode() const override { return PATTERN_KIND_LINE; }
};

// Sakata patterns can only be searched: no command, no menu.
class CPatternSysSakataPageWnd : public CPatternSysBasePageWnd {
    DECLARE_DYNCREATE(CPatternSysSakataPageWnd)
public:
    CPatternSysSakataPageWnd() { m_nPageKind = PATTERN_KIND_SAKATA; }
    int GetTypeCode() const override { return PATTERN_KIND_SAKATA; }
    void GetDisabledCommands(std::vector<int>& commands) const override;
    BOOL GetContextMenuIndex(int onItem, int& index) const override;
    void UpdateToolbarState(const _tagPatternItemRef*) override {}
};
