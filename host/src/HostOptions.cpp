/*
 * Turns a raw command line into arguments and the arguments into option fields. SplitCommandLine
 * does the first step and Parse the second, walking the list once from left to right. Parse stops
 * at the first bad switch and leaves the fields set before it as they are. Its error pointer must
 * not be null, because the reason is written without a check.
 */
#include "HostOptions.h"

#include <stdlib.h>

std::vector<std::string> CHostOptions::SplitCommandLine(const char* line)
{
    std::vector<std::string> args;
    std::string cur;
    // The second flag records that a quote was seen, so that "" gives an empty argument instead of
    // vanishing.
    bool quoted = false, any = false;
    for (const char* p = line ? line : ""; *p; ++p) {
        char c = *p;
        if (c == '"') {
            // A quote only toggles the state and is dropped, even inside a word: a"b c"d becomes
            // the one argument ab cd. An unclosed quote runs to the end of the line.
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any || !cur.empty())
                args.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
        }
    }
    if (any || !cur.empty())
        args.push_back(cur);
    return args;
}

bool CHostOptions::Parse(const std::vector<std::string>& args, std::string* error)
{
    auto need = [&](size_t& i, std::string& out) {
        if (i + 1 >= args.size()) {
            *error = args[i] + " needs a value";
            return false;
        }
        // Moves the caller's index on to the value, so the main loop does not read it as a switch.
        // A value that begins with dashes is taken as it is.
        out = args[++i];
        return true;
    };
    auto needInt = [&](size_t& i, int& out) {
        std::string v;
        if (!need(i, v))
            return false;
        char* end = nullptr;
        long n = strtol(v.c_str(), &end, 10);
        // The number must reach the end of the text: 250ms stops at the m and is refused. By now
        // the index is on the value, so the switch is one place back.
        if (!end || *end) {
            *error = args[i - 1] + " needs a number, not " + v;
            return false;
        }
        out = (int)n;
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--settings") { if (!need(i, settingsPath)) return false; }
        else if (a == "--set") {
            if (!need(i, v)) return false;
            size_t eq = v.find('=');
            // The first equals sign divides, so A=b=c gives the key A and the value b=c. An empty
            // value is allowed, an empty key is not.
            if (eq == std::string::npos || eq == 0) {
                *error = "--set needs KEY=VALUE, not " + v;
                return false;
            }
            overrides.push_back({v.substr(0, eq), v.substr(eq + 1)});
        }
        else if (a == "--name") { if (!need(i, name)) return false; }
        else if (a == "--module") { if (!need(i, modulePath)) return false; }
        else if (a == "--log") { if (!need(i, logPath)) return false; }
        else if (a == "--script") { if (!need(i, scriptPath)) return false; }
        else if (a == "--do") { if (!need(i, inlineCommands)) return false; }
        else if (a == "--exit-after-script") quitAfterScript = true;
        else if (a == "--offline") offline = true;
        else if (a == "--no-cache") noCache = true;
        else if (a == "--no-host-window") hidden = true;
        else if (a == "--feed-thread") feedThread = true;
        else if (a == "--tick-ms") { if (!needInt(i, tickMs)) return false; }
        else if (a == "--latency") { if (!needInt(i, latencyMs)) return false; }
        else if (a == "--answer") { if (!needInt(i, autoAnswer)) return false; }
        else if (a == "--font") { if (!needInt(i, fontSize)) return false; }
        else if (a == "--timeout") { if (!needInt(i, timeoutMs)) return false; }
        else if (a == "--send") {
            send = true;
        }
        else if (send && a.compare(0, 2, "--") != 0) {
            // The rest of the line is the command.
            for (size_t j = i; j < args.size(); ++j) {
                bool space = args[j].find(' ') != std::string::npos;
                // Quotes were lost in the split and are put back round words with a space: --send
                // open "My List" --offline gives open "My List" --offline, the last word being
                // part of the command.
                command += (j > i ? " " : "") + (space ? "\"" + args[j] + "\"" : args[j]);
            }
            break;
        }
        else {
            *error = "unknown switch " + a;
            return false;
        }
    }
    if (send && command.empty()) {
        *error = "--send needs a command";
        return false;
    }
    return true;
}
