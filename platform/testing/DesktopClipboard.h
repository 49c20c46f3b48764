#pragma once
// The desktop's clipboard as another program sees it, for tests of what this
// program copies: the offered MIME types, the bytes under one, pictures in
// them decoded. Qt stays behind the .cpp.
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> DesktopClipboardTypes();
bool DesktopClipboardOffers(const std::string& mime);
// Empty when the type is not offered.
std::string DesktopClipboardBytes(const std::string& mime);
void SetDesktopClipboardText(const std::string& utf8);
std::string DesktopClipboardText();

// A picture file's pixels (any format Qt reads): COLORREF values
// (0x00BBGGRR), row after row from the top; width 0 when unreadable.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const DecodedPicture&) const = default;
};
DecodedPicture DecodePicture(const std::string& bytes, const char* format = nullptr);
