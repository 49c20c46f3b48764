#pragma once
// The code-list import TPrArt: the articles (DUDE_ART.DB) and tax tariffs
// (POR_RN.DB) of another program, from a diskette or a folder (`Medij`),
// either merged into the register's articles or replacing them; the tariffs
// are always replaced. Opened by the owner after an authorised login.
//
// Nothing changes until both files of the medium are read and their fields
// checked, nor while another copy of the program holds the articles or the
// tariffs open. Page 0 waits, page 1 copies, page 2 merges; the window closes
// at the end of a run that got past the diskette question.

#include "brissa/components/FormBase.h"
#include "brissa/components/MyTable.h"
#include "platform/vcl/Notebook.h"

#include <memory>

namespace brissa {

class TPrArt : public TMyFormX {
public:
    explicit TPrArt(TComponent* AOwner);
    ~TPrArt() override;

    TNotebook* Notebook;
    TMyBitBtn* bKopiranje;
    std::unique_ptr<TMyTable> tArt, tArt2;

    void bKopiranjeClick(TObject* Sender);

private:
    bool Prenesi(bool spajanje);
};

extern TPrArt* PrArt;

// Opens the import after an authorised login (freely while no authorised user exists).
void PrikaziPrijem(TForm* caller);

}  // namespace brissa
