/*
 * Fills an icon list with pattern thumbnails drawn on a worker thread, and handles the list's
 * selection, sorting and in-place rename. On the worker, RenderThumbnails packs the pictures into
 * strips and HandOver queues them under m_lock; a posted WM_PTN_THUMBNAIL_READY then makes
 * TakeThumbnails, on the UI thread, add them to the image list and insert the items. Each item
 * carries a heap CSortItem, and the selection and rename state point at these objects, as sorted
 * insertion moves indices. The worker must have stopped before the queue, the image list or the
 * window goes. User actions reach m_pPane through Notify.
 */
#include "PatternListCtrl.h"

#include <XTMemDC.h>
#include <XmlHelper.h>
#include <boost/bind/bind.hpp>
#include <shlobj.h>

#include <algorithm>
#include <memory>

#include "BasePatternDesignWnd.h"
#include "KDesignObj.h"
#include "LineDesignObj.h"
#include "ListCtrlEdit.h"
#include "PatDataMgr.h"
#include "PatUtil.h"
#include "PatternMessages.h"

namespace {

// The fields are selected, multiple, index and column. An index of -1 fails the range check in the
// by-ref methods, so neither constant can address an item.
const _tagPatternItemRef kNoItem = {0, 0, -1, -1};
const _tagPatternItemRef kSeveralItems = {1, 1, -1, -1};

_tagPatternItemRef OneItem(int index)
{
    return _tagPatternItemRef{1, 0, index, 0};
}

// The UI thread takes queued thumbnails for at most this long at a time, so
// that input and painting go on while a large group arrives.
const double kHandOverBudgetMs = 5.0;
// The worker waits while this many thumbnails wait for the UI thread.
const size_t kMaxQueuedThumbnails = 256;
// Thumbnails travel side by side in strips of at most this many: the image
// list takes a strip at once for a fraction of the cost of as many images.
const int kStripCapacity = 16;
// While thumbnails stream in, the list is laid out and painted again this
// often, not once per hand-over: each time costs about as much as taking
// a few hundred thumbnails.
const UINT_PTR kRedrawTimer = 0x5054;
const UINT kRedrawIntervalMs = 100;
// A strip goes to the UI thread when full, or when the last one went this
// long ago, so that a slow worker's thumbnails still show one by one.
const double kStripWaitMs = 30.0;

// Milliseconds of the performance counter; only differences between two readings mean anything.
// The frequency is read once, in a static whose initialisation is thread-safe, as both the worker
// and the UI thread call this.
double NowMs()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(freq.QuadPart);
}

// Redraw off for the life of the object.
class NoRedraw {
public:
    explicit NoRedraw(CWnd* wnd) : m_wnd(wnd) { m_wnd->SendMessage(WM_SETREDRAW, FALSE, 0); }
    // WM_SETREDRAW is a switch, not a counter: the end of an inner object would turn redraw on for
    // an outer one too. What changed meanwhile was not painted, hence the Invalidate.
    ~NoRedraw()
    {
        m_wnd->SendMessage(WM_SETREDRAW, TRUE, 0);
        m_wnd->Invalidate(FALSE);
    }

private:
    CWnd* m_wnd;
};

} // namespace

IMPLEMENT_DYNCREATE(CPatternListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CPatternListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_MESSAGE(WM_PTN_THUMBNAIL_READY, OnThumbnailReady)
    ON_MESSAGE(WM_STYLECHANGING, OnStyleChange)
    ON_MESSAGE(WM_STYLECHANGED, OnStyleChange)
    ON_MESSAGE(WM_PTN_COLORSET_CHANGED, OnColorSetChanged)
    ON_MESSAGE(WM_PTN_APP_STATE, OnAppState)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

CPatternListCtrl::CPatternListCtrl()
{
    Init();
}

CPatternListCtrl::CPatternListCtrl(CString group) : m_strGroup(group)
{
    Init();
}

// Only binds the callbacks; the worker starts in OnCreate. The bound 1 marks the worker's pass as
// the asynchronous one, while OnSize calls RenderThumbnails with 0 on the UI thread.
void CPatternListCtrl::Init()
{
    using boost::placeholders::_1;
    m_worker.SetInitFunc(boost::bind(&CPatternListCtrl::OnWorkerInit, this));
    m_worker.SetRunFunc(boost::bind(&CPatternListCtrl::RenderThumbnails, this, 1));
    m_worker.SetStopFunc(boost::bind(&CPatternListCtrl::OnWorkerStop, this));
    m_thumbnailMaker = &CPatUtil::CreatePatternThumbnailInWnd;
}

CPatternListCtrl::~CPatternListCtrl()
{
    // The worker must end before the members it reads go.
    m_worker.Stop(TRUE);
    FreeQueuedThumbnails();
    delete m_pEditor;
    delete m_pImageList;
    delete m_pKRenderWnd;
    delete m_pLineRenderWnd;
    delete m_pSakataRenderWnd;
}

void CPatternListCtrl::TakeFocus()
{
    SetFocus();
}

// ---------------------------------------------------------------------------
// Worker

void CPatternListCtrl::OnWorkerInit()
{
    ::InterlockedExchange(&m_bRenderRunning, 1);
}

void CPatternListCtrl::OnWorkerStop()
{
    ::InterlockedExchange(&m_bRenderRunning, 0);
}

// Exchanging 0 for 0 changes nothing, so this is an atomic read of the flag; the cast is there
// because the method is const. RenderThumbnails and HandOver poll it to leave early.
BOOL CPatternListCtrl::IsRenderRunning() const
{
    return ::InterlockedCompareExchange(const_cast<volatile LONG*>(&m_bRenderRunning), 0, 0) != 0;
}

// A caller that goes on to free what the worker uses must pass true, so that the thread has ended
// on return.
DWORD CPatternListCtrl::StopThumbnailThread(bool wait)
{
    return m_worker.Stop(wait ? TRUE : FALSE);
}

CString CPatternListCtrl::GetGroupName() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strGroup;
}

// Changes the name alone: the items stay, and a running pass goes on with the group it read at its
// start.
void CPatternListCtrl::SetGroupName(CString group)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_strGroup = group;
}

namespace {

// A group's pattern names in the order they were added.
std::vector<CString> NamesInOrder(CBasePatNode* group)
{
    std::vector<CString> names;
    // The map finds a child by name and the array gives the order; a name without a child is
    // skipped. The nodes are read through plain pointers, so the caller holds the tree lock.
    CPatNodeMap children = group->GetChildMap();
    CArray<CString, const CString&> order;
    group->GetChildNames(order);
    for (INT_PTR i = 0; i < order.GetSize(); ++i) {
        auto child = children.find(order[i]);
        if (child != children.end() && child->second)
            names.push_back(child->second->GetName());
    }
    return names;
}

} // namespace

