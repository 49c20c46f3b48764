// Driving forms from tests as a person would: find a control by name, type into it, click it, press
// keys.
#include "platform/vcl/VclTesting.h"

#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace vcltest {

// Each component found becomes the one searched next, so a name matches only within the component
// found just before it. A null root or a missing name raises instead of returning null.
TComponent* Find(const TComponent* root, const std::string& path)
{
    if (!root) throw std::runtime_error("No component to look for " + path + " in");
    const TComponent* current = root;
    std::size_t start = 0;
    // The test is <= so that an empty path, or the empty name after a trailing dot, is still
    // looked up once rather than passed over.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        TComponent* next = current->FindComponent(name);
        if (!next)
            throw std::runtime_error("No component named " + name + " in " +
                                     (current->Name().empty() ? std::string("(unnamed)") : current->Name()));
        current = next;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return const_cast<TComponent*>(current);
}

// Falls back to the form itself when it has no active control; null comes back only when no form
// is given and none is active.
TWinControl* FocusedControl(const TCustomForm* form)
{
    if (!form) form = Screen->ActiveForm();
    if (!form) return nullptr;
    return form->ActiveControl() ? form->ActiveControl() : const_cast<TCustomForm*>(form);
}

namespace {

// Both cases of a letter give the upper-case code: 'e' is 4 past 'a', so it becomes 'E'. The shift
// state and the character sent along tell them apart.
WORD KeyOfCharacter(char32_t c)
{
    switch (c) {
        case '\r': return VK_RETURN;
        case '\t': return VK_TAB;
        case '\b': return VK_BACK;
        case 0x1B: return VK_ESCAPE;
        case ' ': return VK_SPACE;
        default: break;
    }
    if (c >= 'a' && c <= 'z') return WORD(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return WORD(c);
    return 0;  // typed through the keyboard layout: the character is what counts
}

// The reverse way, for PressKey: 0 means the key is sent without a character, as for VK_F2 or
// Ctrl+A.
TChar CharacterOfKey(WORD key, TShiftState shift)
{
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    switch (key) {
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 0x1B;
        case VK_BACK: return 8;
        case VK_TAB: return '\t';
        case VK_SPACE: return ' ';
        default: break;
    }
    if (key >= 'A' && key <= 'Z') return shift.Contains(ssShift) ? TChar(key) : TChar(key - 'A' + 'a');
    // What Shift makes of a digit depends on the keyboard layout, so no character is given.
    if (key >= '0' && key <= '9' && !shift.Contains(ssShift)) return TChar(key);
    return 0;
}

TWinControl* Target(TWinControl* control)
{
    TWinControl* target = control ? control : FocusedControl();
    if (!target) throw std::runtime_error("No form is active to take the key");
    return target;
}

}  // namespace

void TypeText(TWinControl* control, const std::string& text)
{
    if (control && !control->Focused() && control->CanFocus()) control->SetFocus();
    for (char32_t c : Utf8ToUtf32(text)) {
        // Looked up anew for each character, since the one before (a Tab, say) may have moved the
        // focus.
        TWinControl* target = Target(nullptr);
        if (control && !control->Focused())
            target = control;  // a form that is not active still gets what is typed into its control
        const bool shifted = c >= 'A' && c <= 'Z';
        target->SendKey(KeyOfCharacter(c), shifted ? TShiftState(ssShift) : TShiftState(), c);
    }
}

void TypeText(const std::string& text)
{
    TypeText(nullptr, text);
}

// Unlike TypeText, this leaves the focus where it is, even when a control is given.
void PressKey(WORD key, TShiftState shift, TWinControl* control)
{
    Target(control)->SendKey(key, shift, CharacterOfKey(key, shift));
}

bool Click(TControl* control)
{
    if (!control || !control->Enabled() || !control->Showing()) return false;
    if (control->IsWindowed()) {
        auto* windowed = static_cast<TWinControl*>(control);
        // The focus moves before Click runs, so handlers find it already there; a control without
        // TabStop leaves it alone.
        if (windowed->TabStop && windowed->CanFocus()) windowed->SetFocus();
    }
    control->Click();
    return true;
}

bool Click(const TComponent* root, const std::string& path)
{
    // A component that is not a control becomes null in the cast and gives false, while a missing
    // name raises in Find.
    return Click(dynamic_cast<TControl*>(Find(root, path)));
}

}  // namespace vcltest
