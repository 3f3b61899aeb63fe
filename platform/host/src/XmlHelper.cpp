/*
 * Loads XML through the system's MSXML parser into a plain tree of nodes, and writes such a tree
 * back as UTF-8. Loading checks the size, then scans the raw text and refuses a document type or
 * too many nodes before the parser sees it. The parsed DOM is copied into a tree that replaces the
 * caller's only when all of it was read. Saving builds the whole text in memory and then
 * overwrites the file. Both loaders hold COM for their own duration; Initialize and Uninitialize
 * add a counted hold per thread.
 */
#include <XmlHelper.h>

#include <initguid.h>
#include <msxml2.h>
#include <ole2.h>

#include <string.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// DOMDocument 3.0: the system parser's class.
DEFINE_GUID(IID_VarnelXMLDOMDocument2, 0x2933BF95, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60);
DEFINE_GUID(CLSID_VarnelDOMDocument30, 0xF5078F32, 0xC551, 0x11D3, 0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21);

namespace {

// Owns one COM reference. Out first releases what is held, then gives its address to a call that
// stores a pointer already counted; Get lends the pointer without adding a reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    T** Out()
    {
        Reset();
        return &m_p;
    }
    void Reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }
    explicit operator bool() const { return m_p != nullptr; }
    void Swap(ComPtr& other) { std::swap(m_p, other.m_p); }

private:
    T* m_p = nullptr;
};

