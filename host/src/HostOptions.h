// The host's command line (see README, "Driving the host").
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CHostOptions {
    std::string settingsPath;            // --settings FILE
    std::vector<std::pair<std::string, std::string>> overrides;  // --set KEY=VALUE
    std::string name = "tqHost";          // --name NAME: the control window's title
    std::string modulePath;               // --module DLL
    std::string logPath;                  // --log FILE
    std::string scriptPath;               // --script FILE
    std::string inlineCommands;           // --do "CMD; CMD"
    bool quitAfterScript = false;         // --exit-after-script
    bool offline = false;                 // --offline
    bool noCache = false;                 // --no-cache
    bool hidden = false;                  // --no-host-window
    bool feedThread = false;              // --feed-thread
    int tickMs = 1000;                    // --tick-ms MS (0: no ticks)
    int latencyMs = -1;                   // --latency MS
    int autoAnswer = -1;                  // --answer ID
    int fontSize = 0;                     // --font SIZE

    // Client mode: --send [--name NAME] [--timeout MS] COMMAND...
    bool send = false;
    int timeoutMs = 30000;
    std::string command;

    // False with the reason for an unknown or incomplete switch.
    bool Parse(const std::vector<std::string>& args, std::string* error);
    static std::vector<std::string> SplitCommandLine(const char* line);
};
