/*
 * Stamps each line with the local time, keeps it in memory, appends it to the file if a path is
 * set, and passes it to the listener. One mutex guards the path, the lines and the listener.
 */
#include "HostLog.h"

#include <stdarg.h>
#include <stdio.h>

void CHostLog::Open(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_path = path;
}

void CHostLog::SetListener(std::function<void(const std::string&)> listener)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_listener = std::move(listener);
}

void CHostLog::Write(const char* format, ...)
{
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Formatted text is cut at 2047 characters; WriteText itself has no such limit.
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    WriteText(buffer);
}

void CHostLog::WriteText(const std::string& text)
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    char stamp[32];
    snprintf(stamp, sizeof(stamp), "%02d:%02d:%02d.%03d ", st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    std::string line = stamp + text;
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_lines.push_back(line);
        if (!m_path.empty()) {
            // Opening and closing per line leaves nothing buffered if the process is killed; if
            // opening fails, the line stays in memory.
            if (FILE* f = fopen(m_path.c_str(), "ab")) {
                fprintf(f, "%s\r\n", line.c_str());
                fclose(f);
            }
        }
        listener = m_listener;
    }
    // Called on a copy after the lock is released, so a listener may use the log without deadlock.
    // A listener just replaced can still receive a line.
    if (listener)
        listener(line);
}

std::vector<std::string> CHostLog::Lines() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lines;
}

std::string CHostLog::Path() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_path;
}
