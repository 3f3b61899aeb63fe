/*
 * A load fills the shared record with either one still picture or a list of frames and then
 * prepares an off-screen bitmap. Draw renders the still on the calling thread, or starts a thread
 * that loops over the frames and invalidates the window after each one it renders. Painting only
 * copies the off-screen bitmap, under the record's lock. The frame list is complete before the
 * thread starts and is not changed while it runs, so it is read without the lock. Loading has to
 * come before Draw, and each load first stops and drops the previous picture.
 */
#include "PictureEx.h"

#include <process.h>

#include <vector>

#include "GifSplitter.h"

// All that belongs to one loaded picture. A thread that outlasts Stop's wait keeps using its old
// record while the control has a new one, so the record holds a window handle and no pointer to
// the control.
struct CPictureEx::CAnimation {
    struct Frame {
        IPicture* picture = nullptr;
        int width = 0, height = 0, left = 0, top = 0;
        int delay = -1;
        // 2 clears the frame's rectangle to the background afterwards, 3 restores what was under
        // it, and other values leave the frame in place.
        int disposal = 0;
    };

    CAnimation()
    {
        // Manual reset: once set, the event stays signalled until Stop resets it, so a thread that
        // is rendering at that moment still finds it at its next wait.
        exitEvent = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ::InitializeCriticalSection(&lock);
    }
    // Runs when the last holder, control or thread, lets go, so nobody else can be using the DCs
    // and no lock is taken. Each bitmap is deselected before it is deleted, because GDI does not
    // delete a selected one.
    ~CAnimation()
    {
        if (still)
            still->Release();
        for (Frame& f : frames)
            if (f.picture)
                f.picture->Release();
        FreeSaved();
        if (memDC) {
            ::SelectObject(memDC, memOld);
            ::DeleteDC(memDC);
        }
        if (memBmp)
            ::DeleteObject(memBmp);
        if (exitEvent)
            ::CloseHandle(exitEvent);
        ::DeleteCriticalSection(&lock);
    }
    CAnimation(const CAnimation&) = delete;
    CAnimation& operator=(const CAnimation&) = delete;

    // Does nothing when no area is saved, so callers need not check first.
    void FreeSaved()
    {
        if (savedDC) {
            ::SelectObject(savedDC, savedOld);
            ::DeleteDC(savedDC);
            savedDC = nullptr;
        }
        if (savedBmp) {
            ::DeleteObject(savedBmp);
            savedBmp = nullptr;
        }
    }
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
    bool Exiting() const { return ::InterlockedCompareExchange(const_cast<volatile LONG*>(&exit), 0, 0) != 0; }

    HWND hWnd = nullptr;  // the control; only invalidated from the thread
    int width = 0, height = 0;
    COLORREF background = RGB(255, 255, 255);
    // Set last in PrepareOffscreen; until then Draw and PaintTo do nothing.
    BOOL ready = FALSE;
    volatile LONG playing = 0;
    volatile LONG exit = 0;
    // Index of the frame to render next. It survives Stop, so a later Draw goes on from there.
    volatile LONG current = 0;
    HANDLE exitEvent = nullptr;
    HDC memDC = nullptr;
    HBITMAP memBmp = nullptr;
    HGDIOBJ memOld = nullptr;
    HDC savedDC = nullptr;
    HBITMAP savedBmp = nullptr;
    HGDIOBJ savedOld = nullptr;
    // Holds a reference of its own. It stays null for an animation, as frames stays empty for a
    // still picture.
    IPicture* still = nullptr;
    std::vector<Frame> frames;
    CRITICAL_SECTION lock;  // the off-screen and saved-area DCs
};

namespace {

class CLock {
public:
    explicit CLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CLock() { ::LeaveCriticalSection(&m_cs); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// The whole picture into the rectangle (its origin at the bottom: height negative).
bool RenderPicture(IPicture* picture, HDC hdc, int x, int y, int cx, int cy)
{
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    if (!picture || FAILED(picture->get_Width(&w)) || FAILED(picture->get_Height(&h)))
        return false;
    return SUCCEEDED(picture->Render(hdc, x, y, cx, cy, 0, h, w, -h, nullptr));
}

// The caller owns the returned reference. The stream is released here on success and failure
// alike; with freeOnRelease set, its last release also frees the block.
IPicture* LoadPicture(HGLOBAL hGlobal, DWORD size, BOOL freeOnRelease)
{
    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, freeOnRelease, &stream)))
        return nullptr;
    IPicture* picture = nullptr;
    if (FAILED(::OleLoadPicture(stream, (LONG)size, FALSE, IID_IPicture, (void**)&picture)))
        picture = nullptr;
    stream->Release();
    return picture;
}

