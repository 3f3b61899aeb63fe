// The XML tree's reader of texts handed over as strings: the text, in
// UTF-16, is parsed straight into the tree, with no document object beside
// it. It takes what the system's parser takes from a string and refuses what
// it refuses (well-formed XML 1.0, its limits of one name and one text, the
// same trees), with three differences: no document type is read at all,
// names are not resolved against namespaces, and the declared encoding is
// not consulted (the text has been decoded already).
#pragma once

#include <XmlHelper.h>

#include <string>
#include <vector>

class CXmlTextParser {
public:
    // maxDepth: the deepest element level allowed, the document element
    // being level 0.
    CXmlTextParser(const wchar_t* text, size_t length, int maxDepth);

    // False when the text is not a well-formed document; root is left as it
    // was then.
    bool Parse(CXmlTreeNode& root);

private:
    bool ParseDeclaration();
    // White space, comments and processing instructions.
    bool ParseMisc();
    bool ParseElement(CXmlTreeNode& node, int depth);
    bool ParseAttributes(CXmlTreeNode& node, bool& empty);
    bool ParseAttributeValue(std::wstring& out);
    // A reference at '&', its characters appended to out.
    bool ParseReference(std::wstring& out, size_t& bytes);
    bool ParseName(const wchar_t*& name, size_t& length);
    bool ParseComment();
    bool ParseInstruction();
    bool ParseSection(std::wstring& out);

    // An element's own text: a stretch of the text while it is one piece,
    // else the level's buffer.
    struct OwnText {
        const wchar_t* span = nullptr;
        size_t length = 0;
        bool buffered = false;
        // inText: p points into the text (it may stay a stretch).
        void Add(const wchar_t* p, size_t n, bool inText, std::wstring& buffer);
    };
    // A run of text between markup: a stretch of the text until a reference
    // or a line end makes it a buffer of its own.
    void StartRun();
    void BufferRun();
    // The run becomes part of the element's own text.
    void EndRun(OwnText& own, std::wstring& buffer);

    bool SkipSpaces();
    bool At(const char* ascii) const;
    bool Eq();
    bool ParseQuoted(std::wstring& value);

    const wchar_t* m_p;
    const wchar_t* m_end;
    int m_maxDepth;
    // Reused across elements: one own-text buffer per level (made at once, so
    // that a level's buffer stays where it is), the current run, a section
    // and an attribute value.
    std::vector<std::wstring> m_own;
    std::wstring m_run;
    const wchar_t* m_runSpan = nullptr;
    size_t m_runLength = 0;
    size_t m_runBytes = 0;
    std::wstring m_section;
    std::wstring m_value;
};
