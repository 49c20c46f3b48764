#pragma once
// The fixture of the registers' window tests: the installed tree's resources
// and paths, with the shared directory replaced by a scratch one holding the
// code-list, switch and lock tables, empty; helpers add catalogue rows and values.

#include "kontaro/common/testing/LjuskaTest.h"
#include "kontaro/common/testing/OdgovorPoruci.h"
#include "kontaro/common/testing/ZatvaranjeProzora.h"
#include "kontaro/common/Registar.h"
#include "kontaro/common/_0002000Preview.h"
#include "platform/db/Table.h"
#include "platform/testing/DialogScript.h"
#include "platform/vcl/VclTesting.h"

#include <string>

namespace kontaro {

// A window of another module on the pattern, with a currency code field
// (the exchange rates' table; the test makes it).
class TfmSaValutom : public TfmRegistar {
public:
    explicit TfmSaValutom(TComponent* o) : TfmRegistar(o, Opis())
    {
        SetCaption("Tečajna lista");
        valuta = DodajSifruPopisa("Valuta", "Valuta", 140, 12, "valuta");
        DodajPolje("Tecaj", "Tečaj", 140, 40, 100);
        PostaviStanje();
    }
    static OpisRegistra Opis()
    {
        OpisRegistra o;
        o.tablica = "Tecaj";
        o.put = PutSkupne;
        o.primarni = {"Tecaj", "Valuta", "Datum"};
        o.numerira = false;
        o.velicina = 0;
        return o;
    }
    PoljeSifre valuta;
};

class RegistriTest : public LjuskaTest {
protected:
    void SetUp() override
    {
        LjuskaTest::SetUp();
        KreirajTablice(skupne_, {"pop_sif.db", "vri_sif.db", "prekid.db", "vri_prekid.db", "_lockSkupne", "partneri"});
        PutSkupne = skupne_.Path();
        KreirajTablice(sistem_, {"sistem.DB", "sound"});
        PutSistem = sistem_.Path();
        KreirajTablice(firma_, {"prekidPar.db", "vri_prekidPar.db", "_lockSkupnePar"});
        PutSkupnePar = firma_.Path();
    }
    // A row of a table on its directory, fields by name.
    static void DodajRed(TTable* t, const std::string& put,
                         std::initializer_list<std::pair<const char*, Variant>> polja)
    {
        OtvoriTablicu(t, put);
        t->Append();
        for (const auto& [polje, vrijednost] : polja) t->FieldByName(polje)->SetValue(vrijednost);
        t->Post();
    }
    void TearDown() override
    {
        ZatvoriProzore();
        LjuskaTest::TearDown();
    }
    // Every window left open by the test goes (edits dropped).
    static void ZatvoriProzore() { ZatvoriProzoreTesta(); }
    // The report preview last opened, or null.
    static Tfm0002000Preview* OtvoreniPregled()
    {
        Tfm0002000Preview* pregled = nullptr;
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* p = dynamic_cast<Tfm0002000Preview*>(Screen->Forms(i))) pregled = p;
        return pregled;
    }
    struct Popis {
        std::string sifrarnik, naziv;
        int korisnikPrvi = 0;
        bool skrNaziv = false, konto = false, tekst = false, tip = false;
        bool zasticenUnos = false, zasticenIzmjena = false, zasticenBrisanje = false;
    };
    void DodajPopis(const Popis& p)
    {
        TData d;
        OtvoriTablicu(d.taPop_sif, PutSkupne);
        d.taPop_sif->Append();
        d.taPop_sifSifrarnik->SetAsString(p.sifrarnik);
        d.taPop_sifNaziv->SetAsString(p.naziv);
        d.taPop_sifKorisnik_prvi->SetAsInteger(p.korisnikPrvi);
        d.taPop_sifLskr_naziv->SetAsBoolean(p.skrNaziv);
        d.taPop_sifLkonto->SetAsBoolean(p.konto);
        d.taPop_sifLtekst->SetAsBoolean(p.tekst);
        d.taPop_sifLTip->SetAsBoolean(p.tip);
        d.taPop_sifZasticen_unos->SetAsBoolean(p.zasticenUnos);
        d.taPop_sifZasticen_izmjena->SetAsBoolean(p.zasticenIzmjena);
        d.taPop_sifZasticen_brisanje->SetAsBoolean(p.zasticenBrisanje);
        d.taPop_sifHelpContext->SetAsInteger(0);
        d.taPop_sif->Post();
    }
    void DodajVrijednost(const std::string& sifrarnik, int sifra, const std::string& naziv, bool zasticen = false,
                         const std::string& tekst = "", const std::string& skrNaziv = "")
    {
        TData d;
        OtvoriTablicu(d.taVri_sif, PutSkupne);
        d.taVri_sif->Append();
        d.taVri_sifSifrarnik->SetAsString(sifrarnik);
        d.taVri_sifSifra->SetAsInteger(sifra);
        d.taVri_sifNaziv->SetAsString(naziv);
        d.taVri_sifZasticen->SetAsBoolean(zasticen);
        d.taVri_sifTip->SetAsInteger(0);
        d.taVri_sifSkr_naziv->SetAsString(skrNaziv);
        if (!tekst.empty()) d.taVri_sifTekst->SetAsString(tekst);
        d.taVri_sif->Post();
    }
    // Types into an entry field as a person would: focus, select all, type.
    static void Upisi(TfmRegistar* r, const std::string& polje, const std::string& tekst)
    {
        TDBEdit* edit = r->Polje(polje);
        ASSERT_NE(edit, nullptr) << polje;
        ASSERT_TRUE(vcltest::Click(edit));
        edit->SelectAll();
        vcltest::TypeText(tekst.empty() ? std::string("\b") : tekst);
    }

    ScratchDir skupne_, sistem_, firma_;
};

}  // namespace kontaro