// Owns one BSTR. A move leaves the source null, and SysFreeString accepts null, so the destructor
// needs no test.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::wstring& s) : m_b(::SysAllocStringLen(s.data(), (UINT)s.size())) {}
    explicit Bstr(LPCWSTR s) : m_b(::SysAllocString(s)) {}
    // Takes ownership of a string already allocated.
    static Bstr Adopt(BSTR b)
    {
        Bstr out;
        out.m_b = b;
        return out;
    }
    Bstr(Bstr&& other) noexcept : m_b(other.m_b) { other.m_b = nullptr; }
    ~Bstr() { ::SysFreeString(m_b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR Get() const { return m_b; }
    BSTR* Out()
    {
        ::SysFreeString(m_b);
        m_b = nullptr;
        return &m_b;
    }

private:
    BSTR m_b = nullptr;
};

std::wstring ToWide(LPCSTR s, UINT cp = CP_ACP)
{
    if (!s || !*s)
        return std::wstring();
    int n = ::MultiByteToWideChar(cp, 0, s, -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(cp, 0, s, -1, &w[0], n);
    // n counts the terminating null, which is cut off here: "ab" gives n = 3 and a length of 2.
    w.resize(n > 0 ? n - 1 : 0);
    return w;
}

// The text in the thread's code page, up to its first null; a short text is
// converted once, through the stack.
CString FromWide(BSTR w)
{
    if (!w || !*w)
        return CString();
    char buffer[512];
    // n includes the terminating null, hence n - 1 below. It is 0 when the text does not fit the
    // buffer, and CString then does the conversion itself.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, w, -1, buffer, sizeof buffer, nullptr, nullptr);
    if (n > 0)
        return CString(buffer, n - 1);
    return CString((LPCWSTR)w);
}

const char kUtf8Bom[] = "\xEF\xBB\xBF";

// A BSTR holding the text converted from the thread's code page; null when
// memory runs out.
BSTR WideBstr(const char* text, int length)
{
    // MultiByteToWideChar fails on a length of 0, so empty text is made directly and null is left
    // to mean failure.
    if (length <= 0)
        return ::SysAllocStringLen(L"", 0);
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (n <= 0)
        return nullptr;
    // SysAllocStringLen adds room for the terminating null itself, so n needs no extra.
    BSTR b = ::SysAllocStringLen(nullptr, (UINT)n);
    if (b && ::MultiByteToWideChar(CP_ACP, 0, text, length, b, n) != n) {
        ::SysFreeString(b);
        return nullptr;
    }
    return b;
}

template <class Ch>
bool StartsWith(const Ch* p, const Ch* end, const char* prefix)
{
    // Compared as unsigned values: where char is signed, the byte 0xEF is negative and would not
    // match the prefix byte.
    for (; *prefix; ++p, ++prefix)
        if (p >= end || (std::make_unsigned_t<Ch>)*p != (unsigned char)*prefix)
            return false;
    return true;
}

// Gives the start of the match, not its end, so a caller that wants to go past it adds the length
// itself.
template <class Ch>
const Ch* FindText(const Ch* p, const Ch* end, const char* what)
{
    for (; p < end; ++p)
        if (StartsWith(p, end, what))
            return p;
    return nullptr;
}

// True when the prolog of the text declares a document type: after an
// optional byte order mark, white space, the XML declaration, processing
// instructions and comments, the next markup begins with "<!" and is not a
// comment. Entities are declared only there, so a text that passes cannot
// make the parser expand any.
template <class Ch>
bool PrologDeclaresType(const Ch* p, const Ch* end)
{
    // The mark is three bytes in UTF-8 and a single unit in UTF-16, so the size of a unit picks
    // the test.
    if (sizeof(Ch) == 1 && StartsWith(p, end, kUtf8Bom))
        p += 3;
    else if (sizeof(Ch) == 2 && p < end && (unsigned)*p == 0xFEFF)
        ++p;
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        if (StartsWith(p, end, "<?")) {
            p = FindText(p + 2, end, "?>");
            // An unclosed instruction hides whatever follows it, and the parser is left to refuse
            // the text.
            if (!p)
                return false;
            p += 2;
        } else if (StartsWith(p, end, "<!--")) {
            p = FindText(p + 4, end, "-->");
            if (!p)
                return false;
            p += 3;
        } else {
            // The first markup that is neither an instruction nor a comment decides: "<!DOCTYPE"
            // gives true, a root element such as "<a>" gives false.
            return StartsWith(p, end, "<!");
        }
    }
}

// True when the text holds more elements and attributes than the parsed tree
// may take, in all or on one element. Markup in comments, character data,
// declarations and processing instructions is stepped over, and so is an
// attribute value.
template <class Ch>
bool ExceedsNodeLimits(const Ch* p, const Ch* end)
{
    // Counts start tags and the equals signs outside quotes: <a b="1" c="x=y"/> makes 3, one
    // element and two attributes.
    long long nodes = 0;
    while (p < end) {
        if (*p != '<') {
            ++p;
            continue;
        }
        // Comments and character data are tested before the general "<!" case, because they may
        // hold a '>' that does not end them.
        if (StartsWith(p, end, "<!--")) {
            // p is left on the terminator, not after it. No terminator contains '<', so the outer
            // loop steps over it as ordinary text; the branches below do the same.
            p = FindText(p + 4, end, "-->");
        } else if (StartsWith(p, end, "<![CDATA[")) {
            p = FindText(p + 9, end, "]]>");
        } else if (StartsWith(p, end, "<?")) {
            p = FindText(p + 2, end, "?>");
        } else if (p + 1 < end && (p[1] == '!' || p[1] == '/')) {
            p = FindText(p + 2, end, ">");
        } else {
            // A start tag: the element and its attributes.
            int attributes = 0;
            ++nodes;
            for (++p; p < end && *p != '>'; ++p) {
                if (*p == '"' || *p == '\'') {
                    // A '>' or '=' inside quotes is part of the value, so the scan goes straight
                    // to the matching quote: in <a b="x>y"> the tag ends at the second '>'.
                    const Ch quote = *p;
                    while (++p < end && *p != quote) {
                    }
                    if (p >= end)
                        break;
                } else if (*p == '=') {
                    ++nodes;
                    // Exactly the limit is allowed and one more is refused, without reading the
                    // rest of the tag.
                    if (++attributes > input_limits::kElementAttributes)
                        return true;
                }
            }
        }
        // Unclosed markup is the parser's to refuse.
        if (!p)
            return false;
        if (nodes > input_limits::kXmlNodes)
            return true;
    }
    return false;
}

// Whether the prolog declares a document type or the text holds too many nodes.
template <class Ch>
bool RefusedBeforeParsing(const Ch* p, const Ch* end)
{
    return PrologDeclaresType(p, end) || ExceedsNodeLimits(p, end);
}

// The same for a file's bytes, in UTF-16 (either order) or an 8-bit encoding.
bool FileRefusedBeforeParsing(const std::vector<BYTE>& bytes)
{
    const size_t n = bytes.size();
    // Without a byte order mark, the zero byte beside the first '<' shows the order: 3C 00 is
    // little-endian, 00 3C big-endian.
    const bool le = n >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == '<' && bytes[1] == 0));
    const bool be = n >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0 && bytes[1] == '<'));
    if (!le && !be) {
        const char* p = (const char*)bytes.data();
        return RefusedBeforeParsing(p, p + n);
    }
    // n / 2 leaves out an odd last byte, which keeps the index 2 * i + 1 in range. Both 3C 00 in
    // little-endian and 00 3C in big-endian order become 0x003C.
    std::vector<wchar_t> units(n / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = le ? (wchar_t)(bytes[2 * i] | (bytes[2 * i + 1] << 8)) : (wchar_t)((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    return RefusedBeforeParsing(units.data(), units.data() + units.size());
}

// The whole file, when it opens and holds at most maxBytes.
bool ReadWholeFile(LPCSTR path, int maxBytes, std::vector<BYTE>& out)
{
    HANDLE h = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // The size is checked before the buffer is made, so an oversized file costs no memory.
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart >= 0 && size.QuadPart <= maxBytes;
    if (ok) {
        out.resize((size_t)size.QuadPart);
        DWORD got = 0;
        // A short read is a failure, as when the file shrinks after its size was taken. An empty
        // file succeeds with no bytes, and Load turns it away.
        ok = out.empty() || (::ReadFile(h, out.data(), (DWORD)out.size(), &got, nullptr) && got == out.size());
    }
    ::CloseHandle(h);
    return ok;
}

// COM on this thread for the length of one operation.
class ComScope {
public:
    ComScope() : m_hr(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        // Only a success is paired. S_FALSE, for a thread already initialised, is a success and
        // needs its CoUninitialize; RPC_E_CHANGED_MODE is a failure, added no count and must not
        // be undone.
        if (SUCCEEDED(m_hr))
            ::CoUninitialize();
    }

private:
    HRESULT m_hr;
};

bool CreateDocument(ComPtr<IXMLDOMDocument>& doc)
{
    if (FAILED(::CoCreateInstance(CLSID_VarnelDOMDocument30, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  (void**)doc.Out())))
        return false;
    // With async off, loading has finished when the call returns, and ReadDocument relies on that.
    doc->put_async(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    // Refuse document type definitions where the parser knows the property.
    ComPtr<IXMLDOMDocument2> doc2;
    // A parser without this interface or property is still used: both loaders have already scanned
    // the prolog for a document type.
    if (SUCCEEDED(doc->QueryInterface(IID_VarnelXMLDOMDocument2, (void**)doc2.Out()))) {
        VARIANT v;
        v.vt = VT_BOOL;
        v.boolVal = VARIANT_TRUE;
        Bstr name(L"ProhibitDTD");
        doc2->setProperty(name.Get(), v);
    }
    return true;
}

// Copies a DOM element into a tree node; false when too deep or not an element.
bool ReadElement(IXMLDOMNode* node, CXmlTreeNode& out, int depth)
{
    // The root is at depth 0, so MAX_DEPTH + 1 levels pass. The limit also bounds this method's
    // recursion.
    if (depth > CXmlHelperMgr::MAX_DEPTH)
        return false;
    Bstr name;
    node->get_nodeName(name.Out());
    out.Clear();
    out.SetNodeName(FromWide(name.Get()));

    ComPtr<IXMLDOMNamedNodeMap> attrs;
    if (SUCCEEDED(node->get_attributes(attrs.Out())) && attrs) {
        long n = 0;
        attrs->get_length(&n);
        for (long i = 0; i < n; ++i) {
            ComPtr<IXMLDOMNode> a;
            // An attribute that cannot be fetched is left out and the element is still read.
            if (FAILED(attrs->get_item(i, a.Out())) || !a)
                continue;
            Bstr an, av;
            a->get_nodeName(an.Out());
            a->get_text(av.Out());
            out.SetAttribute(FromWide(an.Get()), FromWide(av.Get()));
        }
    }

    // Children in order, and the element's own text from its text children;
    // the text of descendants stays with them.
    CString text;
    ComPtr<IXMLDOMNode> c;
    node->get_firstChild(c.Out());
    while (c) {
        DOMNodeType type;
        c->get_nodeType(&type);
        if (type == NODE_ELEMENT) {
            // AddChildNode refuses an empty tag, so "x" holds the place until ReadElement clears
            // the node and sets the real name.
            CXmlTreeNode* child = out.AddChildNode("x");
            if (!child || !ReadElement(c.Get(), *child, depth + 1))
                return false;
        } else if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
            Bstr part;
            c->get_text(part.Out());
            text += FromWide(part.Get());
        }
        ComPtr<IXMLDOMNode> next;
        c->get_nextSibling(next.Out());
        // The swap leaves the old node in next, which releases it at the end of this pass.
        c.Swap(next);
    }
    // The pieces are joined in order and only the outer white space goes: <a>one<b/>two</a> gives
    // "onetwo", so the position of b within the text is lost.
    out.SetText(text.Trim());
    return true;
}

bool ReadDocument(IXMLDOMDocument* doc, CXmlTreeNode& root)
{
    ComPtr<IXMLDOMElement> element;
    if (FAILED(doc->get_documentElement(element.Out())) || !element)
        return false;
    ComPtr<IXMLDOMNode> node;
    if (FAILED(element->QueryInterface(IID_IXMLDOMNode, (void**)node.Out())))
        return false;
    // Filled apart from the caller's root and moved over only on success, so a failed load leaves
    // that root as it was.
    CXmlTreeNode tree;
    if (!ReadElement(node.Get(), tree, 0))
        return false;
    root = std::move(tree);
    return true;
}

void AppendEscaped(std::string& out, const CString& text, bool attribute)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            // WriteElement puts attribute values in double quotes, so a quote has to be escaped
            // there; in element text it can stand as it is.
            if (attribute) {
                out += "&quot;";
                break;
            }
            out += *p;
            break;
        default: out += *p; break;
        }
    }
}

