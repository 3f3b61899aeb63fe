// PNG files of screen pictures: 8-bit RGB, deflate in stored blocks.
#pragma once

#include <windows.h>

#include <stdint.h>
#include <string>
#include <vector>

namespace HostPng {

uint32_t Crc32(const unsigned char* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const unsigned char* data, size_t size);
// The PNG bytes of rows of RGB pixels (width * 3 bytes a row, top row first).
std::string Encode(int width, int height, const std::vector<unsigned char>& rgb);
bool WriteFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

// The pixels of a screen rectangle, as shown now; false when nothing could be read.
bool CaptureScreen(const RECT& rect, std::vector<unsigned char>& rgb);
// The pixels of a window drawn into memory (PrintWindow): covered parts included.
bool CaptureWindow(HWND window, std::vector<unsigned char>& rgb, int* width, int* height);

} // namespace HostPng
