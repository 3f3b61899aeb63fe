/*
 * Answers requests from files in a data folder, as a manifest directs. Load turns the manifest
 * into an ordered list of rules; Respond then checks the service name, has Select pick a rule,
 * reads the rule's file and lets Render fill in the request's values. Until Load has succeeded in
 * reading rules, requests to this service end in a 404 answer. The answering methods are const and
 * share just the folder and the rules.
 */
#include "HostPatternService.h"

#include "HostFiles.h"

#include <stdio.h>
#include <stdlib.h>

const char* const CHostPatternService::kServiceName = "DIVadIzo";

namespace {

std::vector<std::string> Tokens(const std::string& line)
{
    // A run of blanks counts as one separator and there is no quoting, so neither a file name nor
    // a condition can hold a space.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A reply file is named by the manifest alone and stays inside the data folder.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Separators and the colon are refused, so a name can't lead to another folder, drive or file
    // stream. Two dots in a row are refused anywhere, even in a..txt.
    for (char c : name)
        if (c == '\\' || c == '/' || c == ':')
            return false;
    return name.find("..") == std::string::npos;
}

} // namespace

bool CHostPatternService::Load(const std::string& folder, std::string* problem)
{
    m_folder = folder;
    // The old rules go first, so a manifest that can't be read leaves none. After a malformed line
    // the rules read before it remain.
    m_rules.clear();
    std::string text;
    if (!ReadFile("manifest.txt", text)) {
        if (problem)
            *problem = "cannot read " + folder + "\\manifest.txt";
        return false;
    }
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // One past the size ends the loop after a last line without a newline. For A, newline, B
        // the position goes 0, 2, 4 with a size of 3.
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> tokens = Tokens(line);
        // Tokens splits at blanks and tabs alone, so the carriage return of a Windows line end is
        // still attached. A blank line may leave a token that is empty once stripped, hence the
        // second test below.
        for (std::string& t : tokens)
            while (!t.empty() && (t.back() == '\r'))
                t.pop_back();
        if (tokens.empty() || tokens[0].empty())
            continue;
        Rule rule;
        rule.command = tokens[0];
        rule.line = lineNo;
        // The line LIST Type=1-5 a.xml delay=200 gives the command LIST, one condition, the file
        // a.xml and a delay of 200. The order after the command is free, and delay can't serve as
        // a condition name.
        for (size_t i = 1; i < tokens.size(); ++i) {
            size_t eq = tokens[i].find('=');
            if (eq == std::string::npos) {
                if (!rule.file.empty() || !IsPlainName(tokens[i])) {
                    if (problem)
                        *problem = "manifest line " + std::to_string(lineNo) + ": bad file name " + tokens[i];
                    return false;
                }
                rule.file = tokens[i];
            } else if (HostEqualNoCase(tokens[i].substr(0, eq), "delay")) {
                rule.delayMs = atoi(tokens[i].c_str() + eq + 1);
            } else {
                rule.conditions.push_back({tokens[i].substr(0, eq), tokens[i].substr(eq + 1)});
            }
        }
        if (rule.file.empty()) {
            if (problem)
                *problem = "manifest line " + std::to_string(lineNo) + ": no reply file";
            return false;
        }
        m_rules.push_back(rule);
    }
    return true;
}

bool CHostPatternService::Matches(const std::string& condition, const std::string& value, bool present)
{
    if (condition == "*")
        return present && !value.empty();
    size_t dash = condition.find('-');
    // A dash in first place is no range, so -5 is compared as text. When either side is not a
    // number, as in A-B, the whole condition is text too.
    if (dash != std::string::npos && dash > 0) {
        char* end1 = nullptr;
        char* end2 = nullptr;
        std::string lo = condition.substr(0, dash), hi = condition.substr(dash + 1);
        long a = strtol(lo.c_str(), &end1, 10), b = strtol(hi.c_str(), &end2, 10);
        if (end1 && !*end1 && end2 && !*end2) {
            char* endv = nullptr;
            long v = strtol(value.c_str(), &endv, 10);
            // A numeric range settles the matter here: 1-5 accepts 3 but not 6, 3x or an empty
            // value.
            return !value.empty() && endv && !*endv && v >= a && v <= b;
        }
    }
    return HostEqualNoCase(condition, value);
}

const CHostPatternService::Rule* CHostPatternService::Select(const CHostRequest& request) const
{
    // The first match wins, so a rule with conditions must stand above a general one for the same
    // command. A rule without conditions takes any request with its command. The pointer returned
    // leads into the rule list and lasts until the next Load.
    for (const Rule& rule : m_rules) {
        if (!HostEqualNoCase(rule.command, request.Command()))
            continue;
        bool all = true;
        for (const auto& c : rule.conditions)
            if (!Matches(c.second, request.Value(c.first), request.Has(c.first)))
                all = false;
        if (all)
            return &rule;
    }
    return nullptr;
}

bool CHostPatternService::ReadFile(const std::string& name, std::string& text) const
{
    text.clear();
    if (!IsPlainName(name))
        return false;
    return HostReadFile(m_folder + "\\" + name, text);
}

std::string CHostPatternService::Render(const std::string& fileText, const CHostRequest& request) const
{
    std::string out;
    size_t i = 0;
    while (i < fileText.size()) {
        size_t open = fileText.find("${", i);
        if (open == std::string::npos) {
            out.append(fileText, i, std::string::npos);
            break;
        }
        size_t close = fileText.find('}', open + 2);
        if (close == std::string::npos) {
            // A placeholder that is never closed is copied out as plain text.
            out.append(fileText, i, std::string::npos);
            break;
        }
        out.append(fileText, i, open - i);
        out += HostXmlEscape(request.Value(fileText.substr(open + 2, close - open - 2)));
        // Goes on behind the brace in the file's text, so an inserted value that itself contains a
        // placeholder is not expanded. In a${X}b the name is read from index 3 and the copy
        // resumes at 5.
        i = close + 1;
    }
    return out;
}

CHostPatternService::Answer CHostPatternService::Respond(const CHostRequest& request) const
{
    Answer a;
    if (!HostEqualNoCase(request.Service(), kServiceName)) {
        a.code = 404;
        a.error = "Unknown service " + request.Service();
        return a;
    }
    const Rule* rule = Select(request);
    if (!rule) {
        a.code = 404;
        a.error = "No data for " + request.Command() + " " + request.Value("Type");
        return a;
    }
    // Set before the file is read, so a 500 answer keeps the rule's delay, while the 404 answers
    // above carry -1.
    a.delayMs = rule->delayMs;
    a.file = rule->file;
    std::string text;
    if (!ReadFile(rule->file, text)) {
        a.code = 500;
        a.error = "Reply file " + rule->file + " is missing";
        return a;
    }
    a.ok = true;
    a.text = Render(text, request);
    return a;
}
