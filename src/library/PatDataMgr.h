// The pattern library of one kind and one mode: its tree, the group and
// pattern the user works on, and the edit rules of the library.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include "BasePatNode.h"
#include "PatNodeKey.h"

class CPatternDlg;
class CXmlTreeNode;

class CPatDataMgr {
public:
    CPatDataMgr();
    virtual ~CPatDataMgr();
    CPatDataMgr(const CPatDataMgr&) = delete;
    CPatDataMgr& operator=(const CPatDataMgr&) = delete;

    // Deepest level of folders or group elements read into a tree.
    enum { MAX_TREE_DEPTH = 32 };

    // 1..3, else 0.
    void SetKind(int kind);
    // 1 or 2, else 0.
    void SetMode(int mode);
    int GetKind() const { return m_nKind; }
    int GetMode() const { return m_nMode; }

    _tagPatNodeKey GetCurrentKey() const;
    void SetCurrentKey(const _tagPatNodeKey& key);

    // The main window through which the host settings are read; not owned.
    void SetOwner(CPatternDlg* owner) { m_pOwner = owner; }
    CPatternDlg* GetOwner() const { return m_pOwner; }

    // "System.UserPath" + "\Plugin" + "\K" or "\Line" (nothing for other
    // kinds). Empty without an owner, a host or a user path, so that no disk
    // operation falls back on the drive root.
    CString GetKindFolderPath() const;
    // The same without the kind part.
    CString GetPluginFolderPath() const;

    // The tree; null when none is loaded. Owned by the manager.
    CBasePatNode* GetRoot() const { return m_pRoot; }
    // Groups: the root's children. Null, empty or 0 without a tree.
    CBasePatNode* FindGroup(LPCSTR name) const;
    CPatNodeMap GetGroupMap() const;
    void GetGroupNames(CArray<CString, const CString&>& names) const;
    int GetGroupCount() const;
    CBasePatNode* GetGroupAt(int index) const;
    // The node of the current key's pattern; null when the key's kind or mode
    // is not the manager's, or the group or pattern is not found.
    CBasePatNode* GetCurrentPatternNode() const;

    // Reads a user library from a kind folder; 1 on success (an absent folder
    // gives an empty root). 0 for an empty path or one with wildcards.
    int LoadFromFolder(LPCSTR folderPath);
    // Reads a system library from the service's group XML. 0 when the text
    // does not parse (tree and key unchanged) or the document is not accepted
    // (no tree remains).
    int LoadFromXml(LPCSTR text);
    // The acceptance of LoadFromXml without changing the manager.
    int ValidateXml(LPCSTR text) const;
    // Copies another manager's tree, kind, mode, current key and owner.
    int CopyFrom(const CPatDataMgr* other);

    // Tree builders of the group XML; their result is the acceptance.
    int ParseResultXml(CBasePatNode* root, CXmlTreeNode* document) const;
    int ParseXmlElement(CBasePatNode* node, CXmlTreeNode* element, int depth = 0) const;

    // Edits: refused (null or 0, nothing changed) without a tree, in a system
    // library, for a key of another kind, and for names that cannot name a
    // file or folder.
    CBasePatNode* AddGroup(const _tagPatNodeKey& key);
    CBasePatNode* AddPattern(const _tagPatNodeKey& key);
    int DeleteGroup(const _tagPatNodeKey& key);
    int DeletePattern(const _tagPatNodeKey& key);
    int RenameGroup(const _tagPatNodeKey& key, LPCSTR newName);

    // Held by the UI thread while it changes the tree and by a reader on
    // another thread while it walks it.
    class CTreeLock {
    public:
        explicit CTreeLock(const CPatDataMgr& mgr) : m_cs(&mgr.m_lock) { ::EnterCriticalSection(m_cs); }
        ~CTreeLock() { ::LeaveCriticalSection(m_cs); }
        CTreeLock(const CTreeLock&) = delete;
        CTreeLock& operator=(const CTreeLock&) = delete;

    private:
        CRITICAL_SECTION* m_cs;
    };

private:
    bool CanEdit(const _tagPatNodeKey& key) const;
    void DestroyTree();
    CString GetUserPluginPath() const;

    int m_nKind = 0;
    int m_nMode = 0;
    CBasePatNode* m_pRoot = nullptr;  // owned
    _tagPatNodeKey m_currentKey;
    CPatternDlg* m_pOwner = nullptr;  // not owned
    mutable CRITICAL_SECTION m_lock;
};

// The manager of the most recently created group page; null when none.
CPatDataMgr* GetCurrentPatDataMgr();
void SetCurrentPatDataMgr(CPatDataMgr* mgr);

// The last service group XML loaded by a system group page.
CString GetSysPresetXml();
void SetSysPresetXml(LPCSTR xml);