// One pass over the group. With async set it runs on the worker, sends strips through HandOver and
// finishes with EndPass; with 0 it inserts each item directly. Without a manager, a thumbnail
// maker or any names it returns before EndPass, having queued nothing.
unsigned int CPatternListCtrl::RenderThumbnails(int async)
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr || !m_thumbnailMaker)
        return 0;
    const CString group = GetGroupName();
    const CString xml = mgr->GetMode() == PATTERN_MODE_SYSTEM ? GetSysPresetXml() : CString();

    // The names are taken once, under the tree's lock; the UI thread may
    // change the library while the thumbnails are drawn.
    std::vector<CString> names;
    {
        CPatDataMgr::CTreeLock lock(*mgr);
        CPatNodeMap groups = mgr->GetGroupMap();
        auto found = groups.find(group);
        if (found == groups.end() || !found->second)
            names.clear();
        else
            names = NamesInOrder(found->second);
    }
    if (names.empty())
        return 0;

    // Pattern files are read through the XML library, once set up for the pass.
    CXmlHelperMgr::Initialize();
    // May be null, for a kind without a slot or when the window could not be made; the loop still
    // runs and passes the null on.
    CBasePatternDesignWnd* wnd = MakeRenderWnd(mgr, xml);
    {
        // Only the synchronous pass may do this. From the worker, SendMessage would wait for the
        // UI thread, which may itself be waiting for the worker to stop. For strips, HoldRedraw
        // does the same job on the UI thread.
        std::unique_ptr<NoRedraw> noRedraw(async ? nullptr : new NoRedraw(this));
        CBitsCopier copier;
        CStripWriter strips(m_nThumbnailSide);
        bool inNameOrder = false;
        for (size_t i = 0; i < names.size(); ++i) {
            if (async && !IsRenderRunning())
                break;
            // A sorted list gets its thumbnails in name order: each new item
            // then goes at the end, and no other item moves. The pane may
            // sort the list only after the worker began.
            if (!inNameOrder && IsSortedList()) {
                // Only names not yet drawn are sorted: if the list becomes sorted when i is 3 of
                // 10, names 3 to 9 are put in order and 0 to 2 have already gone. The stable sort
                // keeps the library's order among names that differ only in case.
                std::stable_sort(names.begin() + i, names.end(),
                                 [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
                inNameOrder = true;
            }
            const CString& name = names[i];
            HBITMAP bitmap = nullptr;
            // A pattern whose thumbnail cannot be made gets no item at all, and the pass goes on
            // with the next.
            if (!m_thumbnailMaker(bitmap, name, group, this, mgr, xml, wnd, m_nThumbnailSide) || !bitmap)
                continue;
            // Both branches copy the pixels, into the strip or into the image list, so the bitmap
            // can be deleted right after.
            if (async) {
                strips.Add(name, bitmap, copier);
                ::DeleteObject(bitmap);
                if (strips.IsDue())
                    HandOver(strips.Take());
            } else {
                InsertThumbnail(name, bitmap);
                ::DeleteObject(bitmap);
            }
        }
        // This also runs after a stop: HandOver queues the rest and returns at once because the
        // running flag is clear. That is why OnSize, OnDestroy and the destructor free the queue
        // after stopping the worker.
        if (async && !strips.IsEmpty())
            HandOver(strips.Take());
    }
    // Destroyed here because Windows lets only the thread that created a window destroy it.
    DestroyRenderWnd(wnd);
    CXmlHelperMgr::Uninitialize();
    if (async)
        EndPass();
    return 0;
}

// Marks the pass as done before posting, so that the handler, once the queue is empty, knows that
// redraw can be released. It posts even if a message is already under way; an extra one merely
// finds less to do.
void CPatternListCtrl::EndPass()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bPassDone = true;
        m_bReadyPosted = true;
    }
    // The UI thread shows the last thumbnails without waiting for a timer.
    if (!::PostMessageA(m_hWnd, WM_PTN_THUMBNAIL_READY, 0, 0)) {
        // Left set, the flag would claim a message that never comes, and a later HandOver would
        // not post one.
        std::lock_guard<std::mutex> guard(m_lock);
        m_bReadyPosted = false;
    }
}

// Later calls while redraw is held do nothing, so the timer runs from the first strip and is not
// pushed back by the next ones. With strips at 0, 40 and 80 ms the list is still shown at about
// 100 ms; the strip after that starts a new hold.
void CPatternListCtrl::HoldRedraw()
{
    if (m_bRedrawHeld)
        return;
    SendMessage(WM_SETREDRAW, FALSE, 0);
    m_bRedrawHeld = true;
    SetTimer(kRedrawTimer, kRedrawIntervalMs, nullptr);
}

// Reached from the timer and from the end of a pass; whichever comes second finds the flag clear
// and returns.
void CPatternListCtrl::ReleaseRedraw()
{
    if (!m_bRedrawHeld)
        return;
    KillTimer(kRedrawTimer);
    m_bRedrawHeld = false;
    // Turning redraw on lays the items out and sets the scroll bars, which a
    // visible window draws at once, each about as long as a hand-over. With
    // the visible bit off meanwhile they are drawn with the items in the
    // paint that follows. The list view itself is not told: its view of the
    // style stays as it was.
    const LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    const bool visible = (style & WS_VISIBLE) != 0;
    if (visible) {
        // SetWindowLong sends WM_STYLECHANGING and WM_STYLECHANGED before it returns, so a flag
        // set just around the calls is enough for OnStyleChange to keep both from the list view.
        m_bQuietStyle = true;
        ::SetWindowLongA(m_hWnd, GWL_STYLE, style & ~WS_VISIBLE);
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    // The style is read afresh because laying out may have switched the scroll bar bits; writing
    // back the value saved above would undo that.
    if (visible) {
        ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | WS_VISIBLE);
        m_bQuietStyle = false;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    } else {
        Invalidate(FALSE);
    }
}

LRESULT CPatternListCtrl::OnStyleChange(WPARAM, LPARAM)
{
    return m_bQuietStyle ? 0 : Default();
}

void CPatternListCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kRedrawTimer)
        ReleaseRedraw();
    else
        CListCtrl::OnTimer(nIDEvent);
}

namespace {

// Bytes per row of a DIB of that width and depth.
int DibStride(int width, int bitCount)
{
    // DIB rows are padded to whole 4-byte units. At 24 bits a width of 5 gives 120 bits, (120 +
    // 31) / 32 = 4 units, so 16 bytes for 15 bytes of pixels.
    return ((width * bitCount + 31) / 32) * 4;
}

// A top-down DIB section of width x height: 24 bits a pixel, or 1 with
// black for 0 and white for 1, as a mask. Its bits through *bits; null when
// it cannot be made.
HBITMAP NewDib(int width, int height, int bitCount, BYTE** bits)
{
    // BITMAPINFO has room for a single colour, while the 1-bit mask needs two. Entry 0 stays black
    // from the zero initialisation.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info = {};
    info.header.biSize = sizeof(info.header);
    info.header.biWidth = width;
    // A negative height puts the top row first in memory, so row y starts at y times the stride.
    // WriteMasked and Take rely on that.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)bitCount;
    info.header.biCompression = BI_RGB;
    info.colors[1].rgbRed = info.colors[1].rgbGreen = info.colors[1].rgbBlue = 255;
    void* memory = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, (BITMAPINFO*)&info, DIB_RGB_COLORS, &memory, nullptr, 0);
    *bits = bitmap ? (BYTE*)memory : nullptr;
    return bitmap;
}

} // namespace

