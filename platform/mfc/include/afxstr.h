// Multi-byte string: lengths are bytes; searches, case changes and trims step
// over double-byte characters of the ANSI code page.
#pragma once

#include <type_traits>
#include <utility>

// Holds text as bytes in one std::string and puts the framework's string interface on top of it.
// The short operations are inline and act straight on that member, and the operators are built
// from copying, += and Compare. The Format family first checks its argument types at compile time,
// then turns CString arguments into char pointers and hands everything to the variadic
// AppendPrintf. Format builds its result in a separate string and swaps it in, while AppendFormat
// writes to this object directly.
class CString {
public:
    CString() = default;
    CString(const CString& s) = default;
    CString(CString&& s) noexcept = default;
    // A pointer made with MAKEINTRESOURCE loads that string from the resource handle.
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    CString(LPCWSTR pwsz);
    CString(char ch, int nRepeat = 1);
    CString(const std::string& s) : m_s(s) {}

    CString& operator=(const CString& s) = default;
    CString& operator=(CString&& s) noexcept = default;
    CString& operator=(LPCSTR psz);
    CString& operator=(LPCWSTR pwsz);
    CString& operator=(char ch);

    // Embedded null characters are counted here, whereas code reading the pointer from GetString
    // stops at the first one.
    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    LPCSTR GetString() const { return m_s.c_str(); }
    // The pointer leads into m_s, so it holds until the string is changed or destroyed. Taken from
    // a temporary such as a + b, it is gone at the end of the full expression.
    operator LPCSTR() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }

    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    // Null appends nothing; the std::string operator underneath would not accept it.
    CString& operator+=(LPCSTR psz) { if (psz) m_s += psz; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }
    void Append(LPCSTR psz) { *this += psz; }
    void Append(LPCSTR psz, int nLength);
    void AppendChar(char ch) { m_s += ch; }

    int Compare(LPCSTR psz) const;
    int CompareNoCase(LPCSTR psz) const;
    int Collate(LPCSTR psz) const;
    int CollateNoCase(LPCSTR psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR pszCharSet) const;
    CString SpanExcluding(LPCSTR pszCharSet) const;
    CString Tokenize(LPCSTR pszTokens, int& iStart) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(LPCSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(LPCSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(LPCSTR pszTargets);

    int Replace(char chOld, char chNew);
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Remove(char chRemove);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);
    void Truncate(int nNewLength);

    // -1 when not found; a start past the end finds nothing.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR pszCharSet) const;

    // printf formatting; a CString argument goes in as its text, so that
    // Format("%s", str) works as it does with the framework's strings.
    template <class... Args>
    void Format(LPCSTR pszFormat, const Args&... args)
    {
        // Runs on the types left after FormatArg, so a CString passes as its pointer while a
        // std::string argument stops the build.
        CheckFormatArgs<Args...>();
        CString r; // the arguments may point into this string
        r.AppendPrintf(pszFormat, FormatArg(args)...);
        // Swapping last keeps the old text alive while it is read: with s holding "ab",
        // s.Format("%s-%d", s, 3) gives "ab-3".
        m_s.swap(r.m_s);
    }
    template <class... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CheckFormatArgs<Args...>();
        CString format, r;
        format.LoadString(nFormatID);
        r.AppendPrintf(format.GetString(), FormatArg(args)...);
        m_s.swap(r.m_s);
    }
    template <class... Args>
    void AppendFormat(LPCSTR pszFormat, const Args&... args)
    {
        CheckFormatArgs<Args...>();
        AppendPrintf(pszFormat, FormatArg(args)...);
    }
    void FormatV(LPCSTR pszFormat, va_list args);
    void AppendFormatV(LPCSTR pszFormat, va_list args);

    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    LPSTR GetBuffer();
    LPSTR GetBuffer(int nMinBufferLength);
    LPSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
    void FreeExtra() { m_s.shrink_to_fit(); }
    // The test matters because a negative int would turn into a huge size_t and make reserve
    // throw. The length of the text stays the same.
    void Preallocate(int nLength) { if (nLength > 0) m_s.reserve(nLength); }

    // The text in UTF-16, converted through the ANSI code page.
    std::wstring ToWide(UINT codePage = CP_ACP) const;

    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
    friend CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
    friend CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

    // Compares all bytes, embedded nulls included; the overloads taking an LPCSTR go through
    // Compare instead.
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    // Swapping the operands is harmless, since the result is tested just for zero.
    friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
    friend bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
    friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

private:
    // Being no template, this overload wins for a CString. The pointer belongs to the caller's
    // argument, which outlives the formatting call.
    static LPCSTR FormatArg(const CString& s) { return s.m_s.c_str(); }
    template <class T>
    static const T& FormatArg(const T& v) { return v; }
    template <class... Args>
    static void CheckFormatArgs()
    {
        // Decay turns a literal such as char[6] into a pointer, which passes. Classes with their
        // own copy or destruction cannot portably travel through "...". With no arguments the fold
        // is true.
        static_assert((std::is_trivially_copyable<std::decay_t<decltype(FormatArg(std::declval<const Args&>()))>>::value && ...),
                      "printf arguments must be plain values; pass other strings as LPCSTR");
    }
    // The ellipsis loses the argument types, so callers run CheckFormatArgs first.
    void AppendPrintf(LPCSTR pszFormat, ...);

    // Byte offset of the character boundary at or after i.
    int Boundary(int i) const;
    // The sole data member; length, emptiness and the text pointer are all read from it.
    std::string m_s;
};

typedef CString CStringA;
