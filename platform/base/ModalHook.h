#pragma once
// Modal questions (message boxes, dialogs, file and print choosers) ask the
// installed answerer before they are shown. Tests install a script that answers
// them (platform/testing/DialogScript.h); in the programs nothing is installed
// and every question goes to the person at the screen.

#include <optional>
#include <string>
#include <vector>

struct ModalQuestion {
    std::string kind;  // "message", "dialog", "form", "open-file", "save-file", "print", ...
    std::string name;  // dialog template or form name; empty for message boxes
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // button captions in order, where the question has them
    void* window = nullptr;            // the layer's own object (HWND, TForm*) for scripts that fill it in
};

struct ModalAnswer {
    std::optional<int> result;  // what the modal call returns (button id, modal result)
    std::string text;           // a chosen file name, a typed text
    bool cancelled = false;     // closed without a choice (Esc, close box); result is then 2
};

// Win32 IDCANCEL and the VCL's mrCancel.
inline constexpr int kModalCancel = 2;

class ModalAnswerer {
public:
    virtual ~ModalAnswerer() = default;
    // The answer, or nothing to let a person answer the question.
    virtual std::optional<ModalAnswer> Answer(const ModalQuestion& question) = 0;
};

ModalAnswerer* CurrentModalAnswerer();
void SetModalAnswerer(ModalAnswerer* answerer);
// Asks the installed answerer; nothing when none is installed or it lets a person answer.
std::optional<ModalAnswer> AnswerModally(const ModalQuestion& question);

// On the offscreen and minimal platforms nobody sits at the screen, so the
// layers take a question's way out at once instead of waiting. A test that
// answers with real mouse and key events sits there instead: while it says
// so, windows show and wait for input on those platforms as on a display.
void SetPersonAtOffscreen(bool present);
bool PersonAtOffscreen();