// The three DCs last for a whole pass, so they are not made anew for each thumbnail. A DC holds
// one bitmap at a time, hence one each for the strip, the picture and the mask.
CPatternListCtrl::CBitsCopier::CBitsCopier()
    : m_target(::CreateCompatibleDC(nullptr)), m_source(::CreateCompatibleDC(nullptr)),
      m_mask(::CreateCompatibleDC(nullptr))
{
}

CPatternListCtrl::CBitsCopier::~CBitsCopier()
{
    ::DeleteDC(m_mask);
    ::DeleteDC(m_source);
    ::DeleteDC(m_target);
}

// Gives the picture as 32-bit pixels, top row first, with no padding between rows. On false the
// caller falls back to CopyMasked; width and height are set only on success.
bool CPatternListCtrl::CBitsCopier::ReadPixels(HBITMAP from, std::vector<DWORD>& pixels, int& width, int& height)
{
    // Only pictures of 24 and 32 bits read as they are; the mask of other
    // depths depends on their own pixel values.
    BITMAP info = {};
    if (!::GetObjectA(from, sizeof(info), &info) || (info.bmBitsPixel != 24 && info.bmBitsPixel != 32) ||
        info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof(request.bmiHeader);
    request.bmiHeader.biWidth = info.bmWidth;
    request.bmiHeader.biHeight = -info.bmHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    pixels.resize((size_t)info.bmWidth * info.bmHeight);
    // GetDIBits needs a bitmap that is not selected into a DC. Fewer rows than asked for count as
    // a failure.
    if (::GetDIBits(m_source, from, 0, info.bmHeight, pixels.data(), &request, DIB_RGB_COLORS) != info.bmHeight)
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    return true;
}

// A blit from colour to monochrome turns pixels of the source DC's background colour white and the
// others black, which makes the mask. Blitted back to colour, black bits take the text colour and
// white bits the background colour; and-ing the strip with the inverse then blackens the masked
// pixels and keeps the others.
void CPatternListCtrl::CBitsCopier::CopyMasked(HBITMAP to, HBITMAP mask, int toX, HBITMAP from, int side)
{
    // What the image list's masked add does: the mask is set where the
    // picture has the mask colour, and the picture is black there.
    HGDIOBJ oldTarget = ::SelectObject(m_target, to);
    // The old bitmaps are put back at the end, because a bitmap still selected into a DC cannot be
    // deleted. The final GdiFlush completes batched drawing before WriteMasked or Take touches the
    // strip's memory directly.
    HGDIOBJ oldSource = ::SelectObject(m_source, from);
    HGDIOBJ oldMask = ::SelectObject(m_mask, mask);
    ::BitBlt(m_target, toX, 0, side, side, m_source, 0, 0, SRCCOPY);
    ::SetBkColor(m_source, THUMBNAIL_MASK);
    ::BitBlt(m_mask, toX, 0, side, side, m_source, 0, 0, SRCCOPY);
    ::SetTextColor(m_target, RGB(0, 0, 0));
    ::SetBkColor(m_target, RGB(255, 255, 255));
    ::BitBlt(m_target, toX, 0, side, side, m_mask, toX, 0, 0x00220326);  // NOTSRCAND
    ::SelectObject(m_mask, oldMask);
    ::SelectObject(m_source, oldSource);
    ::SelectObject(m_target, oldTarget);
    ::GdiFlush();
}

// The wait counts from the start of the pass, so a first thumbnail that takes 30 ms or longer is
// due at once, on its own.
CPatternListCtrl::CStripWriter::CStripWriter(int side) : m_side(side), m_lastMs(NowMs()) {}

CPatternListCtrl::CStripWriter::~CStripWriter()
{
    // Only a strip that was never taken is left here; Take hands its bitmaps on and leaves m_open
    // empty.
    if (m_open.strip)
        ::DeleteObject(m_open.strip);
    if (m_open.mask)
        ::DeleteObject(m_open.mask);
}

void CPatternListCtrl::CStripWriter::Add(const CString& name, HBITMAP bitmap, CBitsCopier& copier)
{
    // A new pair is made at the first thumbnail after each Take, at full capacity, since how many
    // will come is not known yet.
    if (!m_open.strip) {
        m_open.strip = NewDib(m_side * kStripCapacity, m_side, 24, &m_bits);
        m_open.mask = NewDib(m_side * kStripCapacity, m_side, 1, &m_maskBits);
    }
    if (!m_open.strip || !m_open.mask)
        return;
    // The count of names gives the free slot: with two names and a side of 80 the third picture
    // starts at x = 160. A full strip must be taken before the next Add, which would write past
    // the row's end; RenderThumbnails asks IsDue after each Add.
    const int toX = (int)m_open.names.size() * m_side;
    int width = 0, height = 0;
    if (copier.ReadPixels(bitmap, m_pixels, width, height))
        WriteMasked(toX, width, height);
    else
        copier.CopyMasked(m_open.strip, m_open.mask, toX, bitmap, m_side);
    m_open.names.push_back(name);
}

void CPatternListCtrl::CStripWriter::WriteMasked(int toX, int width, int height)
{
    // As the masked copy through the DCs, in memory: pixels of exactly the
    // mask colour set the mask and turn black; what lies beyond a smaller
    // picture stays black and unmasked.
    const DWORD maskPixel = (GetRValue(THUMBNAIL_MASK) << 16) | (GetGValue(THUMBNAIL_MASK) << 8) | GetBValue(THUMBNAIL_MASK);
    // Both strides are those of the whole strip, not of one thumbnail, because toX is an offset
    // within the full row.
    const int stride = DibStride(m_side * kStripCapacity, 24);
    const int maskStride = DibStride(m_side * kStripCapacity, 1);
    // A picture larger than its slot is cut off, so that it cannot run into its neighbour or past
    // the last row.
    const int rows = std::min(height, m_side), columns = std::min(width, m_side);
    for (int y = 0; y < rows; ++y) {
        const DWORD* from = m_pixels.data() + (size_t)y * width;
        BYTE* to = m_bits + (size_t)y * stride + (size_t)toX * 3;
        BYTE* mask = m_maskBits + (size_t)y * maskStride;
        for (int x = 0; x < columns; ++x, to += 3) {
            const DWORD pixel = from[x];
            const int bit = toX + x;
            // A COLORREF has red in its low byte and a DIB pixel has blue there, so maskPixel has
            // the two swapped: RGB(1, 2, 3) is 0x00030201 as a COLORREF and 0x00010203 as a pixel.
            if (pixel == maskPixel) {
                to[0] = to[1] = to[2] = 0;
                // In a 1-bit DIB the leftmost pixel is the highest bit of its byte. Pixel 83 is in
                // byte 10, and 83 & 7 = 3 gives 0x80 >> 3 = 0x10.
                mask[bit >> 3] |= (BYTE)(0x80 >> (bit & 7));
            } else {
                // A 24-bit DIB stores blue, green, red in that order.
                to[0] = (BYTE)pixel;
                to[1] = (BYTE)(pixel >> 8);
                to[2] = (BYTE)(pixel >> 16);
            }
        }
    }
}

// The age counts from the last Take, not from the first picture in the strip. It is checked only
// after an Add, so a waiting strip does not go while a slow thumbnail is still being drawn.
bool CPatternListCtrl::CStripWriter::IsDue() const
{
    return (int)m_open.names.size() >= kStripCapacity || (!IsEmpty() && NowMs() - m_lastMs >= kStripWaitMs);
}

// Passes ownership of both bitmaps to the caller and leaves the writer empty, ready for the next
// Add.
CPatternListCtrl::ReadyStrip CPatternListCtrl::CStripWriter::Take()
{
    ReadyStrip strip = std::move(m_open);
    // Moving a plain handle only copies it. Without this reset the writer would go on drawing into
    // the bitmaps it has given away, and its destructor would delete them.
    m_open = ReadyStrip();
    const BYTE* bits = m_bits;
    const BYTE* maskBits = m_maskBits;
    m_bits = m_maskBits = nullptr;
    m_lastMs = NowMs();
    // The image list takes as many images as the strip is wide.
    const int count = (int)strip.names.size();
    // A full strip goes as it is; a part-filled one is copied to its exact width, or the image
    // list would also add the empty slots. Five thumbnails of side 80 need 400 of the 1280 pixels:
    // 1200 of 3840 bytes per colour row and 52 of 160 per mask row.
    if (count > 0 && count < kStripCapacity && strip.strip && strip.mask) {
        const int width = count * m_side;
        BYTE* exactBits = nullptr;
        BYTE* exactMaskBits = nullptr;
        HBITMAP exact = NewDib(width, m_side, 24, &exactBits);
        HBITMAP exactMask = NewDib(width, m_side, 1, &exactMaskBits);
        if (exact && exactMask) {
            const int stride = DibStride(m_side * kStripCapacity, 24), exactStride = DibStride(width, 24);
            const int maskStride = DibStride(m_side * kStripCapacity, 1), exactMaskStride = DibStride(width, 1);
            for (int y = 0; y < m_side; ++y) {
                memcpy(exactBits + (size_t)y * exactStride, bits + (size_t)y * stride, (size_t)width * 3);
                memcpy(exactMaskBits + (size_t)y * exactMaskStride, maskBits + (size_t)y * maskStride, exactMaskStride);
            }
        }
        ::DeleteObject(strip.strip);
        ::DeleteObject(strip.mask);
        // If either copy could not be made, HandOver sees the null, frees the other bitmap and
        // drops these thumbnails.
        strip.strip = exact;
        strip.mask = exactMask;
    }
    return strip;
}

// Takes over the strip's bitmaps: they are either freed here or queued, and then belong to whoever
// empties the queue. Runs on the worker and may block there.
void CPatternListCtrl::HandOver(ReadyStrip strip)
{
    if (strip.names.empty() || !strip.strip || !strip.mask) {
        if (strip.strip)
            ::DeleteObject(strip.strip);
        if (strip.mask)
            ::DeleteObject(strip.mask);
        return;
    }
    bool post = false;
    {
        // Nothing but the queue under the lock: the UI thread takes it too.
        std::lock_guard<std::mutex> guard(m_lock);
        m_nQueued += strip.names.size();
        m_ready.push_back(std::move(strip));
        // At most one hand-over message is under way. The flag is tested in the same locked step
        // as the push, and TakeThumbnails clears it in the step where it finds the queue empty, so
        // no strip is left without a message.
        post = !m_bReadyPosted;
        m_bReadyPosted = true;
    }
    // The message names nothing: a late or second delivery finds what is
    // queued then, or nothing.
    if (post && !::PostMessageA(m_hWnd, WM_PTN_THUMBNAIL_READY, 0, 0)) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bReadyPosted = false;
    }
    // Holds the worker back when the UI thread is slower. Sixteen full strips make 256 thumbnails,
    // so it sleeps until one is taken and 240 remain. The running flag must be checked as well: a
    // UI thread waiting for the worker to stop takes nothing, and both would wait for ever.
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_nQueued < kMaxQueuedThumbnails)
                return;
        }
        if (!IsRenderRunning())
            return;
        ::Sleep(2);
    }
}

