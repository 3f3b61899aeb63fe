/*
 * Checks that a leading UTF-8 byte order mark does not stop a reader, whether the reply is read
 * raw or after conversion, and that the code page conversion removes one leading mark and nothing
 * else.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "InputTestSupport.h"
#include "PatUtil.h"

using input_test::Readers;

namespace {

const char kBom[] = "\xEF\xBB\xBF";

class ByteOrderMark : public input_test::XmlFixture {};

} // namespace

TEST_F(ByteOrderMark, EveryReaderTakesAReplyThatStartsWithIt)
{
    for (const auto& r : Readers()) {
        SCOPED_TRACE(r.name);
        // As it arrives (UTF-8, read as it is) and as the module converts it.
        const std::string reply = kBom + r.valid;
        EXPECT_TRUE(r.read(reply));
        EXPECT_TRUE(r.read((LPCSTR)CPatUtil::ConvertCodePage(reply.c_str(), CP_UTF8, CP_ACP)));
    }
}

TEST_F(ByteOrderMark, ConversionFromUtf8DropsOnlyALeadingMark)
{
    struct Case {
        const char* text;
        UINT from;
        const char* expected;
    } cases[] = {
        {"\xEF\xBB\xBF<r/>", CP_UTF8, "<r/>"},
        {"\xEF\xBB\xBF", CP_UTF8, ""},
        {"<r/>\xEF\xBB\xBF", CP_UTF8, "<r/>?"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", CP_UTF8, "?x"},
        {"plain", CP_UTF8, "plain"},
    };
    // The target is fixed at 1252, which has no character for the mark, so one left in the text
    // shows as "?".
    for (const Case& c : cases)
        EXPECT_EQ(CPatUtil::ConvertCodePage(c.text, c.from, 1252), c.expected) << c.text;
}
