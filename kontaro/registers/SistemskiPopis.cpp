// The plain register of a system-directory table keyed by its name (`naziv`): the settings and the
// event sounds.
#include "kontaro/registers/SistemskiPopis.h"

#include "platform/db/Table.h"

namespace kontaro {

namespace {
// The description is built by a free function because the base constructor needs it complete
// before this class has any members.
OpisRegistra OpisPopisa(const std::string& tablica, const std::string& naslov, const std::string& indeks, int velicina)
{
    OpisRegistra o;
    o.tablica = tablica;
    o.put = PutSistem;
    o.naslov = naslov;
    o.primarni = {"naziv"};
    o.kljuc = "naziv";
    o.naziv = "naziv";
    o.indeks = indeks;
    o.trazenje = {{"naziv", ""}};
    o.trazenjePolje = false;
    o.imeTrazenja = "edTraziNaziv";
    o.velicina = velicina;
    o.Jednostavan();
    return o;
}
}  // namespace

TfmSistemskiPopis::TfmSistemskiPopis(TComponent* AOwner, const std::string& tablica, const std::string& naslov,
                                     const std::string& indeks, int velicina, std::string vrstaPoruke)
    : TfmRegistar(AOwner, OpisPopisa(tablica, naslov, indeks, velicina)),
      vrstaPoruke_(std::move(vrstaPoruke))
{
    // An empty string, not an empty variant, so Provjere compares text with text.
    StaraSifra = Variant(std::string());
}

void TfmSistemskiPopis::Provjere()
{
    const std::string naziv = Uredjivanje()->FieldByName("naziv")->AsString();
    if (naziv.empty()) Odbij("Niste upisali podatak", Polje("naziv"), {"", vrstaPoruke_});
    // An unchanged name skips the search, since the record would otherwise find itself and count
    // as a duplicate.
    if (!(Variant(naziv) == StaraSifra) && PostojiKljuc(Trazenje(), "", {Variant(naziv)}))
        Odbij("Naziv već postoji", Polje("naziv"), {"", vrstaPoruke_});
}

void TfmSistemskiPopis::Trazi(const std::string& tekst)
{
    TTable* t = Trazenje();
    // The nearest name is found on the separate search cursor, then located in the view by its
    // exact value. The view can therefore keep another order, such as the settings'
    // "grupa_skupina_naziv".
    NadjiNajblizi(t, "", {Variant(tekst)});
    Pregled()->Locate("naziv", {t->FieldByName("naziv")->Value()});
}

}  // namespace kontaro
