// The Object Position dialog (template 206): the linked distance and size
// fields, their bounds, and the miniature they move.
#include "pagora/dialogs/ObjectPositionDlg.h"

#include "pagora/dialogs/SidePictures.h"
#include "platform/win/Resources.h"
#include "platform/win/WinUpDown.h"

#include <algorithm>
#include <cmath>

namespace {

// Both tables are indexed by Value, as are `values`, `bounds`, `edits` and `spins`. Their order
// must follow that enumeration, or a field would show and change another one's number.
constexpr int kEdit[CBObjectPositionDlg::valueCount] = {1041, 1043, 1044, 1042, 1049, 1051};
constexpr int kSpin[CBObjectPositionDlg::valueCount] = {1099, 1100, 1101, 1102, 1050, 1052};
constexpr int kUnitLabel = 1093;  // 1093 .. 1098, in the fields' order
// Both are in twips and are converted to the shown unit before use: the farthest coordinate an
// edge may reach, and the least width or height the size fields accept.
constexpr LONG kMaxCoord = 32767, kLeastSide = 490;
// One click of a spin, in the unit shown, so 0.1 inch or 0.1 cm.
constexpr double kStep = 0.1;

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
// The style has neither an automatic buddy nor integer text; OnInitDialog pairs each spin with its
// field, and the values shown have decimals.
constexpr DWORD kSpinStyle = UDS_ARROWKEYS;

// One labelled field with its spin and unit, at row y of a group.
void AddField(std::vector<DialogControl>& controls, const char* label, int value, int y)
{
    // The label comes directly before its edit, because the "&" letter of a static moves the focus
    // to the next control that can take it.
    controls.push_back(LText(label, -1, 68, y + 2, 52, 10));
    controls.push_back(EditText(kEdit[value], 122, y, 40, 13));
    controls.push_back(Control("", kSpin[value], UPDOWN_CLASS, kSpinStyle, 162, y, 10, 13));
    controls.push_back(LText("", kUnitLabel + value, 176, y + 2, 18, 10));
}

}  // namespace

void RegisterObjectPositionDialog()
{
    RegisterSidePictures();
    using V = CBObjectPositionDlg;
    std::vector<DialogControl> controls = {Control("", IDC_SIDE_PICTURE, "static", SS_BLACKFRAME, 6, 6, 48, 128),
                                           GroupBox("Object Location", -1, 60, 4, 140, 78)};
    AddField(controls, "From &Top:", V::top, 16);
    AddField(controls, "From &Left:", V::left, 32);
    AddField(controls, "From &Right:", V::right, 48);
    AddField(controls, "From &Bottom:", V::bottom, 64);
    controls.push_back(GroupBox("Object Size", -1, 60, 86, 140, 48));
    AddField(controls, "&Horizontal", V::width, 98);
    AddField(controls, "&Vertical", V::height, 114);
    controls.push_back(Control("", IDC_POSITION_PREVIEW, "static", SS_LEFT, 206, 8, 92, 126));
    controls.push_back(DefPushButton("OK", IDOK, 136, 142, 50, 14, WS_GROUP));
    controls.push_back(PushButton("Cancel", IDCANCEL, 192, 142, 50, 14));
    controls.push_back(PushButton("&Help", ID_HELP_BUTTON, 248, 142, 50, 14));
    RegisterDialog(IDD_OBJECT_POSITION,
                   DialogTemplate{.caption = "Object Position",
                                  .cx = 304,
                                  .cy = 162,
                                  .style = kDialogStyle,
                                  .controls = std::move(controls)});
}

// The ids repeat those of kEdit. An id changed in one place only would leave its field without the
// update that follows an edit.
BEGIN_MESSAGE_MAP(CBObjectPositionDlg, CBPropertyDialog)
ON_EN_KILLFOCUS(1041, OnTopKillFocus)
ON_EN_KILLFOCUS(1043, OnLeftKillFocus)
ON_EN_KILLFOCUS(1044, OnRightKillFocus)
ON_EN_KILLFOCUS(1042, OnBottomKillFocus)
ON_EN_KILLFOCUS(1049, OnWidthKillFocus)
ON_EN_KILLFOCUS(1051, OnHeightKillFocus)
ON_MESSAGE(WM_VSCROLL, OnVScroll)
END_MESSAGE_MAP()

