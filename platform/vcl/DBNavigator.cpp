// The navigator: a row of buttons that move through a data source's records and edit them (first,
// prior, next, last, insert, delete, edit, post, cancel, refresh).
#include "platform/vcl/DBNavigator.h"

#include <algorithm>
#include <utility>

#include "platform/db/DataSet.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/win/LayerTexts.h"

namespace {

// The standard hints in English and Croatian, shown in the program's language.
const char* const kStandardHints[kNavigatorButtonCount][2] = {{"First record", "Prvi zapis"},
                                                              {"Prior record", "Prethodni zapis"},
                                                              {"Next record", "Sljedeći zapis"},
                                                              {"Last record", "Zadnji zapis"},
                                                              {"Insert record", "Umetni zapis"},
                                                              {"Delete record", "Obriši zapis"},
                                                              {"Edit record", "Uredi zapis"},
                                                              {"Post edit", "Spremi izmjene"},
                                                              {"Cancel edit", "Odustani od izmjena"},
                                                              {"Refresh data", "Osvježi podatke"}};

}  // namespace

TDBNavigator::TDBNavigator(TComponent* AOwner) : TCustomControl(AOwner)
{
    // With all ten buttons shown, a width of 240 gives each exactly 24 pixels in ButtonRect.
    SetBounds(0, 0, 240, 25);
}

void TDBNavigator::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Invalidate();
}

void TDBNavigator::SetVisibleButtons(TButtonSet buttons)
{
    // Bits past the last button are dropped: 0xFFF is stored as 0x3FF, so VisibleButtons() reports
    // only buttons that exist.
    visibleButtons_ = buttons & AllNavigatorButtons;
    Invalidate();
}

std::string TDBNavigator::ButtonHint(TNavigateBtn button) const
{
    const int i = int(button);
    // Hints() may hold fewer lines than there are buttons, so the count is tested before indexing.
    // With three lines set, nbLast (index 3) falls through to the standard hint.
    if (i < hints_.Count() && !hints_[i].empty()) return hints_[i];
    return ProgramText(kStandardHints[i][0], kStandardHints[i][1]);
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const
{
    // Active() has to be tested before the switch, which uses dataSet without a null test.
    if (!ButtonVisible(button) || !Enabled() || !link_.Active()) return false;
    TDataSet* dataSet = link_.DataSet();
    const bool editing = link_.Editing();
    // A record already being edited counts as modifiable without asking CanModify(), so Insert
    // stays enabled during an edit.
    const bool canModify = editing || dataSet->CanModify();
    switch (button) {
        case nbFirst:
        case nbPrior: return !dataSet->Bof();
        case nbNext:
        case nbLast: return !dataSet->Eof();
        case nbInsert: return canModify;
        case nbDelete: return canModify && !dataSet->IsEmpty();
        case nbEdit: return canModify && !editing;
        case nbPost:
        case nbCancel: return editing;
        case nbRefresh: return !editing;
    }
    return false;
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    // ButtonAt also finds disabled buttons, since it goes by visibility alone; this test is what
    // makes a click on one do nothing.
    if (!ButtonEnabled(button)) return;
    if (BeforeAction) BeforeAction(this, button);
    // Fetched only after BeforeAction, because the handler may have linked another data set or
    // none.
    TDataSet* dataSet = link_.DataSet();
    if (!dataSet) return;  // BeforeAction took the data set away
    switch (button) {
        case nbFirst: dataSet->First(); break;
        case nbPrior: dataSet->Prior(); break;
        case nbNext: dataSet->Next(); break;
        case nbLast: dataSet->Last(); break;
        case nbInsert: dataSet->Insert(); break;
        case nbDelete:
            // The question is asked only when ConfirmDelete is set. Refusing it skips Delete() but
            // still reaches OnClick below.
            if (!ConfirmDelete || MessageDlg(DeleteRecordQuestion(), mtConfirmation, mbOKCancel, 0) == mrOk)
                dataSet->Delete();
            break;
        case nbEdit: dataSet->Edit(); break;
        case nbPost: dataSet->Post(); break;
        case nbCancel: dataSet->Cancel(); break;
        case nbRefresh: dataSet->Refresh(); break;
    }
    // An action that throws, such as a failed Post, leaves before this line, so OnClick does not
    // run for it.
    if (OnClick) OnClick(this, button);
}

std::vector<TNavigateBtn> TDBNavigator::ShownButtons() const
{
    std::vector<TNavigateBtn> shown;
    // Counting up through the enum fixes the left-to-right order that ButtonRect turns into
    // positions.
    for (int i = 0; i < kNavigatorButtonCount; ++i)
        if (ButtonVisible(TNavigateBtn(i))) shown.push_back(TNavigateBtn(i));
    return shown;
}

TRect TDBNavigator::ButtonRect(TNavigateBtn button) const
{
    const std::vector<TNavigateBtn> shown = ShownButtons();
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == button) {
            // The buttons share the width; the first ones take what does not divide.
            const int count = int(shown.size());
            // The count is not zero here, as the loop found a button. Width 243 with ten buttons
            // gives base 24 and extra 3: index 2 spans 50 to 75 (25 wide), index 5 spans 123 to
            // 147 (24 wide).
            const int base = Width() / count, extra = Width() % count;
            const int index = int(i);
            const int left = index * base + std::min(index, extra);
            return Rect(left, 0, left + base + (index < extra ? 1 : 0), Height());
        }
    return {};
}

