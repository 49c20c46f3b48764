// The Import Image dialog: the system's open dialog with the picture filter,
// the remembered folder, the refused formats and the loading of the chosen
// picture or placeable metafile.

#include "pagora/layout/PictureImport.h"

#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/PlaceableMetafile.h"
#include "platform/imaging/Imaging.h"
#include "pagora/dialogs/PictureFileDlg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

// Shows the picture dialog again and again until the user cancels or picks a file that can be
// imported. A choice is tried first as a placeable metafile, then identified so that GIF and LZW
// TIFF can be refused, then decoded and cropped. The caller's name is written only when a choice
// is accepted, while the folder is remembered after each round in a static string. The filter text
// alternates labels and patterns, separated by bars and closed by two.
const char* const kPictureFilter =
    "All Files (*.*)|*.*|Bitmap (*.bmp)|*.bmp|TIFF (*.tif)|*.tif|JPEG (*.jpg)|*.jpg|Targa (*.tga)|*.tga|Kodak Photo "
    "CD (*.pcd)|*.pcd|PCX Files (*.pcx)|*.pcx|Windows Metafiles (*.wmf)|*.wmf||";
const char* const kImportImageTitle = "Import Image";
const char* const kGifAndLzwRefused = "GIF and LZW compressed TIFF images are not supported.";

namespace {

// The folder the dialog opens in, kept for the run.
std::string& PictureFolder()
{
    static std::string folder;
    return folder;
}

bool IsFile(const CString& path)
{
    // Only a regular file counts, so a folder's path never becomes the dialog's initial choice.
    struct stat info {};
    return !path.IsEmpty() && ::stat(static_cast<const char*>(path), &info) == 0 && S_ISREG(info.st_mode);
}

// A TIFF file whose first image is LZW-compressed (compression tag 259 = 5):
// the header, then the first directory's entries, each read only when the
// file holds it.
bool IsLzwTiff(const CString& path)
{
    std::ifstream in(static_cast<const char*>(path), std::ios::binary);
    unsigned char head[8] = {};
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    // A TIFF header starts with "II" for little-endian and "MM" for big-endian numbers; anything
    // but 'I' is read as big-endian.
    const bool little = head[0] == 'I';
    auto u16 = [little](const unsigned char* p) { return little ? p[0] | p[1] << 8 : p[0] << 8 | p[1]; };
    auto u32 = [little](const unsigned char* p) {
        // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more
        // shifted by 24 would not fit an int.
        return little ? std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24
                      : std::uint32_t(p[0]) << 24 | std::uint32_t(p[1] << 16 | p[2] << 8 | p[3]);
    };
    // Header bytes 4 to 7 hold the first directory's offset. An offset past the end makes the next
    // read fail, and the answer is false.
    in.seekg(std::streamoff(u32(head + 4)));
    unsigned char count[2] = {};
    if (!in.read(reinterpret_cast<char*>(count), 2)) return false;
    for (int i = 0, n = u16(count); i < n; ++i) {
        unsigned char entry[12] = {};
        if (!in.read(reinterpret_cast<char*>(entry), 12)) return false;
        // An entry holds its tag at byte 0 and its value at byte 8. A 16-bit value sits at the
        // start of the four-byte value field in both byte orders, so u16 reads it correctly either
        // way.
        if (u16(entry) == 259) return u16(entry + 8) == 5;
    }
    return false;
}

// The picture of the file, 8-bit ones made 24-bit; kNoImage when it does not load.
ImageHandle LoadPicture(const CString& path, int format)
{
    // Refused before decoding; ChoosePictureFile then shows the "not a valid type" message.
    if (format == ImgFormatPhotoshop) return kNoImage;
    ImageHandle image = kNoImage;
    if (ImgLoadFile(static_cast<const char*>(path), &image) != ImgOk) return kNoImage;
    int width = 0, height = 0, bits = 0;
    // The image exists by now, so a picture without usable dimensions must be deleted before the
    // refusal.
    if (ImgGetDimensions(image, &width, &height, &bits) != ImgOk || width < 1 || height < 1) {
        ImgDeleteImage(image);
        return kNoImage;
    }
    if (bits == 8) ImgPromote(image, 3);
    return image;
}

// The part of the picture the user cropped (picture pixels), kept inside it.
void CropPicture(ImageHandle image, const CRect& crop)
{
    int width = 0, height = 0, bits = 0;
    if (ImgGetDimensions(image, &width, &height, &bits) != ImgOk) return;
    RECT part{std::clamp<LONG>(crop.left, 0, width),
              std::clamp<LONG>(crop.top, 0, height),
              std::clamp<LONG>(crop.right, 0, width),
              std::clamp<LONG>(crop.bottom, 0, height)};
    // A crop wholly outside collapses here: left 120 and right 150 on a picture 100 wide both
    // become 100, and the picture stays whole.
    if (part.right <= part.left || part.bottom <= part.top) return;
    ImgCrop(image, &part);
}

}  // namespace

