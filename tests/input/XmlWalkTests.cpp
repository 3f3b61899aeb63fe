/*
 * Checks how parsed XML is handed over as a tree of nodes: which text belongs to an element, and
 * which nodes count as its children. Short documents go through the shared fixture helper or
 * CXmlHelperMgr::LoadString, and the result is read back through the node accessors. Comments,
 * processing instructions and loose text must neither appear as children nor shift their indexes.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "InputTestSupport.h"

#include <string>

namespace {

class XmlWalk : public input_test::XmlFixture {};

} // namespace

TEST_F(XmlWalk, TextsOfLeavesAsTheParserGivesThem)
{
    input_test::ExpectRootTexts({
        {"<a> K </a>", "K"},
        {"<a>x<![CDATA[ <y> ]]>z</a>", "x <y> z"},
        {"<a>a &amp; b &lt;c&gt;</a>", "a & b <c>"},
        {"<a>&#x41;B</a>", "AB"},
        {"<a><!--note-->x<?pi data?>y</a>", "xy"},
        {"<a>\n  3:1,2,3\n</a>", "3:1,2,3"},
        {"<a/>", ""},
    });
}

TEST_F(XmlWalk, AnElementHoldsOnlyItsOwnText)
{
    CXmlTreeNode root;
    ASSERT_TRUE(CXmlHelperMgr::LoadString("<r>head<b>inner</b>tail<c><d>deep</d></c></r>", root));
    // The root's text is joined from the pieces around its child elements, and "inner" stays with
    // the child.
    EXPECT_EQ(root.GetText(), "headtail");
    ASSERT_EQ(root.GetChildNodeSize(), 2);
    EXPECT_EQ(root.GetChildNode(0)->GetText(), "inner");
    EXPECT_EQ(root.GetChildNode(1)->GetText(), "");
    ASSERT_EQ(root.GetChildNode(1)->GetChildNodeSize(), 1);
    EXPECT_EQ(root.GetChildNode(1)->GetChildNode(0)->GetText(), "deep");
}

TEST_F(XmlWalk, ChildrenInDocumentOrderAmongOtherNodes)
{
    std::string xml = "<r>";
    const int count = 3000;
    // Element i has attribute n = i and text 7 * i, so element 2 reads "14". A lost, doubled or
    // swapped child therefore shows at its own index.
    for (int i = 0; i < count; ++i) {
        xml += "<e n=\"" + std::to_string(i) + "\">" + std::to_string(i * 7) + "</e>";
        if (i % 3 == 0)
            xml += "<!--c-->text";
        if (i % 5 == 0)
            xml += "<?pi?>";
    }
    xml += "</r>";
    CXmlTreeNode root;
    ASSERT_TRUE(CXmlHelperMgr::LoadString(xml.c_str(), root));
    ASSERT_EQ(root.GetChildNodeSize(), count);
    for (int i = 0; i < count; ++i) {
        const CXmlTreeNode* e = root.GetChildNode(i);
        CString n;
        ASSERT_TRUE(e->GetAttribute("n", n));
        ASSERT_EQ(n, std::to_string(i).c_str());
        ASSERT_EQ(e->GetText(), std::to_string(i * 7).c_str());
    }
}
