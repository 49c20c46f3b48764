// The Align dialog (template 285): six alignments with their pictures, OK
// enabled once one is chosen.
#include "pagora/dialogs/AlignDlg.h"

#include "pagora/dialogs/PictureControls.h"
#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

#include <cstdint>
#include <vector>

namespace {

// The pictures are square, so one AlignPicture layout serves both directions by swapping x and y.
constexpr int kPictureSide = 32;
// The order is the rule here: index n is also the argument of AlignPicture, the offset from the
// first control and bitmap numbers, and the value DDX_Radio stores in choice.
const char* const kChoices[6] = {
    "&Tops", "&Bottoms", "&Left Edges", "&Right Edges", "&Vertical Centers", "H&orizontal Centers"};

// Three boxes of different sizes lined up the way of choice n, with the
// line they share in red.
std::vector<std::uint8_t> AlignPicture(int n)
{
    struct Box {
        int x, y, w, h;
        COLORREF fill;
    };
    // Each pair is the extent along the row or column, then the extent towards the shared line.
    const int sizes[3][2] = {{8, 12}, {6, 18}, {7, 8}};
    const COLORREF fills[3] = {RGB(0, 160, 160), RGB(160, 160, 255), RGB(255, 208, 64)};
    const bool across = n < 2 || n == 5;  // the boxes side by side
    std::vector<Box> boxes;
    for (int i = 0; i < 3; ++i) {
        // For a column the pair is swapped, so the first box is 8 by 12 in a row and 12 by 8 in a
        // column.
        const int w = across ? sizes[i][0] : sizes[i][1], h = across ? sizes[i][1] : sizes[i][0];
        Box b{0, 0, w, h, fills[i]};
        if (across) {
            b.x = 3 + i * 9;
            // Tops start at 5, just under the red line at 4. Bottoms end at 26, just above the
            // line at 27: a box 12 high starts at 15. Centres straddle 16, so that box starts at
            // 10.
            b.y = n == 0 ? 5 : (n == 1 ? 27 - h : 16 - h / 2);
        } else {
            b.y = 3 + i * 9;
            b.x = n == 2 ? 5 : (n == 3 ? 27 - w : 16 - w / 2);
        }
        boxes.push_back(b);
    }
    const int at = n == 0 || n == 2 ? 4 : (n == 1 || n == 3 ? 27 : 16);
    return PackedDib(kPictureSide, kPictureSide, [&](int x, int y) -> COLORREF {
        for (const Box& b : boxes)
            if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) {
                const bool edge = x == b.x || x == b.x + b.w - 1 || y == b.y || y == b.y + b.h - 1;
                return edge ? RGB(0, 0, 0) : b.fill;
            }
        // The boxes are tested first, so a centre line at 16 shows only between and beside them,
        // not across them.
        if ((across ? y : x) == at) return RGB(192, 32, 32);
        return RGB(255, 255, 255);
    });
}

}  // namespace

void RegisterAlignDialog()
{
    RegisterSidePictures();
    std::vector<DialogControl> controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 118)};
    for (int n = 0; n < 6; ++n) {
        // The picture is made by the callback, which takes n by value because the loop variable is
        // gone once the loop ends.
        RegisterResourceData(int(IDB_ALIGN_FIRST) + n, RT_BITMAP, [n] { return AlignPicture(n); });
        // Only the first button opens a group, which ties all six together for the arrow keys and
        // for DDX_Radio.
        controls.push_back(AutoRadioButton(
            kChoices[n], IDC_ALIGN_TOPS + n, 84, 9 + n * 20, 86, 10, n == 0 ? WS_GROUP | WS_TABSTOP : 0));
    }
    // The pictures after the radio group, beside each choice.
    for (int n = 0; n < 6; ++n)
        controls.push_back(Control("", IDC_ALIGN_PICTURE + n, "static", SS_LEFT | WS_GROUP, 62, 5 + n * 20, 16, 16));
    controls.push_back(DefPushButton("OK", IDOK, 176, 8, 50, 14, WS_GROUP));
    controls.push_back(PushButton("Cancel", IDCANCEL, 176, 26, 50, 14));
    controls.push_back(PushButton("&Help", ID_HELP_BUTTON, 176, 44, 50, 14));
    RegisterDialog(IDD_ALIGN,
                   DialogTemplate{.caption = "Align",
                                  .cx = 234,
                                  .cy = 130,
                                  .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                                  .controls = std::move(controls)});
}

BEGIN_MESSAGE_MAP(CBAlignDlg, CBPropertyDialog)
ON_BN_CLICKED(1096, OnChoice)
ON_BN_CLICKED(1097, OnChoice)
ON_BN_CLICKED(1098, OnChoice)
ON_BN_CLICKED(1099, OnChoice)
ON_BN_CLICKED(1100, OnChoice)
ON_BN_CLICKED(1101, OnChoice)
END_MESSAGE_MAP()

CBAlignDlg::CBAlignDlg(CWnd* parent) : CBPropertyDialog(IDD_ALIGN, IDB_ALIGN, parent) {}

void CBAlignDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // The controls are attached here, during the exchange run by the base OnInitDialog;
    // OnInitDialog below depends on that.
    DDX_Control(dx, IDOK, ok);
    for (int n = 0; n < 6; ++n) DDX_Control(dx, IDC_ALIGN_PICTURE + n, pictures[n]);
    // On loading, -1 leaves all six buttons unchecked. On saving, choice becomes the index of the
    // checked one.
    DDX_Radio(dx, IDC_ALIGN_TOPS, choice);
}

BOOL CBAlignDlg::OnInitDialog()
{
    CBPropertyDialog::OnInitDialog();
    ok.EnableWindow(FALSE);
    for (int n = 0; n < 6; ++n) pictures[n].SetImage(IDB_ALIGN_FIRST + UINT(n));
    return TRUE;
}

// Which button was clicked doesn't matter here, as DDX_Radio reads it on OK. A radio group can't
// be cleared by clicking, so OK never needs disabling again.
void CBAlignDlg::OnChoice()
{
    ok.EnableWindow(TRUE);
}
