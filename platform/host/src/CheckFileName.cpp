/*
 * Decides whether a text can serve as a Windows file name and, if asked, tells the user why not.
 * Check decodes the ANSI name to UTF-16 and runs its tests in order, so the first rule broken
 * gives the verdict. IsValidName turns that verdict into 1 or 0 and shows the matching message
 * text in a box.
 */
#include <CheckFileName.h>

#include <afxwin.h>
#include <tqCommon.h>

#include <string>

namespace {

bool IsReservedBase(const std::wstring& base)
{
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    for (const wchar_t* device : kDevices)
        if (::lstrcmpiW(base.c_str(), device) == 0)
            return true;
    // The length test comes first so that base[3] exists. "COM1" goes on to the stem comparison,
    // while "COM0" and "COM10" do not.
    if (base.size() == 4 && base[3] >= L'1' && base[3] <= L'9') {
        std::wstring stem = base.substr(0, 3);
        return ::lstrcmpiW(stem.c_str(), L"COM") == 0 || ::lstrcmpiW(stem.c_str(), L"LPT") == 0;
    }
    return false;
}

} // namespace

CCheckFileName::Verdict CCheckFileName::Check(LPCSTR name)
{
    if (!name || !*name)
        return NAME_EMPTY;
    // A length of -1 makes the count include the closing null: "abc" gives 4, and the later resize
    // to 3 drops it.
    int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
    if (n <= 0)
        return NAME_BAD_ENCODING;
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name, -1, &wide[0], n);
    wide.resize(n - 1);

    // Characters are tested after decoding, so a double-byte character whose
    // trail byte equals '\' or '|' is not mistaken for one.
    for (wchar_t c : wide) {
        if (c < 0x20 || c == 0x7F || wcschr(L"<>:\"/\\|?*", c))
            return NAME_BAD_CHARACTER;
    }
    if (wide == L"." || wide == L"..")
        return NAME_DOTS_ONLY;
    // back() needs at least one character, which the empty test at the top ensures.
    if (wide.back() == L'.' || wide.back() == L' ')
        return NAME_BAD_ENDING;
    // The system reserves device names whatever follows the first dot.
    std::wstring base = wide.substr(0, wide.find(L'.'));
    // "CON .txt" leaves "CON " before the dot; trimming makes it match the device name.
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    if (IsReservedBase(base))
        return NAME_RESERVED;
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    if (wide.size() > MAX_NAME_CHARS)
        return NAME_TOO_LONG;
    return NAME_VALID;
}

LPCSTR CCheckFileName::GetMessageText(Verdict verdict)
{
    switch (verdict) {
    case NAME_VALID: return "";
    case NAME_EMPTY: return "Please enter a name.";
    case NAME_BAD_CHARACTER: return "A name cannot contain control characters or any of < > : \" / \\ | ? *";
    case NAME_DOTS_ONLY: return "\".\" and \"..\" cannot be used as names.";
    case NAME_BAD_ENDING: return "A name cannot end with a dot or a space.";
    case NAME_RESERVED: return "This name is reserved by the system.";
    case NAME_TOO_LONG: return "The name is too long.";
    case NAME_BAD_ENCODING: return "The name contains characters that cannot be used.";
    }
    // Reached only by a value outside the listed verdicts.
    return "The name cannot be used.";
}

int CCheckFileName::IsValidName(HWND owner, LPCSTR name, int showMessage)
{
    Verdict verdict = Check(name);
    if (verdict == NAME_VALID)
        return 1;
    if (showMessage)
        tqShowMessageStr(owner, GetMessageText(verdict), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int CCheckFileName::IsValidName(CWnd* owner, LPCSTR name, int showMessage)
{
    // GetSafeHwnd gives null for a null CWnd, so the box then has no owner window.
    return IsValidName(owner->GetSafeHwnd(), name, showMessage);
}
