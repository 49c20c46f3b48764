// Buttons with glyphs: the bit button of dialogs and the flat speed button of tool bars.
#include "platform/vcl/Buttons.h"

#include "platform/vcl/Forms.h"

// Turns a button kind into a caption, modal result and default and cancel roles, and keeps the
// speed buttons of one group in step. SetKind stores the kind, and Click reads it again to decide
// whether to close the form. A group has no object of its own: it is the speed buttons under one
// parent that share a positive GroupIndex, found by a scan each time one goes down.
void TBitBtn::SetKind(TBitBtnKind kind)
{
    struct KindInfo {
        const char* caption;
        int result;
        bool isDefault;
        bool isCancel;
    };
    // Indexed by the enum value, so the rows must keep the order of TBitBtnKind: bkClose is 6 and
    // row 6 is "&Close".
    static const KindInfo kinds[] = {
        {"", mrNone, false, false},
        {"OK", mrOk, true, false},
        {"Cancel", mrCancel, false, true},
        {"&Help", mrNone, false, false},
        {"&Yes", mrYes, true, false},
        {"&No", mrNo, false, true},
        {"&Close", mrNone, false, false},
        {"Abort", mrAbort, false, true},
        {"&Retry", mrRetry, false, false},
        {"&Ignore", mrIgnore, false, false},
        {"&All", mrAll, false, false},
    };
    kind_ = kind;
    // A custom button keeps the caption, result and roles it has at that moment.
    if (kind == bkCustom) return;
    const KindInfo& info = kinds[kind];
    SetCaption(info.caption);
    ModalResult = info.result;
    Default = info.isDefault;
    Cancel = info.isCancel;
}

void TBitBtn::Click()
{
    // The close button closes its form after the program's OnClick.
    TButton::Click();
    if (kind_ == bkClose)
        if (TCustomForm* form = GetParentForm(this)) form->Close();
}

void TSpeedButton::SetDown(bool down)
{
    if (down == down_) return;
    // Lifting the others of a group writes their down_ directly, since SetDown(false) would stop
    // here.
    if (!down && GroupIndex > 0 && !AllowAllUp) return;  // one of the group stays down
    down_ = down;
    if (down && GroupIndex > 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                other && other != this && other->GroupIndex == GroupIndex)
                other->down_ = false;
}

void TSpeedButton::Click()
{
    // Without AllowAllUp a second press leaves the button down. The state changes before the
    // inherited Click, so code run from there reads the new Down.
    if (GroupIndex > 0) SetDown(AllowAllUp ? !down_ : true);
    TGraphicControl::Click();
}
