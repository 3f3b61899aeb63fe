/*
 * Walks the blocks of a GIF and cuts them into frames that can stand alone. Parse copies the data,
 * reads the screen and colour table, then steps from block to block with BlockLength and notes
 * where each frame starts and ends. MakeFrameGif later cuts from that copy, so it gives nothing
 * until a Parse has found frames.
 */
#include "GifSplitter.h"

#include <string.h>

namespace {

enum : BYTE { KIND_NONE, KIND_CONTROL, KIND_APPLICATION, KIND_COMMENT, KIND_TEXT, KIND_IMAGE, KIND_TRAILER };

} // namespace

BOOL CGifSplitter::IsGif(const BYTE* data, DWORD size)
{
    return data && size >= 6 && (memcmp(data, "GIF87a", 6) == 0 || memcmp(data, "GIF89a", 6) == 0);
}

DWORD CGifSplitter::GetFrameDelayMs(int delay)
{
    // A delay of 5 gives 50 ms, while 4, 0 and the -1 of a frame without a control block give 100.
    return delay >= 5 ? (DWORD)delay * 10 : 100;
}

BOOL CGifSplitter::Parse(const BYTE* data, DWORD size)
{
    m_frames.clear();
    m_copy.clear();
    m_data = nullptr;
    m_size = 0;
    m_width = m_height = 0;
    m_tableSize = 0;
    m_hasBackground = FALSE;
    m_background = RGB(255, 255, 255);
    if (!IsGif(data, size) || size < 13)
        return FALSE;
    // Frames are made from the parsed data later; keep a copy.
    m_copy.assign(data, data + size);
    m_data = m_copy.data();
    m_size = size;
    m_width = Word(6);
    m_height = Word(8);
    BYTE packed = m_data[10];
    BYTE backIndex = m_data[11];
    if (packed & 0x80) {
        // The low three bits give the size: 7 means 256 entries of 3 bytes, 3 << 8 = 768, and the
        // first block then starts at 781.
        m_tableSize = 3u << ((packed & 7) + 1);
        if (13 + m_tableSize > size) {
            m_tableSize = 0;
            return FALSE;
        }
        const BYTE* entry = m_data + 13 + 3 * (DWORD)backIndex;
        // The index may lie beyond a small table: with 4 entries (12 bytes) index 3 needs 12 and
        // passes, index 4 needs 15 and leaves the background white.
        if (3 * (DWORD)backIndex + 3 <= m_tableSize) {
            m_background = RGB(entry[0], entry[1], entry[2]);
            m_hasBackground = TRUE;
        }
    }

    _tagGifFrameInfo frame;
    bool inFrame = false;
    for (DWORD pos = 13 + m_tableSize; pos < size;) {
        BYTE kind = KIND_NONE;
        DWORD length = BlockLength(pos, kind);
        if (!length || kind == KIND_TRAILER)
            break;
        switch (kind) {
        case KIND_CONTROL:
            // A graphic control block begins a frame (a later one replaces an earlier).
            frame = _tagGifFrameInfo();
            frame.offset = pos;
            frame.delay = Word(pos + 4);
            frame.disposal = (m_data[pos + 3] >> 2) & 7;
            inFrame = true;
            break;
        case KIND_IMAGE:
        case KIND_TEXT:
            if (!inFrame) {
                frame = _tagGifFrameInfo();
                frame.offset = pos;
            }
            frame.imageOffset = pos;
            // The image descriptor holds its rectangle at 1; a plain-text block its grid at 3.
            {
                DWORD at = kind == KIND_IMAGE ? pos + 1 : pos + 3;
                frame.left = Word(at);
                frame.top = Word(at + 2);
                frame.width = Word(at + 4);
                frame.height = Word(at + 6);
            }
            // Counted from the frame's first block: a control block at 781 and an image of 100
            // bytes at 789 give 789 + 100 - 781 = 108.
            frame.length = pos + length - frame.offset;
            m_frames.push_back(frame);
            inFrame = false;
            break;
        default:
            break;  // application and comment blocks: part of a frame begun, else skipped
        }
        pos += length;
    }
    return TRUE;
}

// Adds up sub-blocks, each a count byte and that many bytes, up to the zero count that ends them:
// 3, three bytes, 0 gives 5. The shortest chain gives 1, so 0 can mean that the data ended first.
DWORD CGifSplitter::ChainLength(DWORD pos) const
{
    DWORD length = 0;
    for (;;) {
        if (pos + length >= m_size)
            return 0;
        BYTE sub = m_data[pos + length];
        length += (DWORD)sub + 1;
        if (sub == 0)
            return length;
    }
}

DWORD CGifSplitter::BlockLength(DWORD pos, BYTE& kind) const
{
    kind = KIND_NONE;
    DWORD head = 0;
    bool chain = true;
    switch (m_data[pos]) {
    case 0x3B:
        kind = KIND_TRAILER;
        return 1;
    case 0x2C:
        if (pos + 10 > m_size)
            return 0;
        kind = KIND_IMAGE;
        // Ten descriptor bytes and the code size byte before the data chain; a local colour table,
        // when flagged, lies between them.
        head = 11;
        if (m_data[pos + 9] & 0x80)
            head += 3u << ((m_data[pos + 9] & 7) + 1);
        break;
    case 0x21:
        if (pos + 1 >= m_size)
            return 0;
        switch (m_data[pos + 1]) {
        // The 8 bytes already hold the terminator, so no chain follows; looking for one would
        // swallow the next block.
        case 0xF9: kind = KIND_CONTROL; head = 8; chain = false; break;
        case 0xFF: kind = KIND_APPLICATION; head = 14; break;
        case 0xFE: kind = KIND_COMMENT; head = 2; break;
        case 0x01: kind = KIND_TEXT; head = 15; break;
        default: return 0;
        }
        break;
    default:
        return 0;
    }
    if (pos + head > m_size)
        return 0;
    DWORD length = head;
    if (chain) {
        DWORD rest = ChainLength(pos + head);
        if (!rest)
            return 0;
        length += rest;
    }
    return pos + length <= m_size ? length : 0;
}

std::vector<BYTE> CGifSplitter::MakeFrameGif(size_t index) const
{
    std::vector<BYTE> gif;
    if (index >= m_frames.size())
        return gif;
    const _tagGifFrameInfo& frame = m_frames[index];
    DWORD header = GetHeaderSize();
    gif.reserve(header + frame.length + 1);
    gif.insert(gif.end(), m_data, m_data + header);
    gif[6] = (BYTE)frame.width;
    gif[7] = (BYTE)(frame.width >> 8);
    gif[8] = (BYTE)frame.height;
    gif[9] = (BYTE)(frame.height >> 8);
    size_t image = gif.size() + (frame.imageOffset - frame.offset);
    gif.insert(gif.end(), m_data + frame.offset, m_data + frame.offset + frame.length);
    // The screen has shrunk to the frame's size, so the image must move to its corner. A
    // plain-text block keeps its position.
    if (m_data[frame.imageOffset] == 0x2C)
        memset(&gif[image + 1], 0, 4);  // left and top
    gif.push_back(';');
    return gif;
}
