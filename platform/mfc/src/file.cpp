/*
 * Wraps Win32 file searches and file handles. A search reads one entry ahead: FindFile fetches the
 * first into m_next, FindNextFile moves it to m_found, and the getters read only m_found, so
 * FindNextFile must come before them. CFile holds one handle, with INVALID_HANDLE_VALUE for
 * closed. Open reports failure by its return value and an optional exception object, while the
 * constructor and the other operations throw; Abort closes without throwing.
 */
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CFileFind, CObject)
IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// Whether the text ends with a path separator that is a character of its own
// (not the trail byte of a double-byte character).
bool EndsWithSeparator(const CString& s)
{
    int n = s.GetLength();
    return n > 0 && (s.ReverseFind('\\') == n - 1 || s.ReverseFind('/') == n - 1);
}

// The name part of a path.
CString NameOf(const CString& path)
{
    // For "C:\dir\a.txt" the last separator is at 6, so the name starts at 7; for "C:a.txt" the
    // colon at 1 decides. With none of them the maximum is -1 and the whole text is the name.
    int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    int colon = path.ReverseFind(':');
    return path.Mid(std::max(slash, colon) + 1);
}

CString TitleOf(const CString& name)
{
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

} // namespace

// ---------------------------------------------------------------------------
// CFileFind

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD)
{
    // Ends an earlier search, so one object can be used for several in turn.
    Close();
    if (!pstrName || !*pstrName)
        pstrName = "*.*";
    HANDLE h = ::FindFirstFileA(pstrName, &m_next);
    if (h == INVALID_HANDLE_VALUE)
        return FALSE;
    m_hContext = h;
    m_bHaveNext = TRUE;
    char full[MAX_PATH * 2] = "";
    DWORD n = ::GetFullPathNameA(pstrName, sizeof(full), full, nullptr);
    // GetFullPathNameA returns the needed size when the buffer is too small, so n must be below
    // the buffer size to count as success; otherwise the pattern is used as given. In C:\work,
    // "src\*.cpp" yields the root "C:\work\src\", separator included.
    CString root = (n > 0 && n < sizeof(full)) ? CString(full) : CString(pstrName);
    int cut = std::max(root.ReverseFind('\\'), root.ReverseFind('/'));
    m_strRoot = cut >= 0 ? root.Left(cut + 1) : CString();
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hContext || !m_bHaveNext)
        return FALSE;
    // The return value tells whether another entry follows, not whether this one is valid. With
    // two matches the second call returns FALSE, yet the getters then describe the second file, so
    // a loop must handle the entry before it stops.
    m_found = m_next;
    m_bHaveFound = TRUE;
    m_bHaveNext = ::FindNextFileA(m_hContext, &m_next);
    return m_bHaveNext;
}

void CFileFind::Close()
{
    if (m_hContext) {
        ::FindClose(m_hContext);
        m_hContext = nullptr;
    }
    m_bHaveFound = m_bHaveNext = FALSE;
    m_strRoot.Empty();
}

CString CFileFind::GetFileName() const
{
    return m_bHaveFound ? CString(m_found.cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    if (!m_bHaveFound)
        return CString();
    CString path = m_strRoot;
    if (!path.IsEmpty() && !EndsWithSeparator(path))
        path += '\\';
    return path + m_found.cFileName;
}

CString CFileFind::GetFileTitle() const
{
    return TitleOf(GetFileName());
}

CString CFileFind::GetFileURL() const
{
    return m_bHaveFound ? "file://" + GetFilePath() : CString();
}

ULONGLONG CFileFind::GetLength() const
{
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined. High 1
    // and low 0 give 4294967296.
    return m_bHaveFound ? ((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow : 0;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (!m_bHaveFound || !pTimeStamp)
        return FALSE;
    *pTimeStamp = m_found.ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One matching bit is enough when the mask has several.
    return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (!IsDirectory())
        return FALSE;
    const char* n = m_found.cFileName;
    // Matches exactly "." and "..", so a directory like ".git" is not taken for one.
    return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

// ---------------------------------------------------------------------------
// CFile

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags)
{
    // Open fills e instead of throwing, and the constructor turns it into an exception. No handle
    // is open at that point, so nothing leaks although the destructor will not run.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Close can throw, which a destructor must not do.
    Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    Abort();
    m_strFileName = lpszFileName;
    DWORD access;
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share;
    switch (nOpenFlags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    // Also taken when no sharing flag is given, so others may then read and write the file.
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    }
    DWORD disposition = OPEN_EXISTING;
    // modeCreate alone empties an existing file, and with modeNoTruncate its contents are kept.
    // Without modeCreate the file must exist.
    if (nOpenFlags & modeCreate)
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, (nOpenFlags & modeNoInherit) == 0};
    HANDLE h = ::CreateFileA(lpszFileName, access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Read at once, before another call can overwrite the error code.
        LONG err = (LONG)::GetLastError();
        if (pError) {
            pError->m_lOsError = err;
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = h;
    return TRUE;
}

void CFile::ThrowLastError() const
{
    LONG err = (LONG)::GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(err), err, m_strFileName);
}

void CFile::Close()
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    BOOL ok = ::CloseHandle(m_hFile);
    // Cleared before the possible throw so that the destructor does not close the handle a second
    // time. The name is kept until after it, for the exception.
    m_hFile = INVALID_HANDLE_VALUE;
    if (!ok)
        ThrowLastError();
    m_strFileName.Empty();
}

void CFile::Abort()
{
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
    m_strFileName.Empty();
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    // Getting fewer bytes than asked for, or 0 at the end of the file, is no error, so callers
    // must check the count.
    DWORD read = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        ThrowLastError();
    // A write that succeeds but falls short is reported as a full disk, with -1 because there is
    // no system error code.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LARGE_INTEGER distance, position;
    distance.QuadPart = lOff;
    // Any other origin counts as the beginning. Seek(-10, end) in a file of 100 bytes goes to 90.
    DWORD method = nFrom == current ? FILE_CURRENT : nFrom == end ? FILE_END : FILE_BEGIN;
    if (!::SetFilePointerEx(m_hFile, distance, &position, method))
        ThrowLastError();
    return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    // A move by zero from the current position changes nothing and reports where the pointer is.
    LARGE_INTEGER zero = {}, position;
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer must be moved first, and it
    // stays at the new end.
    Seek((LONGLONG)dwNewLen, begin);
    if (!::SetEndOfFile(m_hFile))
        ThrowLastError();
}

void CFile::Flush()
{
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile))
        ThrowLastError();
}

CString CFile::GetFileName() const
{
    return NameOf(m_strFileName);
}

CString CFile::GetFileTitle() const
{
    return TitleOf(GetFileName());
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    if (!::MoveFileA(lpszOldName, lpszNewName)) {
        // Saved in a local because the calls that build the exception could change the last error.
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszOldName);
    }
}

void CFile::Remove(LPCSTR lpszFileName)
{
    if (!::DeleteFileA(lpszFileName)) {
        LONG err = (LONG)::GetLastError();
        AfxThrowFileException(CFileException::OsErrorToException(err), err, lpszFileName);
    }
}
