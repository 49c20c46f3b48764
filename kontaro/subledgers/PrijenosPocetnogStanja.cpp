// The opening-balance carry-over of a ledger.
#include "kontaro/subledgers/PrijenosPocetnogStanja.h"

#include "kontaro/common/Transakcija.h"
#include "kontaro/common/_0010000Func.h"
#include "kontaro/subledgers/IzracunDokumenta.h"
#include "platform/base/Text.h"

namespace {

void Otvori(TTable& t, const std::string& ime, const std::string& put, const std::string& indeks)
{
    t.SetDatabaseName(put);
    t.SetTableName(ime);
    t.Open();
    if (!indeks.empty()) t.SetIndexName(indeks);
}

// The fields a copy carries over; the others stay empty (the VAT-book fields,
// the supplier's own number, the storno link) and the voucher number becomes 0.
const char* const kPolja[] = {"Dokument",   "Godina",     "Broj",          "Datum",         "Partner",
                              "OpisKnj",    "Iznos",      "DatumDosp",     "Zatvaranje",    "GodinaRacuna",
                              "BrojRacuna", "NacinPlacanja", "BrojIzvoda", "DokumTem"};

}  // namespace

bool ImaPocetnoStanje(TTable* dokumenti)
{
    dokumenti->CancelRange();
    if (dokumenti->IndexName() != "brojTemeljnice") dokumenti->SetIndexName("brojTemeljnice");
    dokumenti->Refresh();
    return dokumenti->FindKey({Variant(0)});
}

TPrijenosPocetnogStanja::TPrijenosPocetnogStanja(const StranaSaldakonti& strana, const std::string& putTekuce,
                                                 const std::string& putIzvora)
    : strana_(strana)
{
    const std::string dne = LowerCase(strana.dokumenti), zat = LowerCase(strana.zatvaranja);
    Otvori(tekuciPs_, dne, putTekuce, "brojTemeljnice");
    Otvori(tekuciId_, dne, putTekuce, "dokument_godina_broj");
    Otvori(tekuciUpis_, dne, putTekuce, "");
    Otvori(tekuceZat_, zat, putTekuce, "");
    Otvori(izvor_, dne, putIzvora, "");
    Otvori(izvorVeze_, dne, putIzvora, "dokument_godinarn_brojrn");
    Otvori(izvorRed_, dne, putIzvora, "dokument_godina_broj");
    Otvori(izvorStorno_, dne, putIzvora, "brojstorknj");
    Otvori(izvorZat_, zat, putIzvora, "");
    Otvori(izvorZatRn_, zat, putIzvora, "knjizenjeRn");
    Otvori(izvorZatPl_, zat, putIzvora, "knjizenjePl");
}

TPrijenosPocetnogStanja::~TPrijenosPocetnogStanja() = default;

IshodPrijenosaStanja TPrijenosPocetnogStanja::Prenesi(const TijekPrijenosa& tijek)
{
    tijek_ = tijek;
    ishod_ = {};
    novo_.clear();
    izvorno_.clear();
    Transakcija transakcija(&tekuciUpis_);
    try {
        tekuciUpis_.Refresh();
        tekuciUpis_.Last();
        zadnjeKnjizenje_ = tekuciUpis_.IsEmpty() ? 0 : tekuciUpis_.FieldByName("Knjizenje")->AsInteger();
        Prolaz1();
        for (int ponavljanje = 1;; ++ponavljanje) {
            ishod_.prolazaDrugog = ponavljanje;
            if (tijek_.pocetak) tijek_.pocetak(2, ponavljanje, -1);
            if (!Prolaz2()) break;
        }
        Prolaz3();
    } catch (...) {
        for (TTable* t : {&tekuciUpis_, &tekuceZat_})
            if (t->State() == dsInsert) t->Cancel();
        throw;
    }
    transakcija.Potvrdi();
    return ishod_;
}

void TPrijenosPocetnogStanja::Prolaz1()
{
    izvor_.Refresh();
    if (tijek_.pocetak) tijek_.pocetak(1, 0, izvor_.RecordCount());
    TField* dokument = izvor_.FieldByName("Dokument");
    for (izvor_.First(); !izvor_.Eof(); izvor_.Next()) {
        if (tijek_.korak) tijek_.korak();
        if (dokument->AsInteger() == vdStorno) continue;
        // The matched sum on the document's own side.
        const bool stranaRacuna = izvor_.FieldByName("DokumTem")->AsInteger() == strana_.temeljnicaRacuna;
        TTable* z = stranaRacuna ? &izvorZatRn_ : &izvorZatPl_;
        if (z->IndexName() != (stranaRacuna ? "knjizenjeRn" : "knjizenjePl"))
            z->SetIndexName(stranaRacuna ? "knjizenjeRn" : "knjizenjePl");
        const Currency zatvoreno = ZbrojZatvaranja(z, izvor_.FieldByName("Knjizenje")->AsInteger());
        z->CancelRange();
        if (zatvoreno != IznosPolja(izvor_.FieldByName("Iznos")))
            PrenesiDokument(dokument->Value(), izvor_.FieldByName("Godina")->Value(), izvor_.FieldByName("Broj")->Value());
    }
}

