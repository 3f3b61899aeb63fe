// Inputs for the reader tests, built in code: valid replies of each reader,
// padded to a size, and the readers as the module calls them.
#pragma once

#include <afx.h>

#include <functional>
#include <string>
#include <vector>

namespace input_test {

// A reader of the module: a name, a small text it accepts, and the call that
// reads a text as the module hands it over (nonzero: accepted).
struct Reader {
    const char* name;
    std::string valid;
    std::function<int(const std::string& text)> read;
};
const std::vector<Reader>& Readers();

// The text followed by comments and white space, to exactly size bytes.
std::string PadTo(const std::string& text, size_t size);

// The texts of a payload block: header (token, count) and path text.
std::string PayloadBlock(DWORD token, DWORD count, const std::string& paths);

} // namespace input_test
