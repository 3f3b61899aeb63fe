/*
 * Builds and edits a tree of pattern groups and patterns, from a folder of .pat files or from XML
 * text, and keeps the current pattern's key with it. The loaders drop the old tree, build a new
 * one on a local pointer and put it into m_pRoot under the tree lock, so another thread meets no
 * tree or a whole one. Lookups and edits hold the same lock, but the nodes they return belong to
 * the tree and die with it. The edits make no file calls of their own.
 */
#include "PatDataMgr.h"

#include <XmlHelper.h>

#include <memory>
#include <new>

#include "PatternDlg.h"

// Module-wide values of the library, read through the functions below.
CPatDataMgr* g_currentPatDataMgr = nullptr;
CString g_sysPresetXml;

namespace {

// Guards g_sysPresetXml, which the thumbnail workers read from their threads.
class CPresetLock {
public:
    CPresetLock() { ::InitializeCriticalSection(&m_cs); }
    ~CPresetLock() { ::DeleteCriticalSection(&m_cs); }
    void Enter() { ::EnterCriticalSection(&m_cs); }
    void Leave() { ::LeaveCriticalSection(&m_cs); }

private:
    CRITICAL_SECTION m_cs;
};

CPresetLock& PresetLock()
{
    static CPresetLock lock;
    return lock;
}

// An open file search, closed on destruction.
class CFindHandle {
public:
    CFindHandle(LPCSTR pattern, WIN32_FIND_DATAA& data) : m_h(::FindFirstFileA(pattern, &data)) {}
    ~CFindHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            ::FindClose(m_h);
    }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;
    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& data) { return ::FindNextFileA(m_h, &data) != FALSE; }

private:
    HANDLE m_h;
};

bool IsDots(LPCSTR name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// One found entry into one node (folder walk). A folder reached through a
// link or below the depth limit is not part of the library.
bool WalkEntry(CBasePatNode* node, const CString& path, const WIN32_FIND_DATAA& found, int depth)
{
    if (IsDots(found.cFileName))
        return false;
    // The start folder itself (depth 0) may be a link; below it a link could lead back up and walk
    // the same folders again.
    if (depth > 0 && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (depth > CPatDataMgr::MAX_TREE_DEPTH)
            return false;
        node->SetName(found.cFileName);
        node->SetLevel(PATNODE_GROUP_FOLDER);
        WIN32_FIND_DATAA entry;
        CFindHandle find(path + "\\*.*", entry);
        // A folder that cannot be listed still counts, as a group without children.
        if (!find.IsOpen())
            return true;
        do {
            std::unique_ptr<CBasePatNode> child(new CBasePatNode);
            child->SetParent(node);
            if (WalkEntry(child.get(), path + "\\" + entry.cFileName, entry, depth + 1) &&
                !child->GetName().IsEmpty()) {
                // Taken out beforehand: the order in which arguments are evaluated is unspecified,
                // and after release() child is null.
                CString childName = child->GetName();
                node->AddChild(childName, child.release());
            }
        } while (find.Next(entry));
        return true;
    }
    CString name(found.cFileName);
    int dot = name.ReverseFind('.');
    // The last dot decides: "a.b.PAT" becomes the pattern "a.b". A file called just ".pat" gets an
    // empty name, and the folder loop drops it.
    if (dot < 0 || name.Mid(dot).CompareNoCase(".pat") != 0)
        return false;
    node->SetName(name.Left(dot));
    node->SetLevel(PATNODE_PATTERN_FILE);
    return true;
}

// A new node of that name and level added under parent; null when memory runs out.
CBasePatNode* AddNewChild(CBasePatNode* parent, const CString& name, int level)
{
    CBasePatNode* child = new (std::nothrow) CBasePatNode;
    if (!child)
        return nullptr;
    child->SetName(name);
    child->SetLevel(level);
    child->SetParent(parent);
    parent->AddChild(name, child);
    return child;
}

} // namespace

CPatDataMgr* GetCurrentPatDataMgr()
{
    // Exchanging null for null changes nothing; it serves as an atomic read.
    return (CPatDataMgr*)::InterlockedCompareExchangePointer((PVOID*)&g_currentPatDataMgr, nullptr, nullptr);
}

void SetCurrentPatDataMgr(CPatDataMgr* mgr)
{
    ::InterlockedExchangePointer((PVOID*)&g_currentPatDataMgr, mgr);
}

