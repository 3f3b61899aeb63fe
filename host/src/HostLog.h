// The host's own log: one line per event, to a file and to whoever listens
// (the host window). Safe to call from any thread.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CHostLog {
public:
    // Lines go to the file (appended) from now on; an empty path keeps them in memory only.
    void Open(const std::string& path);
    void Write(const char* format, ...);
    void WriteText(const std::string& text);
    // Called with each new line, on the writing thread.
    void SetListener(std::function<void(const std::string&)> listener);
    // Every line written so far (for tests and the host window).
    std::vector<std::string> Lines() const;
    std::string Path() const;

private:
    mutable std::mutex m_lock;
    std::string m_path;
    std::vector<std::string> m_lines;
    std::function<void(const std::string&)> m_listener;
};
