/*
 * Implements an ANSI string over one std::string, m_s, in which a character may take one or two
 * bytes. Positions, counts and lengths are in bytes, while the searching, trimming and replacing
 * methods step through the text with CharLen, so that a trail byte is not mistaken for a
 * character. InSet tests such a character against a caller's set, and Boundary moves an arbitrary
 * offset to a character start before a search. Text also enters from resources and UTF-16 through
 * the ANSI code page. Direct writing goes through GetBuffer and must end with ReleaseBuffer, which
 * sets the length again.
 */
#include <afxwin.h>

#include <algorithm>
#include <vector>

namespace {

// The answer depends on the multibyte code page that the C runtime has active; in a single-byte
// page no byte is a lead byte and the walks go byte by byte.
bool IsLead(unsigned char c) { return _ismbblead(c) != 0; }

// Length in bytes of the character that starts at p (1 or 2).
int CharLen(const std::string& s, size_t p)
{
    // A lead byte at the very end has no partner and counts as one byte, which keeps p + len
    // within the string for the callers.
    return (IsLead((unsigned char)s[p]) && p + 1 < s.size()) ? 2 : 1;
}

// Walks the set by characters too, and compares lengths first: a one-byte character never matches
// half of a two-byte one. A null set contains nothing.
bool InSet(const std::string& s, size_t p, int len, LPCSTR set)
{
    if (!set)
        return false;
    for (const unsigned char* q = (const unsigned char*)set; *q;) {
        // The q[1] test keeps a lone lead byte at the end of the set from carrying q past the
        // terminator.
        int ql = (IsLead(*q) && q[1]) ? 2 : 1;
        if (ql == len && memcmp(q, s.data() + p, len) == 0)
            return true;
        q += ql;
    }
    return false;
}

bool IsSpaceAt(const std::string& s, size_t p, int len)
{
    // The unsigned cast matters: isspace takes no negative values other than EOF, and a char above
    // 127 may be negative.
    return len == 1 && isspace((unsigned char)s[p]);
}

} // namespace

CString::CString(LPCSTR psz)
{
    // A pointer whose value fits in 16 bits is a string resource id, as MAKEINTRESOURCE makes it.
    // Null would pass that test as well, so it is ruled out first.
    if (psz && IS_INTRESOURCE(psz))
        LoadString((UINT)(UINT_PTR)psz);
    else if (psz)
        m_s = psz;
}

CString::CString(LPCSTR pch, int nLength)
{
    // nLength is an upper limit: copying stops at a zero byte, so "ab\0cd" with length 5 gives
    // "ab".
    if (pch && nLength > 0)
        m_s.assign(pch, strnlen(pch, nLength));
}

CString::CString(LPCWSTR pwsz)
{
    *this = pwsz;
}

CString::CString(char ch, int nRepeat)
{
    if (nRepeat > 0)
        m_s.assign(nRepeat, ch);
}

CString& CString::operator=(LPCSTR psz)
{
    if (!psz)
        m_s.clear();
    else if (IS_INTRESOURCE(psz))
        LoadString((UINT)(UINT_PTR)psz);
    else
        m_s = psz; // safe also when psz points into m_s: assign copies first
    return *this;
}

