// CBPictureFileDlg: the Import Image dialog's template, its preview of the
// selected picture, the two adjustment sliders and the crop drawn on the
// preview.

#include "pagora/dialogs/PictureFileDlg.h"

#include "platform/gdi/GdiMetafile.h"
#include "platform/mfc/DC.h"
#include "platform/win/Windows.h"

#include <algorithm>
#include <cstdlib>


namespace {

// Extends the Open dialog with a scaled preview, two adjustment sliders and a crop band.
// UpdatePreview is the centre: each file or folder change drops the old preview and ends in either
// a raster image, a metafile or neither. A raster image is held twice, once untouched and once as
// shown, so OnSlider can rebuild the shown one from the untouched one. CBPicturePreview turns
// paint and mouse messages into calls on the dialog, and DisplayRect is the shared frame for
// drawing, hit testing and cropping. OnFileNameOK finally converts the crop from preview to
// picture coordinates.
constexpr const char* kPreviewClass = "PagoraPicturePreview";
// Subtracted once from the whole width and once from the whole height, so a centred picture keeps
// about 4 pixels free on each side.
constexpr int kFitMargin = 8;

// A copy of the picture as its packed bitmap holds it; kNoImage when none.
ImageHandle CopyImage(ImageHandle image)
{
    // The header points into the source image, so the copy is made by measuring that packed block
    // and handing it back to the library as a new image with its own handle.
    const BITMAPINFOHEADER* dib = nullptr;
    if (image == kNoImage || ImgGetDib(image, &dib) != ImgOk || !dib) return kNoImage;
    // A biClrUsed of zero means the full palette for the depth: 256 entries at 8 bits, and none
    // above 8 bits.
    const std::size_t colours =
        dib->biClrUsed ? dib->biClrUsed : (dib->biBitCount <= 8 ? std::size_t(1) << dib->biBitCount : 0);
    // Rows are padded to 4 bytes: 101 pixels at 24 bits are 2424 bits, which rounds up to 76
    // double words, or 304 bytes.
    const std::size_t row = std::size_t(((dib->biWidth * dib->biBitCount + 31) / 32) * 4);
    // Header, palette at 4 bytes an entry, then the rows. The height is taken without its sign
    // because a top-down bitmap stores it negative.
    const std::size_t size = dib->biSize + colours * 4 + row * std::size_t(std::abs(dib->biHeight));
    ImageHandle copy = kNoImage;
    return ImgFromPackedDib(0, 0, 0, dib, size, &copy) == ImgOk ? copy : kNoImage;
}

// The picture shown when there is no preview: a grey frame with a hill and a sun.
HBITMAP MakeNoPreviewPicture()
{
    // Draws into a memory DC and returns the bitmap, which then belongs to the caller. Each object
    // selected here is swapped back out before it is deleted, and the bitmap leaves the DC before
    // the DC goes.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made compatible with the screen, not with the memory DC: a new memory DC holds a one-pixel
    // monochrome bitmap, and a bitmap matched to it would have no greys.
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 48, 36);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, picture);
    RECT all{0, 0, 48, 36};
    ::FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    HPEN grey = ::CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HBRUSH hill = ::CreateSolidBrush(RGB(160, 160, 160));
    HBRUSH sun = ::CreateSolidBrush(RGB(200, 200, 200));
    HGDIOBJ oldPen = ::SelectObject(dc, grey);
    // With the null brush the rectangle is only an outline, and the button-face fill stays visible
    // inside it.
    HGDIOBJ oldBrush = ::SelectObject(dc, GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, 2, 2, 46, 34);
    ::SelectObject(dc, sun);
    ::Ellipse(dc, 30, 7, 39, 16);
    ::SelectObject(dc, hill);
    const POINT slope[4] = {{4, 32}, {18, 14}, {32, 32}, {4, 32}};
    ::Polygon(dc, slope, 4);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(grey);
    ::DeleteObject(hill);
    ::DeleteObject(sun);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return picture;
}

