// Host utility library: whether a text can name a file or folder.
#pragma once

#include <afx.h>

class CWnd;

class CCheckFileName {
public:
    // Why a name is refused.
    enum Verdict {
        NAME_VALID = 0,
        NAME_EMPTY,
        NAME_BAD_CHARACTER,  // one of < > : " / \ | ? * or a control character
        NAME_DOTS_ONLY,      // "." or ".."
        NAME_BAD_ENDING,     // ends with a dot or a space
        NAME_RESERVED,       // a device name such as CON or LPT1, with or without extension
        NAME_TOO_LONG,       // more than MAX_NAME_CHARS characters
        NAME_BAD_ENCODING,   // not a text of the ANSI code page
    };
    enum { MAX_NAME_CHARS = 255 };

    // Nonzero when the name can name a file or folder. When it cannot and
    // showMessage is nonzero, the reason is shown in a message box owned by
    // the window.
    static int IsValidName(HWND owner, LPCSTR name, int showMessage);
    static int IsValidName(CWnd* owner, LPCSTR name, int showMessage);

    // The verdict alone, without a message.
    static Verdict Check(LPCSTR name);
    // The text shown for a verdict (empty for NAME_VALID).
    static LPCSTR GetMessageText(Verdict verdict);
};
