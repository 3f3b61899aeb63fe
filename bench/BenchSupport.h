// Timing for the benchmark programs: each figure is the median of a few runs
// of the module's work and of the bare platform doing the same work, measured
// in the same process, printed with their ratio.
#pragma once

#include <functional>
#include <string>

namespace bench {

// Milliseconds since an arbitrary start, from the performance counter.
double NowMs();

// Median time in milliseconds of `runs` calls of `work`; `setup` (when given)
// runs before each call and is not timed.
double MedianMs(const std::function<void()>& work, int runs = 5,
                const std::function<void()>& setup = {});

// Number of runs for each figure: 5, or 1 when the program was started with
// --short (a quick run that only shows the programs still work).
int Runs();
bool IsShort();
void ParseArgs(int argc, char** argv);

// One line: "<work> <size>: module <m> ms, floor <f> ms, ratio <m/f>".
void Report(const std::string& work, const std::string& size, double moduleMs, double floorMs);
// One line for a figure without a floor, e.g. a growth ratio or a rate.
void Note(const std::string& text);

} // namespace bench
