// Inputs for the reader tests, built in code: valid replies of each reader,
// padded to a size, and the readers as the module calls them.
#pragma once

#include <afx.h>

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "PatDataMgr.h"
#include "PatternDlg.h"
#include "TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace input_test {

// Tests that load XML bracket their work as the module does.
class XmlFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A user K-line library in a temporary user folder, read by mgr.
struct UserLibrary {
    UserLibrary();
    testing_support::TempFolder temp;
    fakehost::FakeHost host;
    CPatternDlg dlg;
    CPatDataMgr mgr;
};

// A reader of the module: a name, a small text it accepts, and the call that
// reads a text as the module hands it over (nonzero: accepted).
struct Reader {
    const char* name;
    std::string valid;
    std::function<int(const std::string& text)> read;
};
const std::vector<Reader>& Readers();

// Each text loads, and its document element holds the text given with it.
struct RootText {
    const char* xml;
    const char* text;
};
void ExpectRootTexts(const std::vector<RootText>& cases);

// The text followed by comments and white space, to exactly size bytes.
std::string PadTo(const std::string& text, size_t size);

// The texts of a payload block: header (token, count) and path text.
std::string PayloadBlock(DWORD token, DWORD count, const std::string& paths);

} // namespace input_test
