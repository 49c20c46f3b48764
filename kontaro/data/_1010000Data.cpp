// The data module: every table of the suite as a closed table object with its data source and
// persistent fields, made from the table description (Shema.h).
#include "kontaro/data/_1010000Data.h"

#include "platform/db/DbErrors.h"

namespace kontaro {

namespace {

// The description's kind picks a calculated or a stored field, its type the field class. Only
// strings and memos pass on a size.
TField* DodajPolje(TTable& t, const OpisPolja& p)
{
    std::string ime(p.ime);
    bool izracunato = p.vrsta == VrstaPolja::Izracunato;
    // The field class cannot be deduced from the arguments, so each case below names it through an
    // explicit operator() call.
    auto dodaj = [&]<class F>(auto&&... args) -> TField* {
        return izracunato ? static_cast<TField*>(t.AddCalcField<F>(ime, args...))
                          : static_cast<TField*>(t.AddField<F>(ime, args...));
    };
    switch (p.tip) {
        case ftString: return dodaj.template operator()<TStringField>(p.velicina);
        case ftSmallint: return dodaj.template operator()<TSmallintField>();
        case ftInteger: return dodaj.template operator()<TIntegerField>();
        case ftFloat: return dodaj.template operator()<TFloatField>();
        case ftCurrency: return dodaj.template operator()<TCurrencyField>();
        case ftDate: return dodaj.template operator()<TDateField>();
        case ftBoolean: return dodaj.template operator()<TBooleanField>();
        case ftAutoInc: return dodaj.template operator()<TAutoIncField>();
        case ftFmtMemo: return dodaj.template operator()<TMemoField>(p.velicina, ftFmtMemo);
        // DatabaseError must not return: no field pointer follows it.
        default: DatabaseError(t.Name + ": field type without a field class: " + ime);
    }
}

void PostaviPrikaz(TField& f, const OpisPolja& p)
{
    f.DisplayLabel = std::string(p.natpis);
    f.DisplayFormat = std::string(p.prikaz);
    f.EditFormat = std::string(p.uredjivanje);
    f.EditMask = std::string(p.maska);
    f.DisplayWidth = p.sirina;
    // Any other alignment value leaves the field class's own default.
    if (p.poravnanje == Poravnanje::Lijevo) f.Alignment = TFieldAlignment::taLeftJustify;
    if (p.poravnanje == Poravnanje::Desno) f.Alignment = TFieldAlignment::taRightJustify;
    // Money fields show as currency unless the description says otherwise.
    if (auto* broj = dynamic_cast<TFloatField*>(&f); broj && !p.valuta) broj->Currency = false;
}

}  // namespace

// Builds one closed table per description, in the order of TabliceModula. Position i of tablice_
// and of opisi_ belongs to the same table, which Opis depends on, so both must grow together.
Tfm1010000Data::Tfm1010000Data()
{
    for (const OpisTablice& opis : TabliceModula()) {
        auto t = std::make_unique<TTable>();
        t->Name = std::string(opis.komponenta);
        t->Tag = opis.tag;
        if (!opis.tablica.empty()) t->SetTableName(std::string(opis.tablica));
        // A hidden field gets no field object, so it cannot be reached through the persistent
        // fields.
        for (const OpisPolja& p : opis.polja)
            if (p.vrsta != VrstaPolja::Skriveno) PostaviPrikaz(*DodajPolje(*t, p), p);
        if (!opis.izvor.empty()) {
            auto ds = std::make_unique<TDataSource>(t.get());
            ds->Name = std::string(opis.izvor);
            vlastitiIzvori_.push_back(std::move(ds));
        }
        // The plain pointer is taken before the move below, which leaves t null.
        tablice_.push_back(t.get());
        // Keeps the address, not a copy, so the list TabliceModula returns must outlive the
        // module.
        opisi_.push_back(&opis);
        vlastiteTablice_.push_back(std::move(t));
    }
    // Comes last, once every table and source is in the lists that Tablica and Izvor search.
    PoveziKomponente();
}

Tfm1010000Data::~Tfm1010000Data()
{
    // Sources go first so that no table tells a freed source about its closing.
    vlastitiIzvori_.clear();
    // An exception leaving a destructor would end the program, so a failed close is swallowed and
    // the remaining tables still get closed.
    for (auto& t : vlastiteTablice_) {
        try {
            t->Close();
        } catch (...) {}
    }
}

// Finds the table by its address and answers with the description at the same position; a null or
// foreign pointer raises an error.
const OpisTablice& Tfm1010000Data::Opis(const TTable* tablica) const
{
    for (std::size_t i = 0; i < tablice_.size(); ++i)
        if (tablice_[i] == tablica) return *opisi_[i];
    DatabaseError("The table does not belong to this data module");
}

TTable* Tfm1010000Data::Tablica(std::string_view komponenta) const
{
    for (TTable* t : tablice_)
        if (t->Name == komponenta) return t;
    return nullptr;
}

// Also null for a table whose description names no source, since the constructor makes none for
// it.
TDataSource* Tfm1010000Data::Izvor(std::string_view komponenta) const
{
    for (const auto& ds : vlastitiIzvori_)
        if (ds->Name == komponenta) return ds.get();
    return nullptr;
}

}  // namespace kontaro