LRESULT CALLBACK PreviewClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Default handling is enough here, because OnInitDone subclasses the window and
    // CBPicturePreview::WindowProc then sees its messages first.
    return DefWindowProc(window, message, wParam, lParam);
}

// Lines between the corners, in the pen selected.
void Frame(HDC dc, const CRect& r)
{
    // LineTo leaves out its end pixel, and the next line starts on it, so each corner is drawn
    // once. With right and bottom reduced by one the frame stays inside the rectangle: for 10 to
    // 20 it covers pixels 10 to 19.
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.right - 1, r.top);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    LineTo(dc, r.left, r.top);
}

}  // namespace

void RegisterPictureFileTemplate()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = PreviewClassProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = kPreviewClass;
    // The result is not checked: when an earlier dialog has registered the class, this call fails
    // and the existing class goes on serving.
    RegisterClass(&wc);
    // The preview control names the window class registered above, so the class must exist before
    // a dialog is created from this template. The sliders get their ranges and positions later, in
    // OnInitDone.
    RegisterDialog(
        IDD_PICTURE_FILE,
        DialogTemplate{
            .caption = "",
            .cx = 164,
            .cy = 184,
            .style = WS_CHILD,
            .controls = {LText("", IDC_PICTURE_PLACEHOLDER, 0, 0, 0, 0),
                         GroupBox("Crop Image", IDC_CROP_GROUP, 4, 2, 156, 136),
                         Control("", IDC_PICTURE_PREVIEW, kPreviewClass, 0, 12, 14, 140, 100),
                         LText("Move cursor over image to activate cropping tool.", IDC_CROP_HINT, 12, 118, 140, 16),
                         LText("Darken", IDC_LABEL_DARKEN, 4, 146, 30, 8),
                         Control("", IDC_DARKEN_LIGHTEN, TRACKBAR_CLASS, WS_TABSTOP, 34, 142, 94, 16),
                         LText("Lighten", IDC_LABEL_LIGHTEN, 130, 146, 30, 8),
                         LText("Blur", IDC_LABEL_BLUR, 4, 166, 30, 8),
                         Control("", IDC_BLUR_SHARPEN, TRACKBAR_CLASS, WS_TABSTOP, 34, 162, 94, 16),
                         LText("Sharpen", IDC_LABEL_SHARPEN, 130, 166, 30, 8)}});
    RegisterBitmap(IDB_NO_PICTURE_PREVIEW, MakeNoPreviewPicture);
}

CRect CBPictureFileDlg::CropInPicture(const CRect& crop, const CRect& display, CSize picture)
{
    // An empty crop stays empty, which callers read as no crop, and the width and height tests
    // keep the divisions below from dividing by zero.
    if (crop.IsRectEmpty() || display.Width() <= 0 || display.Height() <= 0) return CRect();
    // The product is formed in 64 bits so that a large picture cannot overflow it. With the
    // picture shown from 20, 100 wide, and 400 pixels wide itself, a crop edge at 45 becomes (45 -
    // 20) * 400 / 100 = 100.
    auto x = [&](LONG at) { return LONG((long long)(at - display.left) * picture.cx / display.Width()); };
    auto y = [&](LONG at) { return LONG((long long)(at - display.top) * picture.cy / display.Height()); };
    return CRect(x(crop.left), y(crop.top), x(crop.right), y(crop.bottom));
}

CBPictureFileDlg::CBPictureFileDlg(LPCSTR fileName, LPCSTR filter, CWnd* parent)
    : CFileDialog(TRUE, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent)
{
    // Registration comes before the template is named, so that it can be found when the dialog is
    // run.
    RegisterPictureFileTemplate();
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PICTURE_FILE);
    m_preview.owner = this;
}

CBPictureFileDlg::~CBPictureFileDlg()
{
    DropPreview();
}

