#include "PatNodeKey.h"

#include <string.h>
#include <wchar.h>

#include <string>

LPCSTR GetPatternKindLetter(int kind)
{
    switch (kind) {
    case PATTERN_KIND_LINE: return "L";
    case PATTERN_KIND_K: return "K";
    case PATTERN_KIND_SAKATA: return "S";
    default: return "";
    }
}

namespace {

bool IsDeviceName(const CString& name)
{
    // The device is reached whatever extension follows it.
    CString base = name;
    int dot = base.Find('.');
    if (dot >= 0)
        base = base.Left(dot);
    base.TrimRight(' ');
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* d : kDevices)
        if (base.CompareNoCase(d) == 0)
            return true;
    // COM and LPT with a digit, the superscripts one to three included, as
    // the file system sees the name: in wide characters.
    std::wstring wide = base.ToWide(CP_ACP);
    if (wide.size() != 4)
        return false;
    const wchar_t d = wide[3];
    const bool digit = (d >= L'0' && d <= L'9') || d == 0x00B9 || d == 0x00B2 || d == 0x00B3;
    return digit && (_wcsnicmp(wide.c_str(), L"COM", 3) == 0 || _wcsnicmp(wide.c_str(), L"LPT", 3) == 0);
}

} // namespace

BOOL IsSafePatName(LPCSTR name)
{
    if (!name || !*name)
        return FALSE;
    size_t length = strlen(name);
    if (length >= MAX_PATH)
        return FALSE;
    char last = 0;
    for (const unsigned char* p = (const unsigned char*)name; *p; ++p) {
        if (::IsDBCSLeadByte(*p) && p[1]) {
            ++p;  // the trail byte may look like a backslash; it is part of the character
            last = 0;
            continue;
        }
        if (*p < 0x20 || strchr("\\/:*?\"<>|", *p))
            return FALSE;
        last = (char)*p;
    }
    if (last == '.' || last == ' ')
        return FALSE;
    return IsDeviceName(name) ? FALSE : TRUE;
}