// Serialises the tree in the thread's code page; false when too deep or unnamed.
bool WriteElement(std::string& out, const CXmlTreeNode& node, int depth)
{
    // Shares its depth limit with ReadElement, so a tree too deep to load again is not saved. When
    // a nested call fails, out already holds part of the text, and the caller must discard it.
    if (depth > CXmlHelperMgr::MAX_DEPTH || node.GetNodeName().IsEmpty())
        return false;
    out += '<';
    out += (LPCSTR)node.GetNodeName();
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
        CString name, value;
        node.GetAttributeAt(i, name, value);
        out += ' ';
        out += (LPCSTR)name;
        out += "=\"";
        AppendEscaped(out, value, true);
        out += '"';
    }
    // With neither text nor children, the short form is written: a node named a becomes <a/>.
    if (node.GetText().IsEmpty() && node.GetChildNodeSize() == 0) {
        out += "/>";
        return true;
    }
    out += '>';
    AppendEscaped(out, node.GetText(), false);
    for (int i = 0; i < node.GetChildNodeSize(); ++i)
        if (!WriteElement(out, *node.GetChildNode(i), depth + 1))
            return false;
    out += "</";
    out += (LPCSTR)node.GetNodeName();
    out += '>';
    return true;
}

std::string ToUtf8(const std::string& acp)
{
    // Goes by way of UTF-16, since the Windows calls convert only between a code page and wide
    // text.
    std::wstring w = ToWide(acp.c_str());
    if (w.empty())
        return std::string();
    // The explicit length keeps the terminating null out of n, so nothing has to be cut off as in
    // ToWide.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), nullptr, 0, nullptr, nullptr);
    std::string u(n > 0 ? n : 0, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &u[0], n, nullptr, nullptr);
    return u;
}

} // namespace