CString GetSysPresetXml()
{
    PresetLock().Enter();
    // The caller gets its own string, which stays valid when another thread sets a new one.
    CString copy = g_sysPresetXml;
    PresetLock().Leave();
    return copy;
}

void SetSysPresetXml(LPCSTR xml)
{
    CString copy(xml);
    PresetLock().Enter();
    g_sysPresetXml = copy;
    PresetLock().Leave();
}

// ---------------------------------------------------------------------------

CPatDataMgr::CPatDataMgr()
{
    ::InitializeCriticalSection(&m_lock);
}

CPatDataMgr::~CPatDataMgr()
{
    // A manager that goes away is no longer the current one.
    ::InterlockedCompareExchangePointer((PVOID*)&g_currentPatDataMgr, nullptr, this);
    // Needs m_lock, so it comes before the critical section is deleted.
    DestroyTree();
    ::DeleteCriticalSection(&m_lock);
}

void CPatDataMgr::DestroyTree()
{
    CBasePatNode* old;
    {
        CTreeLock lock(*this);
        old = m_pRoot;
        m_pRoot = nullptr;
    }
    // The tree is unhooked under the lock and deleted outside it, so other threads are not kept
    // waiting while it is freed.
    delete old;
}

void CPatDataMgr::SetKind(int kind)
{
    // Kinds outside the range LINE to SAKATA become 0, for which GetKindFolderPath adds no
    // subfolder.
    m_nKind = kind >= PATTERN_KIND_LINE && kind <= PATTERN_KIND_SAKATA ? kind : 0;
}

void CPatDataMgr::SetMode(int mode)
{
    m_nMode = mode == PATTERN_MODE_SYSTEM || mode == PATTERN_MODE_USER ? mode : 0;
}

_tagPatNodeKey CPatDataMgr::GetCurrentKey() const
{
    CTreeLock lock(*this);
    return m_currentKey;
}

void CPatDataMgr::SetCurrentKey(const _tagPatNodeKey& key)
{
    if (&key == &m_currentKey)
        return;
    _tagPatNodeKey copy = key;
    CTreeLock lock(*this);
    m_currentKey = copy;
}

CString CPatDataMgr::GetUserPluginPath() const
{
    // Without a host the setting reads empty.
    if (!m_pOwner)
        return CString();
    CString user = m_pOwner->GetHostSetting("System.UserPath");
    // Trailing separators go first: "D:\Data\" gives "D:\Data\Plugin", and a setting of nothing
    // but separators counts as empty.
    user.TrimRight("\\/");
    if (user.IsEmpty())
        return CString();
    return user + "\\Plugin";
}

CString CPatDataMgr::GetPluginFolderPath() const
{
    return GetUserPluginPath();
}

CString CPatDataMgr::GetKindFolderPath() const
{
    CString path = GetUserPluginPath();
    if (path.IsEmpty())
        return path;
    if (m_nKind == PATTERN_KIND_K)
        path += "\\K";
    else if (m_nKind == PATTERN_KIND_LINE)
        path += "\\Line";
    return path;
}

CBasePatNode* CPatDataMgr::FindGroup(LPCSTR name) const
{
    CTreeLock lock(*this);
    return m_pRoot ? m_pRoot->FindChild(name) : nullptr;
}

CPatNodeMap CPatDataMgr::GetGroupMap() const
{
    CTreeLock lock(*this);
    return m_pRoot ? m_pRoot->GetChildMap() : CPatNodeMap();
}

void CPatDataMgr::GetGroupNames(CArray<CString, const CString&>& names) const
{
    CTreeLock lock(*this);
    if (m_pRoot)
        m_pRoot->GetChildNames(names);
}

int CPatDataMgr::GetGroupCount() const
{
    CTreeLock lock(*this);
    return m_pRoot ? m_pRoot->GetChildCount() : 0;
}

CBasePatNode* CPatDataMgr::GetGroupAt(int index) const
{
    CTreeLock lock(*this);
    return m_pRoot ? m_pRoot->GetChildAt(index) : nullptr;
}

CBasePatNode* CPatDataMgr::GetCurrentPatternNode() const
{
    CTreeLock lock(*this);
    // A key left from another kind or mode must not be looked up here, since a group of the same
    // name could exist in this tree.
    if (!m_pRoot || m_currentKey.kind != m_nKind || m_currentKey.mode != m_nMode)
        return nullptr;
    CBasePatNode* group = m_pRoot->FindChild(m_currentKey.group);
    return group ? group->FindChild(m_currentKey.name) : nullptr;
}

