// Framework exceptions, thrown and caught by pointer.
#pragma once

// Defines the exception objects that the framework throws as pointers, with helpers that throw
// them. CException holds the flag that governs deletion; simple exceptions carry a fixed message,
// while file exceptions carry a cause, a system code and a file name. A handler reads the error
// from the pointer and then calls Delete once it is finished with it.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    // Pass FALSE for an exception that is a local or static variable, so that it is not taken for
    // a heap object.
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees the exception when it was created on the heap for throwing.
    void Delete();
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

protected:
    BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    // Copies the text, so the caller's buffer may go away. A null message becomes an empty one
    // because std::string cannot be built from a null pointer.
    explicit CSimpleException(LPCSTR message) : m_message(message ? message : "") {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

private:
    std::string m_message;
};

// Produces a whole class including its closing semicolon, so the uses below end without one.
#define AFX_SIMPLE_EXCEPTION(name, text)                         \
    class name : public CSimpleException {                       \
        DECLARE_DYNAMIC(name)                                    \
    public:                                                      \
        name() : CSimpleException(text) {}                       \
    };

AFX_SIMPLE_EXCEPTION(CMemoryException, "Out of memory.")
AFX_SIMPLE_EXCEPTION(CNotSupportedException, "The operation is not supported.")
AFX_SIMPLE_EXCEPTION(CInvalidArgException, "An invalid argument was encountered.")
AFX_SIMPLE_EXCEPTION(CResourceException, "A required resource was unavailable.")
AFX_SIMPLE_EXCEPTION(CUserException, "")

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    // Values follow position, from none = 0 and fileNotFound = 2 to endOfFile = 14; inserting a
    // name in the middle renumbers all those after it.
    enum { none = 0, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
           invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
           lockViolation, diskFull, endOfFile };
    explicit CFileException(int cause = none, LONG osError = -1, LPCSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(lpszArchiveName) {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
    // The cause that a system error code stands for.
    static int OsErrorToException(LONG lOsError);
    int m_cause;
    // Stays at -1 when no system code was supplied.
    LONG m_lOsError;
    CString m_strFileName;
};

// As noreturn functions, these can end a branch of a value-returning function without a return
// statement after them.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCSTR lpszFileName = nullptr);
