#pragma once
// The standard controls: label, edit, memo, button, check box, radio
// button, group box, combo box and list box.

#include <string>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/EditBuffer.h"

// A control without a window of its own (labels, shapes, speed buttons).
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

// A windowed control that paints itself or holds others (panels, group boxes).
class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TWinControl* FocusControl = nullptr;  // Alt + the underlined letter moves here
    TAlignment Alignment = taLeftJustify;
    bool AutoSize = true;
    bool Transparent = false;
    bool WordWrap = false;
};

// The size the label's caption takes as the label shows it on the screen: the
// widest line and all lines at the line spacing of the label's font ("\r\n"
// breaks lines; an '&' only underlines the letter after it). An empty
// caption is one line high and 0 wide. What a label sized to its text measures.
SIZE LabelTextExtent(const TLabel& label);

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);

    std::string GetText() const override { return buffer_.Text(); }
    // Programs may set any length; MaxLength limits what is typed.
    void SetText(const std::string& text) override;

    int MaxLength = 0;      // characters a person may type; 0: no limit
    char PasswordChar = 0;  // shown instead of each character
    bool ReadOnly = false;
    bool AutoSelect = true;  // the whole text is selected when the focus arrives
    bool Modified = false;   // typed into since the flag was cleared
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);

    int SelStart() const { return buffer_.SelStart(); }
    void SetSelStart(int start) { buffer_.SetSelStart(start); }
    int SelLength() const { return buffer_.SelLength(); }
    void SetSelLength(int length) { buffer_.SetSelLength(length); }
    std::string SelText() const { return buffer_.SelText(); }
    void SetSelText(const std::string& text);
    void SelectAll();
    void Clear() { SetText(""); }

    TNotifyEvent OnChange;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    bool WantsCharacter(TChar) const override { return true; }
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;
    void DoEnter() override;
    virtual void Change();
    vcl::LetterCase Case() const;

    vcl::EditBuffer buffer_;
    TEditCharCase charCase_ = ecNormal;
};

class TEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
};

// An edit for several lines; Lines and Text are the same text.
class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* AOwner);
    TStrings& Lines() { return lines_; }
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    void DefaultChar(TChar key) override;
    void Change() override;

private:
    TStrings lines_;
    bool syncing_ = false;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    bool Default = false;  // Enter presses it
    bool Cancel = false;   // Esc presses it
    int ModalResult = 0;   // given to the form when pressed
    // Sets the form's ModalResult (when the button has one), then OnClick.
    void Click() override;

protected:
    void DefaultChar(TChar key) override;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);
    bool Checked() const { return state_ == cbChecked; }
    // A change fires OnClick, as a click would.
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool AllowGrayed = false;
    // A person's click: unchecked, checked, grayed (when allowed) in turn.
    void Toggle();
    void Click() override { Toggle(); }

protected:
    void DefaultChar(TChar key) override;

private:
    TCheckBoxState state_ = cbUnchecked;
};

class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* AOwner);
    bool Checked() const { return checked_; }
    // Checking one clears the other radio buttons of the same parent; fires OnClick.
    void SetChecked(bool checked);
    void Click() override { SetChecked(true); }

protected:
    void DefaultChar(TChar key) override;

private:
    bool checked_ = false;
};

class TGroupBox : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* AOwner);
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    TComboBoxStyle Style = csDropDown;
    int MaxLength = 0;
    int DropDownCount = 8;
    bool Sorted = false;

    int ItemIndex() const { return itemIndex_; }
    // Programs select quietly; the text follows the item.
    void SetItemIndex(int index);
    std::string GetText() const override { return buffer_.Text(); }
    void SetText(const std::string& text) override;
    // What a person's choice from the list does: selects, then OnClick and
    // OnChange. Derived controls (lookups) may refuse it or act on it.
    virtual void SelectItem(int index);

    TNotifyEvent OnChange;

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    bool WantsCharacter(TChar) const override { return true; }
    void DefaultKeyDown(WORD key, TShiftState shift) override;
    void DefaultChar(TChar key) override;

private:
    void ItemsChanged();
    TStrings items_;
    int itemIndex_ = -1;
    vcl::EditBuffer buffer_;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    bool MultiSelect = false;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    // Sorts the items now and keeps the selected one selected.
    void SetSorted(bool sorted);
    bool Sorted() const { return sorted_; }
    // What a person's click on an item does: selects it, then OnClick.
    // Derived controls (lookups) may refuse it or act on it.
    virtual void SelectItem(int index);

protected:
    bool WantsKey(WORD key, TShiftState shift) const override;
    bool WantsCharacter(TChar) const override { return true; }  // letters belong to the list
    void DefaultKeyDown(WORD key, TShiftState shift) override;

private:
    void ItemsChanged();
    TStrings items_;
    int itemIndex_ = -1;
    std::vector<bool> selected_;
    bool sorted_ = false;
};
