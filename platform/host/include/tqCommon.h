// Host common library: system language, message boxes, the message filter.
#pragma once

#include <windows.h>

int IsTraditionChinese();
int IsSimplifiedChinese();
// A modal message box owned by the window; its answer.
int tqShowMessageStr(HWND owner, LPCSTR text, UINT flags);
// Windows of the host's message filter; the list ends at count.
void tqSetFilterHwnd(const HWND* windows, int count);
void tqRemoveFilterHwnd(const HWND* windows, int count);
