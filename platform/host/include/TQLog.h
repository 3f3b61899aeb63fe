// Host log library: one log per module, one line per Write, from any thread.
#pragma once

#include <afx.h>

#include <map>

class CTQLog {
public:
    CTQLog();
    ~CTQLog();

    // Where lines go: folder\fileName.log, each line with the tag; the
    // folder is created on the first line. Daily: a file last written on an
    // earlier day is first renamed to fileName_yyyymmdd.log of that day.
    // Lines are written through at once in either case.
    void storage(LPCSTR folder, LPCSTR fileName, LPCSTR tag, bool daily, bool flushEach);
    // Selects the level of the calling thread's next line.
    CTQLog& operator()(int level);
    // One line: time, tag, level and the formatted text (line breaks in the
    // text become spaces). Nothing before storage names a place.
    void Write(LPCSTR format, ...);
    // The file lines go to; empty before storage.
    CString GetFilePath() const;

private:
    CTQLog(const CTQLog&) = delete;
    CTQLog& operator=(const CTQLog&) = delete;
    CString FilePath() const;
    void RotateIfOlderThan(const CString& path, const SYSTEMTIME& today) const;

    mutable CRITICAL_SECTION m_lock;
    CString m_folder;
    CString m_fileName;
    CString m_tag;
    bool m_daily = false;
    std::map<DWORD, int> m_levels; // next level per thread
};
