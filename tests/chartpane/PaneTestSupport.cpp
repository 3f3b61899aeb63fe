/*
 * Puts real chart panes on a fake market, drives them with messages and reads back what they
 * paint. A global environment loads the resource library and XML support before any test runs.
 * SetUpMarket fills the shared market, then Panes builds the main window, a parent inside it and
 * one pane per mode; ShowMatch, Clear and ReplyProfit play the table's and the host's part.
 * Picture and InvalidatedBy show the result as pixels or as the area left to repaint. The App
 * given to Panes must outlive it, because teardown still destroys windows and pumps messages.
 */
#include "PaneTestSupport.h"

#include <gtest/gtest.h>

#include <XmlHelper.h>

#include "PatCmdSvcMgr.h"
#include "PatternMessages.h"
#include "TestSupport.h"
#include "resource.h"

#include <stdio.h>

namespace {

// The English resource library is the resource handle; XML and OLE are up.
class PaneEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_hLib = testing_support::UseResourceLibrary("tqVarnRC.dll");
        // A fatal assertion returns from SetUp at once, so neither the common controls nor XML are
        // started without the library.
        ASSERT_NE(m_hLib, nullptr);
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&icc);
        CXmlHelperMgr::Initialize();
    }
    void TearDown() override
    {
        // XML goes down before the library is freed, the reverse of SetUp.
        CXmlHelperMgr::Uninitialize();
        testing_support::FreeResourceLibrary(m_hLib);
    }

private:
    HMODULE m_hLib = nullptr;
};

// Registered during static initialisation, because googletest must know an environment before
// RUN_ALL_TESTS. It takes ownership of the object, so nothing here deletes it.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new PaneEnvironment);

} // namespace

namespace panetest {

using namespace panehost;

// An id without a string gives an empty text, since LoadString fails and s starts empty.
std::string Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return (LPCSTR)s;
}

// Canvas --------------------------------------------------------------------

Canvas::Canvas(int width, int height) : m_width(width), m_height(height)
{
    HDC screen = ::GetDC(nullptr);
    m_dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with that would lose the colours the tests count.
    m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    // Kept so that the destructor can select it back; a bitmap still selected into a DC cannot be
    // deleted.
    m_old = ::SelectObject(m_dc, m_bitmap);
    RECT r = {0, 0, width, height};
    HBRUSH b = ::CreateSolidBrush(RGB(7, 77, 177));
    ::FillRect(m_dc, &r, b);
    ::DeleteObject(b);
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc);
}

int Canvas::Count(COLORREF color) const
{
    RECT r = {0, 0, m_width, m_height};
    return Count(r, color);
}

int Canvas::Count(const RECT& r, COLORREF color) const
{
    int n = 0;
    // The rect is clipped to the canvas, and right and bottom are exclusive: left -5 and right 3
    // count columns 0 to 2.
    for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y)
        for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x)
            n += Pixel(x, y) == color;
    return n;
}

std::vector<int> Canvas::Columns(const RECT& r, COLORREF color) const
{
    std::vector<int> columns;
    for (int x = std::max(0, (int)r.left); x < std::min(m_width, (int)r.right); ++x) {
        for (int y = std::max(0, (int)r.top); y < std::min(m_height, (int)r.bottom); ++y) {
            if (Pixel(x, y) == color) {
                columns.push_back(x);
                // One hit is enough, so each column is listed once however many of its pixels
                // match.
                break;
            }
        }
    }
    return columns;
}

void Canvas::Save(const char* path) const
{
    BITMAPINFOHEADER bi = {sizeof(bi), m_width, m_height, 1, 24, BI_RGB};
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const int stride = (m_width * 3 + 3) & ~3;
    std::vector<BYTE> bits((size_t)stride * m_height);
    ::GetDIBits(m_dc, m_bitmap, 0, m_height, bits.data(), (BITMAPINFO*)&bi, DIB_RGB_COLORS);
    BITMAPFILEHEADER bf = {0x4D42, (DWORD)(sizeof(bf) + sizeof(bi) + bits.size()), 0, 0, sizeof(bf) + sizeof(bi)};
    if (FILE* f = fopen(path, "wb")) {
        fwrite(&bf, sizeof(bf), 1, f);
        fwrite(&bi, sizeof(bi), 1, f);
        fwrite(bits.data(), 1, bits.size(), f);
        fclose(f);
    }
}

std::unique_ptr<Canvas> Picture(CWnd& wnd)
{
    CRect r;
    wnd.GetClientRect(&r);
    // An empty client area still gives a canvas of at least 1 by 1.
    auto canvas = std::make_unique<Canvas>(std::max(1, r.Width()), std::max(1, r.Height()));
    wnd.SendMessage(WM_PRINTCLIENT, (WPARAM)canvas->DC(), PRF_CLIENT);
    return canvas;
}

