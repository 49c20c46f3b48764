#pragma once
// The frame of the two windows that write one posting by program (the closing
// of accounts, the opening balance): a fixed dialog with the GL document code
// and its name, the posting date and description, the note on finishing the
// posting in the journal, and the run and exit buttons.
//
// What the frame promises:
// - The document's name follows its code ("dokum_gk"; empty when unknown).
// - ProvjeriDokument refuses a code that is no number ("Neispravan broj!") or
//   not in the list ("Navedeni dokument ne postoji u popisu!"), the focus back
//   and a silent stop.
// - A code picked for one of its edits arrives on activation; "I&zlaz" and the
//   close button free the window.

#include "kontaro/common/_0010000Func.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <string>

namespace kontaro {

class TfmAutomatskoKnjizenje : public TForm {
public:
    ~TfmAutomatskoKnjizenje() override;

    TEdit* edDokum;
    TButton* btDokum = nullptr;  // only where the code may be picked
    TEdit* edDokumNaziv;
    TEdit* edDatum;
    TEdit* edOpis;
    TLabel* lbNapomena;
    TBitBtn* bbPokreni;  // "Zatvaranje", "Prijenos"
    TBitBtn* bbIzlaz;

    void edDokumChange(TObject* Sender);

protected:
    TfmAutomatskoKnjizenje(TComponent* AOwner, const std::string& naslov, int helpContext);

    // The rows of the frame from `vrh` down; returns the next free row.
    int NapraviDokument(int vrh, bool sIzbornikom);
    int NapraviDatumIOpis(int vrh);
    // The note and the buttons; sizes the window to end below them.
    void NapraviNapomenuITipke(int vrh, const std::string& natpisPokretanja);
    // Any row of the frame: a label over an edit.
    TEdit* NatpisIPolje(const std::string& ime, const std::string& natpis, int lijevo, int vrh, int sirina);

    // The code typed in edDokum, checked as the frame promises.
    int ProvjeriDokument();
    // The name of a GL document code in "dokum_gk", empty when unknown.
    std::string NazivDokumenta(const std::string& sifra);
    // The question box is answered by the caller; the wait window's text is the run's.
    static void Obavijest(const std::string& poruka);

    TData citanje_;  // numbering, the sums, the checks and names
    TData pisanje_;  // the posting written
};

}  // namespace kontaro
