#pragma once
// CBVYMSlab (kinds 0x3c1 square, 0x3c3 row, 0x3c2 column): a box showing one
// graphic of an art library, drawn by the art engine turned, mirrored,
// coloured and tinted. The slab keeps the graphic's single-graphic image as
// its stored form; in a compound-file document that is the stream
// "VYM_%08d", written at every save. For text wrap it traces the drawn shape
// at 72 points per inch into a wrap outline.
//
// Record after the box's (schema 1): library, graphic name, the angle in the
// low 16 bits with the mirror flags in the high 16, colour, tint, the image's
// size (0: no graphic), and the image when the archive is not a compound
// file's.

#include "pagora/art/ArtGraphic.h"
#include "pagora/layout/BoxSlab.h"
#include "pagora/layout/PictureActions.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/MfcString.h"

#include <functional>
#include <memory>
#include <string>

// What the graphics browser answers: the decoded graphic (the taker owns it,
// loaded with its single-graphic image), its library, its name and its type
// (0 square, 1 row, 2 column).
struct CBGraphicChoice {
    CBArtGraphic* graphic = nullptr;
    CString library;
    CString name;
    int type = 0;
};
// The graphics browser as the art slab sees it: opened with a type, library
// and name preselected; TRUE with a choice, FALSE on Cancel. Until the
// browser itself is installed every choice is cancelled.
using CBGraphicsBrowser =
    std::function<BOOL(int type, const CString& library, const CString& name, CBGraphicChoice& choice)>;
CBGraphicsBrowser SetGraphicsBrowser(CBGraphicsBrowser browser);

// The request for the art formats' data (GetClipboardData).
constexpr UINT kArtClipboardGraphic = 0x3c4;

// The art kinds and the browser's types, and each kind's default box.
DWORD ArtKindOfType(int type);
int ArtTypeOfKind(DWORD kind);
CSize ArtDefaultSize(DWORD kind);

// A graphic read back from its single-graphic image by name; none when the
// image does not hold it.
std::unique_ptr<CBArtGraphic> ReadArtGraphic(const std::string& image, const CString& name);

class CBVYMSlab : public CBBoxSlab {
    DECLARE_SERIAL(CBVYMSlab)
public:
    CBVYMSlab();
    ~CBVYMSlab() override;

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
    // The traced outline for a transparent frameless slab with a graphic,
    // else the box's rectangle.
    CBWrapOutline* GetWrapOutline(BOOL ownShape) override;
    // Retraces the outline after the rectangle, angle or mirrors changed.
    void RectChanged() override { RenderCache(); }
    void RenderCache();

    // The browser with the slab's type, library and name; FALSE when
    // cancelled with no graphic attached.
    BOOL ChooseGraphic();
    // Takes the graphic (owned from then on) and the kind.
    void SetGraphic(CBArtGraphic* graphic, DWORD kind);
    void SetNames(const CString& library, const CString& name)
    {
        m_library = library;
        m_graphicName = name;
    }
    // Re-flows the text of the slab's page around it.
    void Rewrap();
    std::string GetStreamName() const;
    // The graphic's stored form; empty without a graphic.
    std::string GetRawData() const;
    // What the clipboard takes of the slab, empty without a graphic:
    // kArtClipboardGraphic the stored form after its library header, with
    // its first 52 bytes zero but the length of the data after them (u32 at 36) and the
    // colour class (byte 46); 3 (CF_METAFILEPICT) the graphic drawn as on
    // screen into a placeable metafile file, its window the inner rectangle
    // in twips and its bounding box that size in hundredths of a millimetre
    // (2540 units per inch).
    std::string GetClipboardData(UINT request);
    // The graphic drawn into a recorded metafile whose window is the inner
    // rectangle's size (twips); none without a graphic.
    HMETAFILE RecordMetafile();

    void SetArtColor(COLORREF color) { m_colour = color; }
    COLORREF GetArtColor() const { return m_colour; }
    const CString& GetLibrary() const { return m_library; }
    const CString& GetGraphicName() const { return m_graphicName; }
    CBArtGraphic* GetGraphic() const { return m_graphic.get(); }
    int GetAngle() const { return m_angle; }
    DWORD GetMirrorFlags() const { return DWORD(m_params.flip); }
    DWORD GetColourClass() const { return m_colourClass; }
    const CBArtDrawParams& GetDrawParams() const { return m_params; }

protected:
    BOOL TakesStoredKind(DWORD kind) override;

private:
    void UpdateColourClass();
    void AfterTurn();
    // The graphic drawn into the rectangle turned by minus the angle.
    void DrawGraphic(CDC* dc, const CRect& rect);

    CString m_library;
    CString m_graphicName;
    std::unique_ptr<CBArtGraphic> m_graphic;
    CBArtDrawParams m_params;
    int m_angle = 0;
    int m_tint = 100;
    DWORD m_colourClass = 0;
    COLORREF m_colour = 0;
    CBActiveDocument* m_document = nullptr;  // as the bitmap slab's
};