CRect InvalidatedBy(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    wnd.UpdateWindow();
    wnd.SendMessage(message, wParam, lParam);
    CRect r;
    // FALSE asks for no background erase. The update region stays pending, and the UpdateWindow of
    // the next call clears it.
    if (!::GetUpdateRect(wnd.GetSafeHwnd(), &r, FALSE))
        r.SetRectEmpty();
    return r;
}

void ExpectHoverRepaintsOnlyTheCaption(CWnd& wnd, const CRect& caption)
{
    // A hidden window collects no update region, so the steps that expect a repaint could not
    // pass.
    ASSERT_TRUE(wnd.IsWindowVisible());
    ASSERT_FALSE(caption.IsRectEmpty());
    const CPoint in = caption.CenterPoint();
    const CPoint out(caption.right + 20, in.y);
    const struct {
        const char* step;
        UINT message;
        CPoint at;
        bool repaints;
    } steps[] = {
        {"beside", WM_MOUSEMOVE, out, false},
        {"into", WM_MOUSEMOVE, in, true},
        {"within", WM_MOUSEMOVE, in + CPoint(1, 0), false},
        {"out of", WM_MOUSEMOVE, out, true},
        {"leaves beside", WM_MOUSELEAVE, CPoint(0, 0), false},
        {"into again", WM_MOUSEMOVE, in, true},
        {"leaves from", WM_MOUSELEAVE, CPoint(0, 0), true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        const CRect r = InvalidatedBy(wnd, s.message, 0, MAKELPARAM(s.at.x, s.at.y));
        if (!s.repaints) {
            EXPECT_TRUE(r.IsRectEmpty()) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
            continue;
        }
        EXPECT_FALSE(r.IsRectEmpty());
        CRect both;
        // The union equals the caption only if r lies inside it: with a caption from 10 to 60, an
        // r reaching 61 widens the union and fails. An empty r would pass, hence the check before.
        both.UnionRect(&r, &caption);
        EXPECT_EQ(both, caption) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}

// RecordingPane --------------------------------------------------------------

int RecordingPane::Count(UINT msg) const
{
    int n = 0;
    for (const auto& r : received)
        n += r.first == msg;
    return n;
}

LRESULT RecordingPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Keeps the range from WM_USER up to WM_APP, so painting and mouse messages are not recorded.
    // A wParam that carries a pointer is stored as a bare number and must not be followed after
    // the send.
    if (message >= WM_USER && message < 0x8000)
        received.push_back({message, wParam});
    return CTAWnd::WindowProc(message, wParam, lParam);
}

// Panes ---------------------------------------------------------------------

Panes::Panes(App& host, int width, int height, bool create) : m_host(host)
{
    m_pMain = new CPatternDlg(nullptr);
    // The destructor reads this flag to learn whether m_pMain may still be touched, so it is
    // handed over before the window exists.
    m_pMain->SetDestroyedFlag(&m_mainDestroyed);
    m_pMain->SetHostApp(&host);
    m_pMain->Create(CPatternDlg::IDD, CWnd::GetDesktopWindow());
    m_pMain->SetWindowPos(nullptr, 0, 0, width + 40, height + 80, SWP_NOZORDER | SWP_NOACTIVATE);
    // The result dialog stands in the main window's client area, so that the
    // main window's broadcasts reach the panes.
    m_parent.CreateEx(0, AfxRegisterWndClass(0), "results", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                      height, m_pMain->GetSafeHwnd(), nullptr);
    ::SetWindowPos(m_parent.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Without create, a test calls CreatePane itself; Resize skips panes that have no window yet.
    if (create)
        for (int mode = 0; mode < CTAWnd::TAWND_MODE_COUNT; ++mode)
            CreatePane(mode);
    Resize(width, height);
}

Panes::~Panes()
{
    for (RecordingPane& pane : m_panes)
        if (pane.GetSafeHwnd())
            pane.DestroyWindow();
    if (m_parent.GetSafeHwnd())
        m_parent.DestroyWindow();
    // An existing window is only destroyed; the object is deleted directly only when it has no
    // window.
    if (!m_mainDestroyed && m_pMain) {
        if (m_pMain->GetSafeHwnd())
            m_pMain->DestroyWindow();
        else
            delete m_pMain;
    }
    testing_support::PumpMessages(5);
}

BOOL Panes::CreatePane(int mode, bool withRelay)
{
    // The mode must be below TAWND_MODE_COUNT, as it indexes the array unchecked. Owner, services,
    // host and mode are set before InitModeData and Create; on failure the pane has no window and
    // the other methods pass over it.
    RecordingPane& pane = m_panes[mode];
    pane.SetOwner(m_pMain);
    pane.SetVXSvcMgr(withRelay ? &m_pMain->m_vxSvcMgr : nullptr);
    pane.SetHostApp(m_pMain->GetHostApp());
    pane.SetViewMode(mode);
    if (!pane.InitModeData(m_pMain->GetFontMgr(), m_pMain->GetColorSetProxy()))
        return FALSE;
    if (!pane.Create(&m_parent, IDC_PTN_TAWND_FIRST + mode))
        return FALSE;
    pane.SetShownPane(mode == 0);
    return TRUE;
}

void Panes::Resize(int width, int height)
{
    m_parent.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (RecordingPane& pane : m_panes)
        if (pane.GetSafeHwnd())
            pane.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Panes::ShowMatch(const std::string& code, int freq, const std::string& start, const std::string& end,
                         const std::string& pattern)
{
    // The block and the strings behind it are valid only during this call, which suffices because
    // SendMessage returns after the pane has handled it.
    _tagTAShowMatch match;
    match.m_nFreqType = freq;
    match.m_strStart = start.c_str();
    match.m_strEnd = end.c_str();
    match.m_strPattern = pattern.c_str();
    LRESULT first = 0;
    for (int mode = 0; mode < CTAWnd::TAWND_MODE_COUNT; ++mode) {
        if (!m_panes[mode].GetSafeHwnd())
            continue;
        LRESULT r = m_panes[mode].SendMessage(WM_PTN_SHOW_MATCH, (WPARAM)code.c_str(), (LPARAM)&match);
        if (mode == 0)
            first = r;
    }
    return first;
}

LRESULT Panes::Clear()
{
    LRESULT first = 0;
    for (int mode = 0; mode < CTAWnd::TAWND_MODE_COUNT; ++mode) {
        if (!m_panes[mode].GetSafeHwnd())
            continue;
        // Here lParam is 0, so the pane gets no match block.
        LRESULT r = m_panes[mode].SendMessage(WM_PTN_SHOW_MATCH, (WPARAM) "", 0);
        if (mode == 0)
            first = r;
    }
    return first;
}

bool Panes::ReplyProfit(const std::string& xml, bool pump)
{
    Task* task = m_host.cmdService.Last("PatProfit");
    if (!task)
        return false;
    // Stored before the main window is told, so the reply is in place if it is fetched during that
    // call.
    task->reply = xml;
    m_pMain->OnTaskResult(task->GetTaskID(), 0, 0, 0);
    // Without pumping, posted messages stay queued and a test can look at the state in between.
    if (pump)
        testing_support::PumpMessages(5);
    return true;
}

// Data ----------------------------------------------------------------------

void SetUpMarket()
{
    Market& m = TheMarket();
    // A fresh Market also resets the load count, messages and connection state that an earlier
    // test left.
    m = Market();
    m.exchangeTypes = {{101, 1}, {102, 1}, {201, 15}, {301, 1440}};

    // Symbols live in a vector, so adding another may move them; each reference is used only until
    // the next AddSymbol.
    Symbol& a = AddSymbol("600100.SH", "Alpha");
    a.bars[11] = DayBars(20240101, 60);
    a.bars[8] = a.bars[11];
    a.bars[12] = DayBars(20200101, 20);
    a.quote = {{5, 0}, {714, 0}};
    a.prices = {{6, 1580}, {10, 1740}, {11, 1420}};
    // The 60 bars end on 20240229, the trade date here, while the session date is already the next
    // day, 20240301.
    a.liveBars[8] = {20240301, 20240229};
    a.loaderValue = 12.5;

    Symbol& many = AddSymbol("600200.SH", "Gamma");
    // 2020 has 366 days, so the 400 bars run on to 20210203.
    many.bars[11] = DayBars(20200101, 400);
    many.quote = {{5, 0}};

    Symbol& b = AddSymbol("000150.SZ", "Beta");
    b.exchange = 102;
    b.bars[11] = DayBars(20240201, 30, 500, 5);
    b.quote = {{5, 0}};
}

std::string ProfitReply(const std::vector<std::pair<std::string, std::string>>& matches, bool progress)
{
    std::string xml = "<Result>";
    // Progress reports step 1 of 3, a partial reply; otherwise 3 of 3 marks it complete.
    xml += progress ? "<Process Num=\"1\" Total=\"3\" />" : "<Process Num=\"3\" Total=\"3\" />";
    xml += "<Type>K</Type><Matches>";
    for (const auto& m : matches)
        xml += "<Match><StartDate>" + m.first + "</StartDate><EndDate>" + m.second +
               "</EndDate><Ranking>0.9</Ranking><Trend>1</Trend><UpDown K20=\"1\" K60=\"2\" K100=\"3\" /></Match>";
    xml += "</Matches><Sums><Sum Type=\"0\" IsTDate=\"0\"><K T=\"5\" Avg=\"1\" Dev=\"2\" U=\"3\" D=\"4\" AvgU=\"5\" "
           "AvgD=\"6\" /></Sum></Sums></Result>";
    return xml;
}

} // namespace panetest
