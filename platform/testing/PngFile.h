#pragma once
// PNG files of pixels for tests that compare drawings with stored pictures:
// pixels are COLORREF values (0x00BBGGRR), row after row from the top.
#include <cstdint>
#include <string>
#include <vector>

bool WritePngFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels);
// False when the file cannot be read as a picture.
bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels);
