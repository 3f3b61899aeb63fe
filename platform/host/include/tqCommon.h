// Host common library: system language, message boxes, the message filter.
#pragma once

#include <windows.h>

#include <vector>

int IsTraditionChinese();
int IsSimplifiedChinese();
// A modal message box owned by the window; its answer.
int tqShowMessageStr(HWND owner, LPCSTR text, UINT flags);
// Adds windows to the host's message filter (the flag is 0 for the module's
// windows) or removes them; an empty list does nothing.
void tqSetFilterHwnd(const std::vector<HWND>& windows, int flag);
void tqRemoveFilterHwnd(const std::vector<HWND>& windows);
