// Replies and models for the statistics tests.
#pragma once

#include <afxwin.h>

#include <string>

class CPatProfitData;

namespace statstest {

// A reply of the stand-in host's data set (hostdata beside the program),
// with the request values it fills in; empty when the file is missing.
std::string HostReply(const char* file, const char* kind = "K");
// The model after that reply.
void LoadHostReply(CPatProfitData& model, const char* file, const char* kind = "K");

// A reply with the matches and groups given as XML.
std::string Reply(const std::string& matches, const std::string& groups);

// An unmanaged top-level window to put views in (Wine shows and destroys it
// without waiting for a window manager).
class TestFrame : public CWnd {
public:
    ~TestFrame() override;
    BOOL CreateFrame(int cx, int cy);
};

} // namespace statstest
