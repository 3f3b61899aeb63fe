/*
 * Parses a list of commands and runs them in small steps, so that the caller's message loop keeps
 * turning while one of them waits. Loading fills m_lines; each Step either polls the wait in
 * progress or executes commands until the next wait, a failure or the end. A failure is kept in
 * m_error and stops the script for good.
 */
#include "HostScript.h"

#include "HostFiles.h"

#include <stdio.h>
#include <stdlib.h>

bool CHostScript::LoadFile(const std::string& path, std::string* error)
{
    std::string text;
    if (!HostReadFile(path, text)) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    LoadText(text, '\n');
    return true;
}

void CHostScript::LoadText(const std::string& text, char separator)
{
    // Blank and comment pieces are counted too, so errors name the place in the source:
    // "show;;sleep 100" split at ';' gives commands 1 and 3.
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(separator, pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // One past the size ends the loop, after the last piece has been handled even without a
        // separator behind it.
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        ++number;
        if (separator == '\n') {
            size_t hash = line.find('#');
            if (hash != std::string::npos)
                line.erase(hash);
        }
        // Step reads the first word without checking, so blank pieces must not get into m_lines.
        if (CHostController::Split(line).empty())
            continue;
        m_lines.push_back({line, number});
    }
}

bool CHostScript::StartWait(const std::vector<std::string>& words, std::string* error)
{
    m_waitKind = words[0];
    for (char& c : m_waitKind)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    m_waitText.clear();
    long ms = kDefaultWaitMs;
    // Position of the optional time. "wait-log ready 5000" takes "ready" as text and 5000 from
    // position 2; "wait-window" alone keeps the default of 30000 ms.
    size_t msAt = 1;
    if (m_waitKind == "wait-log") {
        if (words.size() < 2) {
            *error = "usage: wait-log TEXT [MS]";
            return false;
        }
        m_waitText = words[1];
        msAt = 2;
    }
    if (m_waitKind == "sleep" && words.size() != 2) {
        *error = "usage: sleep MS";
        return false;
    }
    if (words.size() > msAt) {
        char* end = nullptr;
        ms = strtol(words[msAt].c_str(), &end, 10);
        // The whole word must be a number, so "5s" is refused.
        if (!end || *end || ms < 0) {
            *error = "bad time " + words[msAt];
            return false;
        }
    }
    m_deadline = ::GetTickCount64() + (unsigned long long)ms;
    m_waiting = true;
    return true;
}

bool CHostScript::WaitOver(CHostController& controller, bool* timedOut)
{
    bool timeUp = ::GetTickCount64() >= m_deadline;
    *timedOut = false;
    if (m_waitKind == "sleep")
        return timeUp;
    bool met = false;
    if (m_waitKind == "wait-window")
        met = controller.MainWindowVisible();
    else if (m_waitKind == "wait-tasks")
        met = controller.PendingTasks() == 0;
    else if (m_waitKind == "wait-log")
        met = controller.LogCount(m_waitText) > 0;
    // The condition is tested before the deadline, so one that is met in the last poll still
    // counts as success.
    if (met)
        return true;
    *timedOut = timeUp;
    return timeUp;
}

bool CHostScript::Step(CHostController& controller)
{
    if (Failed())
        return false;
    if (m_waiting) {
        bool timedOut = false;
        if (!WaitOver(controller, &timedOut))
            return true;
        m_waiting = false;
        if (timedOut) {
            m_error = "line " + std::to_string(m_waitLine) + ": " + m_waitKind + " ran out of time";
            return false;
        }
    }
    while (m_next < m_lines.size()) {
        // m_next moves on before the command runs, so after a wait the script resumes with the
        // following line.
        const Line& line = m_lines[m_next++];
        std::vector<std::string> words = CHostController::Split(line.text);
        std::string error;
        if (CHostController::IsWaiting(words[0])) {
            m_waitLine = line.number;
            if (!StartWait(words, &error)) {
                m_error = "line " + std::to_string(line.number) + ": " + error;
                return false;
            }
            return true;
        }
        if (controller.Execute(words, &error) == CHostController::kError) {
            m_error = "line " + std::to_string(line.number) + ": " + error;
            return false;
        }
    }
    // False means finished as well as failed; the caller tells them apart with Failed.
    return false;
}