CString& CString::operator=(LPCWSTR pwsz)
{
    // Cleared before converting, so null, empty or unconvertible input leaves an empty string.
    m_s.clear();
    if (!pwsz || !*pwsz)
        return *this;
    int n = WideCharToMultiByte(CP_ACP, 0, pwsz, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as input length the count includes the terminator; 1 therefore means no text.
    if (n > 1) {
        std::vector<char> buf(n);
        WideCharToMultiByte(CP_ACP, 0, pwsz, -1, buf.data(), n, nullptr, nullptr);
        m_s = buf.data();
    }
    return *this;
}

CString& CString::operator=(char ch)
{
    m_s.assign(1, ch);
    return *this;
}

std::wstring CString::ToWide(UINT codePage) const
{
    if (m_s.empty())
        return std::wstring();
    // The length is passed explicitly, so no terminator is counted and embedded zero bytes are
    // converted as well.
    int n = MultiByteToWideChar(codePage, 0, m_s.data(), (int)m_s.size(), nullptr, 0);
    std::wstring w(n > 0 ? n : 0, L'\0');
    if (n > 0)
        MultiByteToWideChar(codePage, 0, m_s.data(), (int)m_s.size(), &w[0], n);
    return w;
}

char CString::GetAt(int nIndex) const
{
    // An index equal to the length is allowed and yields the terminating zero. SetAt refuses it,
    // because the terminator must not be overwritten.
    if (nIndex < 0 || nIndex > GetLength())
        AfxThrowInvalidArgException();
    return m_s.c_str()[nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_s[nIndex] = ch;
}

void CString::Append(LPCSTR psz, int nLength)
{
    if (psz && nLength > 0)
        m_s.append(psz, strnlen(psz, nLength));
}

int CString::Compare(LPCSTR psz) const
{
    // Null compares as an empty string, here and in the three comparisons below.
    return _mbscmp((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}

int CString::CompareNoCase(LPCSTR psz) const
{
    return _mbsicmp((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}

int CString::Collate(LPCSTR psz) const
{
    return _mbscoll((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}

int CString::CollateNoCase(LPCSTR psz) const
{
    return _mbsicoll((const unsigned char*)m_s.c_str(), (const unsigned char*)(psz ? psz : ""));
}

CString CString::Mid(int nFirst) const
{
    // The count may come out negative or too large; the other overload clips it. For "abc", Mid(5)
    // asks for -2 bytes and gives an empty string.
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst >= GetLength())
        return CString();
    // Compared by subtraction, since nFirst + nCount could overflow when a caller passes INT_MAX
    // for "the rest".
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    return CString(m_s.substr(nFirst, nCount));
}

CString CString::Left(int nCount) const
{
    if (nCount <= 0)
        return CString();
    return CString(m_s.substr(0, std::min(nCount, GetLength())));
}

CString CString::Right(int nCount) const
{
    if (nCount <= 0)
        return CString();
    // Must come before the subtraction below, which would otherwise go negative and turn into a
    // huge offset.
    if (nCount >= GetLength())
        return *this;
    return CString(m_s.substr(GetLength() - nCount));
}

CString CString::SpanIncluding(LPCSTR pszCharSet) const
{
    size_t p = 0;
    while (p < m_s.size()) {
        int len = CharLen(m_s, p);
        if (!InSet(m_s, p, len, pszCharSet))
            break;
        p += len;
    }
    return Left((int)p);
}

CString CString::SpanExcluding(LPCSTR pszCharSet) const
{
    size_t p = 0;
    while (p < m_s.size()) {
        int len = CharLen(m_s, p);
        if (InSet(m_s, p, len, pszCharSet))
            break;
        p += len;
    }
    return Left((int)p);
}

// Returns the next token and moves iStart past the one delimiter after it. With "a,,b" and ",",
// the calls starting at 0 give "a" (iStart 2), then "b" (iStart 4); the third sets iStart to -1.
// Callers loop until iStart is -1, as runs of delimiters yield no empty tokens.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const
{
    if (iStart < 0 || iStart >= GetLength()) {
        iStart = -1;
        return CString();
    }
    size_t p = iStart;
    while (p < m_s.size() && InSet(m_s, p, CharLen(m_s, p), pszTokens))
        p += CharLen(m_s, p);
    if (p >= m_s.size()) {
        iStart = -1;
        return CString();
    }
    size_t e = p;
    while (e < m_s.size() && !InSet(m_s, e, CharLen(m_s, e), pszTokens))
        e += CharLen(m_s, e);
    iStart = (int)(e < m_s.size() ? e + CharLen(m_s, e) : e);
    return CString(m_s.substr(p, e - p));
}

CString& CString::MakeUpper()
{
    if (!m_s.empty())
        _mbsupr((unsigned char*)&m_s[0]);
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_s.empty())
        _mbslwr((unsigned char*)&m_s[0]);
    return *this;
}

CString& CString::MakeReverse()
{
    if (!m_s.empty())
        _mbsrev((unsigned char*)&m_s[0]);
    return *this;
}

CString& CString::Trim()
{
    // The right end goes first, so that erasing at the front has less text to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    size_t p = 0;
    // Stepping by one is enough, because IsSpaceAt accepts one-byte characters alone.
    while (p < m_s.size() && IsSpaceAt(m_s, p, CharLen(m_s, p)))
        ++p;
    m_s.erase(0, p);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    size_t p = 0;
    while (p < m_s.size() && CharLen(m_s, p) == 1 && m_s[p] == chTarget)
        ++p;
    m_s.erase(0, p);
    return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets)
{
    size_t p = 0;
    while (p < m_s.size() && InSet(m_s, p, CharLen(m_s, p), pszTargets))
        p += CharLen(m_s, p);
    m_s.erase(0, p);
    return *this;
}

// Trimming from the right walks forward so that a trail byte is never taken
// for a character of its own.
CString& CString::TrimRight()
{
    // keep is the end of the last character that stays. For "ab  " it stops at 2 and the rest is
    // erased; for blanks alone it stays 0 and the string becomes empty.
    size_t keep = 0;
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (!IsSpaceAt(m_s, p, len))
            keep = p + len;
        p += len;
    }
    m_s.erase(keep);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    size_t keep = 0;
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (!(len == 1 && m_s[p] == chTarget))
            keep = p + len;
        p += len;
    }
    m_s.erase(keep);
    return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets)
{
    size_t keep = 0;
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (!InSet(m_s, p, len, pszTargets))
            keep = p + len;
        p += len;
    }
    m_s.erase(keep);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (len == 1 && m_s[p] == chOld) {
            m_s[p] = chNew;
            ++n;
        }
        p += len;
    }
    return n;
}

// Builds the result apart and resumes after the replaced text, so matches do not overlap and
// inserted text is not searched again: "aaa" with "aa" to "b" gives "ba" and returns 1. An empty
// search text returns 0, since it would match without advancing.
int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    // Copied first, as both arguments may point into m_s.
    std::string from(pszOld), to(pszNew ? pszNew : "");
    std::string out;
    int n = 0;
    for (size_t p = 0; p < m_s.size();) {
        if (m_s.compare(p, from.size(), from) == 0) {
            out += to;
            p += from.size();
            ++n;
        } else {
            int len = CharLen(m_s, p);
            out.append(m_s, p, len);
            p += len;
        }
    }
    if (n)
        m_s.swap(out);
    return n;
}

int CString::Remove(char chRemove)
{
    std::string out;
    int n = 0;
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (len == 1 && m_s[p] == chRemove)
            ++n;
        else
            out.append(m_s, p, len);
        p += len;
    }
    m_s.swap(out);
    return n;
}

