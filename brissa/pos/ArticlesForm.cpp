// The articles' register (ART_RN.DB): codes, names, bar codes, units, the tax tariff (POR_RN.DB)
// and the two prices.
#include "brissa/pos/ArticlesForm.h"

#include "brissa/components/KeyEdits.h"
#include "brissa/components/LookupCombos.h"
#include "brissa/components/Pitanje.h"
#include "brissa/components/PosFields.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/pos/FormOpeners.h"
#include "brissa/pos/Granice.h"
#include "platform/base/Text.h"

#include <type_traits>

namespace brissa {

// Builds the article entry form and keeps an article's wholesale price, tax and retail price
// consistent. The constructor declares the fields, links the tariff table to the current article
// and wires the edits to their handlers. Leaving the wholesale edit after a change works forward
// to the retail price; a changed retail price, VAT rate or tariff works back from the retail
// price. Both paths test the price before writing results, then post the record. Making a new
// article first remembers the current one's tariff and unit, which the new-record handler then
// fills in.
TUN_Artikala* UN_Artikala = nullptr;

namespace {

// Adds one field to the table and sets how it is shown. Only string fields take a size; a null
// label or a width of 0 leaves the field's default.
template <class T>
T* Polje(TMyTable* t, const char* name, const char* label, int width, bool visible = true, int size = 0)
{
    T* f;
    if constexpr (std::is_same_v<T, pos::TStringField>)
        f = t->AddField<T>(name, size);
    else
        f = t->AddField<T>(name);
    if (label) f->DisplayLabel = label;
    if (width) f->DisplayWidth = width;
    f->Visible = visible;
    return f;
}

}  // namespace

TUN_Artikala::TUN_Artikala(TComponent* owner) : TSifarnikForma(owner, "ART_RN.DB", "Lokal", "Sifra", true)
{
    SetName("UN_Artikala");
    SetCaption("Unos artikala");
    SetBounds(0, 0, 600, 446);
    // The base class owns the table; this is only a second, shorter way to reach it.
    tArtUn = Tablica.get();
    tArtUn->Name = "tArtUn";
    // The grid's columns are the visible fields, in this order.
    Polje<pos::TStringField>(tArtUn, "Sifra", "Šifra", 18, true, 40);
    Polje<pos::TStringField>(tArtUn, "Naziv", nullptr, 27, true, 60);
    Polje<pos::TStringField>(tArtUn, "JedMjere", "J. m.", 0, true, 4);
    Polje<pos::TStringField>(tArtUn, "BarCode", "Bar Code", 0, true, 13);
    Polje<pos::TFloatField>(tArtUn, "Cijena2", "Cijena", 0);
    // The fields from here on stay out of the grid but must still be declared, because the edits
    // and the price handlers look them up by name.
    Polje<pos::TStringField>(tArtUn, "NazivK", nullptr, 0, false, 13);
    Polje<pos::TIntegerField>(tArtUn, "Code", nullptr, 0, false);
    Polje<pos::TIntegerField>(tArtUn, "Tarifa", nullptr, 0, false);
    Polje<pos::TFloatField>(tArtUn, "Cijena1", nullptr, 0, false);
    Polje<pos::TFloatField>(tArtUn, "Porez", nullptr, 0, false);
    tArtUn->AddCalcField<pos::TStringField>("Code2", 24)->Visible = false;
    // The handler already on the table is kept and run first, so that the tariff and unit are
    // added to its work instead of replacing it.
    auto newRecord = tArtUn->OnNewRecord;
    tArtUn->OnNewRecord = [this, newRecord](TDataSet& d) {
        newRecord(d);
        tArtUnNewRecord(d);
    };

    tPorez = std::make_unique<TMyTable>();
    tPorez->Name = "tPorez";
    tPorez->SetDatabaseName("Global");
    tPorez->SetTableName("POR_RN.DB");
    tPorez->SetIndexFieldNames("CODE");
    // Master and detail: the current article's TARIFA selects the row of tPorez with the same
    // CODE. StopaPDV relies on this and reads the rate without searching.
    tPorez->SetMasterSource(Izvor.get());
    tPorez->SetMasterFields("TARIFA");
    tPorez->FreeToModify = true;
    DodajTablicu(tPorez.get());
    sPorez = std::make_unique<TDataSource>(tPorez.get());

    NapraviMrezu("gArtUn", 8, 8, 584, 200);
    // Mreza is read only after NapraviMrezu has made the grid.
    gArtUn = Mreza;
    int labels = 0;
    // Numbers the labels in order of creation, so inserting one renames those after it. The 3
    // pixels lower each label against the edit given the same top.
    auto label = [this, &labels](const char* text, int left, int top, int width = 100) {
        MakeControl<TLabel>(this, this, "Label" + std::to_string(++labels), left, top + 3, width, 16)->SetCaption(text);
    };
    auto var = [this](const char* name, const char* field, int left, int top, int width, TDataSource* src) {
        auto* e = MakeControl<TDBVar>(this, this, name, left, top, width, 21);
        e->SetDataSource(src);
        e->SetDataField(field);
        return e;
    };
    constexpr int L = 8, E = 112;
    label("Šifra artikla", L, 218);
    eSifra = MakeControl<TDBKeyField>(this, this, "eSifra", E, 218, 140, 21);
    eSifra->SetDataSource(Izvor.get());
    eSifra->SetDataField("SIFRA");
    eSifra->DisplayName = "Šifra artikla";
    label("Naziv artikla", L, 244);
    eNaziv = var("eNaziv", "Naziv", E, 244, 330, Izvor.get());
    label("Skraćeni naziv", L, 270);
    eNazivK = var("eNazivK", "NazivK", E, 270, 120, Izvor.get());
    label("Bar Code", 250, 270, 60);
    eBarCode = var("eBarCode", "BarCode", 312, 270, 130, Izvor.get());
    eBarCode->MaxLength = 14;
    label("Jed. mjere", L, 296);
    eJedMjere = var("eJedMjere", "JedMjere", E, 296, 60, Izvor.get());
    label("Tarifa poreza", L, 322);
    cTarifaPoreza = MakeControl<TDBLookupField>(this, this, "cTarifaPoreza", E, 322, 90, 21);
    cTarifaPoreza->SetDataSource(Izvor.get());
    // The article stores the tariff's Code, while the user sees the text of the tariff table's own
    // Tarifa field.
    cTarifaPoreza->SetDataField("Tarifa");
    cTarifaPoreza->SetLookupSource(sPorez.get());
    cTarifaPoreza->SetLookupField("Code");
    cTarifaPoreza->SetLookupDisplay("Tarifa");
    cTarifaPoreza->DisplayName = "Tarifni broj poreza";
    eTarifaIme = MakeControl<TDBName>(this, this, "eTarifaIme", 210, 322, 232, 21);
    eTarifaIme->SetDataSource(sPorez.get());
    eTarifaIme->SetDataField("Naziv");
    eTarifaIme->TabStop = false;
    eTarifaIme->Color = clBtnFace;
    label("PDV", L, 348, 40);
    eStopaPDV = var("eStopaPDV", "Stopa3", E, 348, 60, sPorez.get());
    label("%", 176, 348, 12);
    label("Porez na potrošnju", 200, 348, 120);
    eStopaPotrosnja = var("eStopaPotrosnja", "Stopa2", 322, 348, 60, sPorez.get());
    label("%", 386, 348, 12);
    for (TDBVar* e : {eStopaPDV, eStopaPotrosnja}) e->TabStop = false;
    label("VPC", L, 374, 40);
    eCijena1 = var("eCijena1", "Cijena1", E, 374, 120, Izvor.get());
    label("MPC", 250, 374, 40);
    eCijena2 = var("eCijena2", "Cijena2", 312, 374, 130, Izvor.get());

    label("Unosi se:", 460, 218, 120);
    auto kvacica = [this](const char* name, const char* caption, int top) {
        auto* x = MakeControl<TMyCheckBox>(this, this, name, 460, top, 130, 21);
        x->SetCaption(caption);
        // Ticked before the OnClick handlers are attached below, so building the form runs none of
        // them.
        x->SetChecked(true);
        return x;
    };
    xNazivK = kvacica("xNazivK", "Skraćeni naziv", 240);
    xBarCode = kvacica("xBarCode", "Bar Code", 264);
    xVPCijena = kvacica("xVPCijena", "VP Cijena", 288);
    xStope = kvacica("xStope", "Stope poreza", 312);
    xNazivK->OnClick = [this](TObject* s) { xNazivKClick(s); };
    xBarCode->OnClick = [this](TObject* s) { xBarCodeClick(s); };
    xVPCijena->OnClick = [this](TObject* s) { xVPCijenaClick(s); };
    xStope->OnClick = [this](TObject* s) { xStopeClick(s); };

    NapraviGumb("Novi artikl", 250, 410, 120);
    bNovi->OnClick = [this](TObject* s) { bNoviClick(s); };
    NapraviCode2(460, 416);
    eCijena1->OnExitChanged = [this](TObject* s) { eCijena1ExitChanged(s); };
    // These three share one handler because in each case the retail price stands and the wholesale
    // price and tax are worked out again.
    for (auto* e : {static_cast<TNotifyEvent*>(&eCijena2->OnExitChanged),
                    &eStopaPDV->OnExitChanged,
                    &cTarifaPoreza->OnExitChanged})
        *e = [this](TObject* s) { cTarifaExitChanged(s); };
    cTarifaPoreza->OnNew = [this](TDataSet& d) { cTarifaPorezaNew(d); };
    OnShow = [this](TObject* s) { FormShow(s); };
    ZavrsiFormu();
}

void TUN_Artikala::FormShow(TObject*)
{
    PrikaziSifarnik();
    // Forgets the article remembered from an earlier showing, so a first entry into an empty table
    // starts with tariff 0 and no unit.
    tarifa_ = 0;
    jedMjere_.clear();
    xStope->SetChecked(false);
}

void TUN_Artikala::bNoviClick(TObject*)
{
    // Copied before NoviZapis, since afterwards the current record is the new one and the source
    // article can no longer be read. With an empty table the remembered values stay as they are.
    if (tArtUn->Active() && !tArtUn->IsEmpty()) {
        tarifa_ = static_cast<int>(tArtUn->FieldByName("Tarifa")->AsInteger());
        jedMjere_ = Copy(tArtUn->FieldByName("JedMjere")->AsString(), 1, 20);
    }
    xStope->SetChecked(false);
    NoviZapis(eSifra);
}

void TUN_Artikala::tArtUnNewRecord(TDataSet& d)
{
    d.FieldByName("Tarifa")->SetAsInteger(tarifa_);
    d.FieldByName("JedMjere")->SetAsString(jedMjere_);
}

double TUN_Artikala::StopaPDV() const
{
    // Without a tariff, or when no tariff row matches the article's code, the rate is 0, and both
    // price handlers then store a tax of 0.
    if (tArtUn->FieldByName("Tarifa")->AsInteger() == 0 || tPorez->IsEmpty()) return 0;
    return tPorez->FieldByName("Stopa3")->AsFloat();
}

void TUN_Artikala::Zapisi()
{
    if (tArtUn->State() == dsEdit || tArtUn->State() == dsInsert) tArtUn->Post();
}

bool TUN_Artikala::CijenaStane(double cijena)
{
    std::string poruka = ProvjeriCijenu(cijena);
    if (poruka.empty()) return true;
    // Refused as typed: the article keeps the prices it had.
    if (tArtUn->State() == dsEdit || tArtUn->State() == dsInsert) tArtUn->Cancel();
    Poruka(poruka);
    return false;
}

void TUN_Artikala::eCijena1ExitChanged(TObject*)
{
    if (!UrediTablicu(tArtUn)) return;
    TField* vpc = tArtUn->FieldByName("Cijena1");
    TField* porez = tArtUn->FieldByName("Porez");
    double stopa = StopaPDV();
    // The rate is a percentage: a wholesale price of 100 at 25 gives a tax of 25 and a retail
    // price of 125. That sum is tested before the tax or the retail price is written.
    const double iznosPoreza = stopa != 0 ? vpc->AsFloat() * stopa * 0.01 : 0;
    if (!CijenaStane(vpc->AsFloat() + iznosPoreza)) return;
    porez->SetAsFloat(iznosPoreza);
    // The stored (rounded) tax is added, so that the parts add up to the price.
    tArtUn->FieldByName("Cijena2")->SetAsFloat(vpc->AsFloat() + porez->AsFloat());
    Zapisi();
}

void TUN_Artikala::cTarifaExitChanged(TObject*)
{
    // The VAT edit writes to the tariff table, so its change is posted before StopaPDV reads the
    // rate below.
    if (tPorez->State() == dsEdit || tPorez->State() == dsInsert) tPorez->Post();
    if (!UrediTablicu(tArtUn)) return;
    TField* vpc = tArtUn->FieldByName("Cijena1");
    TField* mpc = tArtUn->FieldByName("Cijena2");
    if (!CijenaStane(mpc->AsFloat())) return;
    double stopa = StopaPDV();
    // Takes the tax out of the retail price: 10.00 at 23 percent is 10 / 1.23, stored as 8.13,
    // which leaves 1.87 as tax. At rate 0 both prices are equal.
    vpc->SetAsFloat(stopa != 0 ? mpc->AsFloat() / (stopa * 0.01 + 1) : mpc->AsFloat());
    // The tax is what lies between the stored (rounded) wholesale price and the price.
    tArtUn->FieldByName("Porez")->SetAsFloat(stopa != 0 ? mpc->AsFloat() - vpc->AsFloat() : 0);
    Zapisi();
}

void TUN_Artikala::cTarifaPorezaNew(TDataSet&)
{
    // A new tariff needs its rates typed in; the box's click handler, xStopeClick, is what opens
    // the two rate edits.
    xStope->SetChecked(true);
}

void TUN_Artikala::xStopeClick(TObject*)
{
    // Both rates belong to the tariff row, not the article, so a change made here applies to every
    // article with that tariff.
    for (TWinControl* c : {static_cast<TWinControl*>(eStopaPDV), static_cast<TWinControl*>(eStopaPotrosnja)})
        xStope->Checked() ? OmoguciKontrolu(c) : OnemoguciKontrolu(c);
}

void TUN_Artikala::xBarCodeClick(TObject*)
{
    xBarCode->Checked() ? OmoguciKontrolu(eBarCode) : OnemoguciKontrolu(eBarCode);
}

void TUN_Artikala::xVPCijenaClick(TObject*)
{
    // With the wholesale edit disabled, the retail price is the one typed in, and the wholesale
    // price still follows from it through cTarifaExitChanged.
    xVPCijena->Checked() ? OmoguciKontrolu(eCijena1) : OnemoguciKontrolu(eCijena1);
}

void TUN_Artikala::xNazivKClick(TObject*)
{
    xNazivK->Checked() ? OmoguciKontrolu(eNazivK) : OnemoguciKontrolu(eNazivK);
}

void PrikaziArtikle(TForm* caller)
{
    OtvoriRadnuFormu(UN_Artikala, caller);
}

}  // namespace brissa
