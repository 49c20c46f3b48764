// CBBMPSlab: the raster picture box, its payload file and stream, the
// adjustments re-applied on every load, quarter turns, mirrors and tint,
// drawing and copying.

#include "pagora/layout/BMPSlab.h"

#include "pagora/art/DrawDC.h"
#include "pagora/art/Palettes.h"
#include "pagora/layout/ActiveDocument.h"
#include "pagora/layout/ArchiveErrorReport.h"
#include "pagora/layout/FileErrorReport.h"
#include "pagora/layout/PictureFiles.h"
#include "platform/mfc/OleStreamFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// Keeps a picture in two forms: the unchanged payload in a temporary file, and a decoded image
// that carries the adjustments in its pixels. Loading decodes the payload and applies the stored
// numbers again, the tint last because it is the one step that must start from untinted pixels.
// Turns and flips change the decoded image and the numbers together, so that a later load arrives
// at the same view. Saving writes the numbers and the payload, not the adjusted pixels. The
// destructor deletes the temporary file and hands the stream's name to the slab's document.
IMPLEMENT_SERIAL(CBBMPSlab, CBBoxSlab, VERSIONABLE_SCHEMA | 2)

namespace {

CBPictureEditor& Editor()
{
    static CBPictureEditor editor = nullptr;
    return editor;
}

}  // namespace

CBPictureEditor SetPictureEditor(CBPictureEditor editor)
{
    return std::exchange(Editor(), editor);
}

CBPictureEditor GetPictureEditor()
{
    return Editor();
}

CBBMPSlab::CBBMPSlab()
{
    SetUpDefaults();
}

CBBMPSlab::CBBMPSlab(ImageHandle image, const CString& name)
{
    SetUpDefaults();
    m_image = image;
    m_name = name;
    // A new picture has no stream in the storage yet, so the first save has to write one.
    m_needsWriting = TRUE;
    ReadDimensions();
    // The payload: the picture as the library saves it (every depth as a BMP
    // file, which loads again pixel for pixel).
    CFileException error;
    m_tempCopy = MakePictureTempFile(&error);
    if (m_tempCopy.empty()) {
        ReportFileOpenError("nbp", error);
        // The slab still shows its decoded image, but the payload size stays 0, so a save stores
        // no picture bytes.
        return;
    }
    std::string bytes;
    // The file is read back only to learn its size; if saving or reading fails, the size stays 0,
    // which stands for no payload.
    if (ImgSaveFile(m_image, m_tempCopy.c_str(), ImgSaveBmp) == ImgOk && ReadPictureFile(m_tempCopy, bytes))
        m_payloadSize = DWORD(bytes.size());
}

void CBBMPSlab::SetUpDefaults()
{
    m_kind = kindBitmap;
    m_frameOn = FALSE;
    RectChanged();
    m_shadowOn = FALSE;
    RectChanged();
    m_capabilities |= capFrameStyle | capQuarterTurn | capFlip | capFrameColor | capTint | capWrapsText;
    m_capabilities &= ~DWORD(capFillColor);
    // A first assumption only: Serialize replaces it with the archive's document when there is
    // one.
    m_document = GetActiveDocument();
}

CBBMPSlab::~CBBMPSlab()
{
    FreeImage();
    if (!m_tempCopy.empty()) std::remove(m_tempCopy.c_str());
    // The stream belongs to the slab's own document, which need not be the active one.
    if (m_document) m_document->AddTempFile(GetStreamName());
}

std::string CBBMPSlab::GetStreamName() const
{
    return PictureStreamName("BMP", GetId());
}

void CBBMPSlab::FreeImage()
{
    if (m_image != kNoImage) ImgDeleteImage(m_image);
    // Resetting the handle makes a second call harmless and lets the adjustment steps skip a
    // missing picture.
    m_image = kNoImage;
}

void CBBMPSlab::ReadDimensions()
{
    // A failed query zeroes all three together, so no size of an earlier picture is left.
    if (m_image == kNoImage || ImgGetDimensions(m_image, &m_width, &m_height, &m_bits) != ImgOk)
        m_width = m_height = m_bits = 0;
}

// ---- adjustments ----

void CBBMPSlab::ApplyBrightness()
{
    if (m_image == kNoImage || m_brightness == 0) return;
    // LoadPayload refuses values outside this range, but ApplySharpnessAndBrightness accepts any
    // number, hence the clamp.
    ImgBrightness(m_image, 0, 1, 1.0, double(std::clamp(m_brightness, -255, 255)));
}

