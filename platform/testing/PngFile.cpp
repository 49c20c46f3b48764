// PNG files of test pictures through Qt's image reader and writer.

#include "platform/testing/PngFile.h"

#include <QImage>

// Stores pixel arrays as PNG and loads them back through QImage, converting between red-lowest
// values and QRgb. Writing refuses sizes that are not positive or do not match the pixel count.
// Reading resizes the array itself and leaves the outputs untouched when loading fails.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * height) return false;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In a picture 10 wide, pixel (3, 2) is element 23.
            std::uint32_t c = pixels[std::size_t(y) * width + x];
            image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
    return image.save(QString::fromStdString(path), "PNG");
}

bool ReadPngFile(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    QImage image;
    if (!image.load(QString::fromStdString(path))) return false;
    // Gives palette and grey pictures the same 32-bit form before their pixels are read.
    image = image.convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            QRgb c = image.pixel(x, y);
            pixels[std::size_t(y) * width + x] =
                std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16;
        }
    return true;
}