// ---------------------------------------------------------------------------

CXmlTreeNode::CXmlTreeNode(const CXmlTreeNode& other)
    : m_name(other.m_name), m_text(other.m_text), m_attributes(other.m_attributes)
{
    // Children are held by unique_ptr, so each one is cloned, and its own children with it. The
    // copy shares nothing with the source.
    m_children.reserve(other.m_children.size());
    for (const auto& c : other.m_children)
        m_children.push_back(std::make_unique<CXmlTreeNode>(*c));
}

CXmlTreeNode& CXmlTreeNode::operator=(const CXmlTreeNode& other)
{
    if (this != &other) {
        // The copy is complete before this node changes, so assigning a node from one of its own
        // descendants works although the old children are destroyed.
        CXmlTreeNode copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Returns 1 when found. On 0, value is left as it was, so a caller can set a default beforehand.
int CXmlTreeNode::GetAttribute(LPCSTR name, CString& value) const
{
    for (const auto& a : m_attributes) {
        if (a.first == (name ? name : "")) {
            value = a.second;
            return 1;
        }
    }
    return 0;
}

int CXmlTreeNode::GetAttributeAt(int index, CString& name, CString& value) const
{
    if (index < 0 || index >= (int)m_attributes.size())
        return 0;
    name = m_attributes[index].first;
    value = m_attributes[index].second;
    return 1;
}

void CXmlTreeNode::SetAttribute(LPCSTR name, LPCSTR value)
{
    if (!name || !*name)
        return;
    for (auto& a : m_attributes) {
        if (a.first == name) {
            // Replaced in place, so the name stays single and the order of attributes, which Save
            // writes out, does not change.
            a.second = value;
            return;
        }
    }
    m_attributes.emplace_back(CString(name), CString(value));
}

// Searches the children after position, so -1 begins at the first, and passing the same variable
// again moves on to the next match. With flag set the search wraps round and ends on position
// itself: among 5 children with position 2 it tries 3, 4, 0, 1, 2. A caller looping with flag set
// therefore gets earlier matches again and needs its own stop. On a miss, position is unchanged.
template <class Match>
CXmlTreeNode* CXmlTreeNode::Find(int& position, int flag, Match match)
{
    int count = (int)m_children.size();
    // Anything below -1 counts as -1, so the first index tried is not negative.
    int start = position < -1 ? -1 : position;
    for (int i = start + 1; i < count; ++i) {
        if (match(*m_children[i])) {
            position = i;
            return m_children[i].get();
        }
    }
    if (flag) {
        for (int i = 0; i <= start && i < count; ++i) {
            if (match(*m_children[i])) {
                position = i;
                return m_children[i].get();
            }
        }
    }
    return nullptr;
}

CXmlTreeNode* CXmlTreeNode::GetChildNode(LPCSTR tag, int& position, int flag)
{
    if (!tag)
        return nullptr;
    return Find(position, flag, [tag](const CXmlTreeNode& c) { return c.m_name == tag; });
}

CXmlTreeNode* CXmlTreeNode::GetChildNode(LPCSTR attrName, LPCSTR attrValue, int& position, int flag)
{
    if (!attrName || !attrValue)
        return nullptr;
    return Find(position, flag, [attrName, attrValue](const CXmlTreeNode& c) {
        CString v;
        return c.GetAttribute(attrName, v) && v == attrValue;
    });
}

CXmlTreeNode* CXmlTreeNode::GetChildNode(int index)
{
    return index >= 0 && index < (int)m_children.size() ? m_children[index].get() : nullptr;
}

const CXmlTreeNode* CXmlTreeNode::GetChildNode(int index) const
{
    return index >= 0 && index < (int)m_children.size() ? m_children[index].get() : nullptr;
}

CXmlTreeNode* CXmlTreeNode::AddChildNode(LPCSTR tag)
{
    if (!tag || !*tag)
        return nullptr;
    // Elements mostly hold a few children: room for them at once.
    if (m_children.capacity() == 0)
        m_children.reserve(4);
    m_children.push_back(std::make_unique<CXmlTreeNode>(tag));
    // The node is allocated on its own, so this pointer stays good when later additions make the
    // vector move its elements.
    return m_children.back().get();
}

void CXmlTreeNode::Clear()
{
    m_name.Empty();
    m_text.Empty();
    m_attributes.clear();
    m_children.clear();
}

// ---------------------------------------------------------------------------

namespace {
// Per thread because COM is initialised per thread; a call to Initialize must be matched on the
// same thread.
thread_local int t_initCount = 0;
thread_local bool t_comOwned = false;
} // namespace

void CXmlHelperMgr::Initialize()
{
    if (t_initCount++ == 0) {
        HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // When the thread already has another COM mode the call fails, and Uninitialize must then
        // leave COM alone. The count still goes up, so calls are paired the same way in both
        // cases.
        t_comOwned = SUCCEEDED(hr);
    }
}

void CXmlHelperMgr::Uninitialize()
{
    if (t_initCount <= 0)
        return;
    if (--t_initCount == 0 && t_comOwned) {
        ::CoUninitialize();
        t_comOwned = false;
    }
}

int CXmlHelperMgr::LoadString(LPCSTR text, CXmlTreeNode& root, int maxBytes)
{
    if (!text || !*text)
        return 0;
    // Looks at no more than maxBytes + 1 bytes: reaching that count shows the text is too long
    // without walking the rest.
    size_t length = strnlen(text, (size_t)maxBytes + 1);
    if (length > (size_t)maxBytes)
        return 0;
    // WideBstr converts from the ANSI code page, where the three bytes of the mark could turn into
    // characters ahead of the markup.
    if (length >= 3 && memcmp(text, kUtf8Bom, 3) == 0) {
        text += 3;
        length -= 3;
    }
    if (RefusedBeforeParsing(text, text + length))
        return 0;
    // Declared before doc so that it is destroyed after it: the document must be released while
    // COM is still held.
    ComScope com;
    ComPtr<IXMLDOMDocument> doc;
    if (!CreateDocument(doc))
        return 0;
    VARIANT_BOOL ok = VARIANT_FALSE;
    {
        // The one wide copy of the text, freed as soon as it is parsed.
        Bstr xml = Bstr::Adopt(WideBstr(text, (int)length));
        // Malformed XML can come back as S_FALSE, which FAILED does not catch, so the flag is
        // tested too.
        if (!xml.Get() || FAILED(doc->loadXML(xml.Get(), &ok)) || ok != VARIANT_TRUE)
            return 0;
    }
    return ReadDocument(doc.Get(), root) ? 1 : 0;
}

int CXmlHelperMgr::Load(LPCSTR path, CXmlTreeNode& root, int maxBytes)
{
    if (!path || !*path)
        return 0;
    std::vector<BYTE> bytes;
    if (!ReadWholeFile(path, maxBytes, bytes) || bytes.empty() || FileRefusedBeforeParsing(bytes))
        return 0;
    ComScope com;
    ComPtr<IXMLDOMDocument> doc;
    if (!CreateDocument(doc))
        return 0;
    // The parser gets the raw bytes and works out the encoding itself from the byte order mark or
    // the XML declaration, unlike LoadString, which converts the text first.
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, (ULONG)bytes.size());
    if (!array)
        return 0;
    void* data = nullptr;
    if (SUCCEEDED(::SafeArrayAccessData(array, &data))) {
        memcpy(data, bytes.data(), bytes.size());
        ::SafeArrayUnaccessData(array);
    }
    // Swapping with an empty vector gives the memory back before parsing; clear() would keep it
    // allocated.
    std::vector<BYTE>().swap(bytes);
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = array;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // data is still null if the array could not be opened. The load is then skipped and counts as
    // failed, but the array is destroyed either way.
    HRESULT hr = data ? doc->load(v, &ok) : E_FAIL;
    ::SafeArrayDestroy(array);
    if (FAILED(hr) || ok != VARIANT_TRUE)
        return 0;
    return ReadDocument(doc.Get(), root) ? 1 : 0;
}

int CXmlHelperMgr::Save(LPCSTR path, const CXmlTreeNode& root)
{
    if (!path || !*path)
        return 0;
    std::string body;
    // Serialised in full before the file is opened, because CREATE_ALWAYS empties an existing
    // file: a tree that is too deep or has an unnamed node leaves the old file untouched.
    if (!WriteElement(body, root, 0))
        return 0;
    std::string data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + ToUtf8(body) + "\r\n";
    HANDLE h = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    // Writing fewer bytes than asked counts as a failure too.
    BOOL ok = ::WriteFile(h, data.data(), (DWORD)data.size(), &written, nullptr) && written == data.size();
    ::CloseHandle(h);
    return ok ? 1 : 0;
}
