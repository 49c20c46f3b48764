// A small window with the library's display controls and its question
// dialog, to look at them on a real screen: a total on a chain of
// seven-segment displays with a vertical "Ukupno" and a slanted "Kn", and the
// question the sale screen asks before it prints. With --poruka the notice
// is shown instead of the question.

#include <string>

#include "brissa/components/DigitalControl.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/RotateLabelControl.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"

namespace brissa {

namespace {

class TDemoForm : public TForm {
public:
    explicit TDemoForm(TComponent* owner, bool notice) : TForm(owner)
    {
        SetName("DemoForm");
        SetCaption("Brissa - komponente");
        Position = poScreenCenter;
        BorderStyle = bsDialog;
        SetBounds(0, 0, 470, 150);

        auto* ukupno = new TRotateLabel(this);
        ukupno->SetName("Ukupno");
        ukupno->SetParent(this);
        ukupno->SetBounds(8, 10, 30, 100);
        ukupno->SetCaption("Ukupno");
        ukupno->Font().Size = 14;
        ukupno->Font().Style = fsBold;
        ukupno->SetEscapement(90);

        TDigital* previous = nullptr;
        for (int i = 0; i < 5; ++i) {
            auto* digit = new TDigital(this);
            digit->SetName("Digit" + std::to_string(i + 1));
            digit->SetParent(this);
            digit->SetBounds(50 + i * 60, 20, 57, 77);
            digit->SetDigitPrevious(previous);
            previous = digit;
        }
        static_cast<TDigital*>(FindComponent("Digit3"))->SetDigitEnd(dpComma);
        previous->SetDigits("12550");  // 125,50

        auto* kn = new TRotateLabel(this);
        kn->SetName("Kn");
        kn->SetParent(this);
        kn->SetBounds(360, 30, 60, 60);
        kn->SetCaption("Kn");
        kn->Font().Size = 20;
        kn->Font().Style = fsBold;
        kn->Font().Color = clNavy;

        auto* answer = new TLabel(this);
        answer->SetName("Odgovor");
        answer->SetParent(this);
        answer->SetBounds(50, 110, 300, 16);
        answer->SetCaption("");

        // Once the window is up and idle, the question (or the notice) comes.
        Application->OnIdle = [this, answer, notice](TObject*, bool& done) {
            done = true;
            if (asked_) return;
            asked_ = true;
            if (notice) {
                Poruka("Račun je spremljen.");
                answer->SetCaption("Poruka zatvorena");
            } else {
                answer->SetCaption(PitajDaNe("Je li to cijeli račun ?") ? "Odgovor: Da" : "Odgovor: Ne");
            }
        };
    }

private:
    bool asked_ = false;
};

}  // namespace

}  // namespace brissa

using namespace brissa;

int main(int argc, char** argv)
{
    InitCommandLine(argc, argv);
    UseCroatianFormatSettings();
    Application->Initialize();
    Application->Title = "Brissa";
    const bool notice = argc > 1 && std::string(argv[1]) == "--poruka";
    auto* form = new TDemoForm(Application, notice);
    Application->SetMainForm(form);
    form->DoCreate();
    Application->Run();
    return 0;
}