CBObjectPositionDlg::CBObjectPositionDlg(const CBObjectPlacement& where, CBPositionPreviewControl* miniature,
                                         CWnd* parent)
    : CBPropertyDialog(IDD_OBJECT_POSITION, IDB_OBJECT_POSITION, parent),
      decimals(UnitsPreference() == 0 ? 3 : 2),
      placement(where),
      preview(miniature)
{
    // The rectangle's edges become four distances to the page's sides and two sizes, so that near
    // distance + size + far distance gives the page's extent in each direction.
    const CRect& r = placement.rect;
    const auto units = [this](LONG twips) { return Round(TwipsToUnits(twips)); };
    pageWidth = TwipsToUnits(placement.pageWidth);
    pageHeight = TwipsToUnits(placement.pageHeight);
    maxCoord = TwipsToUnits(kMaxCoord);
    values[top] = units(r.top);
    values[left] = units(r.left);
    values[right] = units(placement.pageWidth - r.right);
    values[bottom] = units(placement.pageHeight - r.bottom);
    values[width] = units(r.right - r.left);
    values[height] = units(r.bottom - r.top);
    // The copy is taken before anything can change the values; GetRectTwips compares with it to
    // tell which fields were altered.
    std::copy(std::begin(values), std::end(values), std::begin(m_opened));
    for (CBDoubleEdit& edit : edits) edit.decimals = decimals;
    // No window exists yet, so these calls only fill `bounds`; the spins get their ranges in
    // OnInitDialog.
    ComputeSizeBounds(true);
    ComputeSizeBounds(false);
    ComputePositionBounds();
}

double CBObjectPositionDlg::Round(double v) const
{
    return RoundToDecimals(v, decimals);
}

// Sets the least and greatest width or height. The greatest depends on the near distance, so this
// has to run again whenever `left` or `top` changes.
void CBObjectPositionDlg::ComputeSizeBounds(bool horizontal)
{
    const LONG extent = horizontal ? placement.rect.Width() : placement.rect.Height();
    // A line with no extent in this direction gets 0 for both limits, since the usual least side
    // would refuse it.
    const bool flatLine = placement.line && extent == 0;
    double most = flatLine ? 0.0 : TwipsToUnits(horizontal ? placement.sizeLimit.cx : placement.sizeLimit.cy);
    const double least = flatLine ? 0.0 : TwipsToUnits(kLeastSide);
    const double from = values[horizontal ? left : top];
    const double offset = TwipsToUnits(horizontal ? previewOffset.x : previewOffset.y);
    // The far edge may not pass maxCoord. In inches that is about 22.755, so an object 20 from the
    // left with no preview offset can be at most 2.755 wide, even if its size limit is larger.
    if (most + from + offset > maxCoord) most = maxCoord - from - offset;
    Bounds& b = bounds[horizontal ? width : height];
    b.min = Round(least);
    b.max = Round(most);
    ApplySizeBounds(horizontal ? width : height);
}

void CBObjectPositionDlg::ComputePositionBounds()
{
    const double w = values[width], h = values[height];
    // A text box must stay on the page, so each distance runs from 0 to what its size leaves over.
    if (placement.textBox) {
        bounds[top] = bounds[bottom] = {0.0, pageHeight - h};
        bounds[left] = bounds[right] = {0.0, pageWidth - w};
    } else {
        const auto units = [](LONG twips) { return double(float(TwipsToUnits(twips))); };
        const double pl = units(placement.printable.left), pt = units(placement.printable.top),
                     pr = units(placement.printable.right), pb = units(placement.printable.bottom);
        // Other objects may hang off the page as long as they still touch the printable area. With
        // a page 11 high, printable from 0.5 to 10.5, and an object 2 high, `top` runs from -1.5
        // to 10.5. The `bottom` range mirrors it, here also -1.5 to 10.5.
        bounds[top] = {pt - h, pb};
        bounds[bottom] = {pageHeight - pb - h, pageHeight - pt};
        bounds[left] = {pl - w, pr};
        bounds[right] = {pageWidth - pr - w, pageWidth - pl};
    }
    for (Value v : {top, left, right, bottom}) bounds[v] = {Round(bounds[v].min), Round(bounds[v].max)};
}

