/*
 * Checks that a document type declaration in the prolog is refused by every reader in the table
 * and by the pattern file reader, in UTF-8 and UTF-16. The same characters inside a comment, a
 * processing instruction or a CDATA section must still be read as content. The refusal tests also
 * read texts without the declaration, so that a refusal can be put down to the declaration itself.
 */
#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "InputTestSupport.h"
#include "PatternFile.h"
#include "TestSupport.h"

#include <string>

using input_test::Readers;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

class Doctype : public input_test::XmlFixture {};

// Nested entities: each level names the one below ten times, so that the
// top one stands for 10^levels copies of the bottom text.
std::string NestedEntities(int levels)
{
    // With two levels, e1 is ten references to e0 and e2 ten references to e1, so e2 stands for
    // 100 copies of "laugh". The text itself grows by only ten references a level.
    std::string dtd = "<!ENTITY e0 \"laugh\">";
    for (int i = 1; i <= levels; ++i) {
        dtd += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            dtd += "&e" + std::to_string(i - 1) + ";";
        dtd += "\">";
    }
    return dtd;
}

// Prologs before a document element; each declares a document type.
std::vector<std::string> DeclaringPrologs()
{
    const std::string entity = "[<!ENTITY x \"y\">]>";
    // The prologs differ in what precedes the declaration. The comment with "a > b" holds a
    // closing bracket, which would mislead a scan that ends markup at the first one.
    return {
        "<!DOCTYPE r " + entity,
        "\xEF\xBB\xBF<!DOCTYPE r " + entity,
        "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r " + entity,
        "<!-- a > b --> <?pi ?>\n\t<!--x--><!DOCTYPE r " + entity,
        "<!DOCTYPE r SYSTEM \"file:///c:/windows/win.ini\">",
        "<!doctype r " + entity,
        // About 150 KB of declarations that would expand without end.
        "<!DOCTYPE r [" + NestedEntities(2000) + "]>",
    };
}

} // namespace

TEST_F(Doctype, EveryReaderRefusesADocumentTypeInTheProlog)
{
    for (const auto& r : Readers()) {
        SCOPED_TRACE(r.name);
        // The bare text must be accepted first, or the refusals below would prove nothing about
        // the prolog.
        ASSERT_TRUE(r.read(r.valid));
        for (const std::string& prolog : DeclaringPrologs()) {
            // The label is cut to 40 characters because the last prolog is far too long to print.
            SCOPED_TRACE(prolog.substr(0, 40));
            EXPECT_FALSE(r.read(prolog + r.valid));
        }
    }
}

TEST_F(Doctype, PatternFilesInAnyEncodingAreRefused)
{
    TempFolder dir;
    // The entity stands for the same data as in the plain body below, so a reader that expanded it
    // would find an acceptable pattern and return 1 instead of 0.
    const std::string body = "<!DOCTYPE Pattern [<!ENTITY d \"1:1,2,3,4\">]><Pattern><Type>K</Type><Data>&d;</Data></Pattern>";
    // Works for ASCII only: each character gets a zero byte, before it in big endian and after it
    // in little endian, so "<" becomes 00 3C or 3C 00.
    auto utf16 = [](const std::string& ascii, bool bigEndian, bool bom) {
        std::string out;
        if (bom)
            out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii) {
            out += bigEndian ? '\0' : c;
            out += bigEndian ? c : '\0';
        }
        return out;
    };
    // Only the UTF-16 texts without a mark get this declaration; the marked ones rely on the mark
    // alone.
    const std::string decl16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + body},
        {"UTF-16 LE with mark", utf16(body, false, true)},
        {"UTF-16 BE with mark", utf16(body, true, true)},
        {"UTF-16 LE", utf16(decl16 + body, false, false)},
        {"UTF-16 BE", utf16(decl16 + body, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString path = dir.File("d.pat");
        WriteFile(path, c.bytes);
        _tagPatternContent content;
        EXPECT_EQ(ReadPatternFile(path, content), 0);
    }
    // Without the document type each encoding reads.
    const std::string plainBody = "<Pattern><Type>K</Type><Data>1:1,2,3,4</Data></Pattern>";
    for (const std::string& bytes : {"\xEF\xBB\xBF" + plainBody, utf16(plainBody, false, true), utf16(plainBody, true, true),
                                     utf16(decl16 + plainBody, false, false)}) {
        CString path = dir.File("p.pat");
        WriteFile(path, bytes);
        // A new content for each file, so that Data cannot be left over from the encoding before.
        _tagPatternContent content;
        EXPECT_EQ(ReadPatternFile(path, content), 1);
        EXPECT_EQ(content.Data, "1:1,2,3,4");
    }
}

TEST_F(Doctype, MarkupThatOnlyLooksLikeADeclarationIsRead)
{
    input_test::ExpectRootTexts({
        {"<!-- <!DOCTYPE r [<!ENTITY x \"y\">]> --><r>a</r>", "a"},
        {"<?pi <!DOCTYPE r> ?><r>b</r>", "b"},
        {"<r><![CDATA[<!DOCTYPE r>]]></r>", "<!DOCTYPE r>"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><!--c--><r>d</r>", "d"},
    });
}
