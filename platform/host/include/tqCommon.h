// Host common library: system language, message boxes, the message filter.
#pragma once

#include <windows.h>

int IsTraditionChinese();
int IsSimplifiedChinese();
// A modal message box owned by the window; its answer.
int tqShowMessageStr(HWND owner, LPCSTR text, UINT flags);
// Adds or removes windows of the host's message filter: count is the number
// of handles in the list (1 for a one-window list); 0 or less does nothing.
void tqSetFilterHwnd(const HWND* windows, int count);
void tqRemoveFilterHwnd(const HWND* windows, int count);