// Paints into memDC without locking, so the caller must hold a.lock.
void FillBackground(CPictureEx::CAnimation& a, int x, int y, int cx, int cy)
{
    RECT rc = {x, y, x + cx, y + cy};
    HBRUSH brush = ::CreateSolidBrush(a.background);
    ::FillRect(a.memDC, &rc, brush);
    ::DeleteObject(brush);
}

// Finishes a frame once its time is over, before the next one is drawn. The saved area is given up
// after it is restored, so a second call for the same frame copies nothing back.
void Dispose(CPictureEx::CAnimation& a, size_t index)
{
    if (index >= a.frames.size())
        return;
    const CPictureEx::CAnimation::Frame& f = a.frames[index];
    CLock lock(a.lock);
    if (f.disposal == 2) {
        FillBackground(a, f.left, f.top, f.width, f.height);
    } else if (f.disposal == 3 && a.savedDC) {
        ::BitBlt(a.memDC, f.left, f.top, f.width, f.height, a.savedDC, 0, 0, SRCCOPY);
        a.FreeSaved();
    }
}

// Must run before the frame is rendered, or the saved area would already contain it. If the DC or
// bitmap cannot be made, nothing is saved and Dispose leaves the frame standing.
void SaveArea(CPictureEx::CAnimation& a, const CPictureEx::CAnimation::Frame& f)
{
    CLock lock(a.lock);
    a.FreeSaved();
    a.savedDC = ::CreateCompatibleDC(a.memDC);
    a.savedBmp = ::CreateCompatibleBitmap(a.memDC, f.width, f.height);
    if (!a.savedDC || !a.savedBmp) {
        a.FreeSaved();
        return;
    }
    a.savedOld = ::SelectObject(a.savedDC, a.savedBmp);
    ::BitBlt(a.savedDC, 0, 0, f.width, f.height, a.memDC, f.left, f.top, SRCCOPY);
}

} // namespace

IMPLEMENT_DYNAMIC(CPictureEx, CStatic)

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_anim(std::make_shared<CAnimation>()) {}

CPictureEx::~CPictureEx()
{
    Stop();
    if (m_hThread)
        ::CloseHandle(m_hThread);
}

BOOL CPictureEx::IsPlaying() const
{
    return ::InterlockedCompareExchange(&m_anim->playing, 0, 0) != 0;
}

BOOL CPictureEx::IsReady() const
{
    return m_anim->ready;
}

int CPictureEx::GetFrameCount() const
{
    // 0 for a still picture, which includes a GIF with a single frame.
    return (int)m_anim->frames.size();
}

CSize CPictureEx::GetSize() const
{
    return CSize(m_anim->width, m_anim->height);
}

COLORREF CPictureEx::GetBkColor() const
{
    return m_anim->background;
}

int CPictureEx::GetCurrentFrame() const
{
    return (int)::InterlockedCompareExchange(&m_anim->current, 0, 0);
}

BOOL CPictureEx::LoadFromResource(LPCSTR name, LPCSTR type)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, name, type);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    DWORD size = found ? ::SizeofResource(module, found) : 0;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes || !size)
        return FALSE;
    // Resource memory is not a movable global block, which CreateStreamOnHGlobal needs, hence the
    // copy. LoadFromMemory does not take the block over, so it is freed here whatever the result.
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = copy ? ::GlobalLock(copy) : nullptr;
    if (!target) {
        if (copy)
            ::GlobalFree(copy);
        return FALSE;
    }
    memcpy(target, bytes, size);
    ::GlobalUnlock(copy);
    BOOL ok = LoadFromMemory(copy, size);
    ::GlobalFree(copy);
    return ok;
}

BOOL CPictureEx::LoadStill(HGLOBAL hGlobal, DWORD size, BOOL freeOnRelease)
{
    CAnimation& a = *m_anim;
    a.still = LoadPicture(hGlobal, size, freeOnRelease);
    if (!a.still)
        return FALSE;
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    a.still->get_Width(&w);
    a.still->get_Height(&h);
    HDC dc = ::GetDC(m_hWnd);
    // OLE gives sizes in units of 0.01 mm, 2540 to the inch. A width of 1270 at 96 dpi becomes 48
    // pixels.
    a.width = ::MulDiv(w, ::GetDeviceCaps(dc, LOGPIXELSX), 2540);
    a.height = ::MulDiv(h, ::GetDeviceCaps(dc, LOGPIXELSY), 2540);
    ::ReleaseDC(m_hWnd, dc);
    return TRUE;
}

