// Node of a pattern library tree: a group or a pattern, with its children.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <map>

// Levels of a node.
enum {
    PATNODE_GROUP_FOLDER = 1,  // a folder of a user library (the kind folder and every group folder)
    PATNODE_PATTERN_FILE = 2,  // a pattern file of a user library; the name has no ".pat"
    PATNODE_GROUP_XML = 3,     // an element of the service's group XML other than a pattern
    PATNODE_PATTERN_XML = 4,   // a pattern element of the service's group XML
};

// Orders names without regard to case, so that a name is unique that way.
struct CPatNameLess {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

class CBasePatNode;
// Name to child; the children stay owned by the node the map came from.
typedef std::map<CString, CBasePatNode*, CPatNameLess> CPatNodeMap;

class CBasePatNode : public CObject {
    DECLARE_DYNCREATE(CBasePatNode)
public:
    CBasePatNode() = default;
    ~CBasePatNode() override;

    // Takes ownership of node under name and appends the name to the name
    // list. A child of the same name (without regard to case) is destroyed
    // and the new node takes its map entry. Nothing for an empty name or a
    // null node; the node then stays with the caller.
    void AddChild(LPCSTR name, CBasePatNode* node);
    // Destroys the child of that name (without regard to case); 1 when found.
    int RemoveChild(LPCSTR name);
    // The child of that name without regard to case; null when none.
    CBasePatNode* FindChild(LPCSTR name) const;
    // Gives a child a new name (a change of case alone counts); a child that
    // already had the new name is destroyed. 1 on success.
    int RenameChild(LPCSTR oldName, LPCSTR newName);
    // Makes this node a deep copy of source with the given parent. 0 for a
    // null source, a source that is this node or one of its ancestors, or
    // when memory runs out (this node then has no children).
    int CopyFrom(const CBasePatNode* source, CBasePatNode* parent);

    CPatNodeMap GetChildMap() const { return m_children; }
    // The children's names in the order they were added.
    void GetChildNames(CArray<CString, const CString&>& names) const;
    int GetChildCount() const { return (int)m_children.size(); }
    // The child at that position in name order; null out of range.
    CBasePatNode* GetChildAt(int index) const;
    void DeleteChildren();

    // The parent's path, a backslash and the name (".pat" added for a pattern
    // file); the root gives its own name.
    CString GetPath() const;

    void SetParent(CBasePatNode* parent) { m_pParent = parent; }
    CBasePatNode* GetParent() const { return m_pParent; }
    const CString& GetName() const { return m_name; }
    void SetName(LPCSTR name) { m_name = name; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }

private:
    // Drops the name-list entry of a child; the map and the list hold one
    // entry per child, matched without regard to case as the map matches.
    void RemoveNameEntry(const CString& name);

    CString m_name;
    CBasePatNode* m_pParent = nullptr;  // not owned
    CPatNodeMap m_children;             // owned
    CArray<CString, const CString&> m_childNames;
    int m_nLevel = 0;
};
