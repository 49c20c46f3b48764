#pragma once
// The shared question and notice dialog: one borderless form that sizes
// itself to its text, centres itself on the screen and colours its inner
// frame after the button that has the focus. PitajDaNe asks a yes/no
// question, Poruka shows a notice with one OK button.
//
// The form is made on first use, owned by the application, and reused by
// every later call. It is shown with ShowModal, so a test answers it with a
// ModalQuestion of kind "form", name "Pitanje", text = the question or
// notice, window = the TPitanje* (DaButton, NeButton and OKButton click).

#include <string>

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Notebook.h"

namespace brissa {

// A rectangle outline with a clear brush: only the frame is drawn, what lies
// below shows through.
class TOutlineShape : public TShape {
public:
    using TShape::TShape;
    bool PaintsItself() const override { return true; }
    void Paint(TCanvas& canvas) override;
};

class TPitanje : public TForm {
public:
    // Notebook pages: the question's two buttons, the notice's one.
    static constexpr int PageDaNe = 0;
    static constexpr int PageOK = 1;
    static constexpr int MinQuestionWidth = 181;
    static constexpr int MinNoticeWidth = 70;

    explicit TPitanje(TComponent* AOwner);
    ~TPitanje() override;

    TPanel* Panel3;         // background with a lowered inner bevel
    TOutlineShape* Shape;   // outer frame, the whole form
    TOutlineShape* Shape2;  // focus frame, 4 pixels inside; its colour shows the focused button
    TBevel* Bevel;          // raised frame around the text
    TLabel* Tekst;          // the question or notice
    TPanel* Panel;          // the button row at the bottom
    TNotebook* Book;        // page 0 "Da_Ne", page 1 "OK"
    TPanel* Panel1;
    TBitBtn* DaButton;  // "&Da": default, modal result 1
    TPanel* Panel2;
    TBitBtn* NeButton;  // "&Ne": cancel, modal result 2
    TBitBtn* OKButton;  // "OK": modal result 1

    // Selects the page, sizes the form to the text and centres it (every call does this).
    void Prepare(const std::string& text, int page);
    // The question or notice, as the modal question a test answers carries it.
    std::string ModalText() const override { return Tekst->Caption(); }

private:
    void FormShow(TObject* Sender);
    void FormKeyPress(TObject* Sender, TChar& Key);
    void LayOutFrames();
};

// Shows the question with "Da" and "Ne"; true when the dialog closed with
// modal result 1 ("Da", or Enter on it). False for "Ne", Esc, or when no
// dialog could be made.
bool PitajDaNe(const std::string& text);
// Shows the notice with "OK" until it is closed.
void Poruka(const std::string& text);

// The one dialog, made on first use (null when it cannot be made).
TPitanje* PitanjeDialog();

}  // namespace brissa