BOOL CPictureEx::LoadGif(const BYTE* data, DWORD size, HGLOBAL hGlobal)
{
    CAnimation& a = *m_anim;
    CGifSplitter gif;
    if (!gif.Parse(data, size))
        return FALSE;
    a.width = gif.GetWidth();
    a.height = gif.GetHeight();
    if (gif.HasBackground())
        a.background = gif.GetBackground();
    const auto& frames = gif.GetFrames();
    if (frames.empty())
        return FALSE;
    if (frames.size() == 1) {
        // LoadStill works out a size from the picture's physical measure and the screen's dpi. The
        // pixel size from the GIF itself is put back afterwards.
        int width = a.width, height = a.height;
        if (!LoadStill(hGlobal, size, FALSE))
            return FALSE;
        a.width = width;
        a.height = height;
        return TRUE;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        std::vector<BYTE> bytes = gif.MakeFrameGif(i);
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        void* target = block ? ::GlobalLock(block) : nullptr;
        if (!target) {
            if (block)
                ::GlobalFree(block);
            continue;
        }
        memcpy(target, bytes.data(), bytes.size());
        ::GlobalUnlock(block);
        // The stream frees the block.
        IPicture* picture = LoadPicture(block, (DWORD)bytes.size(), TRUE);
        if (!picture)
            continue;  // a frame that does not load is dropped
        CAnimation::Frame f;
        f.picture = picture;
        f.width = frames[i].width;
        f.height = frames[i].height;
        f.left = frames[i].left;
        f.top = frames[i].top;
        f.delay = frames[i].delay;
        f.disposal = frames[i].disposal;
        // The reference moves into the list with the plain pointer; the record's destructor
        // releases it.
        a.frames.push_back(f);
    }
    return !a.frames.empty();
}

BOOL CPictureEx::LoadFromMemory(HGLOBAL hGlobal, DWORD size)
{
    Unload();
    if (!hGlobal || !size)
        return FALSE;
    // Limits the size to what the block really holds, so that parsing cannot run past its end.
    SIZE_T held = ::GlobalSize(hGlobal);
    if (held < size)
        size = (DWORD)held;
    const BYTE* data = (const BYTE*)::GlobalLock(hGlobal);
    if (!data)
        return FALSE;
    BOOL ok;
    if (CGifSplitter::IsGif(data, size)) {
        m_bIsGif = TRUE;
        ok = LoadGif(data, size, hGlobal);
        ::GlobalUnlock(hGlobal);
    } else {
        ::GlobalUnlock(hGlobal);
        ok = LoadStill(hGlobal, size, FALSE);
    }
    if (ok)
        ok = PrepareOffscreen();
    // Drops a half-built record, so a failed load leaves the control empty rather than with the
    // earlier picture.
    if (!ok)
        Unload();
    return ok;
}

BOOL CPictureEx::PrepareOffscreen()
{
    CAnimation& a = *m_anim;
    // Taken at load time. With a picture loaded before the window exists it is null, and the
    // thread then invalidates nothing.
    a.hWnd = m_hWnd;
    if (a.width <= 0 || a.height <= 0)
        return FALSE;
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, a.width, a.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HDC dc = ::GetDC(m_hWnd);
    a.memDC = ::CreateCompatibleDC(dc);
    // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would have no colours.
    a.memBmp = ::CreateCompatibleBitmap(dc, a.width, a.height);
    ::ReleaseDC(m_hWnd, dc);
    if (!a.memDC || !a.memBmp)
        return FALSE;
    a.memOld = ::SelectObject(a.memDC, a.memBmp);
    a.background = ::GetSysColor(COLOR_BTNFACE);
    RECT rc = {0, 0, a.width, a.height};
    ::FillRect(a.memDC, &rc, (HBRUSH)(COLOR_MENU + 1));
    a.ready = TRUE;
    return TRUE;
}