void CBBMPSlab::ApplySharpness()
{
    if (m_image == kNoImage || m_sharpness == 0) return;
    // The sign picks the filter and the strength is capped at 4: 3 sharpens by 3, -7 blurs by 4.
    if (m_sharpness > 0)
        ImgSharpen(m_image, 0, std::min(m_sharpness, 4));
    else
        ImgBlur(m_image, 0, std::min(-m_sharpness, 4));
}

void CBBMPSlab::ApplyRotation()
{
    if (m_image == kNoImage) return;
    // The rotation counts degrees to the left: 90 gives code 3, the one RotateLeft uses, and 270
    // gives code 1, as in RotateRight. Any other value than these three turns nothing.
    const int code = m_rotation == 90 ? 3 : m_rotation == 180 ? 2 : m_rotation == 270 ? 1 : 0;
    if (code) ImgRotate(m_image, code);
}

void CBBMPSlab::ApplyMirrors()
{
    if (m_image == kNoImage) return;
    if (m_mirror & kMirrorHorizontal) ImgMirror(m_image, 0);
    if (m_mirror & kMirrorVertical) ImgMirror(m_image, 1);
}

void CBBMPSlab::ApplyAdjustments()
{
    ApplyBrightness();
    ApplySharpness();
    ApplyRotation();
    // A quarter turn exchanges width and height, so the size is read after it; mirroring leaves
    // the size alone.
    ReadDimensions();
    ApplyMirrors();
}

void CBBMPSlab::LoadImageFromCopy()
{
    FreeImage();
    // On failure the handle is kNoImage, so every adjustment step returns at once and the
    // dimensions become 0.
    if (m_tempCopy.empty() || ImgLoadFile(m_tempCopy.c_str(), &m_image) != ImgOk) m_image = kNoImage;
    ApplyAdjustments();
}

void CBBMPSlab::ApplySharpnessAndBrightness(int sharpness, int brightness)
{
    // Both filters work on the pixels as they stand; the payload is not loaded again first.
    m_sharpness = sharpness;
    m_brightness = brightness;
    ApplyBrightness();
    ApplySharpness();
}

void CBBMPSlab::ApplyTurnAndMirrors(WORD rotation, WORD mirrors)
{
    m_rotation = rotation;
    m_mirror = mirrors;
    // Turns by the full stored angle, not by the difference from the old one, so the picture must
    // be unturned and unmirrored on entry.
    ApplyRotation();
    ReadDimensions();
    ApplyMirrors();
}

BOOL CBBMPSlab::RotateLeft()
{
    if (m_image != kNoImage) ImgRotate(m_image, 3);
    std::swap(m_width, m_height);
    // A load turns first and mirrors afterwards, whereas here the turn comes after the mirrors.
    // With one mirror, turning left after it equals turning right before it, so the angle goes
    // down: from 0 it becomes 360 - 90 = 270. Two mirrors make a half turn, which leaves the
    // direction as it is.
    const bool oneMirror = m_mirror == kMirrorHorizontal || m_mirror == kMirrorVertical;
    if (oneMirror)
        m_rotation = WORD((m_rotation == 0 ? 360 : m_rotation) - 90);
    else
        m_rotation = WORD((m_rotation + 90) % 360);
    // The pixels are turned already; this turns the box about its centre to match, also when there
    // is no picture.
    QuarterTurn();
    return TRUE;
}

BOOL CBBMPSlab::RotateRight()
{
    if (m_image != kNoImage) ImgRotate(m_image, 1);
    std::swap(m_width, m_height);
    // The reverse of RotateLeft, with the same exchange under a single mirror. Unmirrored, 0
    // becomes 270, and RotateLeft brings it back with (270 + 90) % 360 = 0. Replacing 0 by 360
    // keeps the unsigned value from going below zero.
    const bool oneMirror = m_mirror == kMirrorHorizontal || m_mirror == kMirrorVertical;
    if (oneMirror)
        m_rotation = WORD((m_rotation + 90) % 360);
    else
        m_rotation = WORD((m_rotation == 0 ? 360 : m_rotation) - 90);
    QuarterTurn();
    return TRUE;
}

BOOL CBBMPSlab::FlipHorizontal()
{
    if (m_image != kNoImage) ImgMirror(m_image, 0);
    // Mirrors come after the rotation on a load, so a flip only toggles its flag and the angle
    // stays; a second flip clears it.
    m_mirror ^= kMirrorHorizontal;
    return TRUE;
}

BOOL CBBMPSlab::FlipVertical()
{
    if (m_image != kNoImage) ImgMirror(m_image, 1);
    m_mirror ^= kMirrorVertical;
    return TRUE;
}

