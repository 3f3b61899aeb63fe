/*
 * Loads a UTF-8 text into an MSXML document and copies its element tree into plain XmlNode values
 * that hold no COM pointers. ParseXml widens the text, loads it and hands the document element to
 * Convert, which recurses through the child elements. Child, All and Attr then search one node's
 * own children or attributes and go no deeper. The pointers that Child and All return point into
 * the tree, so the tree must outlive them and its child lists must not change meanwhile.
 */
#include "XmlTree.h"

#include <windows.h>
#include <initguid.h>
#include <msxml2.h>

DEFINE_GUID(CLSID_HostTestDOM, 0xF5078F32, 0xC551, 0x11D3, 0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21);

namespace {

std::string Narrow(BSTR s)
{
    if (!s)
        return std::string();
    // A length of -1 makes the count include the terminating null, so "ab" gives n = 3 and a
    // string of 2 characters. A failed call gives 0 and so an empty string.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string r(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, s, -1, &r[0], n, nullptr, nullptr);
    return r;
}

void Convert(IXMLDOMNode* node, XmlNode& out)
{
    BSTR name = nullptr;
    node->get_nodeName(&name);
    out.name = Narrow(name);
    ::SysFreeString(name);
    IXMLDOMNamedNodeMap* attrs = nullptr;
    // MSXML can report success and still hand back no map, for a node kind without attributes, so
    // the pointer is tested as well.
    if (SUCCEEDED(node->get_attributes(&attrs)) && attrs) {
        long n = 0;
        attrs->get_length(&n);
        for (long i = 0; i < n; ++i) {
            IXMLDOMNode* a = nullptr;
            if (SUCCEEDED(attrs->get_item(i, &a)) && a) {
                BSTR an = nullptr, av = nullptr;
                a->get_nodeName(&an);
                a->get_text(&av);
                out.attrs[Narrow(an)] = Narrow(av);
                ::SysFreeString(an);
                ::SysFreeString(av);
                a->Release();
            }
        }
        attrs->Release();
    }
    IXMLDOMNodeList* kids = nullptr;
    if (SUCCEEDED(node->get_childNodes(&kids)) && kids) {
        long n = 0;
        kids->get_length(&n);
        for (long i = 0; i < n; ++i) {
            IXMLDOMNode* k = nullptr;
            if (FAILED(kids->get_item(i, &k)) || !k)
                continue;
            DOMNodeType type;
            k->get_nodeType(&type);
            if (type == NODE_ELEMENT) {
                // The child is filled in place. The recursion grows only the child's own
                // containers, so the reference from back() stays valid.
                out.children.emplace_back();
                Convert(k, out.children.back());
            } else if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
                // Only text directly under the element is joined, in document order:
                // <a>x<b>y</b>z</a> gives "xz" for a and "y" for b.
                BSTR t = nullptr;
                k->get_text(&t);
                out.text += Narrow(t);
                ::SysFreeString(t);
            }
            k->Release();
        }
        kids->Release();
    }
}

} // namespace

const XmlNode* XmlNode::Child(const std::string& n) const
{
    for (const XmlNode& c : children)
        if (c.name == n)
            return &c;
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::All(const std::string& n) const
{
    // An empty name matches every child, so All("") lists them all in document order.
    std::vector<const XmlNode*> r;
    for (const XmlNode& c : children)
        if (n.empty() || c.name == n)
            r.push_back(&c);
    return r;
}

std::string XmlNode::Attr(const std::string& a) const
{
    auto it = attrs.find(a);
    // A missing attribute and an empty one both give an empty string; Has tells them apart.
    return it == attrs.end() ? std::string() : it->second;
}

bool ParseXml(const std::string& utf8, XmlNode& root, std::string* error)
{
    ::CoInitialize(nullptr);
    IXMLDOMDocument* doc = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_HostTestDOM, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  (void**)&doc)) ||
        !doc) {
        if (error)
            *error = "MSXML is not available";
        return false;
    }
    // The source length is passed explicitly, so n counts no terminating null and is the exact
    // length of the wide string.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), (int)utf8.size(), nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), (int)utf8.size(), &wide[0], n);
    BSTR text = ::SysAllocString(wide.c_str());
    VARIANT_BOOL ok = VARIANT_FALSE;
    doc->put_async(VARIANT_FALSE);
    doc->loadXML(text, &ok);
    ::SysFreeString(text);
    bool parsed = ok == VARIANT_TRUE;
    if (parsed) {
        IXMLDOMElement* element = nullptr;
        doc->get_documentElement(&element);
        if (element) {
            // A root that was used before would otherwise keep its old children and attributes.
            // When the load fails, this line is not reached and root stays as it was.
            root = XmlNode();
            Convert(element, root);
            element->Release();
        } else {
            parsed = false;
        }
    } else if (error) {
        IXMLDOMParseError* pe = nullptr;
        doc->get_parseError(&pe);
        BSTR reason = nullptr;
        if (pe) {
            pe->get_reason(&reason);
            pe->Release();
        }
        *error = Narrow(reason);
        ::SysFreeString(reason);
    }
    doc->Release();
    return parsed;
}
