#pragma once
// CBPictureFileDlg: the Import Image dialog, the platform's Open dialog with
// the program's template 332 beside it: a preview of the selected file, the
// Darken/Lighten slider (1053, 0 .. 24 from 12) and the Blur/Sharpen slider
// (1055, 0 .. 8 from 4), and a crop rectangle drawn with the mouse on the
// preview (the "Crop Image" group).
//
// - The preview loads the picture at the size that fits the preview less 8
//   pixels each way (never the full picture); a placeable metafile plays in
//   the largest centred rectangle of its ratio. A picture of fewer than 8
//   bits a pixel previews and crops with both sliders disabled; a metafile,
//   or a file the library knows but does not decode, leaves the sliders and
//   cropping disabled (the program's picture 379 shows for no preview).
// - brightness = (darken/lighten position x 5 - 60) x 2 (-120 .. 120),
//   sharpness = blur/sharpen position - 4 (-4 .. 4); each change shows the
//   unaltered preview sharpened or blurred, then lightened or darkened, so
//   the middle positions show it unaltered.
// - The crop is kept in the preview's coordinates while the dialog runs and
//   reported after OK in the picture's own pixels: relative to the shown
//   picture's corner, x by picture width / shown width, y likewise (truncated).

#include "platform/imaging/Imaging.h"
#include "platform/mfc/FileDialog.h"

#include <functional>
#include <string>

struct GdiMetafile;

constexpr UINT IDD_PICTURE_FILE = 332, IDB_NO_PICTURE_PREVIEW = 379;
constexpr int IDC_PICTURE_PREVIEW = 1022, IDC_DARKEN_LIGHTEN = 1053, IDC_BLUR_SHARPEN = 1055, IDC_LABEL_DARKEN = 1072,
              IDC_LABEL_BLUR = 1073, IDC_LABEL_LIGHTEN = 1074, IDC_LABEL_SHARPEN = 1075, IDC_PICTURE_PLACEHOLDER = 1119,
              IDC_CROP_GROUP = 1198, IDC_CROP_HINT = 1201;

class CBPictureFileDlg;

// The preview window (control 1022): paints the preview and draws the crop.
class CBPicturePreview : public CWnd {
public:
    CBPictureFileDlg* owner = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CBPictureFileDlg : public CFileDialog {
public:
    // How a placeable metafile file is read: its handle and extents; FALSE
    // when the file is none. Without it no file previews as a metafile.
    using MetafileReader = std::function<BOOL(const char* path, GdiMetafile** metafile, LONG* x, LONG* y)>;

    CBPictureFileDlg(LPCSTR fileName, LPCSTR filter, CWnd* parent = nullptr);
    ~CBPictureFileDlg() override;

    // The slider values as the picture is to be placed.
    static int BrightnessOfPosition(int darkenLighten) { return (darkenLighten * 5 - 60) * 2; }
    static int SharpnessOfPosition(int blurSharpen) { return blurSharpen - 4; }
    // A crop in the preview's coordinates in picture pixels (see above).
    static CRect CropInPicture(const CRect& crop, const CRect& display, CSize picture);

    int brightness = 0;
    int sharpness = 0;
    CRect crop;  // empty: none; picture pixels after OK
    MetafileReader readMetafile;

    // What the preview shows now (for tests): the preview image, the
    // unaltered one, the picture's full size, the shown rectangle.
    ImageHandle PreviewImage() const { return previewImage; }
    ImageHandle UnalteredImage() const { return unalteredImage; }
    CSize PictureSize() const { return pictureSize; }
    CRect DisplayRect() const;
    bool ShowsMetafile() const { return metafile != nullptr; }

protected:
    friend class CBPicturePreview;
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    BOOL OnFileNameOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void UpdatePreview();
    void DropPreview();
    void OnSlider();
    void EnableRaster(bool group, bool sliders);
    void PaintPreview(HDC dc, const CRect& client);
    CRect PreviewClient() const;

    CBPicturePreview m_preview;
    ImageHandle previewImage = kNoImage;
    ImageHandle unalteredImage = kNoImage;
    GdiMetafile* metafile = nullptr;
    LONG metafileX = 0, metafileY = 0;
    CSize pictureSize{0, 0};
    CSize previewSize{0, 0};
    std::string previewedPath;
    // The crop being drawn: its anchor while the button is held.
    bool cropping = false;
    CPoint cropAnchor;
};

// The template 332, the preview's window class and picture 379 (each dialog
// registers them again, so they stand whatever was registered since).
void RegisterPictureFileTemplate();
