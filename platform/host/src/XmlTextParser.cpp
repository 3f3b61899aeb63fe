/*
 * Checks a UTF-16 XML text for well-formedness and turns it into a tree of CXmlTreeNode with
 * names, attributes and text in narrow strings. A single cursor, m_p, moves forward through the
 * caller's buffer up to m_end. Parse runs the declaration, the comments and instructions around
 * the root, and the recursive ParseElement in document order. A false return from a parsing step
 * abandons the whole parse, so the cursor is not put back. Names and simple text are kept as
 * pointers into the buffer until they are narrowed, so the buffer must stay alive and unchanged
 * during Parse.
 */
#include "XmlTextParser.h"

#include <string.h>

#include <string_view>
#include <unordered_set>

namespace {

// The system parser's limits, in UTF-8 bytes: one text, section, comment,
// instruction or attribute value, and one name.
const size_t kMaxTextBytes = 10000000;
const size_t kMaxNameBytes = 50000;
// Attributes of one element above which duplicates are found by hashing.
const size_t kHashedAttributes = 16;

inline bool IsSpace(wchar_t c)
{
    return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD;
}

// The UTF-16 units of the character at p when it is one XML allows, else 0.
inline int CharUnits(const wchar_t* p, const wchar_t* end)
{
    // A surrogate counts only as a high one directly followed by a low one, which gives 2. A lone
    // half gives 0, as do control characters other than tab, line feed and carriage return, and
    // the values 0xFFFE and 0xFFFF. Callers treat 0 as the end of a name or as an error, so p must
    // be below end.
    const unsigned c = *p;
    if (c >= 0x20 && c < 0xD800)
        return 1;
    if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
        return 1;
    if (c >= 0xD800 && c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        return 2;
    return 0;
}

// The limits are in UTF-8 bytes while the text is UTF-16, so each character is weighed as it is
// read. For example 'A' counts 1, U+00E9 counts 2, U+20AC counts 3 and a surrogate pair counts 4.
inline size_t Utf8Bytes(unsigned codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// The units must be the nonzero result of CharUnits for the same p. For the pair D83D DE00: 0x3D
// << 10 is 0xF400, plus 0x200 and 0x10000 gives 0x1F600.
inline unsigned CodePoint(const wchar_t* p, int units)
{
    return units == 2 ? 0x10000 + (((unsigned)p[0] - 0xD800) << 10) + ((unsigned)p[1] - 0xDC00) : (unsigned)p[0];
}

bool IsNameStart(unsigned c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Digits, '-' and '.' may continue a name but not begin it, so "a-1" is a name and "1a" is not.
bool IsNameChar(unsigned c)
{
    if (c < 0x80)
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    return IsNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The text in the thread's code page.
CString Narrow(const wchar_t* p, size_t n)
{
    CString out;
    if (n == 0)
        return out;
    // Pure ASCII, the common case, is copied unit by unit without a conversion call. One unit of
    // 0x80 or above sends the whole text through the conversion below.
    size_t i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n) {
        char* buf = out.GetBufferSetLength((int)n);
        for (size_t k = 0; k < n; ++k)
            buf[k] = (char)p[k];
        return out;
    }
    // The first call only measures, because one UTF-16 unit may need more than one byte. CP_ACP is
    // the ANSI code page, so a character it cannot express comes out as a substitute. If the
    // conversion fails, the result stays empty.
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, p, (int)n, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) {
        char* buf = out.GetBufferSetLength(bytes);
        ::WideCharToMultiByte(CP_ACP, 0, p, (int)n, buf, bytes, nullptr, nullptr);
    }
    return out;
}

CString Narrow(const std::wstring& s)
{
    return Narrow(s.data(), s.size());
}

bool AllSpaces(const std::wstring& s)
{
    for (wchar_t c : s)
        if (!IsSpace(c))
            return false;
    return true;
}

} // namespace

// Depth counts from 0 at the root, so a limit of 2 allows three levels and needs three buffers,
// m_own[0] to m_own[2]. At least one buffer is made even when the limit is zero or negative.
CXmlTextParser::CXmlTextParser(const wchar_t* text, size_t length, int maxDepth)
    : m_p(text), m_end(text + length), m_maxDepth(maxDepth), m_own(maxDepth > 0 ? maxDepth + 1 : 1)
{
}

bool CXmlTextParser::Parse(CXmlTreeNode& root)
{
    // The white space test separates the declaration from an instruction whose name merely begins
    // with xml, such as "<?xml-stylesheet", which is left to ParseMisc. A declaration that is not
    // at the very start is refused there, as its target is reserved.
    if (At("<?xml") && m_p + 5 < m_end && IsSpace(m_p[5]) && !ParseDeclaration())
        return false;
    if (!ParseMisc() || m_p >= m_end || *m_p != '<')
        return false;
    // The tree is built aside and moved over only after the whole text is accepted, so the
    // caller's root is unchanged on failure. Anything left after the closing comments and
    // instructions, such as a second root element, makes the parse fail.
    CXmlTreeNode tree;
    if (!ParseElement(tree, 0) || !ParseMisc() || m_p != m_end)
        return false;
    root = std::move(tree);
    return true;
}

// Looks ahead without moving the cursor, and gives false when the text ends before the whole
// string is matched.
bool CXmlTextParser::At(const char* ascii) const
{
    const wchar_t* p = m_p;
    for (; *ascii; ++p, ++ascii)
        if (p >= m_end || *p != (wchar_t)(unsigned char)*ascii)
            return false;
    return true;
}

bool CXmlTextParser::SkipSpaces()
{
    const wchar_t* start = m_p;
    while (m_p < m_end && IsSpace(*m_p))
        ++m_p;
    return m_p != start;
}

// Takes '=' with optional white space on both sides.
bool CXmlTextParser::Eq()
{
    SkipSpaces();
    if (m_p >= m_end || *m_p != '=')
        return false;
    ++m_p;
    SkipSpaces();
    return true;
}

// Gives the characters between the quotes as they stand, with no references resolved and no
// character checks; ParseDeclaration does its own checking. The value ends at the same kind of
// quote that opened it, so the other kind may appear inside.
bool CXmlTextParser::ParseQuoted(std::wstring& value)
{
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const wchar_t quote = *m_p++;
    const wchar_t* start = m_p;
    while (m_p < m_end && *m_p != quote)
        ++m_p;
    if (m_p >= m_end)
        return false;
    value.assign(start, m_p - start);
    ++m_p;
    return true;
}

// '<?xml' version [encoding] [standalone] '?>': the version must be 1.x, the
// encoding a well-formed name (not consulted) and standalone yes or no.
bool CXmlTextParser::ParseDeclaration()
{
    // Parse has already matched "<?xml" and seen the white space after it.
    m_p += 5;
    SkipSpaces();
    std::wstring value;
    if (!At("version"))
        return false;
    m_p += 7;
    if (!Eq() || !ParseQuoted(value))
        return false;
    if (value.size() < 2 || value[0] != '1' || value[1] != '.')
        return false;
    for (size_t i = 2; i < value.size(); ++i)
        if (value[i] < '0' || value[i] > '9')
            return false;
    // Each optional part needs white space before it, so spaced is carried along and renewed after
    // the encoding. The order is fixed too: an encoding placed after standalone meets the "?>"
    // test and fails.
    bool spaced = SkipSpaces();
    if (spaced && At("encoding")) {
        m_p += 8;
        if (!Eq() || !ParseQuoted(value) || value.empty())
            return false;
        const wchar_t first = value[0];
        if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
            return false;
        for (wchar_t c : value)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-'))
                return false;
        spaced = SkipSpaces();
    }
    if (spaced && At("standalone")) {
        m_p += 10;
        if (!Eq() || !ParseQuoted(value) || (value != L"yes" && value != L"no"))
            return false;
        SkipSpaces();
    }
    if (!At("?>"))
        return false;
    m_p += 2;
    return true;
}

// Stops with true at the first thing that is neither a comment nor an instruction, including the
// end of the text; the caller decides whether that is acceptable. A document type is not consumed
// here, and ParseElement then refuses it because '!' cannot begin a name.
bool CXmlTextParser::ParseMisc()
{
    for (;;) {
        SkipSpaces();
        if (At("<!--")) {
            if (!ParseComment())
                return false;
        } else if (At("<?")) {
            if (!ParseInstruction())
                return false;
        } else {
            return true;
        }
    }
}

// The name is returned as a pointer into the text, with its length in UTF-16 units, not bytes. A
// character that does not fit simply ends the name and is left for the caller to judge; only an
// empty or overlong name is a failure.
bool CXmlTextParser::ParseName(const wchar_t*& name, size_t& length)
{
    name = m_p;
    size_t bytes = 0;
    bool first = true;
    while (m_p < m_end) {
        const int units = CharUnits(m_p, m_end);
        if (units == 0)
            break;
        const unsigned c = CodePoint(m_p, units);
        if (first ? !IsNameStart(c) : !IsNameChar(c))
            break;
        first = false;
        bytes += Utf8Bytes(c);
        if (bytes > kMaxNameBytes)
            return false;
        m_p += units;
    }
    length = m_p - name;
    return length > 0;
}

bool CXmlTextParser::ParseComment()
{
    // The caller has matched "<!--". The content is checked and counted but not kept.
    m_p += 4;
    size_t bytes = 0;
    while (m_p < m_end) {
        if (*m_p == '-' && m_p + 1 < m_end && m_p[1] == '-') {
            // "--" only closes a comment.
            if (m_p + 2 < m_end && m_p[2] == '>') {
                m_p += 3;
                return true;
            }
            return false;
        }
        const int units = CharUnits(m_p, m_end);
        if (units == 0)
            return false;
        bytes += Utf8Bytes(CodePoint(m_p, units));
        if (bytes > kMaxTextBytes)
            return false;
        m_p += units;
    }
    return false;
}

bool CXmlTextParser::ParseInstruction()
{
    m_p += 2;
    const wchar_t* target;
    size_t length;
    if (!ParseName(target, length))
        return false;
    // The target "xml" in any case is reserved for the declaration.
    if (length == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        return false;
    // An instruction may end right after its target, but any content must be set off by white
    // space: "<?a?>" and "<?a b?>" pass, "<?a+b?>" does not.
    if (At("?>")) {
        m_p += 2;
        return true;
    }
    if (!SkipSpaces())
        return false;
    size_t bytes = 0;
    while (m_p < m_end) {
        if (At("?>")) {
            m_p += 2;
            return true;
        }
        const int units = CharUnits(m_p, m_end);
        if (units == 0)
            return false;
        bytes += Utf8Bytes(CodePoint(m_p, units));
        if (bytes > kMaxTextBytes)
            return false;
        m_p += units;
    }
    return false;
}

bool CXmlTextParser::ParseSection(std::wstring& out)
{
    // The caller has matched the nine characters of "<![CDATA[". '&' and '<' are plain characters
    // here, so only "]]>" ends the section.
    out.clear();
    m_p += 9;
    size_t bytes = 0;
    while (m_p < m_end) {
        const wchar_t c = *m_p;
        if (c == ']' && At("]]>")) {
            m_p += 3;
            return true;
        }
        // A carriage return, alone or with a line feed after it, becomes one line feed and counts
        // as one byte: "a\r\nb" gives "a\nb", 3 bytes.
        if (c == '\r') {
            out += L'\n';
            ++m_p;
            if (m_p < m_end && *m_p == '\n')
                ++m_p;
            ++bytes;
        } else {
            const int units = CharUnits(m_p, m_end);
            if (units == 0)
                return false;
            bytes += Utf8Bytes(CodePoint(m_p, units));
            out.append(m_p, units);
            m_p += units;
        }
        if (bytes > kMaxTextBytes)
            return false;
    }
    return false;
}

// Starts on the '&', appends the character it stands for to out and adds its UTF-8 size to bytes.
// The caller compares bytes with the limit afterwards.
bool CXmlTextParser::ParseReference(std::wstring& out, size_t& bytes)
{
    ++m_p;
    if (m_p < m_end && *m_p == '#') {
        ++m_p;
        const bool hex = m_p < m_end && *m_p == 'x';
        if (hex)
            ++m_p;
        unsigned value = 0;
        int digits = 0;
        for (; m_p < m_end && *m_p != ';'; ++m_p, ++digits) {
            const wchar_t c = *m_p;
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            // Testing after every digit keeps the product from overflowing: the value is at most
            // 0x10FFFF before it is multiplied by 16. For "&#x41;" the value goes 4, then 4 * 16 +
            // 1 = 65, the letter 'A'.
            value = value * (hex ? 16 : 10) + d;
            if (value > 0x10FFFF)
                return false;
        }
        if (m_p >= m_end || digits == 0)
            return false;
        ++m_p;
        // A reference cannot bring in a character that XML forbids in plain text, so "&#0;" and a
        // surrogate such as "&#xD800;" are refused.
        const bool allowed = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                             (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
        if (!allowed)
            return false;
        // Beyond 0xFFFF the character is split into a surrogate pair. For 0x1F600 the remainder is
        // 0xF600, whose upper bits give 0xD83D and whose lower ten bits give 0xDE00.
        if (value >= 0x10000) {
            out += (wchar_t)(0xD800 + ((value - 0x10000) >> 10));
            out += (wchar_t)(0xDC00 + ((value - 0x10000) & 0x3FF));
        } else {
            out += (wchar_t)value;
        }
        bytes += Utf8Bytes(value);
        return true;
    }
    // Without a document type only the five predefined entities exist.
    const wchar_t* name;
    size_t length;
    if (!ParseName(name, length) || m_p >= m_end || *m_p != ';')
        return false;
    ++m_p;
    const std::wstring_view n(name, length);
    wchar_t c;
    if (n == L"lt")
        c = L'<';
    else if (n == L"gt")
        c = L'>';
    else if (n == L"amp")
        c = L'&';
    else if (n == L"quot")
        c = L'"';
    else if (n == L"apos")
        c = L'\'';
    else
        return false;
    out += c;
    ++bytes;
    return true;
}

// A literal white space character becomes a space (a line end one space);
// references keep theirs. A value of nothing but white space reads as
// empty, as the system parser gives it.
bool CXmlTextParser::ParseAttributeValue(std::wstring& out)
{
    out.clear();
    if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
        return false;
    const wchar_t quote = *m_p++;
    // The bytes are counted after references are resolved, so "&amp;" weighs 1 and not 5.
    size_t bytes = 0;
    for (;;) {
        if (m_p >= m_end)
            return false;
        const wchar_t c = *m_p;
        if (c == quote) {
            ++m_p;
            break;
        }
        if (c == '<')
            return false;
        if (c == '&') {
            if (!ParseReference(out, bytes))
                return false;
        } else if (c == '\r') {
            out += L' ';
            ++bytes;
            ++m_p;
            if (m_p < m_end && *m_p == '\n')
                ++m_p;
        } else if (c == '\n' || c == '\t') {
            out += L' ';
            ++bytes;
            ++m_p;
        } else {
            const int units = CharUnits(m_p, m_end);
            if (units == 0)
                return false;
            bytes += Utf8Bytes(CodePoint(m_p, units));
            out.append(m_p, units);
            m_p += units;
        }
        if (bytes > kMaxTextBytes)
            return false;
    }
    // This also covers white space written as references: a value of just "&#10;" reads as empty,
    // while "a&#10;b" keeps its line feed.
    if (AllSpaces(out))
        out.clear();
    return true;
}

bool CXmlTextParser::ParseAttributes(CXmlTreeNode& node, bool& empty)
{
    // Both containers hold views into the source text, so no name is copied to compare it. Names
    // are compared as UTF-16, before narrowing could make two different ones alike.
    std::vector<std::wstring_view> names;
    std::unordered_set<std::wstring_view> hashed;
    for (;;) {
        // White space is required before each attribute but not before '>' or "/>", so a="1"b="2"
        // is refused.
        const bool spaced = SkipSpaces();
        if (m_p >= m_end)
            return false;
        if (*m_p == '>') {
            ++m_p;
            empty = false;
            return true;
        }
        if (*m_p == '/') {
            if (m_p + 1 >= m_end || m_p[1] != '>')
                return false;
            m_p += 2;
            empty = true;
            return true;
        }
        if (!spaced)
            return false;
        const wchar_t* name;
        size_t length;
        if (!ParseName(name, length) || !Eq() || !ParseAttributeValue(m_value))
            return false;
        const std::wstring_view key(name, length);
        // The first 16 names are compared one by one. When the sixteenth is stored, all of them
        // enter the set, and from the seventeenth on the set alone finds duplicates, which keeps
        // elements with many attributes from taking quadratic time.
        if (names.size() < kHashedAttributes) {
            for (const std::wstring_view& seen : names)
                if (seen == key)
                    return false;
            names.push_back(key);
            if (names.size() == kHashedAttributes)
                hashed.insert(names.begin(), names.end());
        } else if (!hashed.insert(key).second) {
            return false;
        }
        // m_value is a scratch string reused for each attribute, so its content is narrowed into
        // the node before the next one overwrites it.
        node.m_attributes.emplace_back(Narrow(name, length), Narrow(m_value));
    }
}

void CXmlTextParser::OwnText::Add(const wchar_t* p, size_t n, bool inText, std::wstring& buffer)
{
    // Empty pieces are dropped first, so white space between child elements does not force a copy:
    // in "<a>hi<b/> </a>" the own text remains a span over "hi".
    if (n == 0)
        return;
    // Only a piece lying in the source text can be kept as a pointer. Others come from m_run or
    // m_section, which are soon overwritten, and must be copied.
    if (!buffered && length == 0 && inText) {
        span = p;
        length = n;
        return;
    }
    // The second piece, or a first one from outside the text, moves the element to its buffer. The
    // span kept so far goes in first to preserve the order.
    if (!buffered) {
        buffer.assign(span, length);
        buffered = true;
    }
    buffer.append(p, n);
}

void CXmlTextParser::StartRun()
{
    m_run.clear();
    m_runSpan = nullptr;
    m_runLength = 0;
    m_runBytes = 0;
}

// Called before something is added that differs from the source, such as a resolved reference or a
// changed line end. After it the run lives in m_run and the span is unset, so just one of the two
// holds the run.
void CXmlTextParser::BufferRun()
{
    if (m_runSpan) {
        m_run.assign(m_runSpan, m_runLength);
        m_runSpan = nullptr;
        m_runLength = 0;
    }
}

void CXmlTextParser::EndRun(OwnText& own, std::wstring& buffer)
{
    // Each run of text is taken without the white space at its ends, as the
    // system parser gives a text node.
    const bool inText = m_runSpan != nullptr;
    const wchar_t* p = inText ? m_runSpan : m_run.data();
    size_t first = 0;
    size_t last = inText ? m_runLength : m_run.size();
    // In "a <!--x--> b" the comment splits the text into two runs, "a " and " b", and the own text
    // becomes "ab". White space that came from references is trimmed as well, since it is part of
    // the run by now.
    while (first < last && IsSpace(p[first]))
        ++first;
    while (last > first && IsSpace(p[last - 1]))
        --last;
    own.Add(p + first, last - first, inText, buffer);
    StartRun();
}

bool CXmlTextParser::ParseElement(CXmlTreeNode& node, int depth)
{
    // The limit bounds the recursion and keeps the index into m_own within its size.
    if (depth > m_maxDepth)
        return false;
    // The caller has seen '<' at the cursor but not what follows; ParseName refuses anything that
    // cannot begin an element name.
    ++m_p;
    const wchar_t* name;
    size_t nameLength;
    if (!ParseName(name, nameLength))
        return false;
    node.m_name = Narrow(name, nameLength);
    bool empty = false;
    if (!ParseAttributes(node, empty))
        return false;
    if (empty)
        return true;

    // The own text stays a stretch of the text while it is one; the level's
    // buffer holds it once it is made of pieces.
    std::wstring& buffer = m_own[depth];
    // Elements at the same depth take turns with one buffer, so it still holds a sibling's text. A
    // child works in the buffer one level down and leaves this one alone.
    buffer.clear();
    OwnText own;
    StartRun();
    for (;;) {
        if (m_p >= m_end)
            return false;
        const wchar_t c = *m_p;
        if (c == '<') {
            // Any markup ends the run. This must come before a child is parsed, because the run
            // members are shared by all levels and the child starts by clearing them.
            EndRun(own, buffer);
            if (m_p + 1 < m_end && m_p[1] == '/') {
                m_p += 2;
                const wchar_t* end;
                size_t endLength;
                // The end tag is compared with the start tag in the source text, exactly and with
                // case, not through the narrowed m_name.
                if (!ParseName(end, endLength) || endLength != nameLength ||
                    wmemcmp(end, name, nameLength) != 0)
                    return false;
                SkipSpaces();
                if (m_p >= m_end || *m_p != '>')
                    return false;
                ++m_p;
                node.m_text = own.buffered ? Narrow(buffer) : Narrow(own.span, own.length);
                node.m_text.Trim();
                return true;
            }
            if (At("<!--")) {
                if (!ParseComment())
                    return false;
            } else if (At("<![CDATA[")) {
                if (!ParseSection(m_section))
                    return false;
                // A section is added whole, without the trimming a run gets, and is copied because
                // the next section reuses m_section. Only the Trim at the end tag can still remove
                // white space at the outer ends of the element's text.
                own.Add(m_section.data(), m_section.size(), false, buffer);
            } else if (At("<?")) {
                if (!ParseInstruction())
                    return false;
            } else {
                // The child is attached before it is parsed. If it fails, the partial tree is
                // dropped along with the local one in Parse.
                node.m_children.push_back(std::make_unique<CXmlTreeNode>());
                if (!ParseElement(*node.m_children.back(), depth + 1))
                    return false;
            }
            StartRun();
            continue;
        }
        // For "a&lt;b" the span "a" is first copied into m_run, the reference appends '<', and the
        // next stretch appends "b", giving "a<b".
        if (c == '&') {
            BufferRun();
            if (!ParseReference(m_run, m_runBytes))
                return false;
        } else if (c == '\r') {
            BufferRun();
            m_run += L'\n';
            ++m_runBytes;
            ++m_p;
            if (m_p < m_end && *m_p == '\n')
                ++m_p;
        } else {
            // A stretch of plain characters at once.
            const wchar_t* start = m_p;
            size_t bytes = 0;
            while (m_p < m_end) {
                const wchar_t k = *m_p;
                if (k == '<' || k == '&' || k == '\r')
                    break;
                // XML forbids "]]>" in plain text; it may only close a section.
                if (k == ']' && At("]]>"))
                    return false;
                // Printable ASCII needs no further check and counts one byte. Tabs, line feeds and
                // all other characters go through CharUnits.
                if (k >= 0x20 && k < 0x80) {
                    ++bytes;
                    ++m_p;
                    continue;
                }
                const int units = CharUnits(m_p, m_end);
                if (units == 0)
                    return false;
                bytes += Utf8Bytes(CodePoint(m_p, units));
                m_p += units;
            }
            // The first stretch of a run is only pointed at, so text without references or
            // carriage returns is not copied until it is narrowed.
            if (m_run.empty() && !m_runSpan) {
                m_runSpan = start;
                m_runLength = m_p - start;
            } else {
                BufferRun();
                m_run.append(start, m_p - start);
            }
            m_runBytes += bytes;
        }
        // The limit applies to one run, as StartRun sets the count back to zero after each piece
        // of markup. An element's whole text may therefore be longer than the limit.
        if (m_runBytes > kMaxTextBytes)
            return false;
    }
}
