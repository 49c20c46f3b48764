#pragma once
// CBBMPSlab (kind 0x3c5): a box showing a raster picture. The picture's
// stored form (its payload) is a private file in the temporary folder; in a
// compound-file document it is the stream "BMP_%08d" (the slab's id), written
// only when the storage lacks it or the slab is new or copied. The user's
// adjustments are numbers beside the unchanged payload and are applied to the
// decoded picture on every load, in the order brightness, sharpness,
// rotation, mirrors, tint.
//
// Record after the box's (schema 2, versionable): name, tint, brightness,
// sharpness, rotation (u16), mirror flags (u16; schema 1 lacks both), payload
// size, and the payload itself when the archive is not a compound file's.

#include "pagora/layout/BoxSlab.h"
#include "platform/imaging/Imaging.h"
#include "platform/mfc/MfcString.h"

#include <string>

class CBActiveDocument;

// Mirror flags of the picture slabs.
constexpr WORD kMirrorHorizontal = 0x1;
constexpr WORD kMirrorVertical = 0x2;

class CBBMPSlab : public CBBoxSlab {
    DECLARE_SERIAL(CBBMPSlab)
public:
    CBBMPSlab();
    // Takes the decoded picture (the slab frees it) and saves it as the payload.
    CBBMPSlab(ImageHandle image, const CString& name);
    ~CBBMPSlab() override;

    void Serialize(CArchive& ar) override;
    BOOL Draw(CBDrawDC* dc) override;
    BOOL Edit(CBActiveDocument* document) override;
    void Clone(CBLayoutObject* source, BOOL copyContents) override;
    BOOL RotateLeft() override;
    BOOL RotateRight() override;
    BOOL FlipHorizontal() override;
    BOOL FlipVertical() override;
    BOOL FlipBoth() override;
    BOOL SetTint(int percentage) override;
    int GetTint() override { return m_tint; }

    std::string GetStreamName() const;
    // Width x 10 by height x 10 twips (144 pixels per inch) centred on the point.
    void PlaceAtNaturalSize(LONG x, LONG y);
    // The picture as a packed DIB; empty without one.
    std::string GetClipboardDIB() const;

    // Stores and applies a sharpness and a brightness (the picture dialog's).
    void ApplySharpnessAndBrightness(int sharpness, int brightness);
    // Takes over rotation and mirrors, applied to the picture.
    void ApplyTurnAndMirrors(WORD rotation, WORD mirrors);

    const CString& GetName() const { return m_name; }
    ImageHandle GetImage() const { return m_image; }
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }
    int GetBrightness() const { return m_brightness; }
    int GetSharpness() const { return m_sharpness; }
    WORD GetRotation() const { return m_rotation; }
    WORD GetMirrorFlags() const { return m_mirror; }
    DWORD GetPayloadSize() const { return m_payloadSize; }
    BOOL GetNeedsWriting() const { return m_needsWriting; }
    const std::string& GetTemporaryCopy() const { return m_tempCopy; }

private:
    void SetUpDefaults();
    void ReadDimensions();
    void FreeImage();
    // Loads the payload's picture and applies every adjustment but the tint.
    void LoadImageFromCopy();
    void ApplyAdjustments();
    void ApplyBrightness();
    void ApplySharpness();
    void ApplyRotation();
    void ApplyMirrors();
    void StorePayload(CArchive& ar);
    void LoadPayload(CArchive& ar);
    void ForgetPicture();

    CString m_name;
    std::string m_tempCopy;
    ImageHandle m_image = kNoImage;
    int m_width = 0, m_height = 0, m_bits = 0;
    int m_tint = 100;
    int m_brightness = 0;
    int m_sharpness = 0;
    WORD m_mirror = 0;
    WORD m_rotation = 0;
    DWORD m_payloadSize = 0;
    BOOL m_needsWriting = FALSE;
    // The document the slab belongs to (made in, or loaded or saved by): its
    // stream is the one to remove when the slab goes.
    CBActiveDocument* m_document = nullptr;
};

// The picture editor both picture slabs open (re-import and replace);
// installed by the layout's owner, which can make new slabs. None: Edit
// answers FALSE.
using CBPictureEditor = BOOL (*)(CBBoxSlab* slab, CBActiveDocument* document);
CBPictureEditor SetPictureEditor(CBPictureEditor editor);
CBPictureEditor GetPictureEditor();
