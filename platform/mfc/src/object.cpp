/*
 * Supplies run-time class information and the framework's exceptions. Each class has one
 * CRuntimeClass record that leads to its base's, and type tests walk that chain. Exceptions are
 * allocated with new and thrown as pointers, so a handler ends them with Delete; ReportError shows
 * the text that GetErrorMessage produces.
 */
#include <afxwin.h>

CObject* CRuntimeClass::CreateObject() const
{
    // A class without a creation function can't be made dynamically and yields null.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself. It ends with
    // FALSE when the bases run out.
    for (const CRuntimeClass* p = this; p; p = p->GetBaseClass())
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CObject::GetThisClass()
{
    // One static record serves every call, because IsDerivedFrom compares addresses, not names.
    static CRuntimeClass rc = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};
    return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return CObject::GetThisClass();
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)

void CException::Delete()
{
    // Exceptions without this flag are left for their owner to free. The caller must not touch the
    // object afterwards.
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (lpszError && nMaxError)
        *lpszError = '\0';
    // There is no text at this level; FALSE sends ReportError on to its fallbacks.
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char text[512];
    // The exception's own text comes first, then the caller's message, then a fixed sentence, so
    // the user sees something in each case.
    if (GetErrorMessage(text, sizeof(text)))
        return AfxMessageBox(text, nType);
    if (nMessageID)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox("An unsupported operation was attempted.", nType);
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (!lpszError || !nMaxError)
        return FALSE;
    lstrcpynA(lpszError, m_message.c_str(), (int)nMaxError);
    // An empty message counts as failure, which lets ReportError use nMessageID instead.
    return !m_message.empty();
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowFileException(int cause, LONG osError, LPCSTR lpszFileName)
{
    throw new CFileException(cause, osError, lpszFileName);
}

int CFileException::OsErrorToException(LONG lOsError)
{
    // Several system codes fold into one cause, so the exact reason survives only in the system
    // code itself. A file that already exists, for example, is reported as accessDenied.
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (!lpszError || !nMaxError)
        return FALSE;
    // Entries are indexed by cause, so their order must follow the cause values; a new cause needs
    // its text at the matching place.
    static const char* const texts[] = {
        "No error occurred.", "An unknown error occurred while accessing %s.", "%s was not found.",
        "%s contains an invalid path.", "%s could not be opened because there are too many open files.",
        "Access to %s was denied.", "An unsupported operation was attempted on %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.", "Seek failed on %s.",
        "A hardware I/O error was reported while accessing %s.", "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.", "Disk full while accessing %s.",
        "An attempt was made to access %s past its end."};
    // The 15 texts cover causes 0 to 14; a cause of -1 or 15 falls back to the generic text
    // instead of reading outside the table.
    int cause = (m_cause >= 0 && m_cause < (int)(sizeof(texts) / sizeof(texts[0]))) ? m_cause : genericException;
    std::string name = m_strFileName.IsEmpty() ? std::string("an unnamed file") : m_strFileName.str();
    std::string text = texts[cause];
    size_t at = text.find("%s");
    // The text for no error has no placeholder, hence the test. The two characters are replaced
    // directly, so a percent sign in a file name is not taken as a format: "%s was not found."
    // becomes "a.txt was not found."
    if (at != std::string::npos)
        text.replace(at, 2, name);
    // At most nMaxError - 1 characters are copied and the terminator is added; a cut text still
    // returns TRUE.
    lstrcpynA(lpszError, text.c_str(), (int)nMaxError);
    return TRUE;
}
