// The Import Image dialog worked by a person (real Qt mouse and keys): a file
// picked in the list previews at the fitted size, the sliders move the
// preview's brightness and sharpness and back, a crop drawn on the preview
// comes back in the picture's pixels, a 4-bit bitmap crops with the sliders
// disabled and a metafile neither crops nor adjusts. The slider values and
// the crop's scaling as tables.

#include "pagora/dialogs/PictureFileDlg.h"
#include "platform/gdi/GdiMetafile.h"
#include "platform/testing/RealInput.h"
#include "platform/testing/ScratchDir.h"
#include "platform/win/WinTesting.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A BMP file of width x height at 4 or 24 bits, coloured by position.
std::string Bmp(int width, int height, int bits)
{
    const int colours = bits == 4 ? 16 : 0;
    // Rows are padded to whole 4-byte units: 60 pixels at 4 bits are 240 bits, so 32 bytes; 1000
    // pixels at 24 bits take 3000.
    const int row = ((width * bits + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and the palette: at 118
    // for 4 bits (16 entries of 4 bytes), at 54 for 24 bits.
    const int offset = 14 + 40 + colours * 4;
    std::string file(std::size_t(offset + row * height), '\0');
    // Writes the low byte first, as the format requires, whatever the byte order of the machine.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at + std::size_t(i)] = char(value >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put(2, std::uint32_t(file.size()), 4), put(10, std::uint32_t(offset), 4);
    put(14, 40, 4), put(18, std::uint32_t(width), 4), put(22, std::uint32_t(height), 4), put(26, 1, 2);
    put(28, std::uint32_t(bits), 2), put(34, std::uint32_t(row * height), 4);
    // A ramp of greys from black to 0xF0F0F0, so each of the 16 indexes has its own colour.
    for (int i = 0; i < colours; ++i) put(std::size_t(54 + i * 4), std::uint32_t(i * 0x101010), 4);
    // The bytes vary along the row and from row to row, since sharpening or blurring a picture of
    // one flat colour would change nothing to compare.
    for (int y = 0; y < height; ++y)
        for (int b = 0; b < row; ++b) file[std::size_t(offset + y * row + b)] = char((b * 7 + y * 3) & 0xFF);
    return file;
}

// What the dialog held when its name was accepted.
struct Seen {
    bool preview = false, metafile = false;
    bool slidersEnabled = false, cropEnabled = false;
    bool previewUnaltered = false;
    CSize previewSize, picture;
    CRect display;
};

// True when both images have the same size, depth and bytes. A handle that yields no DIB counts as
// different, so a failed load cannot pass for an unaltered preview.
bool SameDib(ImageHandle a, ImageHandle b)
{
    const BITMAPINFOHEADER *x = nullptr, *y = nullptr;
    if (ImgGetDib(a, &x) != ImgOk || ImgGetDib(b, &y) != ImgOk) return false;
    const std::size_t size = std::size_t(((x->biWidth * x->biBitCount + 31) / 32) * 4) * std::size_t(x->biHeight);
    // The comparison of bytes comes last: the size was worked out from the first image alone and
    // holds for the second once width, height and depth are known to agree.
    return x->biWidth == y->biWidth && x->biHeight == y->biHeight && x->biBitCount == y->biBitCount &&
           std::memcmp(
               reinterpret_cast<const char*>(x) + x->biSize, reinterpret_cast<const char*>(y) + y->biSize, size) == 0;
}

// A step of a person's, run once the input before it has been served: a
// replayed press is queued again behind what came later, so the message
// goes round the queue a few times before the step runs.
constexpr UINT kStepWhenServed = WM_USER + 300;

// The dialog under test, driven from inside its own message loop. While DoModal runs, a posted
// message counts down and then runs the next step; when the name is accepted, the state of the
// controls and the preview is copied into `seen`, where a test can read it after the window has
// gone.
class SeeingDialog : public CBPictureFileDlg {
public:
    using CBPictureFileDlg::CBPictureFileDlg;
    Seen seen;
    std::vector<std::function<void(SeeingDialog&)>> steps;

    // The 30 is the number of times the message is posted again before the step runs, each time
    // behind whatever has been queued meanwhile.
    void NextStepWhenServed() { ::PostMessage(m_hWnd, kStepWhenServed, 30, 0); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kStepWhenServed) {
            if (wParam) {
                ::PostMessage(m_hWnd, kStepWhenServed, wParam - 1, 0);
            } else if (!steps.empty()) {
                // Copied and taken off the list before it runs: erasing destroys the stored
                // function, and a step that pumps messages must not find itself still at the
                // front.
                auto step = steps.front();
                steps.erase(steps.begin());
                step(*this);
                // Starts the countdown for the following step. Once the list is empty, the message
                // is dropped and nothing more is posted.
                NextStepWhenServed();
            }
            return 0;
        }
        return CBPictureFileDlg::WindowProc(message, wParam, lParam);
    }
    // The last moment at which the child windows can still be asked about their state. The base
    // class gives the answer, so recording does not change whether the name is accepted.
    BOOL OnFileNameOK() override
    {
        seen.preview = PreviewImage() != kNoImage;
        seen.metafile = ShowsMetafile();
        seen.slidersEnabled = ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_DARKEN_LIGHTEN)) &&
                              ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_BLUR_SHARPEN));
        seen.cropEnabled = ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_CROP_GROUP));
        // Without a preview this stays false and SameDib is not called.
        seen.previewUnaltered = seen.preview && SameDib(PreviewImage(), UnalteredImage());
        seen.display = DisplayRect();
        seen.picture = PictureSize();
        if (seen.preview) {
            int w = 0, h = 0, bits = 0;
            ImgGetDimensions(PreviewImage(), &w, &h, &bits);
            seen.previewSize = CSize(w, h);
        }
        return CBPictureFileDlg::OnFileNameOK();
    }
};

class PictureFileDlgTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        fDir.Write("wide.bmp", Bmp(1000, 500, 24));
        fDir.Write("four.bmp", Bmp(60, 40, 4));
        // With no file name the metafile is recorded in memory. The fixture owns the handle from
        // CloseMetaFile until TearDown deletes it.
        HDC recording = CreateMetaFile(nullptr);
        Rectangle(recording, 0, 0, 100, 50);
        metafile = CloseMetaFile(recording);
    }
    void TearDown() override
    {
        DeleteMetaFile(metafile);
        RealInputTest::TearDown();
        wintest::ResetWindowing();
    }
    // A control's point (its own client coordinates) in the dialog's.
    static POINT InDialog(HWND dialog, int id, POINT at)
    {
        MapWindowPoints(::GetDlgItem(dialog, id), dialog, &at, 1);
        return at;
    }
    // The middle of the slider's thumb where it stands now, so it has to be asked for again after
    // the thumb has moved.
    static POINT Thumb(HWND dialog, int id)
    {
        RECT thumb{};
        ::SendDlgItemMessage(dialog, id, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        return InDialog(dialog, id, {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
    }
    static POINT ChannelEnd(HWND dialog, int id, bool right)
    {
        RECT channel{};
        ::SendDlgItemMessage(dialog, id, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
        // Two pixels in from the end, so that the point lies within the channel.
        return InDialog(dialog, id, {right ? channel.right - 2 : channel.left + 2, (channel.top + channel.bottom) / 2});
    }
    // The file picked in the list by a click, `act` done in the dialog, Open
    // clicked, each once what came before it was served.
    SeeingDialog& Run(const char* file, std::function<void(SeeingDialog&)> act)
    {
        // Replaces the dialog of an earlier Run, so a reference returned before is dead from here
        // on: a test must finish with one result before it calls Run again.
        dialog = std::make_unique<SeeingDialog>(nullptr, "All Files (*.*)|*.*||");
        // The dialog is given a bare pointer; `folder` is a member so that the text lives as long
        // as DoModal needs it.
        dialog->m_ofn.lpstrInitialDir = folder.c_str();
        dialog->m_ofn.lpstrTitle = "Import Image";
        // Takes the place of the metafile reader and goes by the name alone. FALSE for other names
        // leaves them to be loaded as pictures; a .wmf gets its own copy, so the fixture's handle
        // remains the fixture's to delete.
        dialog->readMetafile = [this](const char* path, GdiMetafile** out, LONG* x, LONG* y) {
            if (std::string(path).find(".wmf") == std::string::npos) return FALSE;
            *out = CopyMetaFile(metafile, nullptr);
            *x = 2000, *y = 1000;
            return TRUE;
        };
        dialog->steps = {act, [](SeeingDialog&) { realinput::Click("Open"); }};
        // The click on the file starts the loading, and the countdown then gives it time to be
        // served before `act` looks at the preview.
        realinput::When("Import Image", [this, file] {
            realinput::Click(file);
            dialog->NextStepWhenServed();
        });
        EXPECT_EQ(dialog->DoModal(), IDOK);
        return *dialog;
    }

    ScratchDir fDir;
    // Must stay below fDir, because members are initialised in the order of their declaration.
    std::string folder = fDir.File("");
    HMETAFILE metafile = nullptr;
    std::unique_ptr<SeeingDialog> dialog;
};

// Brightness is (position - 12) * 10, so 2 gives -100; sharpness is position - 4, so 3 gives -1.
// The middle positions, 12 and 4, leave the picture as it is.
TEST(PictureFileDlgValues, SliderPositionsGiveBrightnessAndSharpness)
{
    const struct {
        int position, brightness;
    } darkenLighten[] = {{0, -120}, {2, -100}, {11, -10}, {12, 0}, {13, 10}, {24, 120}};
    for (const auto& c : darkenLighten)
        EXPECT_EQ(CBPictureFileDlg::BrightnessOfPosition(c.position), c.brightness) << c.position;
    const struct {
        int position, sharpness;
    } blurSharpen[] = {{0, -4}, {3, -1}, {4, 0}, {5, 1}, {8, 4}};
    for (const auto& c : blurSharpen)
        EXPECT_EQ(CBPictureFileDlg::SharpnessOfPosition(c.position), c.sharpness) << c.position;
}

// The display's corner is subtracted, then each side is scaled by picture over display. In the
// second case, 30 - 20 = 10 across becomes 10 * 1000 / 100 = 100, and 40 - 20 = 20 down becomes 20
// * 500 / 50 = 200. In the third, 8 * 100 / 90 = 8.9 gives 8 and 9 * 70 / 60 = 10.5 gives 10.
TEST(PictureFileDlgValues, ACropIsScaledFromTheShownPictureToItsPixels)
{
    const struct {
        CRect crop, display;
        CSize picture;
        CRect expected;
    } cases[] = {
        {{10, 0, 60, 50}, {0, 0, 100, 50}, {1000, 500}, {100, 0, 600, 500}},
        {{30, 25, 80, 40}, {20, 20, 120, 70}, {1000, 500}, {100, 50, 600, 200}},  // from the shown corner
        {{5, 5, 8, 9}, {0, 0, 90, 60}, {100, 70}, {5, 5, 8, 10}},                 // truncated
        {{}, {0, 0, 100, 50}, {1000, 500}, {}},                                   // none
    };
    for (const auto& c : cases) EXPECT_EQ(CBPictureFileDlg::CropInPicture(c.crop, c.display, c.picture), c.expected);
}

TEST_F(PictureFileDlgTest, APicturePreviewsFittedAndTheSlidersAdjustItAndComeBack)
{
    SeeingDialog& moved = Run("wide.bmp", [](SeeingDialog& d) {
        const POINT from = Thumb(d.m_hWnd, IDC_DARKEN_LIGHTEN);
        const POINT to = ChannelEnd(d.m_hWnd, IDC_DARKEN_LIGHTEN, true);
        // Let go 40 pixels beyond the channel's end, so the thumb must stop at its last position,
        // 24, which is a brightness of 120.
        realinput::DragAt(from.x, from.y, to.x + 40, from.y);
        const POINT blur = ChannelEnd(d.m_hWnd, IDC_BLUR_SHARPEN, false);
        // A click in the channel moves the thumb one position towards it rather than to it: from 4
        // to 3, a sharpness of -1.
        realinput::ClickAt(blur.x, blur.y);
    });
    EXPECT_TRUE(moved.seen.preview);
    EXPECT_TRUE(moved.seen.slidersEnabled);
    EXPECT_EQ(moved.seen.picture, CSize(1000, 500));
    const CSize fitted = moved.seen.previewSize;
    EXPECT_LE(fitted.cx, 1000 / 2) << "loaded at the preview's size, not the picture's";
    EXPECT_EQ(fitted.cx, fitted.cy * 2) << "in the picture's ratio";
    EXPECT_EQ(moved.seen.display.Size(), fitted);
    EXPECT_EQ(moved.brightness, 120);
    EXPECT_EQ(moved.sharpness, -1);
    EXPECT_FALSE(moved.seen.previewUnaltered);

    SeeingDialog& back = Run("wide.bmp", [](SeeingDialog& d) {
        // Taken before the first click, while the thumb is still in the middle. After that click
        // it stands to the right, so a point 20 left of the middle brings it back one position.
        const POINT from = Thumb(d.m_hWnd, IDC_BLUR_SHARPEN);
        const POINT right = ChannelEnd(d.m_hWnd, IDC_BLUR_SHARPEN, true);
        realinput::ClickAt(right.x, right.y);     // sharpen 1
        realinput::ClickAt(from.x - 20, from.y);  // back to the middle: unaltered
    });
    EXPECT_EQ(back.sharpness, 0);
    EXPECT_EQ(back.brightness, 0);
    EXPECT_TRUE(back.seen.previewUnaltered);
}

TEST_F(PictureFileDlgTest, ACropDrawnOnThePreviewComesBackInThePicturesPixels)
{
    CRect display;
    SeeingDialog& cropped = Run("wide.bmp", [&display](SeeingDialog& d) {
        // Kept for the expected values, as the display can be asked for only while the dialog is
        // open.
        display = d.DisplayRect();
        const POINT from = InDialog(d.m_hWnd, IDC_PICTURE_PREVIEW, {display.left + 10, display.top + 5});
        // Ends 40 pixels below the shown picture, so the crop's bottom has to be held at the
        // picture's own, 500.
        const POINT to = InDialog(d.m_hWnd, IDC_PICTURE_PREVIEW, {display.left + 60, display.bottom + 40});
        realinput::DragAt(from.x, from.y, to.x, to.y);
    });
    // Stops the test here, because the width is a divisor below.
    ASSERT_GT(display.Width(), 0);
    const int w = display.Width(), h = display.Height();
    // Whole-number division, as in the dialog's own scaling: with a display 250 wide, 10 would
    // become 40 and 60 would become 240.
    EXPECT_EQ(cropped.crop, CRect(10 * 1000 / w, 5 * 500 / h, 60 * 1000 / w, 500)) << "kept inside the picture";
}

TEST_F(PictureFileDlgTest, AFourBitBitmapCropsWithTheSlidersDisabledAndAMetafileDoesNeither)
{
    SeeingDialog& four = Run("four.bmp", [](SeeingDialog& d) {
        const CRect display = d.DisplayRect();
        const POINT from = InDialog(d.m_hWnd, IDC_PICTURE_PREVIEW, {display.left + 2, display.top + 2});
        const POINT to = InDialog(d.m_hWnd, IDC_PICTURE_PREVIEW, {display.right - 2, display.bottom - 2});
        realinput::DragAt(from.x, from.y, to.x, to.y);
        const POINT slider = Thumb(d.m_hWnd, IDC_DARKEN_LIGHTEN);
        // The same kind of drag that moves an enabled slider, so a brightness of 0 shows that this
        // one ignored it.
        realinput::DragAt(slider.x, slider.y, slider.x + 60, slider.y);
    });
    EXPECT_TRUE(four.seen.preview);
    EXPECT_FALSE(four.seen.slidersEnabled);
    EXPECT_TRUE(four.seen.cropEnabled);
    EXPECT_FALSE(four.crop.IsRectEmpty());
    EXPECT_EQ(four.brightness, 0) << "a disabled slider does not move";

    fDir.Write("drawing.wmf", "not read: the reader is the test's");
    SeeingDialog& drawing = Run("drawing.wmf", [](SeeingDialog& d) {
        // Fixed points in the preview control, from 20,20 to 70,50: a drag that would draw a crop
        // if metafiles allowed one.
        const POINT at = InDialog(d.m_hWnd, IDC_PICTURE_PREVIEW, {20, 20});
        realinput::DragAt(at.x, at.y, at.x + 50, at.y + 30);
    });
    EXPECT_TRUE(drawing.seen.metafile);
    EXPECT_FALSE(drawing.seen.preview);
    EXPECT_FALSE(drawing.seen.slidersEnabled);
    EXPECT_FALSE(drawing.seen.cropEnabled);
    EXPECT_TRUE(drawing.crop.IsRectEmpty());
}

}  // namespace