BOOL CBBMPSlab::FlipBoth()
{
    FlipHorizontal();
    FlipVertical();
    return TRUE;
}

BOOL CBBMPSlab::SetTint(int percentage)
{
    if (percentage == m_tint) return TRUE;
    // An earlier tint is in the picture's pixels: start again from the payload.
    if (m_tint != 100) LoadImageFromCopy();
    m_tint = percentage;
    // At 100 the reload above has already brought back the untinted pixels. Without a picture only
    // the number is kept.
    if (m_tint == 100 || m_image == kNoImage) return TRUE;
    ReadDimensions();
    // The loop below needs three bytes per pixel, so other depths are converted first.
    if (m_bits != 24) {
        ImgPromote(m_image, 3);
        ReadDimensions();
    }
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    std::vector<BYTE> row((std::size_t(m_width) * 3 + 3) & ~std::size_t(3));
    for (int y = 0; y < m_height; ++y) {
        if (ImgReadRow(m_image, y, row.data(), 2) != ImgOk) break;
        for (int x = 0; x < m_width; ++x) {
            BYTE* p = &row[std::size_t(x) * 3];
            // The row holds blue, green, red, while RGB takes red first, so the indices run
            // backwards here and when writing back.
            COLORREF c = RGB(p[2], p[1], p[0]);
            TintColor(c, &c, m_tint);
            p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
        }
        ImgWriteRow(m_image, y, row.data(), 2);
    }
    return TRUE;
}

void CBBMPSlab::PlaceAtNaturalSize(LONG x, LONG y)
{
    const LONG w = LONG(m_width * (1.0 / 144) * 1440);
    const LONG h = LONG(m_height * (1.0 / 144) * 1440);
    m_rect.left = x - w / 2;
    m_rect.top = y - h / 2;
    // Taken from the left edge plus w, so the box keeps its full width when w / 2 rounds down.
    m_rect.right = m_rect.left + w;
    m_rect.bottom = m_rect.top + h;
}

// ---- the record ----

void CBBMPSlab::ForgetPicture()
{
    m_name.Empty();
    m_tint = 100;
    m_brightness = m_sharpness = 0;
    // With size 0 a later save writes no picture bytes. The rotation and mirror flags are left as
    // loaded.
    m_payloadSize = 0;
    FreeImage();
}

void CBBMPSlab::Serialize(CArchive& ar)
{
    CBBoxSlab::Serialize(ar);
    // The destructor removes the stream through this document, so it has to follow the archive the
    // slab was last stored in or loaded from.
    if (CBActiveDocument* document = GetArchiveDocument(ar)) m_document = document;
    ReportingArchiveErrorsThenEnding([&] {
        // Asks the archive's own storage, so a save into another compound file writes the payload
        // there even if the picture has not changed.
        if (CompoundStorage* storage = PictureStorageOf(ar); storage && !storage->OpenStream(GetStreamName()))
            m_needsWriting = TRUE;
        if (ar.IsStoring())
            StorePayload(ar);
        else
            LoadPayload(ar);
    });
}

void CBBMPSlab::StorePayload(CArchive& ar)
{
    std::string payload;
    // The size field stands before the bytes in the record, so the payload is fetched first and
    // the size set to what was really obtained. An empty result stores size 0 and nothing after
    // it.
    if (m_payloadSize) {
        payload = PayloadToStore(m_tempCopy);
        m_payloadSize = DWORD(payload.size());
    }
    ar << m_name << LONG(m_tint) << LONG(m_brightness) << LONG(m_sharpness) << m_rotation << m_mirror << m_payloadSize;
    if (m_payloadSize) StorePayloadBytes(ar, std::move(payload), m_needsWriting, GetStreamName());
}

