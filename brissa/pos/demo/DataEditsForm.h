/*
 * Builds an article-entry form whose controls all work on two linked tables: the articles, and the
 * tariffs that follow the current article. UnosTablice sets up the tables and their sources
 * without opening them, and TUnosForma binds its edits to those sources and registers the tables
 * with the form base. Once the form has been shown and its tables are open, Povezi must be called,
 * because it looks up fields by name. NapuniArtikleITarife rebuilds both tables on disk and
 * belongs before all of that. The form has to be deleted before the UnosTablice it was given.
 */
#pragma once
// A small register on the program's articles and tax tariffs, built on the
// form base, with one of each data-aware edit: the code edit chosen by the
// test on SIFRA, a name and a price, the tariff combo (POR_RN.DB by CODE,
// showing TARIFA), the tariff's name, a percentage and a number edit, and
// the new-record button. The tests drive it; brissa_edits_demo shows it.

#include "brissa/components/DataFolders.h"
#include "brissa/components/FormBase.h"
#include "brissa/components/KeyEdits.h"
#include "brissa/components/LookupCombos.h"
#include "brissa/components/TableRoutines.h"
#include "brissa/components/ValueEdits.h"
#include "brissa/components/MyTable.h"
#include "brissa/pos/Schema.h"
#include "platform/db/Table.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <string>

namespace brissa {

// The register's tables; they outlive the form (its controls hold links to them).
struct UnosTablice {
    UnosTablice()
    {
        tArt = std::make_unique<TMyTable>();
        tArt->Name = "tArt";
        tArt->SetDatabaseName("Lokal");
        tArt->SetTableName("ART_RN.DB");
        tArt->SetIndexFieldNames("NAZIV");
        sArt = std::make_unique<TDataSource>(tArt.get());
        tPorez = std::make_unique<TMyTable>();
        tPorez->Name = "tPorez";
        tPorez->SetDatabaseName("Global");
        tPorez->SetTableName("POR_RN.DB");
        tPorez->SetIndexFieldNames("CODE");
        // The tariff table becomes a detail of the articles: its CODE index is matched with the
        // article's TARIFA. On an article with TARIFA 2 it therefore holds the tariff with code 2.
        // sArt has to exist by this point.
        tPorez->SetMasterSource(sArt.get());
        tPorez->SetMasterFields("TARIFA");
        sPorez = std::make_unique<TDataSource>(tPorez.get());
    }
    std::unique_ptr<TMyTable> tArt, tPorez;
    // Declared after the tables, so the sources are destroyed before the datasets they were built
    // on.
    std::unique_ptr<TDataSource> sArt, sPorez;
};

// Sifra needs a data source, a data field, DisplayName and SetFocus, and must be accepted by
// ObradiTipke and PrvaKontrola. Tarifa needs the three lookup setters as well. Another edit class
// can be put to the test by naming it here.
template <class Sifra = TDBKeyField, class Tarifa = TDBLookupField>
class TUnosForma : public TMyFormX {
public:
    TUnosForma(TComponent* owner, UnosTablice& tables)
        : TMyFormX(owner),
          tArt(tables.tArt),
          tPorez(tables.tPorez),
          sArt(tables.sArt),
          sPorez(tables.sPorez)
    {
        SetName("UnosForma");
        SetCaption("Unos artikala");
        SetBounds(60, 60, 460, 330);
        DodajTablicu(tArt.get());
        DodajTablicu(tPorez.get());

        auto label = [&](const char* text, int top) {
            // The label sits 3 pixels below the top of its row's edit, so that the two texts line
            // up: row 40 gives a label at 43.
            auto* l = MakeControl<TLabel>(this, this, std::string("l") + text, 10, top + 3, 120, 18);
            l->SetCaption(text);
        };
        label("Šifra artikla", 10);
        eSifra = MakeControl<Sifra>(this, this, "eSifra", 140, 10, 120, 21);
        eSifra->SetDataSource(sArt.get());
        eSifra->SetDataField("Sifra");
        eSifra->DisplayName = "Šifra artikla";
        label("Naziv artikla", 40);
        eNaziv = MakeControl<TDBVar>(this, this, "eNaziv", 140, 40, 290, 21);
        eNaziv->SetDataSource(sArt.get());
        eNaziv->SetDataField("Naziv");
        label("Tarifa poreza", 70);
        cTarifa = MakeControl<Tarifa>(this, this, "cTarifaPoreza", 140, 70, 90, 21);
        cTarifa->SetDataSource(sArt.get());
        cTarifa->SetDataField("Tarifa");
        // The article stores the tariff's Code while the user sees its Tarifa text. With the rows
        // of NapuniArtikleITarife, "Kruh" stores 2 and shows "10".
        cTarifa->SetLookupSource(sPorez.get());
        cTarifa->SetLookupField("Code");
        cTarifa->SetLookupDisplay("Tarifa");
        cTarifa->DisplayName = "Tarifni broj poreza";
        eTarifaIme = MakeControl<TDBName>(this, this, "eTarifaIme", 240, 70, 190, 21);
        // Bound to the tariff source and not to the articles, so the name changes through the
        // master link when the current article does.
        eTarifaIme->SetDataSource(sPorez.get());
        eTarifaIme->SetDataField("Naziv");
        label("VPC", 100);
        eCijena1 = MakeControl<TDBVar>(this, this, "eCijena1", 140, 100, 120, 21);
        eCijena1->SetDataSource(sArt.get());
        eCijena1->SetDataField("Cijena1");
        label("Marža %", 130);
        ePostotak = MakeControl<TDBVarP>(this, this, "ePostotak", 140, 130, 120, 21);
        ePostotak->SetDataSource(sArt.get());
        ePostotak->SetDataField("Porez");
        label("Iznos marže", 160);
        eIznos = MakeControl<TDBVarN>(this, this, "eIznos", 140, 160, 120, 21);
        eIznos->SetDataSource(sArt.get());
        eIznos->SetDataField("Cijena2");
        bNovi = MakeControl<TMyBitBtn>(this, this, "bNovi", 140, 200, 120, 28);
        bNovi->SetCaption("Novi artikl");
        bNovi->OnClick = [this](TObject*) {
            // The record is added first, so that the code typed after the focus moves goes into
            // the new article.
            DodajNoviZapis(tArt.get());
            eSifra->SetFocus();
        };
        OnKeyDown = [this](TObject*, WORD& k, TShiftState s) { ObradiTipke(this, k, s, eSifra, bNovi, false); };
        // What reading the form file ends with.
        for (int i = 0; i < ComponentCount(); ++i) {
            // VCL calls Loaded after streaming a form, but these controls are made in code, so it
            // is called by hand. It has to wait until the sources and field names above are set.
            // Plain labels match none of the casts.
            if (auto* k = dynamic_cast<TDBKodEdit*>(Components(i))) k->Loaded();
            if (auto* v = dynamic_cast<TDBVrijednost*>(Components(i))) v->Loaded();
            if (auto* l = dynamic_cast<TDBLookupKod*>(Components(i))) l->Loaded();
        }
        ZavrsiKreiranje();
        PrvaKontrola = eSifra;  // entered once the form shows, its tables open
    }
    // The fields exist once the tables are open: the results are bound then.
    void Povezi()
    {
        tArt->FieldByName("Porez")->Tag = 0;  // here the percentage: no amount format
        // Both edits start from Cijena1, and each one's result is the field the other is bound to:
        // ePostotak edits Porez and results in Cijena2, eIznos edits Cijena2 and results in Porez.
        ePostotak->Field_Base = tArt->FieldByName("Cijena1");
        ePostotak->Field_Res = tArt->FieldByName("Cijena2");
        eIznos->Field_Base = tArt->FieldByName("Cijena1");
        eIznos->Field_Res = tArt->FieldByName("Porez");
    }

