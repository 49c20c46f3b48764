// The desktop's clipboard read through QClipboard, and picture bytes decoded
// by QImage, for the tests of copying.

#include "platform/testing/DesktopClipboard.h"

#include "platform/testing/OffscreenApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

// Reads and sets the clipboard of the test process's Qt application, and decodes picture bytes
// into plain pixels. The clipboard functions first make sure the application exists, because
// QGuiApplication::clipboard() needs one. The mime data belongs to the clipboard, so readers fetch
// it anew on each call and return copies. DecodePicture works from its bytes alone.
const QMimeData* Offered()
{
    EnsureOffscreenApp();
    return QGuiApplication::clipboard()->mimeData();
}

}  // namespace

std::vector<std::string> DesktopClipboardTypes()
{
    std::vector<std::string> types;
    if (const QMimeData* data = Offered())
        for (const QString& type : data->formats()) types.push_back(type.toStdString());
    return types;
}

bool DesktopClipboardOffers(const std::string& mime)
{
    const QMimeData* data = Offered();
    return data && data->hasFormat(QString::fromStdString(mime));
}

std::string DesktopClipboardBytes(const std::string& mime)
{
    const QMimeData* data = Offered();
    if (!data || !data->hasFormat(QString::fromStdString(mime))) return {};
    const QByteArray bytes = data->data(QString::fromStdString(mime));
    // The length is passed along so that zero bytes inside binary data do not end the string
    // early.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

void SetDesktopClipboardText(const std::string& utf8)
{
    EnsureOffscreenApp();
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

std::string DesktopClipboardText()
{
    EnsureOffscreenApp();
    return QGuiApplication::clipboard()->text().toStdString();
}

DecodedPicture DecodePicture(const std::string& bytes, const char* format)
{
    // A null format lets Qt recognise the type from the content. Undecodable bytes give a null
    // image, which stays null through the conversion.
    const QImage image = QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())), format)
                             .convertToFormat(QImage::Format_RGB32);
    DecodedPicture picture;
    if (image.isNull()) return picture;
    picture.width = image.width(), picture.height = image.height();
    picture.pixels.reserve(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Red goes in the lowest byte, unlike in QRgb: red 0x11, green 0x22, blue 0x33 give
            // 0x00332211.
            picture.pixels.push_back(std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 |
                                     std::uint32_t(qBlue(c)) << 16);
        }
    return picture;
}
