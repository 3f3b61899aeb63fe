// PNG files of screen pictures, written by the system's image encoder
// (the Windows Imaging Component): 8-bit RGB, compressed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace HostPng {

// The PNG bytes of rows of RGB pixels (width * 3 bytes a row, top row first);
// empty when the encoder fails.
std::string Encode(int width, int height, const std::vector<unsigned char>& rgb);
bool WriteFile(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

// The pixels of a screen rectangle, as shown now; false when nothing could be read.
bool CaptureScreen(const RECT& rect, std::vector<unsigned char>& rgb);
// The pixels of a window drawn into memory (PrintWindow): covered parts included.
bool CaptureWindow(HWND window, std::vector<unsigned char>& rgb, int* width, int* height);

} // namespace HostPng