    // References to the caller's unique_ptrs, not copies: the UnosTablice passed in must neither
    // move nor die while the form lives.
    std::unique_ptr<TMyTable>& tArt;
    std::unique_ptr<TMyTable>& tPorez;
    std::unique_ptr<TDataSource>& sArt;
    std::unique_ptr<TDataSource>& sPorez;
    // The controls are created with the form as owner, so these pointers are never deleted here.
    Sifra* eSifra;
    TDBVar* eNaziv;
    Tarifa* cTarifa;
    TDBName* eTarifaIme;
    TDBVar* eCijena1;
    TDBVarP* ePostotak;
    TDBVarN* eIznos;
    TMyBitBtn* bNovi;
};

// The articles and tariffs the tests start from.
inline void NapuniArtikleITarife(const std::string& lokal, const std::string& global, bool articles = true)
{
    for (auto [folder, name] : {std::pair{lokal, "ART_RN"}, std::pair{global, "POR_RN"}}) {
        // Old tables are dropped so that each call starts from the same rows and the tariff
        // numbering starts afresh.
        TTable old;
        old.SetDatabaseName(folder);
        old.SetTableName(name);
        if (old.Exists()) old.DeleteTable();
    }
    // Both tables are gone by now, so these calls have to recreate them before the opens below.
    OdrzavanjeLokal(lokal, "ART_RN.DB", 0);
    OdrzavanjeGlobal(global, "POR_RN.DB", 0);
    TTable porez;
    porez.SetDatabaseName(global);
    porez.SetTableName("POR_RN");
    porez.Open();
    struct T {
        const char* tarifa;
        const char* naziv;
        double stopa;
    } tariffs[] = {{"22", "Opća stopa", 22}, {"10", "Snižena stopa", 10}, {"0", "Oslobođeno", 0}};
    for (const T& r : tariffs) {  // codes 1, 2, 3
        // Code is not written here but left to the table. The articles below count on this order:
        // "Mlijeko" with 1 gets the 22 rate, "Kruh" with 2 the 10 rate.
        porez.Append();
        porez.FieldByName("Tarifa")->SetAsString(r.tarifa);
        porez.FieldByName("Naziv")->SetAsString(r.naziv);
        porez.FieldByName("Stopa3")->SetAsFloat(r.stopa);
        porez.Post();
    }
    // With articles false, ART_RN has still been recreated above and simply stays empty.
    if (!articles) return;
    TTable t;
    t.SetDatabaseName(lokal);
    t.SetTableName("ART_RN");
    t.Open();
    struct A {
        const char* sifra;
        const char* naziv;
        int tarifa;
    } rows[] = {{"10", "Mlijeko", 1}, {"20", "Kruh", 2}, {"30", "Sol", 1}};
    for (const A& a : rows) {
        t.Append();
        t.FieldByName("Sifra")->SetAsString(a.sifra);
        t.FieldByName("Naziv")->SetAsString(a.naziv);
        t.FieldByName("Tarifa")->SetAsInteger(a.tarifa);
        t.Post();
    }
}

}  // namespace brissa