// Only the last part of the path is shown: "/tmp/notes.txt" gives "notes.txt: is not a valid type
// for import."
std::string NotAPictureMessage(const CString& path)
{
    std::string name = static_cast<const char*>(path);
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return name + ": is not a valid type for import.";
}

long ChoosePictureFile(CString& name, int& sharpness, int& brightness)
{
    for (;;) {
        // A refused file does not change name, so the dialog reopens with the same initial choice
        // as before.
        CBPictureFileDlg dialog(IsFile(name) ? static_cast<const char*>(name) : nullptr, kPictureFilter);
        dialog.m_ofn.Flags |= OFN_FILEMUSTEXIST;
        dialog.m_ofn.lpstrTitle = kImportImageTitle;
        dialog.readMetafile = [](const char* path, HMETAFILE* metafile, LONG* x, LONG* y) {
            return LoadMetafileFile(path, metafile, x, y);
        };
        // A local copy, because lpstrInitialDir keeps a bare pointer into it for as long as the
        // dialog runs.
        const std::string folder = PictureFolder();
        if (!folder.empty()) dialog.m_ofn.lpstrInitialDir = folder.c_str();
        const INT_PTR answer = dialog.DoModal();
        const CString folderEnded = dialog.GetFolderPath();
        // Stored before the answer is looked at, so a cancelled dialog also moves the remembered
        // folder.
        if (!folderEnded.IsEmpty()) PictureFolder() = static_cast<const char*>(folderEnded);
        if (answer != IDOK) return kPictureCancelled;
        const CString path = dialog.GetPathName();

        HMETAFILE metafile = nullptr;
        LONG extentX = 0, extentY = 0;
        // The metafile is loaded only to prove that the file is one. The caller gets its path, and
        // sharpness, brightness and crop are not used for it.
        if (LoadMetafileFile(static_cast<const char*>(path), &metafile, &extentX, &extentY)) {
            DeleteMetaFile(metafile);
            name = path;
            return kPictureIsMetafile;
        }
        int format = ImgFormatUnknown;
        ImgFileRecord record{};
        ImgIdentifyFile(static_cast<const char*>(path), &format, &record);
        // GIF is refused outright. A TIFF is refused when the imaging library reports a variant it
        // does not decode or when its own compression tag says LZW; other formats never reach
        // IsLzwTiff.
        if (format == ImgFormatGif ||
            (format == ImgFormatTiff && (record.secondCode == ImgVariantNotDecoded || IsLzwTiff(path)))) {
            ShowLayoutMessage(kGifAndLzwRefused);
            continue;
        }
        const ImageHandle image = LoadPicture(path, format);
        if (image == kNoImage) {
            ShowLayoutMessage(NotAPictureMessage(path));
            continue;
        }
        if (!dialog.crop.IsRectEmpty()) CropPicture(image, dialog.crop);
        name = path;
        sharpness = dialog.sharpness;
        brightness = dialog.brightness;
        // The handle shares its return type with the two negative answers, so callers tell them
        // apart by value. The image is not deleted here and passes to the caller.
        return long(image);
    }
}
