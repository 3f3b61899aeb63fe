// Host log library: one log per module, one line per Write.
#pragma once

#include <afx.h>

class CTQLog {
public:
    CTQLog() = default;
    ~CTQLog() = default;

    // Where lines go: folder\fileName.log, each line tagged.
    void storage(LPCSTR folder, LPCSTR fileName, LPCSTR tag, bool daily, bool flushEach);
    // Selects the level of the next line.
    CTQLog& operator()(int level);
    void Write(LPCSTR format, ...);
    CString GetFilePath() const;

private:
    CString m_folder;
    CString m_fileName;
    CString m_tag;
    int m_level = 0;
};