// Each turn decides under the lock between three cases and acts on them after releasing it: the
// queue is empty, the time is used up, or one strip is taken.
void CPatternListCtrl::TakeThumbnails()
{
    const double start = NowMs();
    bool took = false;
    for (;;) {
        ReadyStrip next;
        bool drained = false, more = false, passDone = false, showLater = false;
        {
            // Nothing but the queue under the lock: the worker fills it.
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_ready.empty()) {
                drained = true;
                passDone = m_bPassDone;
                // Laying out and painting a visible list again costs about as
                // much as a hand-over: after the last strips, in a message of
                // its own.
                showLater = passDone && took;
                // The flag stays set only if another message is to follow. That one finds the
                // queue empty with nothing taken in its own call, so it does not put off showing
                // again but releases redraw.
                m_bReadyPosted = showLater;
            } else if (took && NowMs() - start > kHandOverBudgetMs) {
                // Since took must be set first, each message takes at least one strip, however
                // slow the machine is, and the queue keeps moving.
                more = true;  // m_bReadyPosted stays: the message below takes the rest
            } else {
                next = std::move(m_ready.front());
                m_ready.pop_front();
                m_nQueued -= next.names.size();
            }
        }
        if (more) {
            ::PostMessageA(m_hWnd, WM_PTN_THUMBNAIL_READY, 0, 0);
            return;
        }
        if (drained) {
            // The last of the pass is shown next.
            if (showLater && !::PostMessageA(m_hWnd, WM_PTN_THUMBNAIL_READY, 0, 0)) {
                std::lock_guard<std::mutex> guard(m_lock);
                m_bReadyPosted = false;
                showLater = false;
            }
            // While the worker is still drawing, redraw stays held and the timer shows what has
            // arrived. If the extra message could not be posted, the list is shown here instead.
            if (passDone && !showLater)
                ReleaseRedraw();
            return;
        }
        HoldRedraw();
        took = true;
        // The image list copies the strip, so its bitmaps are deleted straight after.
        InsertStrip(next);
        ::DeleteObject(next.strip);
        ::DeleteObject(next.mask);
    }
}

void CPatternListCtrl::InsertStrip(const ReadyStrip& strip)
{
    const int count = (int)strip.names.size();
    if (count == 0)
        return;
    CImageList* images = GetImageList(LVSIL_NORMAL);
    if (!images || !images->GetSafeHandle())
        return;
    // The strip is as wide as its thumbnails.
    int first = ImageList_Add(images->GetSafeHandle(), strip.strip, strip.mask);
    // A failed insertion removes its image, and the later images of the strip move down by one.
    // With first = 40 and thumbnail 1 failing, image 41 goes and thumbnail 2 is now at 40 + 2 - 1
    // = 41. If the whole strip could not be added, the items go in with image -1.
    int removed = 0;
    for (int i = 0; i < count; ++i) {
        int image = first >= 0 ? first + i - removed : -1;
        if (InsertPatternItem(strip.names[i], image) < 0 && image >= 0)
            ++removed;
    }
}