void CBObjectPositionDlg::ApplySizeBounds(Value which)
{
    CBDoubleSpin& spin = spins[which];
    // The constructor gets here before the spins have windows; the bounds are stored by then and
    // there is nothing to show.
    if (!spin.m_hWnd) return;
    // The range is set before the value is shown, because the spin judges the value by its range.
    spin.SetRange(bounds[which].min, bounds[which].max, kStep);
    ShowValue(which);
}

void CBObjectPositionDlg::ApplyPositionBounds()
{
    for (Value v : {top, left, right, bottom}) {
        if (!spins[v].m_hWnd) continue;
        spins[v].SetRange(bounds[v].min, bounds[v].max, kStep);
        ShowValue(v);
    }
}

// The spin takes the value and shows it in its field; a value it refuses
// (outside its bounds by more than a step) is shown in the field alone.
void CBObjectPositionDlg::ShowValue(Value which)
{
    CBDoubleEdit& edit = edits[which];
    if (spins[which].m_hWnd && spins[which].SetValue(values[which])) return;
    if (!edit.m_hWnd) return;
    edit.value = values[which];
    edit.Format();
}

CRect CBObjectPositionDlg::GetRectTwips() const
{
    // A value as it was opened keeps its exact twips: the shown decimals
    // cannot say them again.
    const auto twips = [this](Value v, LONG opened) {
        // In centimetres 1001 twips show as 1.77, which would convert back to about 1003. The
        // exact comparison works because m_opened is a plain copy of the same doubles.
        return values[v] == m_opened[v] ? opened : UnitsToTwips(values[v]);
    };
    const CRect& r = placement.rect;
    CRect out;
    out.left = twips(left, r.left);
    out.top = twips(top, r.top);
    // The far edges are built from the near edge and the size; the `right` and `bottom` distances
    // are not read, and count only through the near distances React derives from them.
    out.right = out.left + twips(width, r.right - r.left);
    out.bottom = out.top + twips(height, r.bottom - r.top);
    return out;
}

void CBObjectPositionDlg::DoDataExchange(CDataExchange* dx)
{
    CBPropertyDialog::DoDataExchange(dx);
    // Once OnCancel has cleared `exchange`, nothing is read or checked, so a bad number in a field
    // cannot hold the dialog open.
    if (!exchange && dx->m_bSaveAndValidate) return;
    if (preview) DDX_Control(dx, IDC_POSITION_PREVIEW, *preview);
    for (int v = 0; v < valueCount; ++v) {
        DDX_Control(dx, kEdit[v], edits[v]);
        DDX_Control(dx, kSpin[v], spins[v]);
    }
    for (int v = 0; v < valueCount; ++v) {
        DDX_Text(dx, kEdit[v], values[v]);
        // The range check must directly follow its own DDX_Text, since MFC reports a failure on
        // the control exchanged last.
        DDV_MinMaxDouble(dx, values[v], bounds[v].min, bounds[v].max);
    }
}

BOOL CBObjectPositionDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the edits, the spins and the
    // preview; the code below needs their windows.
    CBPropertyDialog::OnInitDialog();
    if (preview && preview->m_hWnd) {
        // The offset enters the size limits, so it is fetched before ComputeSizeBounds runs again
        // below.
        previewOffset = preview->PageOffset();
        preview->ShowRect(GetRectTwips());
    }
    for (int v = 0; v < valueCount; ++v) {
        spins[v].decimals = decimals;
        edits[v].spin = &spins[v];
        spins[v].SetBuddy(&edits[v]);
        ::SetDlgItemText(m_hWnd, kUnitLabel + v, UnitsPreference() == 0 ? "in." : "cm");
    }
    ApplyPositionBounds();
    for (Value v : {width, height}) {
        // A size of 0, as a flat line has, cannot be edited: its field and spin are disabled and
        // just show the value.
        if (values[v] == 0.0) {
            edits[v].EnableWindow(FALSE);
            spins[v].EnableWindow(FALSE);
            ShowValue(v);
        } else {
            ComputeSizeBounds(v == width);
        }
    }
    return TRUE;
}