int CString::Insert(int nIndex, char ch)
{
    nIndex = std::max(0, std::min(nIndex, GetLength()));
    m_s.insert(m_s.begin() + nIndex, ch);
    return GetLength();
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    nIndex = std::max(0, std::min(nIndex, GetLength()));
    // The temporary copy allows psz to point into this very string.
    if (psz)
        m_s.insert(nIndex, std::string(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    // The count is cut to what remains, so a large nCount deletes to the end.
    if (nCount > 0 && nIndex < GetLength())
        m_s.erase(nIndex, std::min(nCount, GetLength() - nIndex));
    return GetLength();
}

void CString::Truncate(int nNewLength)
{
    if (nNewLength >= 0 && nNewLength < GetLength())
        m_s.resize(nNewLength);
}

int CString::Boundary(int i) const
{
    // A byte that is not a lead byte ends a character, so the walk starts
    // after the nearest one before i rather than at the beginning.
    size_t target = std::min((size_t)std::max(i, 0), m_s.size());
    // Steps back over the run of lead-byte values before i, then forward by characters. With bytes
    // A, L, L, B (L a lead-byte value) and i = 2, p goes back to 1 and forward to 3: an offset
    // inside a character moves to the next one.
    size_t p = target;
    while (p > 0 && IsLead((unsigned char)m_s[p - 1]))
        --p;
    while (p < target)
        p += CharLen(m_s, p);
    return (int)p;
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    for (size_t p = Boundary(nStart); p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (len == 1 && m_s[p] == ch)
            return (int)p;
        p += len;
    }
    return -1;
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    if (!pszSub)
        return -1;
    if (nStart < 0)
        nStart = 0;
    if (nStart > GetLength())
        return -1;
    size_t subLen = strlen(pszSub);
    // p may equal the size, so an empty search text is also found at the end of the string.
    for (size_t p = Boundary(nStart); p <= m_s.size();) {
        if (m_s.compare(p, subLen, pszSub) == 0)
            return (int)p;
        if (p == m_s.size())
            break;
        p += CharLen(m_s, p);
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    // Characters can be told apart reliably only going forward, so the whole string is scanned and
    // the last hit kept.
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (len == 1 && m_s[p] == ch)
            found = (int)p;
        p += len;
    }
    return found;
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    for (size_t p = 0; p < m_s.size();) {
        int len = CharLen(m_s, p);
        if (InSet(m_s, p, len, pszCharSet))
            return (int)p;
        p += len;
    }
    return -1;
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    CString r; // the arguments may point into this string
    r.AppendFormatV(pszFormat, args);
    m_s.swap(r.m_s);
}

void CString::AppendFormatV(LPCSTR pszFormat, va_list args)
{
    if (!pszFormat)
        return;
    // Formatted apart first: an argument may point into this string. A short
    // text is formatted once, into the stack.
    char shortText[256];
    va_list copy;
    // vsnprintf uses up its va_list, and args is needed again for the long form. A result of 0 or
    // an error adds nothing.
    va_copy(copy, args);
    int n = vsnprintf(shortText, sizeof shortText, pszFormat, copy);
    va_end(copy);
    if (n <= 0)
        return;
    if (n < (int)sizeof shortText) {
        m_s.append(shortText, n);
        return;
    }
    // vsnprintf also writes a terminator; the extra byte holds it and resize drops it afterwards.
    // A text of 256 bytes already takes this path.
    std::string out(n + 1, '\0');
    vsnprintf(&out[0], n + 1, pszFormat, args);
    out.resize(n);
    m_s += out;
}

void CString::AppendPrintf(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    return LoadString(AfxGetResourceHandle(), nID);
}

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID)
{
    // Emptied first, so that each failure below leaves an empty string.
    m_s.clear();
    if (!hInstance)
        return FALSE;
    // The table holds UTF-16; with no buffer LoadStringW answers the text in
    // place, which is then converted into the ANSI code page whole.
    const WCHAR* text = nullptr;
    int n = ::LoadStringW(hInstance, nID, (LPWSTR)&text, 0);
    if (n <= 0 || !text)
        return FALSE;
    // Resource text need not end in a zero, so n is passed and the byte count has no terminator in
    // it.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return FALSE;
    m_s.resize(bytes);
    ::WideCharToMultiByte(CP_ACP, 0, text, n, &m_s[0], bytes, nullptr, nullptr);
    return TRUE;
}

LPSTR CString::GetBuffer()
{
    return &m_s[0];
}

LPSTR CString::GetBuffer(int nMinBufferLength)
{
    // Existing text is kept and the growth is zero-filled. The length is now at least
    // nMinBufferLength until ReleaseBuffer corrects it.
    if (nMinBufferLength > GetLength())
        m_s.resize(nMinBufferLength);
    // std::string keeps a terminator at [size()], so size()+1 bytes are writable.
    return &m_s[0];
}

LPSTR CString::GetBufferSetLength(int nLength)
{
    m_s.resize(nLength < 0 ? 0 : nLength);
    return &m_s[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means up to the first zero byte: after GetBuffer(10) and writing "abc",
    // the length goes from 10 to 3. A larger value than the buffer is cut, so the string never
    // grows here.
    if (nNewLength < 0)
        nNewLength = (int)strlen(m_s.c_str());
    if (nNewLength > GetLength())
        nNewLength = GetLength();
    m_s.resize(nNewLength);
}
