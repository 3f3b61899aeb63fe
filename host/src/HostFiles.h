// Whole files in and out.
#pragma once

#include <string>

// False when the file cannot be opened; text then is empty.
bool HostReadFile(const std::string& path, std::string& text);