// The queue holds plain bitmap handles, which clearing the container would leak. Stop the worker
// first, or it may queue more; a message still on its way then finds nothing.
void CPatternListCtrl::FreeQueuedThumbnails()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const ReadyStrip& ready : m_ready) {
        if (ready.strip)
            ::DeleteObject(ready.strip);
        if (ready.mask)
            ::DeleteObject(ready.mask);
    }
    m_ready.clear();
    m_nQueued = 0;
    m_bReadyPosted = false;
}

// ---------------------------------------------------------------------------
// Items

int CPatternListCtrl::AddPatternItem(CString name, CBitmap* thumbnail)
{
    // The image list copies the picture, so the caller keeps its CBitmap.
    return InsertThumbnail(name, thumbnail ? (HBITMAP)thumbnail->GetSafeHandle() : nullptr);
}

int CPatternListCtrl::InsertThumbnail(const CString& name, HBITMAP bitmap)
{
    CImageList* images = GetImageList(LVSIL_NORMAL);
    if (!images || !images->GetSafeHandle())
        return 0;
    return InsertPatternItem(name, ImageList_AddMasked(images->GetSafeHandle(), bitmap, THUMBNAIL_MASK));
}

int CPatternListCtrl::InsertPatternItem(const CString& name, int image)
{
    // On success the item owns this object. DeleteItemByRef and FreeItemData free it; a bare
    // DeleteItem would leak it and leave the selection pointers pointing at it.
    CSortItem* data = new CSortItem(name, image);
    int at = m_bSorted ? SortedPlace(name) : GetItemCount();
    int index = InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, at, name, 0, 0, image, (LPARAM)data);
    if (index < 0) {
        delete data;
        // The image goes with it. Images are only ever added at the end, and
        // no item has one after this one's.
        if (CImageList* images = GetImageList(LVSIL_NORMAL))
            if (image >= 0)
                ImageList_Remove(images->GetSafeHandle(), image);
    }
    return index;
}

// Binary search for the place after all names not greater than this one, ignoring case; equal
// names keep their order of arrival. For D in A, C, E: C is not greater, so low = 2; E is greater,
// so high = 2, the answer. The items must already be sorted.
int CPatternListCtrl::SortedPlace(const CString& name) const
{
    int low = 0, high = GetItemCount();
    // Thumbnails come in name order: most items go at the end.
    const CSortItem* last = high > 0 ? DataAt(high - 1) : nullptr;
    if (last && last->m_strName.CompareNoCase(name) <= 0)
        return high;
    while (low < high) {
        int middle = low + (high - low) / 2;
        const CSortItem* data = DataAt(middle);
        if (!data || data->m_strName.CompareNoCase(name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// Takes any index, so the -1 that GetNextItem returns for no item can be passed straight in and
// gives null.
CSortItem* CPatternListCtrl::DataAt(int index) const
{
    return index >= 0 && index < GetItemCount() ? (CSortItem*)GetItemData(index) : nullptr;
}

// The pointer is only compared with the items' data. Gives -1 if no item carries it, for instance
// because it has been deleted.
int CPatternListCtrl::IndexOf(const CSortItem* data) const
{
    if (!data || !GetSafeHwnd())
        return -1;
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = (LPARAM)data;
    return (int)::SendMessageA(m_hWnd, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
}

// Must run before the object is freed. Otherwise the three pointers would dangle, and a new
// CSortItem at the same address would pass for the old selection.
void CPatternListCtrl::ForgetItem(const CSortItem* data)
{
    if (!data)
        return;
    if (data == m_pReportedSel)
        m_pReportedSel = nullptr;
    if (data == m_pLastSelected) {
        m_pLastSelected = nullptr;
        m_bRenameArmed = 0;
    }
    if (data == m_pRenameItem)
        CancelRename();
}

BOOL CPatternListCtrl::IsSortedList() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bSorted != 0;
}

// The worker sees the change before its next thumbnail and sorts the names still to come. The lock
// ends before the items are sorted, so the worker is not kept waiting. Turning sorting off leaves
// the items where they are.
void CPatternListCtrl::SetSorted(int sorted)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bSorted = sorted;
    }
    if (sorted && GetSafeHwnd())
        SortItems();
}

int CALLBACK CPatternListCtrl::CompareItems(LPARAM a, LPARAM b, LPARAM)
{
    const CSortItem* first = (const CSortItem*)a;
    const CSortItem* second = (const CSortItem*)b;
    if (!first || !second)
        return 0;
    return first->m_strName.CompareNoCase(second->m_strName);
}

void CPatternListCtrl::SortItems()
{
    if (!m_bSorted)
        return;
    CListCtrl::SortItems(&CPatternListCtrl::CompareItems, 0);
    // The one selected item is recorded as already reported, so a later change notice for it does
    // not tell the pane again.
    if (GetSelectedCount() == 1) {
        const CSortItem* selected = DataAt(GetNextItem(-1, LVNI_SELECTED));
        m_pReportedSel = selected;
        m_pLastSelected = selected;
    }
}

// Ignores case and gives the first match, unlike DeleteItemByName, which needs the exact text.
int CPatternListCtrl::FindItem(CString name) const
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        if (GetItemText(i, 0).CompareNoCase(name) == 0)
            return i;
    return -1;
}

// The index comes from the item's own data and may be -1, for an item whose picture could not be
// added.
BOOL CPatternListCtrl::GetItemImage(int item, int* image) const
{
    if (item < 0 || item >= GetItemCount() || !GetImageList(LVSIL_NORMAL))
        return FALSE;
    const CSortItem* data = (const CSortItem*)GetItemData(item);
    if (!data)
        return FALSE;
    if (image)
        *image = data->m_nImage;
    return TRUE;
}

CString CPatternListCtrl::GetItemTextByRef(const _tagPatternItemRef* ref) const
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return CString();
    return GetItemText(ref->index, ref->column > 0 ? ref->column : 0);
}

BOOL CPatternListCtrl::SetItemTextByRef(const _tagPatternItemRef* ref, CString text)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    SetItemText(ref->index, ref->column > 0 ? ref->column : 0, text);
    // Sorting compares m_strName and not the shown text, so both must change together. The sort
    // that follows may move the item, after which ref->index can name another one.
    if (CSortItem* data = (CSortItem*)GetItemData(ref->index))
        data->m_strName = text;
    SortItems();
    return TRUE;
}

