/*
 * Reads a whole file into a string in binary mode, so line endings and zero bytes arrive
 * unchanged.
 */
#include "HostFiles.h"

#include <stdio.h>

bool HostReadFile(const std::string& path, std::string& text)
{
    text.clear();
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char buffer[8192];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
        text.append(buffer, n);
    fclose(f);
    return true;
}
