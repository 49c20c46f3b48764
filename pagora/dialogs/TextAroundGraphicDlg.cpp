// The Text Around Graphic dialog (template 201) and its pictures of the choice.
#include "pagora/dialogs/TextAroundGraphicDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The SVG text in WrapPicture repeats this size as literals, so a change here has to be made there
// too.
constexpr int kPictureWidth = 96, kPictureHeight = 80;

// Lines of text (grey bars) around a round graphic: around its bounding
// square (mode 0), along its outline (mode 1) or straight over it (mode 2),
// leaving `room` pixels beside it.
std::string WrapPicture(int mode, int room)
{
    const double cx = 48, cy = 40, r = 20;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='80'>"
                      "<rect width='96' height='80' fill='white'/>";
    const auto bar = [&svg](double x0, double x1, double y) {
        // Drops slivers and bars whose ends have crossed. The widest gap registered below, 30
        // pixels either side of the centre, still leaves bars 12 pixels long.
        if (x1 - x0 < 2) return;
        svg += "<rect x='" + std::to_string(x0) + "' y='" + std::to_string(y) + "' width='" + std::to_string(x1 - x0) +
               "' height='3' fill='#808080'/>";
    };
    // Twelve bars, at y 6 to 72; the test keeps the 3 pixels of each bar's height within 76.
    for (double y = 6; y + 3 <= 76; y += 6) {
        double half = 0;  // half the width the graphic takes on this line
        const double mid = y + 1.5;
        // The square's gap is the same on each line it touches: with room 2, lines whose middle
        // lies within 22 pixels of the centre leave 22 pixels on either side.
        if (mode == 0 && std::abs(mid - cy) <= r + room) half = r + room;
        // Half the chord of a circle widened by the room. With room 2, the line with its middle at
        // 37.5 gets sqrt(484 - 6.25), about 21.9, and the one at 61.5 only about 4.7. The distance
        // test also keeps the root's argument from going negative.
        if (mode == 1 && std::abs(mid - cy) <= r + room)
            half = std::sqrt(std::pow(r + room, 2) - std::pow(mid - cy, 2));
        if (half > 0) {
            bar(6, cx - half, y);
            bar(cx + half, 90, y);
        } else {
            bar(6, 90, y);
        }
    }
    // The circle comes after the bars because SVG paints in document order; in mode 2 its partial
    // opacity lets the lines underneath show through.
    svg += std::string("<circle cx='48' cy='40' r='20' fill='#00a0a0'") + (mode == 2 ? " fill-opacity='0.6'" : "") +
           "/></svg>";
    return svg;
}

}  // namespace

void RegisterTextAroundGraphicDialog()
{
    RegisterSidePictures();
    // Spacing 0, 1 and 2 leave 2, 6 and 10 pixels of room. The ids count down as the spacing
    // grows, 235 to 233 and 238 to 236, and UpdatePicture computes them the same way, so both
    // places must change together.
    for (int spacing = 0; spacing < 3; ++spacing) {
        const int room = 2 + 4 * spacing;
        RegisterBitmapSvg(int(235 - spacing), WrapPicture(0, room), kPictureWidth, kPictureHeight);
        RegisterBitmapSvg(int(238 - spacing), WrapPicture(1, room), kPictureWidth, kPictureHeight);
    }
    RegisterBitmapSvg(int(IDB_NO_WRAP), WrapPicture(2, 0), kPictureWidth, kPictureHeight);
    // The order of the radio buttons is their meaning: DDX_Radio numbers them from the first of
    // the group up to the next control with WS_GROUP. The Spacing box therefore ends the wrap
    // group and the picture ends the spacing group; a button moved, or a WS_GROUP dropped, would
    // shift the values of wrapMode or spacing.
    RegisterDialog(
        IDD_TEXT_AROUND_GRAPHIC,
        DialogTemplate{
            .caption = "Text Around Graphic",
            .cx = 290,
            .cy = 130,
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 118),
                         AutoRadioButton("Wrap text around the &border of the graphic",
                                         IDC_WRAP_BORDER,
                                         62,
                                         8,
                                         160,
                                         10,
                                         WS_GROUP | WS_TABSTOP),
                         AutoRadioButton("Wrap text to the &graphic", IDC_WRAP_GRAPHIC, 62, 22, 160, 10),
                         AutoRadioButton("&Do not wrap text around the graphic", IDC_WRAP_NONE, 62, 36, 160, 10),
                         GroupBox("Spacing", -1, 62, 52, 70, 52, WS_GROUP),
                         AutoRadioButton("&Tight", IDC_SPACING_TIGHT, 70, 64, 56, 10, WS_GROUP | WS_TABSTOP),
                         AutoRadioButton("&Medium", IDC_SPACING_MEDIUM, 70, 76, 56, 10),
                         AutoRadioButton("&Loose", IDC_SPACING_LOOSE, 70, 88, 56, 10),
                         Control("", IDC_WRAP_PICTURE, "static", SS_BITMAP | WS_GROUP, 140, 52, 80, 66),
                         DefPushButton("OK", IDOK, 232, 8, 50, 14, WS_GROUP),
                         PushButton("Cancel", IDCANCEL, 232, 26, 50, 14),
                         PushButton("&Help", ID_HELP_BUTTON, 232, 44, 50, 14)}});
}

