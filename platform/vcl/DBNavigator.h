#pragma once
// The navigator: a row of buttons that move through a data source's records
// and edit them (first, prior, next, last, insert, delete, edit, post,
// cancel, refresh). Each button is enabled while its action makes sense in
// the data set's state; a delete asks first when ConfirmDelete is set.

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
constexpr int kNavigatorButtonCount = nbRefresh + 1;

// A set of buttons: bit (1 << button) for each.
using TButtonSet = unsigned;
constexpr TButtonSet NavButton(TNavigateBtn button)
{
    return 1u << unsigned(button);
}
constexpr TButtonSet AllNavigatorButtons = (1u << kNavigatorButtonCount) - 1;

using TNavClickEvent = std::function<void(TObject* Sender, TNavigateBtn Button)>;

class TDBNavigator : public TCustomControl {
public:
    explicit TDBNavigator(TComponent* AOwner);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet buttons);
    bool ConfirmDelete = true;
    // One hint per button in the order of TNavigateBtn; an empty one keeps the standard hint.
    TStrings& Hints() { return hints_; }
    std::string ButtonHint(TNavigateBtn button) const;

    bool ButtonVisible(TNavigateBtn button) const { return (visibleButtons_ & NavButton(button)) != 0; }
    // Whether the button's action makes sense now (an invisible one is never enabled).
    bool ButtonEnabled(TNavigateBtn button) const;
    // What a click on the button does: BeforeAction, the action, then OnClick.
    // A hidden or disabled button does nothing.
    void BtnClick(TNavigateBtn button);
    // The button's place on the navigator (an empty rect when hidden).
    TRect ButtonRect(TNavigateBtn button) const;
    // A person's click at a point: a button acts when the mouse is released over
    // the button it was pressed on.
    void MouseClick(int x, int y);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TNavClickEvent BeforeAction;
    // The navigator's click names the button (it hides the control's plain OnClick).
    TNavClickEvent OnClick;

    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;

private:
    class NavigatorLink : public TDataLink {
    public:
        explicit NavigatorLink(TDBNavigator& navigator) : navigator_(navigator) {}
        void ActiveChanged() override { navigator_.Invalidate(); }
        void DataSetChanged() override { navigator_.Invalidate(); }
        void DataSetScrolled(int) override { navigator_.Invalidate(); }
        void EditingChanged() override { navigator_.Invalidate(); }

    private:
        TDBNavigator& navigator_;
    };
    std::vector<TNavigateBtn> ShownButtons() const;
    int ButtonAt(int x, int y) const;  // -1 outside the buttons
    void DrawGlyph(TCanvas& canvas, TNavigateBtn button, const TRect& rect, bool enabled);

    NavigatorLink link_{*this};
    TButtonSet visibleButtons_ = AllNavigatorButtons;
    TStrings hints_;
    int pressed_ = -1;
};
