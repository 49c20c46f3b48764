// The list of cash journals.
#include "kontaro/ledger/_2300400Blag.h"

#include "kontaro/ledger/Blagajna.h"
#include "platform/base/Errors.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Text.h"
#include "platform/vcl/Application.h"

namespace kontaro {

namespace {

// Shows the cash journals in a register that only browses, with the desk's name and the ledger
// state worked out for each row. OpisPopisa configures the base class; the constructor then hides
// the editing buttons, opens the two lookup tables and installs IzracunajDnevnik as the
// calculation handler. Trazi positions the table from Trazenje() first and then brings the
// displayed list to the same record.
const bool registrirana =
    RegistrirajFormu("Tfm2300400Blag", [](TComponent* vlasnik) -> TCustomForm* { return new Tfm2300400Blag(vlasnik); });

OpisRegistra OpisPopisa()
{
    OpisRegistra o;
    o.tablica = "Blag";
    o.put = PutGodine;
    o.naslov = "Pregled blagajničkih dnevnika";
    o.primarni = {"Sifblag", "Brdnev"};
    o.numerira = false;
    o.indeks = "sifblag_brdnev";
    // Trazi switches on the position in this list, so the order here must match its cases. All
    // three searches use one index and differ only in the key they build.
    o.trazenje = {{"dnevnik (za tekuću blagajnu)", "sifblag_brdnev"},
                  {"blagajnu po nazivu", "sifblag_brdnev"},
                  {"blagajnu po šifri", "sifblag_brdnev"}};
    o.velicina = 0;
    o.odabirSve = true;
    o.zatvaranjeUvijek = true;
    return o;
}

}  // namespace

Tfm2300400Blag::Tfm2300400Blag(TComponent* AOwner) : TfmRegistar(AOwner, OpisPopisa())
{
    (void)registrirana;
    SetBounds(0, 0, 720, 480);
    OtvoriTablice({pregled_.taVri_sif}, PutSkupne);
    OtvoriTablice({pregled_.taDneGk}, PutGodine);
    for (TControl* c :
         std::initializer_list<TControl*>{bbUnos, bbIzmjena, bbBrisanje, bbSpremi, bbSpremisljedeci, bbOdustani})
        c->SetVisible(false);
    // The three buttons left visible close up to the left edge, 64 pixels apart.
    bbIspis->SetLeft(4);
    bbIzlaz->SetLeft(68);
    bbPrijenos->SetLeft(132);
    tsEkran->TabVisible = false;
    cbTrazi->SetWidth(200);
    edTrazi->SetLeft(cbTrazi->Left() + 206);
    StupciPregleda(DBGrid1,
                   {{"cfsifblagnaziv", "Blagajna", 180},
                    {"Brdnev", "Dnevnik", 60},
                    {"Pocetak", "Početak", 80},
                    {"Kraj", "Kraj", 80},
                    {"PrometUlaza", "Primitak", 100},
                    {"PrometIzlaza", "Izdatak", 100},
                    {"cfPrenesen", "Prenesen", 60}});
    // The handler reads taVri_sif and taDneGk, so both are opened above. The base class has
    // already opened the journals without it; the Refresh makes the rows pass through it.
    pregled_.taBlag->OnCalcFields = [this](TDataSet&) { IzracunajDnevnik(); };
    pregled_.taBlag->Refresh();
    sb->Panels()[0].Text = "Pregled";
    if (Screen->Width() < 810) {
        try {
            VelicinaForme(this, 3);
        } catch (const EAbort&) {
            return;  // maximised: the set-up ends here
        }
    }
    pregled_.taBlag->Last();
}

Tfm2300400Blag::~Tfm2300400Blag()
{
    // The handler captures this, so it is removed while the window still exists.
    pregled_.taBlag->OnCalcFields = nullptr;
}

void Tfm2300400Blag::IzracunajDnevnik()
{
    TTable* b = pregled_.taBlag;
    try {
        const int sifblag = int(b->FieldByName("Sifblag")->AsInteger());
        const int brdnev = int(b->FieldByName("Brdnev")->AsInteger());
        const SifraBlagajne blagajna = CitajBlagajnu(pregled_.taVri_sif, sifblag);
        b->FieldByName("cfsifblagnaziv")
            ->SetAsString(blagajna.postoji ? std::to_string(sifblag) + " " + blagajna.naziv : "");
        // A journal counts as transferred when the ledger has a heading under desk, year and
        // journal number: journal 12 of desk 3 in 2024 is sought as 3, 2024, 12.
        const bool prenesen = NadjiPoIndeksu(pregled_.taDneGk,
                                             "dokument_godina_broj",
                                             {Variant(sifblag), Variant(TekstUBroj(TekucaGodina)), Variant(brdnev)});
        // Journal 0 is tested first, so it shows "PS" whatever the ledger lookup found.
        b->FieldByName("cfPrenesen")->SetAsString(brdnev == 0 ? "PS" : prenesen ? "DA" : "ne");
    } catch (const std::exception&) {
        // a row the lists cannot name stays unnamed
    }
}

void Tfm2300400Blag::NakonAktiviranja()
{
    // Turnovers saved and journals transferred meanwhile show at once.
    pregled_.taDneGk->Refresh();
    // Both lookup tables are re-read before the list, because recalculating its rows reads them.
    pregled_.taVri_sif->Refresh();
    Pregled()->Refresh();
}

void Tfm2300400Blag::NakonStanja(bool)
{
    sb->Panels()[0].Text = "Pregled";
}

void Tfm2300400Blag::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    t->Refresh();
    switch (cbTrazi->ItemIndex()) {
        case 0:
            // The desk comes from the current row and only the number is typed: on desk 3, "12"
            // seeks 3, 12.
            NadjiNajblizi(
                t, "sifblag_brdnev", {Pregled()->FieldByName("Sifblag")->Value(), Variant(TekstUBroj(Trim(tekst)))});
            break;
        case 1: {
            TTable* vri = pregled_.taVri_sif;
            NadjiNajblizi(vri, "sifrarnik_naziv", {Variant("dokum_gk"), Variant(tekst)});
            if (vri->Eof()) return;
            // The key holds the desk alone, so the search is for the desk's journals without
            // naming a number.
            NadjiNajblizi(t, "sifblag_brdnev", {vri->FieldByName("Sifra")->Value()});
            break;
        }
        case 2: NadjiNajblizi(t, "sifblag_brdnev", {Variant(TekstUBroj(Trim(tekst)))}); break;
        default: return;
    }
    if (t->Eof()) return;
    // Record carries the position over from the search table; when the search ran past the end,
    // the list has stayed where it was.
    Pregled()->Locate("Record", {t->FieldByName("Record")->Value()});
}

Variant Tfm2300400Blag::IzabraniKljuc()
{
    return Pregled()->FieldByName("Record")->Value();
}

void Tfm2300400Blag::Ispis()
{
    Pozovi2300300BlagRepUpit(0);
}

}  // namespace kontaro
