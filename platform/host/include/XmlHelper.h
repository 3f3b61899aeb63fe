// Host utility library, XML tree: documents parsed with the system's XML
// parser into plain trees of elements, and trees written back as documents.
// Texts are in the thread's ANSI code page.
#pragma once

#include <afx.h>

#include <InputLimits.h>

#include <memory>
#include <utility>
#include <vector>

class CXmlTreeNode {
public:
    CXmlTreeNode() = default;
    explicit CXmlTreeNode(LPCSTR name) : m_name(name) {}
    CXmlTreeNode(const CXmlTreeNode& other);
    CXmlTreeNode& operator=(const CXmlTreeNode& other);
    CXmlTreeNode(CXmlTreeNode&&) noexcept = default;
    CXmlTreeNode& operator=(CXmlTreeNode&&) noexcept = default;

    CString GetNodeName() const { return m_name; }
    void SetNodeName(LPCSTR name) { m_name = name; }
    // The element's own text (its text and CDATA children, not those of its
    // child elements), without the white space at either end.
    const CString& GetText() const { return m_text; }
    void SetText(LPCSTR text) { m_text = text; }

    // Nonzero when the attribute exists; value is left untouched otherwise.
    int GetAttribute(LPCSTR name, CString& value) const;
    void SetAttribute(LPCSTR name, LPCSTR value);
    int GetAttributeCount() const { return (int)m_attributes.size(); }
    // Attributes in document order; 0 out of range.
    int GetAttributeAt(int index, CString& name, CString& value) const;

    // The first child with that tag after position; position receives its
    // index. With flag nonzero a search that finds nothing after the position
    // starts again from the first child, so callers may share one position.
    // Tags are compared exactly. Null when there is none.
    CXmlTreeNode* GetChildNode(LPCSTR tag, int& position, int flag);
    // The first child after position whose attribute has that value (exact),
    // with the same position and flag rules.
    CXmlTreeNode* GetChildNode(LPCSTR attrName, LPCSTR attrValue, int& position, int flag);
    // Children in document order; null out of range.
    CXmlTreeNode* GetChildNode(int index);
    const CXmlTreeNode* GetChildNode(int index) const;
    int GetChildNodeSize() const { return (int)m_children.size(); }
    // Appends a child element; null for an empty tag.
    CXmlTreeNode* AddChildNode(LPCSTR tag);
    void Clear();

private:
    template <class Match>
    CXmlTreeNode* Find(int& position, int flag, Match match);

    CString m_name;
    CString m_text;
    std::vector<std::pair<CString, CString>> m_attributes;
    std::vector<std::unique_ptr<CXmlTreeNode>> m_children;
};

class CXmlHelperMgr {
public:
    // Bracket XML work on a thread (COM for the parser); calls nest.
    static void Initialize();
    static void Uninitialize();

    // Parse a text; on success root becomes the document element. A text
    // above maxBytes, or whose prolog declares a document type, is refused
    // before the parser sees it; a UTF-8 byte order mark is skipped.
    static int LoadString(LPCSTR text, CXmlTreeNode& root, int maxBytes = input_limits::kReplyBytes);
    // The same for a file, read whole in its own encoding.
    static int Load(LPCSTR path, CXmlTreeNode& root, int maxBytes = input_limits::kReplyBytes);
    // Writes root as the document element of a UTF-8 file.
    static int Save(LPCSTR path, const CXmlTreeNode& root);

    // Documents nested deeper than this do not load.
    enum { MAX_DEPTH = 256 };
};
