// The pattern service behind the host's command service: answers each request
// from a data folder. A manifest lists one rule per line,
//     COMMAND [NAME=VALUE ...] FILE [delay=MS]
// read top to bottom; the first rule whose command equals the request's and
// whose every condition holds names the reply file. A condition's value is a
// text (compared without regard to case), a number range "A-B", or "*" (the
// value must be present). In a reply file, ${NAME} is replaced by the
// request's value of that name, escaped for XML.
#pragma once

#include "HostRequest.h"

#include <string>
#include <vector>

class CHostPatternService {
public:
    static const char* const kServiceName;  // "DIVadIzo"

    struct Rule {
        std::string command;
        std::vector<std::pair<std::string, std::string>> conditions;
        std::string file;
        int delayMs = -1;  // -1: the service's usual delay
        int line = 0;
    };

    struct Answer {
        bool ok = false;
        std::string text;   // the reply (UTF-8) when ok
        int code = 0;       // the error when not ok
        std::string error;
        int delayMs = -1;
        std::string file;   // the reply file used
    };

    // Reads manifest.txt of the folder; false (with the reason) when it cannot be read
    // or a line is malformed.
    bool Load(const std::string& folder, std::string* problem = nullptr);
    const std::vector<Rule>& Rules() const { return m_rules; }
    const std::string& Folder() const { return m_folder; }

    // The rule for a request, or null.
    const Rule* Select(const CHostRequest& request) const;
    // The reply for a request, or the error the service gives.
    Answer Respond(const CHostRequest& request) const;
    // The reply file's text with the request's values put in.
    std::string Render(const std::string& fileText, const CHostRequest& request) const;
    bool ReadFile(const std::string& name, std::string& text) const;

    static bool Matches(const std::string& condition, const std::string& value, bool present);

private:
    std::string m_folder;
    std::vector<Rule> m_rules;
};