void CBPictureFileDlg::DropPreview()
{
    // The shown and the untouched image are separate handles, so each is deleted on its own.
    // Resetting all three members lets UpdatePreview and the destructor call this again without
    // deleting anything twice.
    if (previewImage != kNoImage) ImgDeleteImage(previewImage);
    if (unalteredImage != kNoImage) ImgDeleteImage(unalteredImage);
    previewImage = unalteredImage = kNoImage;
    if (metafile) DeleteMetaFile(metafile);
    metafile = nullptr;
}

void CBPictureFileDlg::OnInitDone()
{
    // The last column is the middle of each range, where brightness and sharpness are both 0: (12
    // * 5 - 60) * 2 and 4 - 4.
    for (auto [id, high, tic, step, at] :
         {std::tuple{IDC_DARKEN_LIGHTEN, 24, 12, 2, 12}, std::tuple{IDC_BLUR_SHARPEN, 8, 4, 1, 4}}) {
        HWND slider = ::GetDlgItem(m_hWnd, id);
        ::SendMessage(slider, TBM_SETRANGE, FALSE, MAKELONG(0, high));
        ::SendMessage(slider, TBM_SETTIC, 0, tic);
        ::SendMessage(slider, TBM_SETPAGESIZE, 0, step);
        ::SendMessage(slider, TBM_SETLINESIZE, 0, step);
        ::SendMessage(slider, TBM_SETPOS, TRUE, at);
    }
    // Must come before UpdatePreview, which measures the preview through m_preview. Without a
    // window the client is empty, the room comes out as -8 each way and no raster picture would be
    // loaded.
    m_preview.SubclassDlgItem(IDC_PICTURE_PREVIEW, this);
    UpdatePreview();
}

void CBPictureFileDlg::OnFileNameChange()
{
    UpdatePreview();
}

void CBPictureFileDlg::OnFolderChange()
{
    if (m_hWnd) UpdatePreview();
}

CRect CBPictureFileDlg::PreviewClient() const
{
    // Stays an empty rectangle until m_preview has been attached to its control.
    CRect client;
    if (m_preview.m_hWnd) ::GetClientRect(m_preview.m_hWnd, &client);
    return client;
}

CRect CBPictureFileDlg::DisplayRect() const
{
    // Empty for a metafile as well as for no preview. The mouse handling relies on this: with an
    // empty rectangle no crop can be started.
    if (previewImage == kNoImage) return CRect();
    const CRect client = PreviewClient();
    // Centres the loaded size: a picture 150 wide in a client 200 wide runs from 25 to 175.
    const int left = client.left + (client.Width() - previewSize.cx) / 2;
    const int top = client.top + (client.Height() - previewSize.cy) / 2;
    return CRect(left, top, left + previewSize.cx, top + previewSize.cy);
}

void CBPictureFileDlg::EnableRaster(bool group, bool sliders)
{
    // Changes only how the controls look and respond. Whether the mouse can draw a crop is decided
    // by DisplayRect.
    for (int id : {IDC_CROP_GROUP, IDC_CROP_HINT}) ::EnableWindow(::GetDlgItem(m_hWnd, id), group);
    for (int id :
         {IDC_DARKEN_LIGHTEN, IDC_BLUR_SHARPEN, IDC_LABEL_DARKEN, IDC_LABEL_LIGHTEN, IDC_LABEL_BLUR, IDC_LABEL_SHARPEN})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), sliders);
}

