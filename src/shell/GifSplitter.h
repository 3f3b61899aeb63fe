// Splits a GIF into its frames, each of which can be made a GIF of its own.
//
// Blocks after the header, screen descriptor and global colour table: 0x21
// extensions (0xF9 graphic control, 0xFF application, 0xFE comment, 0x01
// plain text), 0x2C image, 0x3B trailer. A frame is an optional graphic
// control block, any other non-image blocks, then one image or plain-text
// block; application and comment blocks between frames are skipped. The walk
// ends at the trailer, at an unknown block, or at a block that does not fit
// in the data, so a truncated file keeps only its complete frames.
#pragma once

#include <windows.h>

#include <vector>

struct _tagGifFrameInfo {
    DWORD offset = 0;       // first byte of the frame's blocks
    DWORD length = 0;       // bytes up to the end of its image block
    DWORD imageOffset = 0;  // the image (or plain-text) block, from the data's start
    int left = 0, top = 0, width = 0, height = 0;
    int delay = -1;         // hundredths of a second; -1 without a graphic control block
    int disposal = 0;       // 0 without a graphic control block
};

class CGifSplitter {
public:
    // Reads header and frames; FALSE when the data is no GIF or does not
    // hold its header and global colour table. Frames may be none.
    BOOL Parse(const BYTE* data, DWORD size);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The global colour table's entry of the background index, when there is a table.
    BOOL HasBackground() const { return m_hasBackground; }
    COLORREF GetBackground() const { return m_background; }
    // Header, screen descriptor and global colour table.
    DWORD GetHeaderSize() const { return 13 + m_tableSize; }
    const std::vector<_tagGifFrameInfo>& GetFrames() const { return m_frames; }

    // A GIF of the one frame: its screen is the frame's size and its image
    // stands at (0, 0). Empty for a bad index.
    std::vector<BYTE> MakeFrameGif(size_t index) const;

    // How long a frame shows: delay x 10 ms from 5 hundredths on; 100 ms for
    // shorter delays and for a frame without a delay.
    static DWORD GetFrameDelayMs(int delay);

    // Whether the data begins like a GIF.
    static BOOL IsGif(const BYTE* data, DWORD size);

private:
    // Length of the block at pos, or 0 when it is unknown, the trailer's end,
    // or does not fit.
    DWORD BlockLength(DWORD pos, BYTE& kind) const;
    DWORD ChainLength(DWORD pos) const;
    WORD Word(DWORD pos) const { return (WORD)(m_data[pos] | (m_data[pos + 1] << 8)); }

    const BYTE* m_data = nullptr;
    DWORD m_size = 0;
    int m_width = 0, m_height = 0;
    DWORD m_tableSize = 0;
    BOOL m_hasBackground = FALSE;
    COLORREF m_background = RGB(255, 255, 255);
    std::vector<_tagGifFrameInfo> m_frames;
    std::vector<BYTE> m_copy;
};
