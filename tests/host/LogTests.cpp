// The log library: where lines go and that each Write is one whole line.
#include <gtest/gtest.h>

#include <TQLog.h>

#include "TestSupport.h"

#include <sstream>
#include <thread>
#include <vector>

using testing_support::ReadFile;
using testing_support::TempFolder;

namespace {

// Splits on line feeds and drops a carriage return before each. A final line break adds no entry,
// but an empty line in the middle stays, so the line counts below also catch stray blank lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST(TQLog, WritesTaggedLinesIntoAFolderItCreates)
{
    TempFolder temp;
    CString folder = temp.File("Log");
    CTQLog log;
    EXPECT_TRUE(log.GetFilePath().IsEmpty());
    log(0x40).Write("nowhere yet");  // before storage: nothing, anywhere
    log.storage(folder, "Varnel", "VARNEL", true, false);

    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString expected = folder + "\\Varnel.log";
    EXPECT_EQ(log.GetFilePath(), expected);

    log(0x40).Write("CTqVarnelApp::InitLog()");
    log.Write("%s=%d", "count", 5);
    auto lines = Lines(ReadFile(expected));
    // Two lines, not three: what was written before storage() must not turn up later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(EndsWith(lines[0], "[VARNEL] 40 CTqVarnelApp::InitLog()")) << lines[0];
    // The level given by log(0x40) applies to that one Write; the next plain Write is back at 00.
    // Levels print in hexadecimal, 0x40 as 40.
    EXPECT_TRUE(EndsWith(lines[1], "[VARNEL] 00 count=5")) << lines[1];
    EXPECT_EQ(lines[0].compare(0, 4, std::to_string(st.wYear)), 0) << lines[0];
}

TEST(TQLog, ADailyLogPutsAnEarlierDaysLinesAside)
{
    TempFolder temp;
    CTQLog log;
    log.storage(temp.Path(), "Varnel", "V", true, false);
    log.Write("yesterday's line");
    // Make the file look last written two days ago.
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    FILETIME ft;
    ::SystemTimeToFileTime(&now, &ft);
    ULARGE_INTEGER t;
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    // FILETIME counts units of 100 nanoseconds, 10,000,000 to the second, so two days are
    // 1,728,000,000,000 units. The 64-bit view carries the borrow between the two halves.
    t.QuadPart -= 2ULL * 24 * 3600 * 10000000ULL;
    ft.dwLowDateTime = t.LowPart;
    ft.dwHighDateTime = t.HighPart;
    HANDLE h = ::CreateFileA(log.GetFilePath(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(::SetFileTime(h, nullptr, nullptr, &ft));
    ::CloseHandle(h);
    // The expected name carries the file's last-write day in local time, not the day of the move.
    FILETIME local;
    SYSTEMTIME day;
    ::FileTimeToLocalFileTime(&ft, &local);
    ::FileTimeToSystemTime(&local, &day);
    CString aside;
    aside.Format("Varnel_%04d%02d%02d.log", day.wYear, day.wMonth, day.wDay);

    // The first write of the new day moves the old file; the second must join it in the fresh file
    // rather than cause another move.
    log.Write("today's line");
    log.Write("another today");
    auto old = Lines(ReadFile(temp.File(aside)));
    auto current = Lines(ReadFile(log.GetFilePath()));
    ASSERT_EQ(old.size(), 1u);
    EXPECT_TRUE(EndsWith(old[0], "yesterday's line"));
    ASSERT_EQ(current.size(), 2u);
    EXPECT_TRUE(EndsWith(current[0], "today's line"));
}

TEST(TQLog, OneLinePerWrite)
{
    TempFolder temp;
    CTQLog log;
    log.storage(temp.Path() + "\\", "Plain", "T", false, true);
    EXPECT_EQ(log.GetFilePath(), temp.File("Plain.log"));
    // Each line-break byte becomes one space, so a carriage return with line feed leaves two and a
    // lone line feed one.
    log(1).Write("first\r\nsecond\nthird");
    log(2).Write("%s", std::string(5000, 'x').c_str());
    auto lines = Lines(ReadFile(temp.File("Plain.log")));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(EndsWith(lines[0], "[T] 01 first  second third")) << lines[0];
    EXPECT_TRUE(EndsWith(lines[1], std::string(5000, 'x')));
}

TEST(TQLog, ThreadsKeepTheirOwnLevelAndWholeLines)
{
    TempFolder temp;
    CTQLog log;
    log.storage(temp.Path(), "Threads", "T", false, false);
    auto writer = [&log](int level, char tag) {
        for (int i = 0; i < 300; ++i)
            log(level).Write("%c-%03d-%s", tag, i, std::string(40, tag).c_str());
    };
    std::thread a(writer, 1, 'a'), b(writer, 2, 'b');
    a.join();
    b.join();
    auto lines = Lines(ReadFile(temp.File("Threads.log")));
    ASSERT_EQ(lines.size(), 600u);
    int perTag[2] = {0, 0};
    for (const std::string& line : lines) {
        // Level and tag are matched together: a level leaking from the other thread would give 02
        // with a or 01 with b, and the line would match neither. The 40 repeated letters at the
        // end show up a line that was cut or mixed.
        bool isA = line.find("] 01 a-") != std::string::npos;
        bool isB = line.find("] 02 b-") != std::string::npos;
        ASSERT_TRUE(isA != isB) << line;
        ASSERT_TRUE(EndsWith(line, std::string(40, isA ? 'a' : 'b'))) << line;
        ++perTag[isA ? 0 : 1];
    }
    EXPECT_EQ(perTag[0], 300);
    EXPECT_EQ(perTag[1], 300);
}
