// The payment kinds' register (PLACANJE.DB): a kind's number as the cashier sees it ("01" is cash)
// and its name.
#include "brissa/pos/PaymentKindsForm.h"

#include "brissa/components/DataFolders.h"
#include "brissa/components/KeyEdits.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/pos/FormOpeners.h"
#include "platform/db/Table.h"

namespace brissa {

TUN_Placanje* UN_Placanje = nullptr;

// The base class is given the table, the database, and the key field, and owns the table and data
// source used below; this constructor adds the fields, the grid and the edits.
TUN_Placanje::TUN_Placanje(TComponent* owner) : TSifarnikForma(owner, "PLACANJE.DB", "Global", "Sifra", true)
{
    SetName("UN_Placanje");
    SetCaption("Unos načina plaćanja");
    SetBounds(0, 0, 380, 322);
    // A borrowed pointer: Tablica keeps ownership, so it must not be deleted here.
    tPlacanje = Tablica.get();
    tPlacanje->Name = "tPlacanje";
    auto* sifra = tPlacanje->AddField<pos::TStringField>("Sifra", 2);
    sifra->DisplayLabel = "Šifra";
    sifra->DisplayWidth = 4;
    sifra->Alignment = TFieldAlignment::taCenter;
    auto* opis = tPlacanje->AddField<pos::TStringField>("Opis", 30);
    opis->DisplayLabel = "Naziv načina plaćanja";
    opis->DisplayWidth = 30;
    tPlacanje->AddField<pos::TAutoIncField>("Code")->Visible = false;
    tPlacanje->AddCalcField<pos::TStringField>("Code2", 24)->Visible = false;

    NapraviMrezu("gArtUn", 8, 8, 364, 180);
    // Mreza is read after NapraviMrezu has run, since this is only a second name for that grid.
    gArtUn = Mreza;
    MakeControl<TLabel>(this, this, "lSifra", 8, 201, 160, 16)->SetCaption("Šifra načina plaćanja");
    eSifra = MakeControl<TDBKeyField>(this, this, "eSifra", 170, 198, 50, 21);
    eSifra->SetDataSource(Izvor.get());
    eSifra->SetDataField("SIFRA");
    eSifra->DisplayName = "Šifra načina plaćanja (broj)";
    MakeControl<TLabel>(this, this, "lNaziv", 8, 227, 160, 16)->SetCaption("Naziv načina plaćanja");
    eNaziv = MakeControl<TDBVar>(this, this, "eNaziv", 170, 224, 200, 21);
    eNaziv->SetDataSource(Izvor.get());
    eNaziv->SetDataField("Opis");
    NapraviGumb("Plaćanje", 130, 260, 120);
    bNovi->OnClick = [this](TObject* s) { bNoviClick(s); };
    NapraviCode2(8, 298);
    OnShow = [this](TObject* s) { FormShow(s); };
    ZavrsiFormu();
}

void TUN_Placanje::FormShow(TObject*)
{
    PrikaziSifarnik();
}

void TUN_Placanje::bNoviClick(TObject*)
{
    NoviZapis(eSifra);
}

void PrikaziPlacanja(TForm* caller)
{
    OtvoriRadnuFormu(UN_Placanje, caller);
}

// Both values written here are ones NadjiVrstuGotovine searches for, the number first and then the
// name. Changing them would leave that search with its fallback of 1.
void UpisiGotovinu()
{
    TTable t;
    t.SetDatabaseName(PutanjaGlobal);
    t.SetTableName("PLACANJE");
    t.Open();
    // Any row at all stops the insert, so a cash kind that was deleted while other kinds remain is
    // not added again.
    if (!t.IsEmpty()) return;
    t.Append();
    t.FieldByName("Sifra")->SetAsString("01");
    t.FieldByName("Opis")->SetAsString("Gotovina");
    // Code is not set here because it is an auto-increment field, filled in by the table when the
    // row is posted.
    t.Post();
}

}  // namespace brissa
