// The control client: `tqHost.exe --send COMMAND` hands one command to a
// running host (found by its instance name) and prints the answer. The
// waiting commands (sleep, wait-window, wait-tasks, wait-log) are run here by
// asking the host until the condition holds.
#pragma once

#include <string>

// Exit codes: 0 done, 1 the host refused the command, 2 no host answered in time,
// 3 a wait ran out of time.
int HostClientRun(const std::string& name, const std::string& command, int timeoutMs);
