/*
 * Times callbacks with the performance counter and prints the figures to standard output;
 * ParseArgs sets the one shared flag, which Runs and IsShort read, so it has to run before either.
 */
#include "BenchSupport.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

namespace {
bool g_short = false;
}

double NowMs()
{
    // The counter's frequency is fixed while the system runs, so one query serves every call.
    static LARGE_INTEGER freq = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(freq.QuadPart);
}

double MedianMs(const std::function<void()>& work, int runs, const std::function<void()>& setup)
{
    std::vector<double> times;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        if (setup)
            setup();
        const double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    std::sort(times.begin(), times.end());
    // With an even number of runs this is the upper middle: of four, the third shortest.
    return times[times.size() / 2];
}

int Runs() { return g_short ? 1 : 5; }
bool IsShort() { return g_short; }

void ParseArgs(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--short") == 0)
            g_short = true;
}

void Report(const std::string& work, const std::string& size, double moduleMs, double floorMs)
{
    // A floor of zero prints the ratio as 0.00 instead of dividing by it.
    std::printf("%s %s: module %.2f ms, floor %.2f ms, ratio %.2f\n", work.c_str(), size.c_str(),
                moduleMs, floorMs, floorMs > 0 ? moduleMs / floorMs : 0.0);
    std::fflush(stdout);
}

void Note(const std::string& text)
{
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace bench
