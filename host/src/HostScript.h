// A list of control commands run one after the other on the UI thread,
// stepped by a timer so that the host keeps pumping messages while a command
// waits (sleep MS, wait-window [MS], wait-tasks [MS], wait-log TEXT [MS]).
// The first failing command, or a wait that runs out, ends the script with an error.
#pragma once

#include "HostController.h"

#include <string>
#include <vector>

class CHostScript {
public:
    static constexpr long kDefaultWaitMs = 30000;

    // Lines of a file ('#' starts a comment), or commands separated by ';'.
    bool LoadFile(const std::string& path, std::string* error);
    void LoadText(const std::string& text, char separator);
    void Append(const std::string& command) { m_lines.push_back({command, (int)m_lines.size() + 1}); }

    // Runs commands until one waits or the script ends. True while there is more to do.
    bool Step(CHostController& controller);
    bool Done() const { return m_next >= m_lines.size() && !m_waiting; }
    bool Failed() const { return !m_error.empty(); }
    // "line N: reason" of the failure.
    const std::string& Error() const { return m_error; }

private:
    struct Line {
        std::string text;
        int number;
    };
    bool StartWait(const std::vector<std::string>& words, std::string* error);
    bool WaitOver(CHostController& controller, bool* timedOut);

    std::vector<Line> m_lines;
    size_t m_next = 0;
    bool m_waiting = false;
    std::string m_waitKind, m_waitText;
    unsigned long long m_deadline = 0;
    int m_waitLine = 0;
    std::string m_error;
};