BOOL CPatternListCtrl::DeleteItemByRef(const _tagPatternItemRef* ref)
{
    if (!ref || ref->index < 0 || ref->index >= GetItemCount())
        return FALSE;
    // Fetched first, because after the deletion the index belongs to the next item. The object is
    // freed only afterwards, so change notices sent during DeleteItem still meet a live one. The
    // picture stays in the image list: removing it would shift the indices that other items hold.
    CSortItem* data = DataAt(ref->index);
    BOOL deleted = DeleteItem(ref->index);
    if (deleted) {
        ForgetItem(data);
        delete data;
    }
    return deleted;
}

BOOL CPatternListCtrl::DeleteItemByName(CString name)
{
    int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemText(i, 0) == name) {
            _tagPatternItemRef ref = OneItem(i);
            return DeleteItemByRef(&ref);
        }
    }
    return FALSE;
}

int CPatternListCtrl::GetSelectedCount() const
{
    return (int)CListCtrl::GetSelectedCount();
}

std::vector<CString> CPatternListCtrl::GetSelectedNames() const
{
    std::vector<CString> names;
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        names.push_back(GetItemText(i, 0));
    return names;
}

// Gives the selected patterns as files. System patterns have to be written out first, to a temp
// folder under the plugin folder; user patterns already have files. Any other mode gives an empty
// list.
std::vector<CString> CPatternListCtrl::GetSelectedPatternFiles() const
{
    std::vector<CString> paths;
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr)
        return paths;
    _tagPatNodeKey key = mgr->GetCurrentKey();
    CString plugin = mgr->GetPluginFolderPath();
    CString temp = plugin.IsEmpty() ? CString() : plugin + "\\temp";
    if (key.mode == PATTERN_MODE_SYSTEM && !temp.IsEmpty())
        ::SHCreateDirectoryExA(nullptr, temp, nullptr);

    CString xml = key.mode == PATTERN_MODE_SYSTEM ? GetSysPresetXml() : CString();
    CXmlHelperMgr::Initialize();
    for (const CString& name : GetSelectedNames()) {
        if (key.mode == PATTERN_MODE_SYSTEM) {
            // Only the line and K kinds can be written out; for another kind design stays null and
            // the pattern is skipped.
            std::unique_ptr<CBasePatternDesignObj> design;
            if (key.kind == PATTERN_KIND_LINE)
                design.reset(new CLineDesignObj);
            else if (key.kind == PATTERN_KIND_K)
                design.reset(new CKDesignObj);
            // A service name becomes a file name here: only plain names do.
            if (!design || temp.IsEmpty() || !IsSafePatName(name))
                continue;
            // The group's key with the pattern's name filled in; key itself stays as it is for the
            // next name.
            _tagPatNodeKey pattern = key;
            pattern.name = name;
            CString path = temp + "\\" + name + ".pat";
            // A pattern that could not be written is left out, so that no
            // older file of that name travels in its place.
            if (design->LoadFromXmlEntry(pattern, xml) && design->SaveToFile(path))
                paths.push_back(path);
        } else if (key.mode == PATTERN_MODE_USER) {
            CString path = CPatUtil::GetPatternFilePath(name, key.group, mgr);
            if (!path.IsEmpty())
                paths.push_back(path);
        }
    }
    CXmlHelperMgr::Uninitialize();
    return paths;
}

void CPatternListCtrl::ClearSelection()
{
    // Index -1 means every item, and the full mask clears focus and the other state bits along
    // with the selection. The notices sent during this call normally report the change through
    // OnItemChanged; the test below covers a selection that is still recorded.
    SetItemState(-1, 0, (UINT)-1);
    if (m_pReportedSel) {
        m_pReportedSel = nullptr;
        NotifySelection(kNoItem);
    }
}

void CPatternListCtrl::FreeItemData()
{
    // The items go right after; clearing their data would report changes.
    CancelRename();
    m_pReportedSel = nullptr;
    m_pLastSelected = nullptr;
    m_bRenameArmed = 0;
    // After this loop the items hold dead pointers. The caller must delete them before anything
    // sorts or inserts, since both read the names through that data.
    int count = GetItemCount();
    for (int i = 0; i < count; ++i)
        delete (CSortItem*)GetItemData(i);
}

// ---------------------------------------------------------------------------
// Notifications

BOOL CPatternListCtrl::Notify(UINT code, LPARAM lParam, LRESULT* answer)
{
    // FALSE means that nobody handled the notification, and *answer is then left untouched.
    // OnEndEdit treats that as a refusal.
    if (!m_pPane)
        return FALSE;
    LRESULT result = 0;
    if (!m_pPane->SendListNotify(code, lParam, &result))
        return FALSE;
    if (answer)
        *answer = result;
    return TRUE;
}

void CPatternListCtrl::NotifySelection(const _tagPatternItemRef& ref)
{
    _tagPatternItemRef copy = ref;
    Notify(PTN_LN_SELCHANGED, (LPARAM)&copy);
}

// Decides by the current selection rather than by the single notice, as one click can bring
// several. If moving from A to B first deselects A, the pane hears of no item and then of B. A
// single item is reported once, until the selection changes.
void CPatternListCtrl::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    NMLISTVIEW* nm = (NMLISTVIEW*)pNMHDR;
    int count = GetSelectedCount();
    if (count == 1) {
        int selected = GetNextItem(-1, LVNI_SELECTED);
        const CSortItem* data = DataAt(selected);
        if (data != m_pReportedSel)
            NotifySelection(OneItem(selected));
        m_pReportedSel = data;
    } else {
        m_pReportedSel = nullptr;
        NotifySelection(count == 0 ? kNoItem : kSeveralItems);
    }
    // A newly selected item disarms rename, so the click that selects it cannot open the editor as
    // well.
    if ((nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) && DataAt(nm->iItem) != m_pLastSelected) {
        m_bRenameArmed = 0;
        m_pLastSelected = DataAt(nm->iItem);
    }
}

void CPatternListCtrl::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    int count = GetSelectedCount();
    if (count == 0) {
        m_bRenameArmed = 0;
        m_pLastSelected = nullptr;
        return;
    }
    if (count != 1)
        return;
    int selected = GetNextItem(-1, LVNI_SELECTED);
    const CSortItem* data = DataAt(selected);
    if (data == m_pReportedSel) {
        // The first click on an item selects it and then arms rename here; the next click on the
        // same item finds it armed and asks the pane to begin. OnItemChanged disarms it when
        // another item is selected.
        if (m_bRenameArmed) {
            _tagPatternItemRef ref = OneItem(selected);
            Notify(PTN_LN_BEGINRENAME, (LPARAM)&ref);
        }
        m_bRenameArmed = 1;
    } else {
        m_pReportedSel = data;
    }
}

void CPatternListCtrl::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TakeFocus();
    NMITEMACTIVATE* nm = (NMITEMACTIVATE*)pNMHDR;
    if (nm->iItem != -1) {
        _tagPatternItemRef ref = OneItem(nm->iItem);
        Notify(PTN_LN_DBLCLK, (LPARAM)&ref);
    }
}

void CPatternListCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!GetOwner() && !GetParent())
        return;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int item = HitTest(point);
    _tagPatternItemRef ref;
    // A right click on empty space forgets the recorded selection, so the next click on an item
    // counts as a first one. The pane still gets a context menu request, with no item in it.
    if (item < 0) {
        m_pReportedSel = nullptr;
        m_bRenameArmed = 0;
        m_pLastSelected = nullptr;
        ref = kNoItem;
    } else {
        m_pReportedSel = DataAt(item);
        ref = {1, GetSelectedCount() > 1 ? 1 : 0, item, 0};
    }
    Notify(PTN_LN_CONTEXTMENU, (LPARAM)&ref);
}

// ---------------------------------------------------------------------------
// In-place rename

BOOL CPatternListCtrl::BeginRenameRef(const _tagPatternItemRef* ref)
{
    if (!ref)
        return FALSE;
    return BeginRename(ref->selected, ref->multiple, ref->index, ref->column);
}

BOOL CPatternListCtrl::BeginRename(int selected, int multiple, int index, int column)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    try {
        CRect rect;
        GetSubItemRect(index, column > 0 ? column : 0, LVIR_LABEL, rect);
        if (rect.top > 2)
            rect.top -= 2;
        m_renameRef = {selected, multiple, index, column};
        // The index can go out of date while the user types, because arriving thumbnails are
        // inserted in name order. The pointer still finds the item when the edit ends.
        m_pRenameItem = DataAt(index);
        if (m_pEditor && m_pEditor->GetSafeHwnd()) {
            m_pEditor->MoveWindow(&rect);
            m_pEditor->SetWindowText(GetItemText(index, column > 0 ? column : 0));
            m_pEditor->SendMessage(EM_SETSEL, 0, -1);
            m_pEditor->SendMessage(EM_SCROLLCARET);
            m_pEditor->ShowEdit();
        }
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

// userData is the list itself, as given in CreateEditor. The result is 0 if the editor is to stay
// open and 1 if the edit is over.
int CPatternListCtrl::EndEditCallback(int reason, WPARAM, LPARAM, void* userData)
{
    CPatternListCtrl* list = (CPatternListCtrl*)userData;
    return list ? list->OnEndEdit(reason) : 1;
}

// Ends the edit unless the pane refuses the name. Only a commit with its item still present asks
// the pane; any other reason just empties and hides the editor.
int CPatternListCtrl::OnEndEdit(int reason)
{
    if (!m_pEditor)
        return 1;
    CString name;
    m_pEditor->GetWindowText(name);
    name.Trim();
    if (reason == CListCtrlEdit::END_COMMIT && m_pRenameItem) {
        LRESULT answer = 0;
        if (!Notify(PTN_LN_ENDRENAME, (LPARAM)(LPCSTR)name, &answer) || answer == -1) {
            // Refused: the editor stays for another try.
            m_pEditor->SetFocus();
            m_pEditor->SendMessage(EM_SETSEL, 0, -1);
            m_pEditor->SendMessage(EM_SCROLLCARET);
            return 0;
        }
        // Thumbnails that arrived meanwhile moved the item.
        m_renameRef.index = IndexOf(m_pRenameItem);
        // The pane's answer has three meanings: -1 refuses the name, 1 accepts it but leaves the
        // item's text alone, and anything else lets the list set the text itself.
        if (answer != 1 && m_renameRef.index >= 0)
            SetItemTextByRef(&m_renameRef, name);
    }
    // Cleared before the editor is hidden: should hiding it end the edit a second time, that call
    // finds no item and does not notify the pane again.
    m_pRenameItem = nullptr;
    m_pEditor->SetWindowText("");
    m_pEditor->ShowWindow(SW_HIDE);
    return 1;
}

// Drops the edit without telling the pane. ForgetItem and FreeItemData call it, so the editor does
// not outlast its item.
void CPatternListCtrl::CancelRename()
{
    m_pRenameItem = nullptr;
    m_renameRef = kNoItem;
    if (m_pEditor && m_pEditor->GetSafeHwnd() && m_pEditor->IsWindowVisible()) {
        m_pEditor->SetWindowText("");
        m_pEditor->ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------------------
// Window

CFont* CPatternListCtrl::GetOwnerFont() const
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    // Each step can come up empty, and null then means that the caller keeps its default size or,
    // in OnSize, does not rebuild.
    CWnd* owner = mgr ? (CWnd*)mgr->GetOwner() : nullptr;
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return nullptr;
    CFont* font = owner->GetFont();
    return font && font->GetSafeHandle() ? font : nullptr;
}

int CPatternListCtrl::GetGroupPatternCount() const
{
    CPatDataMgr* mgr = GetCurrentPatDataMgr();
    if (!mgr)
        return 0;
    // GetGroupName takes m_lock inside this tree lock. Code that holds m_lock must therefore not
    // ask for the tree lock, or the two threads could block each other.
    CPatDataMgr::CTreeLock lock(*mgr);
    CBasePatNode* group = mgr->FindGroup(GetGroupName());
    return group ? group->GetChildCount() : 0;
}

// Must run while the worker is not drawing, since the worker reads m_nThumbnailSide and its strips
// must match the size of the list's images. OnCreate calls it before the start, OnSize after the
// stop. On failure the old list and side remain.
BOOL CPatternListCtrl::CreateImageList(int side)
{
    // Room for the group's thumbnails from the start: an image list that
    // grows copies all its images each time.
    std::unique_ptr<CImageList> images(new CImageList);
    if (!images->Create(side, side, ILC_COLOR24 | ILC_MASK, std::max(1, GetGroupPatternCount()), 1))
        return FALSE;
    // The control gets the new list before the old one is deleted, so it does not point at a dead
    // list in between.
    SetImageList(images.get(), LVSIL_NORMAL);
    delete m_pImageList;
    m_pImageList = images.release();
    m_nThumbnailSide = side;
    return TRUE;
}

CBasePatternDesignWnd* CPatternListCtrl::NewRenderWnd(int kind, CPatDataMgr* mgr)
{
    return CPatUtil::NewThumbnailWnd(kind, mgr);
}

// Gives the address of the member, so that MakeRenderWnd can both replace and fill it; null for
// any other kind.
CBasePatternDesignWnd** CPatternListCtrl::RenderWndSlot(int kind)
{
    switch (kind) {
    case PATTERN_KIND_LINE: return &m_pLineRenderWnd;
    case PATTERN_KIND_K: return &m_pKRenderWnd;
    case PATTERN_KIND_SAKATA: return &m_pSakataRenderWnd;
    default: return nullptr;
    }
}

CBasePatternDesignWnd* CPatternListCtrl::MakeRenderWnd(CPatDataMgr* mgr, const CString& xml)
{
    int kind = mgr->GetKind();
    CBasePatternDesignWnd** slot = RenderWndSlot(kind);
    if (!slot)
        return nullptr;
    // A leftover window of this kind goes first. That also empties the slot, which then stays null
    // on each failing path below.
    DestroyRenderWnd(*slot);
    std::unique_ptr<CBasePatternDesignWnd> wnd;
    try {
        wnd.reset(NewRenderWnd(kind, mgr));
        if (!wnd)
            return nullptr;
        wnd->SetPatternXml(xml);
        // On the worker a hidden window of its own thread: a child of the
        // list would wait for the UI thread, which may be waiting for the worker.
        if (!CPatUtil::CreateThumbnailWnd(wnd.get(), this))
            return nullptr;
        wnd->ShowWindow(SW_HIDE);
    } catch (...) {
        // The window is destroyed while the object is still whole; once its destructor reaches
        // CWnd, the overrides of the derived class no longer run.
        if (wnd && wnd->GetSafeHwnd())
            wnd->DestroyWindow();
        return nullptr;
    }
    *slot = wnd.release();
    return *slot;
}

// Takes the window out of its slot before deleting it, so that neither the destructor nor the next
// pass meets a dead pointer. Must run on the thread that created the window.
void CPatternListCtrl::DestroyRenderWnd(CBasePatternDesignWnd* wnd)
{
    if (!wnd)
        return;
    for (CBasePatternDesignWnd** slot : {&m_pKRenderWnd, &m_pLineRenderWnd, &m_pSakataRenderWnd})
        if (*slot == wnd)
            *slot = nullptr;
    if (wnd->GetSafeHwnd())
        wnd->DestroyWindow();
    delete wnd;
}

void CPatternListCtrl::DestroyRenderWnds()
{
    for (CBasePatternDesignWnd** slot : {&m_pKRenderWnd, &m_pLineRenderWnd, &m_pSakataRenderWnd}) {
        CBasePatternDesignWnd* wnd = *slot;
        // A window of a pass still running on another thread is that pass's.
        if (wnd && (!wnd->GetSafeHwnd() ||
                    ::GetWindowThreadProcessId(wnd->GetSafeHwnd(), nullptr) == ::GetCurrentThreadId()))
            DestroyRenderWnd(wnd);
    }
}

void CPatternListCtrl::CreateEditor()
{
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    // If creation fails the editor is freed and m_pEditor stays null, which the rename methods
    // test for; the list then works without an editor.
    std::unique_ptr<CListCtrlEdit> editor(new CListCtrlEdit);
    if (!editor->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), this, EDITOR_ID))
        return;
    editor->SetNotifyCallback(&CPatternListCtrl::EndEditCallback, this);
    if (CFont* font = GetFont())
        editor->SetFont(font, FALSE);
    editor->ShowWindow(SW_HIDE);
    m_pEditor = editor.release();
}

int CPatternListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;

    int side = DEFAULT_THUMBNAIL_SIDE;
    if (CFont* font = GetOwnerFont()) {
        SetFont(font, TRUE);
        LOGFONTA lf = {};
        if (font->GetLogFont(&lf)) {
            m_nLastFontWidth = lf.lfWidth;
            m_nLastFontHeight = lf.lfHeight;
            // The side is five times the font height: an lfHeight of -16 gives 80. The sign only
            // tells how the height is measured, hence abs.
            if (lf.lfHeight)
                side = 5 * abs(lf.lfHeight);
        }
    }
    CreateImageList(side);
    // Started only after the image list and the side are set, as the first pass reads the side for
    // its strips.
    m_worker.Start();
    CreateEditor();
    return 0;
}

void CPatternListCtrl::OnSize(UINT nType, int cx, int cy)
{
    TakeFocus();
    CFont* font = GetOwnerFont();
    LOGFONTA lf = {};
    if (font && font->GetLogFont(&lf)) {
        // A stored 0 means that no value is known for that measure, and a change from it does not
        // rebuild the list.
        bool widthChanged = m_nLastFontWidth != 0 && lf.lfWidth != m_nLastFontWidth;
        bool heightChanged = m_nLastFontHeight != 0 && lf.lfHeight != m_nLastFontHeight;
        if (widthChanged || heightChanged) {
            // Stored first: the items added below bring scroll bars, whose
            // WM_SIZE would rebuild the list again from within.
            m_nLastFontWidth = lf.lfWidth;
            m_nLastFontHeight = lf.lfHeight;
            // The worker's first pass would add its thumbnails a second time.
            StopThumbnailThread(true);
            FreeQueuedThumbnails();
            SetFont(font, TRUE);
            // The data goes while the items still exist to lead to it, then the items, then the
            // images they refer to. If the new image list cannot be made, the old one stays in
            // use, already emptied.
            FreeItemData();
            DeleteAllItems();
            if (m_pImageList)
                m_pImageList->Remove(-1);
            CreateImageList(lf.lfHeight ? 5 * abs(lf.lfHeight) : (int)DEFAULT_THUMBNAIL_SIDE);
            // Draws the whole group on the UI thread before returning, at the new size; the worker
            // is not started again here.
            RenderThumbnails(0);
            RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
        }
    }
    CListCtrl::OnSize(nType, cx, cy);
}

// The worker stops first, because it posts to this window and reads the members. The item data is
// freed while the window can still be asked for it, and the control lets go of the image list
// before that is deleted.
void CPatternListCtrl::OnDestroy()
{
    StopThumbnailThread(true);
    FreeQueuedThumbnails();
    KillTimer(kRedrawTimer);
    m_bRedrawHeld = false;
    SetImageList(nullptr, LVSIL_NORMAL);
    delete m_pImageList;
    m_pImageList = nullptr;
    FreeItemData();
    if (m_pEditor) {
        if (m_pEditor->GetSafeHwnd())
            m_pEditor->DestroyWindow();
        delete m_pEditor;
        m_pEditor = nullptr;
    }
    CListCtrl::OnDestroy();
}

void CPatternListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The list view draws into this memory DC, passed as the WM_PAINT parameter. It is declared
    // after dc and so destroyed first, copying the finished picture to the screen while dc is
    // still valid.
    CXTMemDC memDC(&dc, client, GetBkColor());
    DefWindowProc(WM_PAINT, (WPARAM)memDC.GetSafeHdc(), 0);
}

BOOL CPatternListCtrl::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, since OnPaint covers the client area from a buffer filled with the
    // background colour; erasing first would flicker.
    return FALSE;
}

void CPatternListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CPatternListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

LRESULT CPatternListCtrl::OnThumbnailReady(WPARAM, LPARAM)
{
    TakeThumbnails();
    return 0;
}

void CPatternListCtrl::SetListBkColor(COLORREF back)
{
    // Weighted brightness from 0 to 255, as the weights add up to 1000. RGB(0, 128, 0) gives 75136
    // / 1000 = 75, below 128, and so gets light text.
    const int luma = (GetRValue(back) * 299 + GetGValue(back) * 587 + GetBValue(back) * 114) / 1000;
    SetBkColor(back);
    SetTextColor(luma < 128 ? RGB(220, 220, 220) : RGB(0, 0, 0));
}

LRESULT CPatternListCtrl::OnColorSetChanged(WPARAM, LPARAM)
{
    COLORREF color;
    // The colour is set only when the pane supplies one; otherwise the list keeps what it has.
    if (m_pPane && m_pPane->GetListBkColor(&color)) {
        SetListBkColor(color);
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CPatternListCtrl::OnAppState(WPARAM, LPARAM)
{
    return 0;
}
