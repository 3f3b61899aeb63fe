#include <TQLog.h>

#include <shlobj.h>
#include <stdio.h>

void CTQLog::storage(LPCSTR folder, LPCSTR fileName, LPCSTR tag, bool daily, bool flushEach)
{
    m_folder = folder;
    m_fileName = fileName;
    m_tag = tag;
}

CTQLog& CTQLog::operator()(int level)
{
    m_level = level;
    return *this;
}

CString CTQLog::GetFilePath() const
{
    if (m_folder.IsEmpty() || m_fileName.IsEmpty())
        return CString();
    return m_folder + "\\" + m_fileName + ".log";
}

void CTQLog::Write(LPCSTR format, ...)
{
    CString path = GetFilePath();
    if (path.IsEmpty() || !format)
        return;
    ::SHCreateDirectoryExA(nullptr, m_folder, nullptr);
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString line;
    line.Format("%04d-%02d-%02d %02d:%02d:%02d.%03d [%s] %02X %s\r\n", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond, st.wMilliseconds, (LPCSTR)m_tag, m_level, (LPCSTR)text);
    HANDLE h = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(h, (LPCSTR)line, (DWORD)line.GetLength(), &written, nullptr);
    ::CloseHandle(h);
}
