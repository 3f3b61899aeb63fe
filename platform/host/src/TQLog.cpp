/*
 * Appends time-stamped lines to a log file that is opened and closed for each line. storage has to
 * come first: until a folder and a file name are set, lines are dropped. A level given through
 * operator() belongs to the calling thread and is used up by its next Write. In daily mode, a file
 * last written on another day is renamed with that day's date before the new line goes in.
 */
#include <TQLog.h>

#include "ScopedLock.h"

#include <shlobj.h>
#include <stdio.h>

CTQLog::CTQLog()
{
    ::InitializeCriticalSection(&m_lock);
}

CTQLog::~CTQLog()
{
    ::DeleteCriticalSection(&m_lock);
}

void CTQLog::storage(LPCSTR folder, LPCSTR fileName, LPCSTR tag, bool daily, bool flushEach)
{
    CScopedLock hold(m_lock);
    m_folder = folder ? folder : "";
    // FilePath puts in its own backslash, so trailing ones are removed here.
    m_folder.TrimRight("\\/");
    m_fileName = fileName ? fileName : "";
    m_tag = tag ? tag : "";
    m_daily = daily;
}

CTQLog& CTQLog::operator()(int level)
{
    CScopedLock hold(m_lock);
    // Kept per thread, so two threads that each set a level and then write do not swap levels.
    m_levels[::GetCurrentThreadId()] = level;
    return *this;
}

// Expects the caller to hold m_lock; GetFilePath is the form that takes it.
CString CTQLog::FilePath() const
{
    if (m_folder.IsEmpty() || m_fileName.IsEmpty())
        return CString();
    return m_folder + "\\" + m_fileName + ".log";
}

CString CTQLog::GetFilePath() const
{
    CScopedLock hold(m_lock);
    return FilePath();
}

void CTQLog::RotateIfOlderThan(const CString& path, const SYSTEMTIME& today) const
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return;
    // The file time is UTC and today is local, so it is converted before the days are compared.
    FILETIME local;
    SYSTEMTIME written;
    if (!::FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !::FileTimeToSystemTime(&local, &written))
        return;
    if (written.wYear == today.wYear && written.wMonth == today.wMonth && written.wDay == today.wDay)
        return;
    CString old;
    old.Format("%s\\%s_%04d%02d%02d.log", (LPCSTR)m_folder, (LPCSTR)m_fileName, written.wYear, written.wMonth,
               written.wDay);
    // When that day's file is there already, the lines go on in this one.
    ::MoveFileExA(path, old, 0);
}

void CTQLog::Write(LPCSTR format, ...)
{
    if (!format)
        return;
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    // Line breaks become spaces, so that one call makes one line.
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');

    SYSTEMTIME st;
    ::GetLocalTime(&st);
    // One writer at a time keeps every line whole.
    CScopedLock hold(m_lock);
    int level = 0;
    auto it = m_levels.find(::GetCurrentThreadId());
    if (it != m_levels.end()) {
        level = it->second;
        // Used once: the next Write without a level logs 0.
        m_levels.erase(it);
    }
    CString path = FilePath();
    if (path.IsEmpty())
        return;
    if (m_daily)
        RotateIfOlderThan(path, st);
    CString line;
    line.Format("%04d-%02d-%02d %02d:%02d:%02d.%03d [%s] %02X %s\r\n", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond, st.wMilliseconds, (LPCSTR)m_tag, level, (LPCSTR)text);
    // Append access puts the data at the end of the file, even if another process has added to it
    // meanwhile.
    HANDLE h = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // The folder may not exist yet, so it is created and the open tried once more.
    if (h == INVALID_HANDLE_VALUE) {
        ::SHCreateDirectoryExA(nullptr, m_folder, nullptr);
        h = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(h, (LPCSTR)line, (DWORD)line.GetLength(), &written, nullptr);
    ::CloseHandle(h);
}