void CBBMPSlab::LoadPayload(CArchive& ar)
{
    // Read into locals, so that the adjustment members change only after the range check. A schema
    // 1 record leaves rotation and mirror at these zeros.
    LONG tint = 100, brightness = 0, sharpness = 0;
    WORD rotation = 0, mirror = 0;
    DWORD size = 0;
    ar >> m_name >> tint >> brightness >> sharpness;
    // MFC resets the schema when it is asked for, so it is read once and kept. UINT(-1) means it
    // is not known, and the record is then read in the schema 2 layout.
    const UINT schema = ar.GetObjectSchema();
    if (schema == 2 || schema == UINT(-1)) ar >> rotation >> mirror;
    ar >> size;
    // Values no save writes: the record is damaged.
    if (tint < 0 || tint > 100 || brightness < -255 || brightness > 255 || sharpness < -255 || sharpness > 255 ||
        rotation % 90 != 0 || rotation >= 360 || mirror > 3)
        AfxThrowArchiveException(CArchiveException::generic);
    m_tint = tint, m_brightness = brightness, m_sharpness = sharpness;
    m_rotation = rotation, m_mirror = mirror;
    m_payloadSize = size;
    std::string payload;
    if (size == 0 || PicturesLeftOut(ar)) {
        ForgetPicture();
        return;
    }
    // Unlike ForgetPicture, this keeps the name, the adjustments and the size; the slab has no
    // image and the load goes on.
    if (!LoadPayloadBytes(ar, size, GetStreamName(), payload) || !KeepPayloadCopy(payload, m_tempCopy)) {
        FreeImage();
        return;
    }
    m_payloadSize = DWORD(payload.size());
    FreeImage();
    if (ImgLoadBytes(payload.data(), payload.size(), &m_image) != ImgOk) m_image = kNoImage;
    ApplyAdjustments();
    if (m_tint != 100) {
        // SetTint does nothing when the percentage equals m_tint, and the pixels just decoded are
        // untinted. Setting 100 first makes it apply the stored tint without loading the payload a
        // second time.
        const int stored = m_tint;
        m_tint = 100;
        SetTint(stored);
    }
}

// ---- drawing, editing, copies ----

BOOL CBBMPSlab::Draw(CBDrawDC* dc)
{
    CBBoxSlab::Draw(dc);
    CRect inner = GetInnerRect();
    if (m_image == kNoImage) {
        if (!dc->IsPrinting()) {
            dc->Rectangle(inner.left, inner.top, inner.right, inner.bottom);
            dc->FillSolidRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1, RGB(0xC0, 0xC0, 0xC0));
        }
        return TRUE;
    }
    CRect device = inner;
    // Must come before the mapping mode changes, because it needs the current mapping. Normalising
    // covers mappings that reverse an axis.
    dc->LPtoDP(&device);
    device.NormalizeRect();
    CRect clip;
    if (dc->GetClipBox(&clip) == ERROR || clip.IsRectEmpty()) return FALSE;
    // Painting uses device pixels; RestoreDC gives the caller its mapping back.
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    ImgSetDisplayPart(m_image, 0, 0, 0, 0);
    ImgSetDestRect(m_image, &device);
    ImgPaint(m_image, dc->GetSafeHdc());
    dc->RestoreDC(saved);
    return TRUE;
}

BOOL CBBMPSlab::Edit(CBActiveDocument* document)
{
    CBPictureEditor editor = GetPictureEditor();
    return editor ? editor(this, document) : FALSE;
}

void CBBMPSlab::Clone(CBLayoutObject* source, BOOL copyContents)
{
    CBBoxSlab::Clone(source, copyContents);
    auto* other = dynamic_cast<CBBMPSlab*>(source);
    if (!other || !copyContents || other->m_image == kNoImage) return;
    m_name = other->m_name;
    // The image loaded below is untinted, and SetTint at the end brings it to the source's tint.
    // The other adjustments have to be set before LoadImageFromCopy, which applies them.
    m_tint = 100;
    m_brightness = other->m_brightness;
    m_sharpness = other->m_sharpness;
    m_payloadSize = other->m_payloadSize;
    m_rotation = other->m_rotation;
    m_mirror = other->m_mirror;
    m_needsWriting = TRUE;
    std::string payload;
    CFileException error;
    if (!ReadPictureFile(other->m_tempCopy, payload, &error)) {
        ReportFileOpenError(other->m_tempCopy, error);
        return;
    }
    // The copy gets a temporary file of its own, since each slab deletes its file when it goes.
    if (!KeepPayloadCopy(payload, m_tempCopy)) return;
    m_payloadSize = DWORD(payload.size());
    LoadImageFromCopy();
    if (other->m_tint != 100) SetTint(other->m_tint);
}

std::string CBBMPSlab::GetClipboardDIB() const
{
    const BITMAPINFOHEADER* header = nullptr;
    if (m_image == kNoImage || ImgGetDib(m_image, &header) != ImgOk || !header) return {};
    std::vector<std::uint8_t> file;
    if (ImgSaveBytes(m_image, ImgSaveBmp, &file) != ImgOk || file.size() < 14) return {};
    // A BMP file is a 14-byte file header followed by the packed DIB, so dropping the header
    // leaves the clipboard form.
    return std::string(reinterpret_cast<const char*>(file.data()) + 14, file.size() - 14);
}
