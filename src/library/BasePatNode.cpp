/*
 * Keeps a tree of named nodes in which each node owns its children. A map ordered without regard
 * to case serves lookup, and a separate list remembers the order of adding; adding, removing and
 * renaming must change both together. Destroying a node destroys its whole subtree, while the
 * parent pointer is only a way back up, used for paths and for the ancestor check in copying.
 */
#include "BasePatNode.h"

#include <iterator>
#include <new>

IMPLEMENT_DYNCREATE(CBasePatNode, CObject)

CBasePatNode::~CBasePatNode()
{
    DeleteChildren();
}

void CBasePatNode::DeleteChildren()
{
    // The members are emptied before the first delete, so no destructor runs while this node still
    // lists a dying child.
    CPatNodeMap children;
    children.swap(m_children);
    m_childNames.RemoveAll();
    for (auto& entry : children)
        delete entry.second;
}

void CBasePatNode::RemoveNameEntry(const CString& name)
{
    for (INT_PTR i = 0; i < m_childNames.GetSize(); ++i) {
        if (m_childNames[i].CompareNoCase(name) == 0) {
            m_childNames.RemoveAt(i);
            return;
        }
    }
}

// Sets neither the node's own name nor its parent; the caller does that.
void CBasePatNode::AddChild(LPCSTR name, CBasePatNode* node)
{
    if (!name || !*name || !node)
        return;
    CString key(name);
    auto it = m_children.find(key);
    if (it != m_children.end()) {
        CBasePatNode* old = it->second;
        // The name goes in again below, so a replacing child moves to the end of the list.
        RemoveNameEntry(it->first);
        it->second = node;
        // Adding the same node again under its name must not destroy it.
        if (old != node)
            delete old;
    } else {
        m_children.emplace(key, node);
    }
    m_childNames.Add(key);
}

int CBasePatNode::RemoveChild(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    auto it = m_children.find(CString(name));
    if (it == m_children.end() || !it->second)
        return 0;
    CBasePatNode* child = it->second;
    // Must come before the erase, which ends the life of the key passed here.
    RemoveNameEntry(it->first);
    m_children.erase(it);
    delete child;
    return 1;
}

CBasePatNode* CBasePatNode::FindChild(LPCSTR name) const
{
    if (!name || !*name)
        return nullptr;
    auto it = m_children.find(CString(name));
    return it == m_children.end() ? nullptr : it->second;
}

int CBasePatNode::RenameChild(LPCSTR oldName, LPCSTR newName)
{
    if (!oldName || !*oldName || !newName || !*newName || strcmp(oldName, newName) == 0)
        return 0;
    auto it = m_children.find(CString(oldName));
    if (it == m_children.end() || !it->second)
        return 0;
    CBasePatNode* child = it->second;
    // The child leaves the map before the new name is looked up. Otherwise a rename from "abc" to
    // "ABC" would find the child itself and delete it as the victim.
    RemoveNameEntry(it->first);
    m_children.erase(it);
    child->m_name = newName;

    CString key(newName);
    auto other = m_children.find(key);
    if (other != m_children.end()) {
        CBasePatNode* victim = other->second;
        RemoveNameEntry(other->first);
        m_children.erase(other);
        delete victim;
    }
    m_children.emplace(key, child);
    m_childNames.Add(key);
    return 1;
}

int CBasePatNode::CopyFrom(const CBasePatNode* source, CBasePatNode* parent)
{
    if (!source)
        return 0;
    // Copying a node into itself or into its own subtree would destroy the source.
    for (const CBasePatNode* p = this; p; p = p->m_pParent)
        if (p == source)
            return 0;
    DeleteChildren();
    try {
        m_name = source->m_name;
        m_nLevel = source->m_nLevel;
        m_pParent = parent;
        for (INT_PTR i = 0; i < source->m_childNames.GetSize(); ++i)
            m_childNames.Add(source->m_childNames[i]);
        for (const auto& entry : source->m_children) {
            CBasePatNode* copy = new (std::nothrow) CBasePatNode;
            if (!copy || !copy->CopyFrom(entry.second, this)) {
                delete copy;
                DeleteChildren();
                return 0;
            }
            // Until the map holds the copy, DeleteChildren in the outer handlers cannot reach it,
            // so it is freed here.
            try {
                m_children.emplace(entry.first, copy);
            } catch (...) {
                delete copy;
                throw;
            }
        }
    } catch (const std::bad_alloc&) {
        DeleteChildren();
        return 0;
    } catch (CException* e) {
        // MFC throws its exceptions as pointers, which the catcher has to delete.
        e->Delete();
        DeleteChildren();
        return 0;
    }
    return 1;
}

void CBasePatNode::GetChildNames(CArray<CString, const CString&>& names) const
{
    names.Copy(m_childNames);
}

CBasePatNode* CBasePatNode::GetChildAt(int index) const
{
    if (index < 0 || index >= (int)m_children.size())
        return nullptr;
    // A map iterator moves one step at a time, so the cost grows with the index.
    return std::next(m_children.begin(), index)->second;
}

CString CBasePatNode::GetPath() const
{
    if (!m_pParent)
        return m_name;
    // Recurses up to the root. Root "Lib", group "A" and pattern file "p" give Lib\A\p.pat.
    CString path = m_pParent->GetPath() + "\\" + m_name;
    if (m_nLevel == PATNODE_PATTERN_FILE)
        path += ".pat";
    return path;
}
