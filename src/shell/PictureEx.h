// A static control that shows a picture; an animated GIF is split into its
// frames (CGifSplitter), each frame loaded with OleLoadPicture, and played on
// a thread of its own into an off-screen picture that WM_PAINT copies.
//
// What the animation thread touches (the off-screen and saved-area DCs, the
// frame pictures, the exit flag and event) lives in one shared record that
// the thread holds until it has ended, so Stop's time limit and Unload never
// free anything under a running thread.
#pragma once

#include <afxwin.h>

#include <ocidl.h>
#include <olectl.h>

#include <memory>

class CPictureEx : public CStatic {
    DECLARE_DYNAMIC(CPictureEx)
public:
    CPictureEx();
    ~CPictureEx() override;

    // The resource of the module's resource library copied into movable
    // memory and loaded; 0 when any step fails.
    BOOL LoadFromResource(LPCSTR name, LPCSTR type);
    // 1 when a picture is ready.
    BOOL LoadFromMemory(HGLOBAL hGlobal, DWORD size);
    // Shows the picture: an animated GIF starts its thread (result 0); any
    // other picture is drawn at once (1). 0 when nothing is ready.
    BOOL Draw();
    // Ends the animation; waits for the thread up to 5000 ms.
    void Stop();
    BOOL IsPlaying() const;
    void Unload();

    BOOL IsReady() const;
    BOOL IsGif() const { return m_bIsGif; }
    int GetFrameCount() const;
    CSize GetSize() const;
    COLORREF GetBkColor() const;
    // The frame shown next.
    int GetCurrentFrame() const;
    // Copies the off-screen picture into a device context at (0, 0).
    void PaintTo(HDC hdc) const;

    enum { STOP_WAIT_MS = 5000 };

    struct CAnimation;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static unsigned __stdcall _ThreadAnimation(void* param);
    static void ThreadAnimation(CAnimation& anim);
    BOOL LoadGif(const BYTE* data, DWORD size, HGLOBAL hGlobal);
    BOOL LoadStill(HGLOBAL hGlobal, DWORD size, BOOL freeOnRelease);
    BOOL PrepareOffscreen();

    std::shared_ptr<CAnimation> m_anim;
    HANDLE m_hThread = nullptr;
    BOOL m_bIsGif = FALSE;
};