void CBPictureFileDlg::UpdatePreview()
{
    if (!m_hWnd) return;
    // Everything belonging to the former file goes before the new one is looked at, so any failure
    // below ends in a plain empty preview with no crop left from another picture.
    DropPreview();
    crop.SetRectEmpty();
    cropping = false;
    pictureSize = CSize(0, 0);
    previewSize = CSize(0, 0);
    // Set by hand because moving a slider with TBM_SETPOS sends no WM_HSCROLL, so OnSlider does
    // not run.
    brightness = sharpness = 0;
    ::SendDlgItemMessage(m_hWnd, IDC_DARKEN_LIGHTEN, TBM_SETPOS, TRUE, 12);
    ::SendDlgItemMessage(m_hWnd, IDC_BLUR_SHARPEN, TBM_SETPOS, TRUE, 4);
    const std::string path = GetPathName().str();
    int format = ImgFormatUnknown;
    ImgFileRecord record{};
    const bool readable = !path.empty() && ImgIdentifyFile(path.c_str(), &format, &record) == ImgOk;
    bool raster = false;
    // A file the library cannot name is offered to the metafile reader too, and previews if the
    // reader accepts it.
    if (readable && (format == ImgFormatPlaceableMetafile || format == ImgFormatUnknown)) {
        LONG x = 0, y = 0;
        if (readMetafile && readMetafile(path.c_str(), &metafile, &x, &y)) {
            // The extents keep their signs for PaintPreview, where they set the direction of the
            // axes, while the picture's size uses their absolute values.
            metafileX = x;
            metafileY = y;
            pictureSize = CSize(std::abs(x), std::abs(y));
        } else {
            // The reader is given the member itself to fill, so after a refusal it is cleared,
            // lest DropPreview delete a handle that was never granted.
            metafile = nullptr;
        }
    } else if (readable && record.secondCode != ImgVariantNotDecoded && format != ImgFormatGif &&
               format != ImgFormatPostScript && format != ImgFormatPhotoshop) {
        // What the library knows but does not decode, and GIF pictures (refused
        // on import), give no preview.
        pictureSize = CSize(record.header.biWidth, std::abs(record.header.biHeight));
        // Both sides must be at least one pixel, since the fitting below divides by each of them.
        raster = pictureSize.cx >= 1 && pictureSize.cy >= 1;
    }
    // A metafile without a usable extent has no ratio to fit, so it is dropped and the no-preview
    // picture shows.
    if (metafile && (pictureSize.cx < 1 || pictureSize.cy < 1)) DropPreview();
    EnableRaster(raster, raster && record.header.biBitCount >= 8);
    if (raster) {
        const CRect client = PreviewClient();
        const int roomX = client.Width() - kFitMargin, roomY = client.Height() - kFitMargin;
        // Fits by height first and by width only if that is too wide. In a room of 200 x 150 an
        // 800 x 400 picture gives w = 300, so w becomes 200 and h becomes 400 * 200 / 800 = 100.
        int h = roomY;
        int w = int((long long)pictureSize.cx * h / pictureSize.cy);
        if (w > roomX) {
            w = roomX;
            h = int((long long)pictureSize.cy * w / pictureSize.cx);
        }
        // A very thin picture can round to nothing: 10000 x 10 in a room of 200 x 150 gives h = 10
        // * 200 / 10000 = 0, and no load is tried.
        if (w > 0 && h > 0) {
            HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
            // The load size is set apart from any image, so it is put back to 0, 0 after the load,
            // whether that worked or not, to keep it from shaping later loads.
            ImgSetLoadSize(w, h);
            ImageHandle image = kNoImage;
            if (ImgLoadFile(path.c_str(), &image) == ImgOk) {
                int iw = 0, ih = 0, bits = 0;
                ImgGetDimensions(image, &iw, &ih, &bits);
                // Promotion comes before the copy, so the untouched image has the same form and
                // every copy OnSlider makes starts from it.
                if (bits == 8) ImgPromote(image, 3);
                previewImage = image;
                unalteredImage = CopyImage(image);
                // Taken from the loaded image and not from the size asked for, so DisplayRect and
                // the crop match what is painted.
                previewSize = CSize(iw, ih);
            }
            ImgSetLoadSize(0, 0);
            ::SetCursor(cursor);
        }
        previewedPath = path;
    }
    if (m_preview.m_hWnd) ::InvalidateRect(m_preview.m_hWnd, nullptr, TRUE);
}