bool TPrijenosPocetnogStanja::Prolaz2()
{
    bool novi = false;
    tekuciPs_.CancelRange();
    tekuciPs_.Refresh();
    tekuciPs_.SetRange({Variant(0)}, {Variant(0)});
    TField* dokument = tekuciPs_.FieldByName("Dokument");
    for (tekuciPs_.First(); !tekuciPs_.Eof(); tekuciPs_.Next()) {
        if (tijek_.korak) tijek_.korak();
        const int vrsta = int(dokument->AsInteger());
        const Variant godina = tekuciPs_.FieldByName("Godina")->Value(), broj = tekuciPs_.FieldByName("Broj")->Value();
        if (vrsta == vdObavijest)
            novi |= PrenesiDokument(Variant(vdRacun), tekuciPs_.FieldByName("GodinaRacuna")->Value(),
                                    tekuciPs_.FieldByName("BrojRacuna")->Value());
        if (vrsta == vdRacun) {
            izvorVeze_.CancelRange();
            izvorVeze_.SetRange({Variant(vdObavijest), godina, broj}, {Variant(vdObavijest), godina, broj});
            std::vector<std::pair<Variant, Variant>> obavijesti;
            for (izvorVeze_.First(); !izvorVeze_.Eof(); izvorVeze_.Next())
                obavijesti.emplace_back(izvorVeze_.FieldByName("Godina")->Value(), izvorVeze_.FieldByName("Broj")->Value());
            for (const auto& [g, b] : obavijesti) novi |= PrenesiDokument(Variant(vdObavijest), g, b);
        }
        // The other sides of its matchings: those of the very document it was copied from
        // (a cancelled document sharing its identity keeps its own).
        const bool stranaRacuna = tekuciPs_.FieldByName("DokumTem")->AsInteger() == strana_.temeljnicaRacuna;
        TTable* z = stranaRacuna ? &izvorZatRn_ : &izvorZatPl_;
        const char* indeks = stranaRacuna ? "knjizenjeRn" : "knjizenjePl";
        if (z->IndexName() != indeks) z->SetIndexName(indeks);
        const auto izvorno = izvorno_.find(tekuciPs_.FieldByName("Knjizenje")->AsInteger());
        if (izvorno == izvorno_.end()) continue;
        z->CancelRange();
        z->SetRange({Variant(izvorno->second)}, {Variant(izvorno->second)});
        const char* s = stranaRacuna ? "Pl" : "Rn";
        std::vector<std::tuple<Variant, Variant, Variant>> druge;
        for (z->First(); !z->Eof(); z->Next())
            druge.emplace_back(z->FieldByName(std::string("Dokument") + s)->Value(),
                               z->FieldByName(std::string("Godina") + s)->Value(),
                               z->FieldByName(std::string("Broj") + s)->Value());
        z->CancelRange();
        for (const auto& [d, g, b] : druge) novi |= PrenesiDokument(d, g, b);
    }
    tekuciPs_.CancelRange();
    return novi;
}

void TPrijenosPocetnogStanja::Prolaz3()
{
    izvorZat_.Refresh();
    if (tijek_.pocetak) tijek_.pocetak(3, 0, izvorZat_.RecordCount());
    for (izvorZat_.First(); !izvorZat_.Eof(); izvorZat_.Next()) {
        if (tijek_.korak) tijek_.korak();
        // Both sides by the documents copied: a matching of a document left behind stays behind.
        const auto rn = novo_.find(izvorZat_.FieldByName("KnjizenjeRn")->AsInteger());
        if (rn == novo_.end()) continue;
        const auto pl = novo_.find(izvorZat_.FieldByName("KnjizenjePl")->AsInteger());
        if (pl == novo_.end()) continue;
        tekuceZat_.Append();
        for (const char* polje : {"DokumentRn", "GodinaRn", "BrojRn", "DokumentPl", "GodinaPl", "BrojPl", "Iznos"})
            tekuceZat_.FieldByName(polje)->SetValue(izvorZat_.FieldByName(polje)->Value());
        tekuceZat_.FieldByName("KnjizenjeRn")->SetAsInteger(rn->second);
        tekuceZat_.FieldByName("KnjizenjePl")->SetAsInteger(pl->second);
        tekuceZat_.Post();
        ++ishod_.zatvaranja;
    }
}

bool TPrijenosPocetnogStanja::PrenesiDokument(const Variant& dokument, const Variant& godina, const Variant& broj)
{
    if (dokument.IsNull() || godina.IsNull() || broj.IsNull()) return false;
    if (tekuciId_.FindKey({dokument, godina, broj})) return false;
    if (!NadjiDokument(&izvorRed_, &izvorStorno_, int(dokument.AsInteger()), godina, broj)) return false;
    if (Storniran(&izvorStorno_, izvorRed_.FieldByName("Knjizenje")->AsInteger())) return false;
    tekuciUpis_.Append();
    tekuciUpis_.FieldByName("Knjizenje")->SetAsInteger(++zadnjeKnjizenje_);
    for (const char* polje : kPolja) tekuciUpis_.FieldByName(polje)->SetValue(izvorRed_.FieldByName(polje)->Value());
    tekuciUpis_.FieldByName("BrojTemeljnice")->SetAsInteger(0);
    tekuciUpis_.Post();
    const std::int64_t izvorno = izvorRed_.FieldByName("Knjizenje")->AsInteger();
    novo_[izvorno] = zadnjeKnjizenje_;
    izvorno_[zadnjeKnjizenje_] = izvorno;
    ++ishod_.dokumenata;
    if (tijek_.preneseno) tijek_.preneseno(ishod_.dokumenata);
    return true;
}