BOOL CPictureEx::Draw()
{
    CAnimation& a = *m_anim;
    if (!a.ready)
        return FALSE;
    if (a.frames.size() > 1) {
        // One animation thread at a time.
        Stop();
        // Stop may have put an empty record in place after its wait ran out, so m_anim is read
        // again and there may be nothing left to play.
        CAnimation& now = *m_anim;
        if (!now.ready)
            return FALSE;
        // The thread gets a shared pointer of its own on the heap and deletes it when it ends. If
        // no thread could be made, it is deleted here.
        auto* holder = new std::shared_ptr<CAnimation>(m_anim);
        unsigned id = 0;
        m_hThread = (HANDLE)_beginthreadex(nullptr, 0, &CPictureEx::_ThreadAnimation, holder, CREATE_SUSPENDED, &id);
        if (!m_hThread) {
            delete holder;
            return FALSE;
        }
        ::ResumeThread(m_hThread);
        return FALSE;
    }
    bool ok;
    {
        CLock lock(a.lock);
        ok = RenderPicture(a.still, a.memDC, 0, 0, a.width, a.height);
    }
    if (!ok)
        return FALSE;
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
    return TRUE;
}

void CPictureEx::Stop()
{
    // The exit flag is set before the event, so a thread woken from its frame delay finds it. Once
    // the thread has ended, or if there was none, both are cleared again; otherwise the next
    // thread would leave at once.
    CAnimation& a = *m_anim;
    ::InterlockedExchange(&a.playing, 0);
    ::InterlockedExchange(&a.exit, 1);
    ::SetEvent(a.exitEvent);
    if (m_hThread) {
        DWORD waited = ::WaitForSingleObject(m_hThread, STOP_WAIT_MS);
        ::CloseHandle(m_hThread);
        m_hThread = nullptr;
        if (waited != WAIT_OBJECT_0) {
            // The thread keeps its record, still told to exit; this control
            // starts again without a picture.
            m_anim = std::make_shared<CAnimation>();
            m_bIsGif = FALSE;
            return;
        }
    }
    ::ResetEvent(a.exitEvent);
    ::InterlockedExchange(&a.exit, 0);
}

void CPictureEx::Unload()
{
    Stop();
    // A fresh record instead of clearing the old one, which a late thread may still be using.
    m_anim = std::make_shared<CAnimation>();
    m_bIsGif = FALSE;
}

void CPictureEx::PaintTo(HDC hdc) const
{
    CAnimation& a = *m_anim;
    if (!a.ready || !hdc)
        return;
    CLock lock(a.lock);
    ::BitBlt(hdc, 0, 0, a.width, a.height, a.memDC, 0, 0, SRCCOPY);
}

void CPictureEx::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    PaintTo(hdc);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CPictureEx::OnPrintClient(WPARAM wParam, LPARAM)
{
    PaintTo((HDC)wParam);
    return 0;
}

void CPictureEx::OnDestroy()
{
    // Ends the thread first, while the window it invalidates still exists.
    Stop();
    CStatic::OnDestroy();
}

unsigned __stdcall CPictureEx::_ThreadAnimation(void* param)
{
    std::shared_ptr<CAnimation>* holder = (std::shared_ptr<CAnimation>*)param;
    CAnimation& a = **holder;
    ::InterlockedExchange(&a.playing, 1);
    ThreadAnimation(a);
    ::InterlockedExchange(&a.playing, 0);
    delete holder;  // the record may go with it
    return 0;
}

void CPictureEx::ThreadAnimation(CAnimation& a)
{
    // A frame that Stop interrupted finishes first.
    Dispose(a, (size_t)a.current);
    while (!a.Exiting()) {
        size_t index = (size_t)a.current;
        if (index >= a.frames.size())
            index = 0;
        const CAnimation::Frame& f = a.frames[index];
        bool shown = false;
        if (f.picture) {
            if (f.disposal == 3)
                SaveArea(a, f);
            {
                // The lock covers only the rendering, not the delay that follows, so painting is
                // not held up for the length of a frame.
                CLock lock(a.lock);
                shown = RenderPicture(f.picture, a.memDC, f.left, f.top, f.width, f.height);
            }
            if (shown && a.hWnd)
                ::InvalidateRect(a.hWnd, nullptr, FALSE);
            // Leaving here or after the delay skips Dispose and keeps current unchanged. The next
            // run disposes of this frame first and then shows it again.
            if (a.Exiting())
                break;
            ::WaitForSingleObject(a.exitEvent, CGifSplitter::GetFrameDelayMs(f.delay));
            if (a.Exiting())
                break;
            Dispose(a, index);
        }
        // With three frames, index 2 gives 3 and wraps to 0. The whole picture is then cleared, so
        // that each round starts on an empty background.
        size_t next = index + 1;
        if (next >= a.frames.size()) {
            next = 0;
            CLock lock(a.lock);
            FillBackground(a, 0, 0, a.width, a.height);
        }
        ::InterlockedExchange(&a.current, (LONG)next);
    }
}
