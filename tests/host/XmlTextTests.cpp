/*
 * Compares the tree that LoadString builds from a text with the one that Load builds from the same
 * text in a file, then checks size limits and declared encodings. Either outcome is flattened to
 * one string, the described tree or the word refused, so a single comparison covers acceptance,
 * names, attributes, texts and child order. Strings are handed over in the code page while files
 * are written in UTF-8, so each text is converted on its way to the file. The limit and encoding
 * tests skip this comparison and state their expected results directly.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "TestSupport.h"

#include <string>
#include <vector>

using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Both loaders run between the same Initialize and Uninitialize, so a difference between them
// comes from the way the text is read.
class XmlText : public ::testing::Test {
protected:
    void SetUp() override { CXmlHelperMgr::Initialize(); }
    void TearDown() override { CXmlHelperMgr::Uninitialize(); }
};

// The tree as one line: name, attributes, own text and children.
std::string Describe(const CXmlTreeNode& node)
{
    // An element a with attribute b of 1, text x and an empty child c gives a @b='1' {x c {}}. The
    // braces are written even for an empty node, so a missing text and a missing child stay
    // visible.
    std::string out = (LPCSTR)node.GetNodeName();
    // Attributes are listed by index, so two trees that hold them in a different order do not
    // compare equal.
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
        CString name, value;
        node.GetAttributeAt(i, name, value);
        out += " @" + std::string(name) + "='" + std::string(value) + "'";
    }
    // A node has one text of its own, printed ahead of its children; where it stood among them in
    // the source does not show here.
    out += " {" + std::string(node.GetText());
    for (int i = 0; i < node.GetChildNodeSize(); ++i)
        out += " " + Describe(*node.GetChildNode(i));
    return out + "}";
}

// The text in UTF-8, as a file the system parser reads holds it.
std::string Utf8(const std::string& text)
{
    // The bytes are decoded by the code page first and encoded again afterwards. Under code page
    // 1252 the byte E9 becomes the two bytes C3 A9.
    std::wstring wide = CString(text.c_str()).ToWide();
    // This first call only measures. Passing the length explicitly keeps a terminator out of the
    // count, so n is exactly the size of the result.
    int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    // An empty text measures 0 and needs no second call; the empty string is returned as it is.
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[0], n, nullptr, nullptr);
    return out;
}

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    // The final size is reserved up front because the limit tests build texts of millions of bytes
    // from short pieces.
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Three levels give three opening tags followed by three closing ones. The result is well formed
// at any depth from one up, so a refusal can come from the depth alone.
std::string Nested(int levels)
{
    return Repeat("<a>", levels) + Repeat("</a>", levels);
}

// What a loaded text gives: "refused", or the tree.
std::string FromString(const std::string& text)
{
    CXmlTreeNode root;
    // A described tree contains at least a pair of braces, so even an element named refused cannot
    // be mistaken for a refusal.
    return CXmlHelperMgr::LoadString(text.c_str(), root) ? Describe(root) : "refused";
}

std::string FromFile(const TempFolder& dir, const std::string& text)
{
    // One file name serves all the texts in turn, so WriteFile has to replace the earlier content
    // for the comparison to mean anything.
    const CString path = dir.File("t.xml");
    WriteFile(path, Utf8(text));
    CXmlTreeNode root;
    return CXmlHelperMgr::Load(path, root) ? Describe(root) : "refused";
}

void ExpectSameAsFiles(const std::vector<std::string>& texts)
{
    TempFolder dir;
    for (const std::string& text : texts) {
        // Long inputs are cut for the failure message: Nested(300) has 2100 bytes and is shown as
        // its first 60 followed by the size in brackets.
        const std::string shown = text.size() > 80 ? text.substr(0, 60) + "... (" + std::to_string(text.size()) + ")" : text;
        const std::string fromString = FromString(text);
        const std::string fromFile = FromFile(dir, text);
        // Comparing inside EXPECT_TRUE keeps the test library from printing both strings in full;
        // the message carries at most 200 bytes of each.
        EXPECT_TRUE(fromString == fromFile) << shown << "\n  as a string: " << fromString.substr(0, 200)
                                            << "\n  from a file: " << fromFile.substr(0, 200);
    }
}

} // namespace

// A text handed over as a string reads as the system parser reads the same
// text from a file: the same refusals, the same trees.
TEST_F(XmlText, ReadsAsTheSystemParserReadsAFile)
{
    // No expected result is written down, because the outcome from the file is the measure; a new
    // case needs just its text. A hex escape in a literal takes in every hex digit that follows
    // it, so a literal is split where a letter such as a or b comes next and must stay a character
    // of its own.
    ExpectSameAsFiles({
        // Declarations.
        "<?xml version=\"1.0\"?><a/>", "<?xml version=\"1.1\"?><a/>", "<?xml version=\"1.\"?><a/>",
        "<?xml version=\"2.0\"?><a/>", "<?xml version=\"1\"?><a/>", "<?xml version=\"1.0a\"?><a/>",
        "<?xml version = '1.0' ?><a/>", "<?xml version='1.0'?>\r\n<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><a/>",
        "<?xml version=\"1.0\"  standalone='no'?><a/>", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>",
        "<?xml version=\"1.0\" encoding=UTF-8?><a/>", "<?xml version=\"1.0\" encoding=\"8bit\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"\"?><a/>", "<?xml encoding=\"UTF-8\" version=\"1.0\"?><a/>",
        "<?xml version=\"1.0\"encoding=\"UTF-8\"?><a/>", "<?xml version=\"1.0\" foo=\"bar\"?><a/>", "<?xml?><a/>",
        "<?xml ?><a/>", " <?xml version=\"1.0\"?><a/>", "<?xml version=\"1.0\"?>", "<a><?xml version=\"1.0\"?></a>",
        // Processing instructions and comments.
        "<?xml-stylesheet href='a'?><a/>", "<?XML version='1.0'?><a/>", "<?Xml x?><a/>", "<?xmlfoo?><a/>",
        "<?pi?><a/>", "<?p:i x?><a/>", "<? pi?><a/>", "<?pi x y z?><a/>", "<?pi\tx?><a/>", "<?1pi?><a/>",
        "<?pi x?x?><a/>", "<?pi \x01?><a/>", "<a><!--note-->x<?pi data?>y</a>", "<!-- a -- b --><a/>", "<!---><a/>",
        "<!-- a ---><a/>", "<!----><a/>", "<!--a-b--><a/>", "<!-- \x01 --><a/>", "<!-- c --><a/><!-- d -->",
        "<a>x</a>\n\n<!--c-->\n<?pi?>\n", "<!--c--><?pi?>  <a/>", "<a>--</a>", "<a>x<!--c--> <!--d-->y</a>",
        // Texts, references and sections.
        "<a> K </a>", "<a>x<![CDATA[ <y> ]]>z</a>", "<a>a &amp; b &lt;c&gt;</a>", "<a>&#x41;B</a>",
        "<a>\n  3:1,2,3\n</a>", "<a/>", "<r>head<b>inner</b>tail<c><d>deep</d></c></r>", "<a>x <!--c--> y</a>",
        "<a>x <b/> y</a>", "<a>  <![CDATA[  ]]>  </a>", "<a>line1\r\nline2</a>", "<a>l1\rl2</a>", "<a>x\r\n</a>",
        "<a>\r\ny\r\r</a>", "<a>a   b\n\nc</a>", "<a><![CDATA[a]]> <![CDATA[b]]></a>", "<a>\t </a>", "<a>x&#x20;</a>",
        "<a><b/>&#32;<c/></a>", "<a>x<![CDATA[  ]]></a>", "<a> <![CDATA[ y ]]> </a>", "<a>&amp;&amp;</a>",
        "<a>&#x26;lt;</a>", "<a>&#60;</a>", "<a>&#x3C;b/></a>", "<a>&lt;&gt;&quot;&apos;</a>", "<a>&#x0D;</a>",
        "<a>x&#x0D;y</a>", "<a>&#9;x</a>", "<a>&#x7F;</a>", "<a>&#0065;</a>", "<a>&#x0041;</a>", "<a>&#xFFFD;</a>",
        "<a>&#x85;</a>", "<a>&#x10000;x</a>", "<a>&#xA0;x&#xA0;</a>", "<a>&#xD800;</a>", "<a>&#x110000;</a>",
        "<a>&#xFFFE;</a>", "<a>&#x1F;</a>", "<a>&#99999999999;</a>", "<a>&#X41;</a>", "<a>&amp</a>", "<a>& b</a>",
        "<a>&#;</a>", "<a>&#x;</a>", "<a>&#12a;</a>", "<a>&AMP;</a>", "<a>&unknown;</a>", "<a>]]></a>",
        "<a><![CDATA[]]></a>", "<a><![CDATA[ ]] ]]></a>", "<a><![CDATA[]]]]></a>", "<a><![CDATA[x]]></a>",
        "<![CDATA[x]]><a/>", "<a/><![CDATA[x]]>", "<a><![CDATA[\x01]]></a>", "<a><![cdata[x]]></a>",
        "<a>\x7f</a>", "<a>\x01</a>", "<a>x\x0bz</a>", "<a>x\x0cz</a>",
        // Attributes.
        "<a b=\"x\ty\nz\"/>", "<a b=\"&amp;&#10;&#9;\"/>", "<a attr=\"&lt;&gt;&quot;&apos;\"/>", "<a b='<'/>",
        "<a b='>'/>", "<a b='&'/>", "<a b=\"'\"/>", "<a b='\"'/>", "<a b='x'c='y'/>", "<a  b='x'  />",
        "<a b=\"1\" c='2' d=\"3\"/>", "<a b='1' b='2'/>", "<a b=\"&#60;\"/>", "<a b=\"&#x26;amp;\"/>",
        "<a b=\"  x  \"/>", "<a b=\"\n\"/>", "<a b=\"\r\n\"/>", "<a b=\"&#13;&#10;\"/>", "<a b=\"x&#x20;&#x20;y\"/>",
        "<a b=\"a\rb\"/>", "<a b=\"\x01\"/>", "<a b=''/>", "<a b=\"\"></a>", "<a b=1/>", "<a\n b = \"1\"\n/>",
        "<a\tb='1'/>", "<a xml:lang=\"en\"/>",
        // Markup and names.
        "<a>", "<a></b>", "<a/><b/>", "text<a/>", "<a/>trailing", "<a/>&amp;", "<a/>&#65;", "<a>x</a>]]>",
        "  <a/>  ", "\r\n<a/>\r\n", "\t<a/>", "<a/ >", "< a/>", "<a></a >", "<a></ a>", "</a>", "<a><b></a></b>",
        "<a b='1'/ >", "<a b='1' / >", "<a\n/>", "<a>x</a\n>", "<a>x</a\t>", "<a>x</a  >", "<a:/>", "<:a/>",
        "<a.b-c_d/>", "<-a/>", "<.a/>", "<_a/>", "<1a/>", "<xml/>", "<a b:='1'/>",
        "<a><b>1</b>\n<b>2</b>\n</a>", "<a>x<b/> <c/>y</a>", "<a> <b/> </a>",
        // Characters beyond ASCII, as the code page has them.
        "<a>\xe9</a>", "<a b=\"\xe9\"/>", "<a\xb7" "b/>", "<\xb7" "a/>", "<\xd7/>", "<a\xd7/>", "<\x80/>",
        "<\xe9" "a/>", "<a\xe9/>", "<a b\xe9=\"1\"/>", "<\xaa/>", "<\xb5/>", "<a\xad/>", "<\xbf/>", "<\xc0/>",
        "<\xf7/>", "<\xff/>", "<\xa0/>", "<a>\x80</a>", "<a>\x9f</a>", "<\xd6\xd0>x</\xd6\xd0>",
        "<a \xd6\xd0=\"1\"/>", "<\xa1\xa1/>", "<\xa3\xa1/>", "<\xb0\xa1/>", "<a>\xd6\xd0\xce\xc4</a>",
        "<a n=\"\xd6\xd0\xce\xc4\">\xb1\xed</a>", "<a>\xa1]]]></a>", "<a>\xa1]]></a>", "<a><![CDATA[\xa1]]]></a>",
        // Nesting.
        Nested(50), Nested(256), Nested(257), Nested(258), Nested(300),
    });
}

// The limits of one name and of one text (in UTF-8 bytes) hold as the
// system parser's hold for a text handed over as a string.
TEST_F(XmlText, LimitsOfOneNameAndOneText)
{
    // The cases go ten units below and above a limit, so the exact boundary is left open.
    const int text = 10000000;
    const int name = 50000;
    // A character of two bytes in UTF-8, in whatever form the code page has it.
    const std::string e = (LPCSTR)CString((LPCWSTR)L"\x00e9");
    // The limit counts decoded text in UTF-8. The case of references has 12,000,000 bytes of
    // source but decodes to 4,000,000 and loads. The two-byte case has 5,000,010 characters, which
    // make 10,000,020 bytes in UTF-8, and is refused even where the code page needs one byte for
    // each.
    struct Case {
        const char* what;
        std::string xml;
        bool loads;
    } cases[] = {
        {"text below", "<a>" + std::string(text - 10, 'x') + "</a>", true},
        {"text above", "<a>" + std::string(text + 10, 'x') + "</a>", false},
        {"text of references", "<a>" + Repeat("x&amp;", 2000000) + "</a>", true},
        {"two-byte characters above", "<a>" + Repeat(e, text / 2 + 10) + "</a>", false},
        {"attribute below", "<a b=\"" + std::string(text - 10, 'x') + "\"/>", true},
        {"attribute above", "<a b=\"" + std::string(text + 10, 'x') + "\"/>", false},
        {"section above", "<a><![CDATA[" + std::string(text + 10, 'x') + "]]></a>", false},
        {"comment above", "<a><!--" + std::string(text + 10, 'x') + "--></a>", false},
        {"name below", "<" + std::string(name - 10, 'n') + "/>", true},
        {"name above", "<" + std::string(name + 10, 'n') + "/>", false},
    };
    for (const Case& c : cases) {
        CXmlTreeNode root;
        // The message names the case instead of showing its text, which can run to millions of
        // bytes.
        EXPECT_EQ(CXmlHelperMgr::LoadString(c.xml.c_str(), root) != 0, c.loads) << c.what;
    }
}

// The text is read as it is: its declared encoding names the bytes it once
// had, which the code page has decoded already.
TEST_F(XmlText, ADeclaredEncodingDoesNotChangeTheText)
{
    // Built from the wide character, so its bytes follow the code page in use. Under 1252 it is
    // the single byte E9, which is not valid UTF-8 before a quote or a tag; a loader that obeyed
    // the declaration would fail or give another character.
    const CString e((LPCWSTR)L"\x00e9");
    // The last name merely has the form of an encoding name and must load like the others, so the
    // name need not be one the system knows.
    for (const char* encoding : {"UTF-8", "UTF-16", "ISO-8859-1", "GB2312", "GBK", "x_y.z-1"}) {
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><a b=\"" +
                                 (LPCSTR)e + "\">" + (LPCSTR)e + "</a>";
        CXmlTreeNode root;
        ASSERT_TRUE(CXmlHelperMgr::LoadString(text.c_str(), root)) << encoding;
        EXPECT_EQ(root.GetText(), e) << encoding;
        CString b;
        EXPECT_TRUE(root.GetAttribute("b", b));
        EXPECT_EQ(b, e) << encoding;
    }
}