void CBPictureFileDlg::OnSlider()
{
    const int b = BrightnessOfPosition(int(::SendDlgItemMessage(m_hWnd, IDC_DARKEN_LIGHTEN, TBM_GETPOS, 0, 0)));
    const int s = SharpnessOfPosition(int(::SendDlgItemMessage(m_hWnd, IDC_BLUR_SHARPEN, TBM_GETPOS, 0, 0)));
    // Scroll messages also arrive without a change of position, for instance when a drag ends; the
    // images are then left alone.
    if (b == brightness && s == sharpness) return;
    brightness = b;
    sharpness = s;
    // The two values are already stored at this point, so they follow the sliders even when there
    // is no image to alter.
    if (unalteredImage == kNoImage) return;
    if (previewImage != kNoImage) ImgDeleteImage(previewImage);
    // Starts from the untouched image each time, so effects do not pile up as a slider is dragged.
    // Blur at position 2 gives sharpness -2, passed to ImgBlur as 2; darken at position 18 gives
    // (90 - 60) * 2 = 60.
    previewImage = CopyImage(unalteredImage);
    if (previewImage == kNoImage) return;
    if (sharpness > 0) ImgSharpen(previewImage, 0, sharpness);
    if (sharpness < 0) ImgBlur(previewImage, 0, -sharpness);
    ImgBrightness(previewImage, 0, 1, 1.0, double(brightness));
    if (m_preview.m_hWnd) ::InvalidateRect(m_preview.m_hWnd, nullptr, FALSE);
}

BOOL CBPictureFileDlg::OnFileNameOK()
{
    // Replaces the crop in place, so from here on it is in picture pixels and no longer fits
    // DisplayRect. The preview must still exist, as its rectangle is the scale. Returning FALSE
    // lets the dialog close.
    crop = CropInPicture(crop, DisplayRect(), pictureSize);
    return FALSE;
}

LRESULT CBPictureFileDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A trackbar sends its own window handle in lParam, and a zero there means the window's own
    // scroll bar. Scrolls from other controls go on to the base class.
    if (message == WM_HSCROLL && lParam) {
        const HWND from = reinterpret_cast<HWND>(lParam);
        if (from == ::GetDlgItem(m_hWnd, IDC_DARKEN_LIGHTEN) || from == ::GetDlgItem(m_hWnd, IDC_BLUR_SHARPEN)) {
            OnSlider();
            return 0;
        }
    }
    return CFileDialog::WindowProc(message, wParam, lParam);
}

void CBPictureFileDlg::PaintPreview(HDC dc, const CRect& client)
{
    // A sunken edge, the drawing one pixel inside it.
    HPEN shadow = ::CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = ::CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ oldPen = ::SelectObject(dc, shadow);
    MoveToEx(dc, client.left, client.bottom - 1, nullptr);
    LineTo(dc, client.left, client.top);
    LineTo(dc, client.right - 1, client.top);
    ::SelectObject(dc, light);
    // Carries on from the top right corner, because changing the pen does not move the current
    // position.
    LineTo(dc, client.right - 1, client.bottom - 1);
    LineTo(dc, client.left, client.bottom - 1);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(shadow);
    ::DeleteObject(light);
    CRect inside = client;
    inside.InflateRect(-1, -1);
    if (previewImage == kNoImage && !metafile) {
        ::FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
        // The loaded bitmap is owned here and deleted after each paint.
        if (HBITMAP picture = ::LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDB_NO_PICTURE_PREVIEW))) {
            BITMAP b{};
            ::GetObject(picture, sizeof b, &b);
            ImgPaintBitmap(dc,
                           picture,
                           nullptr,
                           inside.left + (inside.Width() - b.bmWidth) / 2,
                           inside.top + (inside.Height() - b.bmHeight) / 2);
            ::DeleteObject(picture);
        }
        return;
    }
    if (metafile) {
        ::FillRect(dc, &inside, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        CRect room = inside;
        room.InflateRect(-2, -2);
        int w = room.Width();
        // Fits by width, then by height if too tall. In a room of 196 x 146 a square metafile
        // first gets 196 x 196, then 146 x 146, and stands 25 pixels in from the left.
        int h = int((long long)w * pictureSize.cy / std::max<LONG>(1, pictureSize.cx));
        if (h > room.Height()) {
            h = room.Height();
            w = int((long long)h * pictureSize.cx / std::max<LONG>(1, pictureSize.cy));
        }
        const int left = room.left + (room.Width() - w) / 2, top = room.top + (room.Height() - h) / 2;
        // The mapping set here and whatever the metafile's own records change are undone by
        // RestoreDC, so the caller gets its pixel coordinates back.
        const int saved = SaveDC(dc);
        // The mode comes first, since the extents below have effect only under a scalable mapping
        // mode.
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        // The signed extents map the metafile's own units onto w x h pixels. Zero is not a valid
        // extent, so 1 stands in for it.
        SetWindowExtEx(dc, metafileX ? metafileX : 1, metafileY ? metafileY : 1, nullptr);
        SetViewportOrgEx(dc, left, top, nullptr);
        SetViewportExtEx(dc, w, h, nullptr);
        PlayMetaFile(dc, metafile);
        RestoreDC(dc, saved);
        return;
    }
    ::FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
    const CRect display = DisplayRect();
    ImgSetDisplayOptions(previewImage, m_preview.m_hWnd, 0, nullptr);
    ImgSetDisplayPart(previewImage, 0, 0, 0, 0);
    // The image is drawn in the same rectangle the mouse handler clamps to, which keeps the crop
    // frame aligned with the picture.
    ImgSetDestRect(previewImage, &display);
    ImgPaint(previewImage, dc);
    if (!crop.IsRectEmpty()) {
        HPEN dotted = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        HGDIOBJ old = ::SelectObject(dc, dotted);
        // An opaque background fills the gaps of the dotted pen with white, so the frame shows on
        // dark and light pictures alike.
        const int mode = SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 255));
        Frame(dc, crop);
        SetBkMode(dc, mode);
        ::SelectObject(dc, old);
        ::DeleteObject(dotted);
    }
}