// Takes over an edited field and brings the linked ones into line, then moves the miniature.
// Returns false only when the fields fail their checks, which makes OnOK keep the dialog open.
bool CBObjectPositionDlg::React(Value changed, bool fromSpin)
{
    if (!exchange || !m_hWnd) return true;
    // Leaving a field for Cancel must not complain about its content. Spin clicks skip this test,
    // and so does OnOK, which passes true for `fromSpin`.
    if (!fromSpin && FocusGoesToCancel(CWnd::GetFocus())) return true;
    double before[valueCount];
    std::copy(std::begin(values), std::end(values), std::begin(before));
    if (!UpdateData(TRUE)) {
        // UpdateData reads the fields one by one and stops at the first bad one, so some values
        // may already be overwritten; all are put back together.
        std::copy(std::begin(before), std::end(before), std::begin(values));
        ShowValue(changed);
        return false;
    }
    // Merely passing through a field changes nothing, so the linked values keep the numbers they
    // were opened with.
    if (values[changed] == before[changed]) return true;
    // The distance on the other side follows: page = near + size + far.
    const auto follow = [this](Value moved, Value size, Value from, double page) {
        // The size stays and the opposite distance gives way: on a page 11 high with height 2,
        // changing `top` from 1 to 3 makes `bottom` 11 - (2 + 3) = 6.
        values[moved] = Round(page - (values[size] + values[from]));
        ShowValue(moved);
    };
    const auto clamped = [this](Value v, double x) {
        // std::clamp needs its low limit not above its high one. A text box 12 high on a page of
        // 11 has the bounds 0 and -1; the inner max turns the upper one into 0, which pins the
        // value there.
        values[v] = Round(std::clamp(x, bounds[v].min, std::max(bounds[v].min, bounds[v].max)));
    };
    switch (changed) {
        case top:
            follow(bottom, height, top, pageHeight);
            ComputeSizeBounds(false);
            break;
        case bottom:
            follow(top, height, bottom, pageHeight);
            // This must come after `follow`, which has just changed the `top` that the height's
            // limit is computed from.
            ComputeSizeBounds(false);
            break;
        case left:
            follow(right, width, left, pageWidth);
            ComputeSizeBounds(true);
            break;
        case right:
            follow(left, width, right, pageWidth);
            ComputeSizeBounds(true);
            break;
        case height:
            // A new height shifts the position limits, so they are computed before anything is
            // clamped to them. The far distance gives way first, and the near one moves only if
            // that was clamped. For a text box with `top` 3 on a page of 11, growing the height to
            // 9 gives limits 0 to 2: `bottom` would be -1 and becomes 0, then `top` becomes 2.
            ComputePositionBounds();
            clamped(bottom, pageHeight - (values[height] + values[top]));
            clamped(top, pageHeight - (values[height] + values[bottom]));
            ApplyPositionBounds();
            break;
        case width:
            ComputePositionBounds();
            clamped(right, pageWidth - (values[width] + values[left]));
            clamped(left, pageWidth - (values[width] + values[right]));
            ApplyPositionBounds();
            break;
        default: break;
    }
    if (preview && preview->m_hWnd) preview->ShowRect(GetRectTwips());
    return true;
}

LRESULT CBObjectPositionDlg::OnVScroll(WPARAM, LPARAM spin)
{
    // The message names its spin by window handle, which is matched to find the field. React then
    // reads the new number from the edit, not from the message.
    for (int v = 0; v < valueCount; ++v)
        if (spins[v].m_hWnd && reinterpret_cast<LPARAM>(spins[v].m_hWnd) == spin) {
            React(Value(v), true);
            return 0;
        }
    return Default();
}

// Return in a field takes its value as leaving it would, so the linked
// fields follow before the rectangle is taken.
void CBObjectPositionDlg::OnOK()
{
    CWnd* focus = CWnd::GetFocus();
    for (int v = 0; v < valueCount && focus; ++v)
        if (edits[v].m_hWnd && edits[v].m_hWnd == focus->m_hWnd && !React(Value(v), true)) return;
    // Checks all the fields once more, not just the one with the focus.
    if (!UpdateData(TRUE)) return;
    // An unchanged rectangle ends the dialog as Cancel would, so the caller sees IDOK only when
    // there is a new position or size to apply.
    EndDialog(GetRectTwips() == placement.rect ? IDCANCEL : IDOK);
}

void CBObjectPositionDlg::OnCancel()
{
    // Cleared before the base class closes the dialog, so that a field losing the focus on the way
    // out is neither read nor checked.
    exchange = FALSE;
    CBPropertyDialog::OnCancel();
}