// ---------------------------------------------------------------------------
// Loading

int CPatDataMgr::LoadFromFolder(LPCSTR folderPath)
{
    // The old tree goes first, so a failure below leaves the manager without one.
    DestroyTree();
    {
        CTreeLock lock(*this);
        m_currentKey.kind = m_nKind;
        m_currentKey.mode = m_nMode;
    }
    CString path(folderPath);
    path.TrimRight("\\/");
    // An empty path would search the drive root; a wildcard would find other entries.
    if (path.IsEmpty() || path.FindOneOf("*?") >= 0)
        return 0;

    CBasePatNode* root = new (std::nothrow) CBasePatNode;
    if (!root)
        return 0;
    WIN32_FIND_DATAA found;
    CFindHandle find(path, found);
    try {
        // A path that is not found is no failure: an empty root is made so that AddGroup has
        // something to add to.
        if (!find.IsOpen()) {
            root->SetName(m_nKind == PATTERN_KIND_LINE ? "Line" : m_nKind == PATTERN_KIND_K ? "K" : "");
            root->SetLevel(PATNODE_GROUP_FOLDER);
        } else if (!WalkEntry(root, path, found, 0)) {
            delete root;
            return 0;
        }
    } catch (const std::bad_alloc&) {
        delete root;
        return 0;
    } catch (CException* e) {
        e->Delete();
        delete root;
        return 0;
    }
    CTreeLock lock(*this);
    m_pRoot = root;
    return 1;
}

int CPatDataMgr::ParseResultXml(CBasePatNode* root, CXmlTreeNode* document) const
{
    if (!root || !document || document->GetNodeName() != "Result")
        return 0;
    int position = -1;
    CXmlTreeNode* type = document->GetChildNode("Type", position, 1);
    // A missing Type is accepted, as is a missing Patterns below; a Type that is there must match
    // this manager's kind.
    if (type && type->GetText() != GetPatternKindLetter(m_nKind))
        return 0;
    position = -1;
    CXmlTreeNode* patterns = document->GetChildNode("Patterns", position, 1);
    if (patterns && !ParseXmlElement(root, patterns))
        return 0;
    return 1;
}

int CPatDataMgr::ParseXmlElement(CBasePatNode* node, CXmlTreeNode* element, int depth) const
{
    // Too deep a nesting fails the whole document, because the 0 is passed up through each level;
    // the folder walk only leaves such a folder out.
    if (!node || !element || depth > MAX_TREE_DEPTH)
        return 0;
    CString name;
    if (!element->GetAttribute("Name", name))
        name = element->GetNodeName();
    node->SetName(name);
    if (element->GetNodeName().CompareNoCase("Pattern") == 0) {
        // A pattern is a leaf; elements inside it are not read.
        node->SetLevel(PATNODE_PATTERN_XML);
        return 1;
    }
    node->SetLevel(PATNODE_GROUP_XML);
    for (int i = 0; i < element->GetChildNodeSize(); ++i) {
        std::unique_ptr<CBasePatNode> child(new (std::nothrow) CBasePatNode);
        if (!child)
            return 0;
        child->SetParent(node);
        if (!ParseXmlElement(child.get(), element->GetChildNode(i), depth + 1))
            return 0;
        // A node without a name cannot be added and is dropped.
        if (!child->GetName().IsEmpty()) {
            CString childName = child->GetName();
            node->AddChild(childName, child.release());
        }
    }
    return 1;
}

int CPatDataMgr::LoadFromXml(LPCSTR text)
{
    CXmlTreeNode document;
    if (!text || !CXmlHelperMgr::LoadString(text, document))
        return 0;
    // Reached only with text that parsed, so unreadable text keeps the old tree, while a document
    // refused later leaves none.
    DestroyTree();
    int accepted = 0;
    CBasePatNode* root = nullptr;
    try {
        root = new CBasePatNode;
        accepted = ParseResultXml(root, &document);
    } catch (const std::bad_alloc&) {
        accepted = 0;
    } catch (CException* e) {
        e->Delete();
        accepted = 0;
    }
    if (!accepted) {
        delete root;
        root = nullptr;
    }
    CTreeLock lock(*this);
    m_pRoot = root;
    m_currentKey.kind = m_nKind;
    m_currentKey.mode = m_nMode;
    return accepted;
}

