#include <DCGuards.h>

#include <afxwin.h>

// A null context makes a guard that does nothing.

CColorText::CColorText(HDC dc, COLORREF color) : m_dc(dc)
{
    if (m_dc)
        m_old = ::SetTextColor(m_dc, color);
}

CColorText::CColorText(CDC* dc, COLORREF color) : CColorText(dc->GetSafeHdc(), color) {}

CColorText::~CColorText()
{
    if (m_dc && m_old != CLR_INVALID)
        ::SetTextColor(m_dc, m_old);
}

CBkMode::CBkMode(HDC dc, int mode) : m_dc(dc)
{
    if (m_dc)
        m_old = ::SetBkMode(m_dc, mode);
}

CBkMode::CBkMode(CDC* dc, int mode) : CBkMode(dc->GetSafeHdc(), mode) {}

CBkMode::~CBkMode()
{
    if (m_dc && m_old)
        ::SetBkMode(m_dc, m_old);
}

CColorBk::CColorBk(HDC dc, COLORREF color) : m_dc(dc)
{
    if (m_dc)
        m_old = ::SetBkColor(m_dc, color);
}

CColorBk::CColorBk(CDC* dc, COLORREF color) : CColorBk(dc->GetSafeHdc(), color) {}

CColorBk::~CColorBk()
{
    if (m_dc && m_old != CLR_INVALID)
        ::SetBkColor(m_dc, m_old);
}
