/*
 * Constructors that pass a CDC's raw handle and the new setting to their common guard base.
 */
#include <DCGuards.h>

#include <afxwin.h>

CColorText::CColorText(CDC* dc, COLORREF color) : CDCSettingGuard(dc->GetSafeHdc(), color) {}

CBkMode::CBkMode(CDC* dc, int mode) : CDCSettingGuard(dc->GetSafeHdc(), mode) {}

CColorBk::CColorBk(CDC* dc, COLORREF color) : CDCSettingGuard(dc->GetSafeHdc(), color) {}