LRESULT CBPicturePreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CBPictureFileDlg* dialog = owner;
    if (!dialog) return CWnd::WindowProc(message, wParam, lParam);
    // The casts to SHORT keep the sign: while the mouse is captured it can be left of the window,
    // and 0xFFFB must read as -5, not 65531.
    const CPoint at(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
    switch (message) {
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(m_hWnd, &ps);
            CRect client;
            ::GetClientRect(m_hWnd, &client);
            dialog->PaintPreview(dc, client);
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_SETCURSOR: {
            POINT p{};
            ::GetCursorPos(&p);
            ::ScreenToClient(m_hWnd, &p);
            const CRect display = dialog->DisplayRect();
            if (!display.IsRectEmpty() && display.PtInRect(CPoint(p))) {
                ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
                // TRUE ends the cursor handling. Outside the picture the base class sets the
                // cursor instead.
                return TRUE;
            }
            break;
        }
        case WM_LBUTTONDOWN: {
            const CRect display = dialog->DisplayRect();
            // A press outside the shown picture is swallowed and leaves an existing crop as it
            // was.
            if (display.IsRectEmpty() || !display.PtInRect(at)) return 0;
            ::SetCapture(m_hWnd);
            dialog->cropping = true;
            dialog->cropAnchor = at;
            // The former crop goes at once. A click without a drag then leaves a band of no size,
            // so clicking on the picture removes the crop.
            dialog->crop.SetRectEmpty();
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (!dialog->cropping) return 0;
            const CRect display = dialog->DisplayRect();
            // The band stays inside the shown picture.
            const CPoint to(std::clamp(at.x, display.left, display.right),
                            std::clamp(at.y, display.top, display.bottom));
            // The far edges are allowed as end points although PtInRect excludes them, so a drag
            // can reach the full size: an end at display.right converts to exactly the picture's
            // width.
            CRect band(dialog->cropAnchor, to);
            // A drag up or left gives reversed edges: from (80, 60) to (30, 20) becomes left 30,
            // top 20, right 80, bottom 60. Without this the crop would count as empty.
            band.NormalizeRect();
            dialog->crop = band;
            if (message == WM_LBUTTONUP) {
                dialog->cropping = false;
                ::ReleaseCapture();
            }
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        }
        default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