int TDBNavigator::ButtonAt(int x, int y) const
{
    // Each button fills the whole height, so y is checked once for all of them.
    if (y < 0 || y >= Height()) return -1;
    for (TNavigateBtn button : ShownButtons()) {
        const TRect r = ButtonRect(button);
        // Right is exclusive, so a point on the border of two buttons belongs to the right-hand
        // one only.
        if (x >= r.Left && x < r.Right) return int(button);
    }
    return -1;
}

void TDBNavigator::MouseClick(int x, int y)
{
    if (!Enabled()) return;
    MouseDown(mbLeft, TShiftState(ssLeft), x, y);
    MouseUp(mbLeft, {}, x, y);
}

void TDBNavigator::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A press outside the buttons stores -1, which makes the following release do nothing.
    if (button == mbLeft) pressed_ = ButtonAt(x, y);
    TCustomControl::MouseDown(button, shift, x, y);
}

void TDBNavigator::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    // Cleared before BtnClick, which may run handlers or open the delete question; a release
    // arriving meanwhile finds -1 and cannot repeat the action.
    const int pressed = std::exchange(pressed_, -1);
    if (pressed >= 0 && pressed == ButtonAt(x, y)) BtnClick(TNavigateBtn(pressed));
}

void TDBNavigator::DrawGlyph(TCanvas& canvas, TNavigateBtn button, const TRect& rect, bool enabled)
{
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    canvas.Pen.Color = enabled ? clBlack : clGrayText;
    // Offsets count from the button's centre. LineTo leaves its end point undrawn, so -4 to 5
    // covers nine pixels, -4 to 4.
    auto line = [&](int x1, int y1, int x2, int y2) {
        canvas.MoveTo(cx + x1, cy + y1);
        canvas.LineTo(cx + x2, cy + y2);
    };
    // A triangle pointing left (-1) or right (1) with its tip at x.
    auto triangle = [&](int x, int direction) {
        // Column i lies i pixels behind the tip and is 2i + 1 high, growing from 1 to 9 pixels.
        for (int i = 0; i < 5; ++i) line(x - direction * i, -i, x - direction * i, i + 1);
    };
    switch (button) {
        case nbFirst:
            line(-4, -4, -4, 5);
            triangle(-3, -1);
            break;
        case nbPrior: triangle(-2, -1); break;
        case nbNext: triangle(2, 1); break;
        case nbLast:
            triangle(3, 1);
            line(4, -4, 4, 5);
            break;
        case nbInsert:
            line(-4, 0, 5, 0);
            line(0, -4, 0, 5);
            break;
        case nbDelete: line(-4, 0, 5, 0); break;
        case nbEdit:
            // Five rows, 1, 3, 5, 7 and 9 pixels wide from top to bottom, form a triangle pointing
            // up.
            for (int i = 0; i < 5; ++i) line(-i, i - 2, i + 1, i - 2);
            break;
        case nbPost:
            line(-4, 0, -1, 3);
            line(-1, 3, 5, -3);
            break;
        case nbCancel:
            line(-4, -4, 5, 5);
            line(4, -4, -5, 5);
            break;
        case nbRefresh:
            line(-3, -3, 3, -3);
            line(3, -3, 3, 3);
            line(3, 3, -3, 3);
            // The left side stops short of the bottom one, leaving a gap; the next two strokes
            // meet at its end as an arrowhead pointing down.
            line(-3, -3, -3, 1);
            line(-5, -1, -3, 1);
            line(-1, -1, -3, 1);
            break;
    }
}

void TDBNavigator::Paint(TCanvas& canvas)
{
    for (TNavigateBtn button : ShownButtons()) {
        const TRect r = ButtonRect(button);
        canvas.Brush.Color = clBtnFace;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(r);
        // A raised edge: light above and left, shadow below and right.
        canvas.Pen.Color = clWhite;
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.Pen.Color = clBtnShadow;
        // Continues from the top right corner where the light edge ended, so only the pen colour
        // changes, without another MoveTo.
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Bottom - 1);
        // The enabled state is read at paint time, so a change of it shows only after
        // Invalidate(), which the link's callbacks call.
        DrawGlyph(canvas, button, r, ButtonEnabled(button));
    }
}