int CPatDataMgr::ValidateXml(LPCSTR text) const
{
    CXmlTreeNode document;
    if (!text || !CXmlHelperMgr::LoadString(text, document))
        return 0;
    try {
        CBasePatNode scratch;
        return ParseResultXml(&scratch, &document);
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CPatDataMgr::CopyFrom(const CPatDataMgr* other)
{
    if (!other)
        return 0;
    // Without this test DestroyTree would delete the tree that is to be copied.
    if (other == this)
        return 1;
    DestroyTree();
    CBasePatNode* root = nullptr;
    {
        // The two locks are not held together here: this one ends before the manager's own is
        // taken, so two managers copying from each other cannot block each other forever.
        CTreeLock source(*other);
        if (other->m_pRoot) {
            root = new (std::nothrow) CBasePatNode;
            if (root && !root->CopyFrom(other->m_pRoot, nullptr)) {
                delete root;
                root = nullptr;
            }
        }
    }
    // Kind, mode, key and owner stay as they were when nothing could be copied, but the old tree
    // is gone.
    if (!root)
        return 0;
    _tagPatNodeKey key = other->GetCurrentKey();
    CTreeLock lock(*this);
    m_pRoot = root;
    m_nKind = other->m_nKind;
    m_nMode = other->m_nMode;
    m_currentKey = key;
    m_pOwner = other->m_pOwner;
    return 1;
}

// ---------------------------------------------------------------------------
// Edits

bool CPatDataMgr::CanEdit(const _tagPatNodeKey& key) const
{
    // Reads m_pRoot without locking, so callers hold the tree lock. Only the key's kind is
    // compared, not its mode.
    return m_pRoot && m_nMode != PATTERN_MODE_SYSTEM && key.kind == m_nKind;
}

CBasePatNode* CPatDataMgr::AddGroup(const _tagPatNodeKey& key)
{
    CTreeLock lock(*this);
    if (!CanEdit(key) || key.group.IsEmpty())
        return nullptr;
    CBasePatNode* group = m_pRoot->FindChild(key.group);
    // An existing group is the answer, not an error; the name check below is for new names.
    if (group)
        return group;
    if (!IsSafePatName(key.group))
        return nullptr;
    return AddNewChild(m_pRoot, key.group, PATNODE_GROUP_FOLDER);
}

CBasePatNode* CPatDataMgr::AddPattern(const _tagPatNodeKey& key)
{
    CTreeLock lock(*this);
    if (!CanEdit(key) || key.name.IsEmpty())
        return nullptr;
    CBasePatNode* existing = m_pRoot->FindChild(key.group);
    // A group read from XML takes no pattern files.
    if (existing && existing->GetLevel() != PATNODE_GROUP_FOLDER)
        return nullptr;
    CBasePatNode* pattern = existing ? existing->FindChild(key.name) : nullptr;
    if (pattern)
        return pattern;
    // Check the new name before a new group is made for it.
    if (!IsSafePatName(key.name))
        return nullptr;
    CBasePatNode* group = AddGroup(key);
    if (!group)
        return nullptr;
    return AddNewChild(group, key.name, PATNODE_PATTERN_FILE);
}

int CPatDataMgr::DeleteGroup(const _tagPatNodeKey& key)
{
    CTreeLock lock(*this);
    if (!CanEdit(key))
        return 0;
    // m_currentKey is left alone; if it names a deleted group, GetCurrentPatternNode finds nothing
    // and answers null.
    return m_pRoot->RemoveChild(key.group);
}

int CPatDataMgr::DeletePattern(const _tagPatNodeKey& key)
{
    CTreeLock lock(*this);
    if (!CanEdit(key))
        return 0;
    CBasePatNode* group = m_pRoot->FindChild(key.group);
    // Also 0 when the group does not exist; a group stays in the tree after its last pattern is
    // gone.
    return group ? group->RemoveChild(key.name) : 0;
}

int CPatDataMgr::RenameGroup(const _tagPatNodeKey& key, LPCSTR newName)
{
    CTreeLock lock(*this);
    if (!CanEdit(key) || !newName || !*newName || !IsSafePatName(newName))
        return 0;
    // The tree comes first: when the rename is refused, the current key keeps the old name, which
    // is still the valid one.
    if (!m_pRoot->RenameChild(key.group, newName))
        return 0;
    // The current group was found without regard to case, so it follows the same way.
    if (m_currentKey.group.CompareNoCase(key.group) == 0)
        m_currentKey.group = newName;
    return 1;
}