BEGIN_MESSAGE_MAP(CBTextAroundGraphicDlg, CBPropertyDialog)
ON_BN_CLICKED(IDC_WRAP_BORDER, OnWrapMode)
ON_BN_CLICKED(IDC_WRAP_GRAPHIC, OnWrapMode)
ON_BN_CLICKED(IDC_WRAP_NONE, OnWrapMode)
ON_BN_CLICKED(IDC_SPACING_TIGHT, OnSpacing)
ON_BN_CLICKED(IDC_SPACING_MEDIUM, OnSpacing)
ON_BN_CLICKED(IDC_SPACING_LOOSE, OnSpacing)
END_MESSAGE_MAP()

CBTextAroundGraphicDlg::CBTextAroundGraphicDlg(CWnd* parent)
    : CBPropertyDialog(IDD_TEXT_AROUND_GRAPHIC, IDB_TEXT_AROUND_GRAPHIC, parent)
{}

void CBTextAroundGraphicDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WRAP_PICTURE, picture);
    // The first button's id stands for the whole group. The member receives the index of the
    // checked button, or -1 when none is checked.
    DDX_Radio(dx, IDC_WRAP_BORDER, wrapMode);
    DDX_Radio(dx, IDC_SPACING_TIGHT, spacing);
}

BOOL CBTextAroundGraphicDlg::OnInitDialog()
{
    // The base call comes first: its exchange attaches the picture control and sets the radio
    // buttons, and UpdatePicture works on both.
    CBPropertyDialog::OnInitDialog();
    UpdatePicture();
    return TRUE;
}

void CBTextAroundGraphicDlg::OnWrapMode()
{
    // A click on the button already chosen changes nothing, so the picture is not loaded again.
    const int before = wrapMode;
    UpdateData(TRUE);
    if (wrapMode != before) UpdatePicture();
}

void CBTextAroundGraphicDlg::OnSpacing()
{
    UpdateData(TRUE);
    UpdatePicture();
}

void CBTextAroundGraphicDlg::UpdatePicture()
{
    // With no wrap mode chosen (-1) there is no picture to pick, so the picture and the spacing
    // buttons stay as they are.
    if (wrapMode < 0 || wrapMode > 2) return;
    const bool wraps = wrapMode != 2;
    for (int id : {IDC_SPACING_TIGHT, IDC_SPACING_MEDIUM, IDC_SPACING_LOOSE})
        if (HWND radio = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(radio, wraps);
    if (wraps && (spacing < 0 || spacing > 2)) {
        // The boxes differed in their spacing: a wrap mode chosen takes Medium.
        spacing = 1;
        // The buttons must follow the member, or the next UpdateData(TRUE) would find none checked
        // and read -1 back. Without wrapping, an undecided spacing is left undecided.
        for (int id : {IDC_SPACING_TIGHT, IDC_SPACING_MEDIUM, IDC_SPACING_LOOSE})
            ::CheckDlgButton(m_hWnd, id, id == IDC_SPACING_MEDIUM ? BST_CHECKED : BST_UNCHECKED);
    }
    // To the graphic (1) with loose spacing (2) gives 238 - 2 = 236, the outline picture drawn
    // with 10 pixels of room.
    shownPicture = wrapMode == 2 ? IDB_NO_WRAP : UINT((wrapMode == 0 ? 235 : 238) - spacing);
    picture.LoadImage(MAKEINTRESOURCE(shownPicture));
    picture.Invalidate(TRUE);
}
