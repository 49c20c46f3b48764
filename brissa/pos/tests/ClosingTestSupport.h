#pragma once
// Receipts left in the receipt tables as the sale screen writes them, the
// code lists the closings look up (payment kinds, tariffs, users,
// articles), and the summary rows read back by their keys.

#include "PosTestSupport.h"

#include "brissa/pos/Konfiguracija.h"
#include "brissa/pos/Lozinke.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/dde/ReceiptProtocol.h"
#include "platform/dde/testing/ScriptedDdeServer.h"

#include <map>
#include <optional>

namespace brissa {

struct TestStavka {
    int artikl;
    double kolicina, cijena1, vrijednost, porez;
    int tarifa = 1;
    int vrsta = 1;
};

struct TestRacun {
    int broj;
    double vrijednost, gotovina;
    int placanje = 1;
    std::string vrsta = "I";
    bool storno = false;
    std::vector<TestStavka> stavke = {};
    int operater = 1;
    TDateTime datum = EncodeDate(2026, 12, 18);
};

inline TTable& Otvorena(TTable& t, const std::string& folder, const std::string& name, const std::string& index = "")
{
    t.SetDatabaseName(folder);
    t.SetTableName(name);
    if (!index.empty()) t.SetIndexFieldNames(index);
    t.Open();
    return t;
}

// Payment kinds 1 "01" Gotovina, 2 "02" Kartica; tariffs 1 "PDV25" (25 %)
// and 2 "PP3" (3 % consumption tax, 10 % VAT); users 1 Ana Anić and 2 Ivo
// Ivić (cashiers, passwords ANA and IVO), 3 Vlasnik (owner, GAZDA);
// articles 1 "10" Mlijeko and 2 "11" Kruh.
inline void PopuniSifarnikeZakljucka()
{
    TTable p, t, u, a;
    Otvorena(p, PutanjaGlobal, "PLACANJE");
    p.AppendRecord({Variant(), Variant("01"), Variant("Gotovina")});
    p.AppendRecord({Variant(), Variant("02"), Variant("Kartica")});
    Otvorena(t, PutanjaGlobal, "POR_RN");
    t.AppendRecord({Variant(), Variant("PDV25"), Variant("PDV 25 %"), Variant(), Variant(25.0)});
    t.AppendRecord({Variant(), Variant("PP3"), Variant("PP 3 %, PDV 10 %"), Variant(3.0), Variant(10.0)});
    Otvorena(u, PutanjaLokal, "USERS");
    u.AppendRecord({Variant(), Variant("-1"), Variant("Ana Anić"), Variant(SazetakLozinke("ANA")), Variant(false)});
    u.AppendRecord({Variant(), Variant("-2"), Variant("Ivo Ivić"), Variant(SazetakLozinke("IVO")), Variant(false)});
    u.AppendRecord({Variant(), Variant("-3"), Variant("Vlasnik"), Variant(SazetakLozinke("GAZDA")), Variant(true)});
    Otvorena(a, PutanjaLokal, "ART_RN");
    a.AppendRecord({Variant("10"),
                    Variant("Mlijeko trajno 1 l"),
                    Variant("Mlijeko"),
                    Variant(1),
                    Variant("kom"),
                    Variant(),
                    Variant(1),
                    Variant(8.0),
                    Variant(2.0),
                    Variant(10.0)});
    a.AppendRecord({Variant("11"),
                    Variant("Kruh bijeli 500 g"),
                    Variant("Kruh"),
                    Variant(2),
                    Variant("kom"),
                    Variant(),
                    Variant(2),
                    Variant(5.0),
                    Variant(0.5),
                    Variant(5.5)});
}

inline void UpisiRacune(const std::vector<TestRacun>& racuni)
{
    TTable rn, rns;
    Otvorena(rn, PutanjaLokal, "RN");
    Otvorena(rns, PutanjaLokal, "RNS");
    for (const TestRacun& r : racuni) {
        rn.AppendRecord({Variant(r.broj),
                         Variant::FromDateTime(r.datum),
                         Variant::FromDateTime(0.5),
                         Variant(r.operater),
                         Variant(r.vrsta),
                         Variant(r.storno),
                         Variant(r.placanje),
                         Variant(r.vrijednost),
                         Variant(r.gotovina),
                         Variant(r.vrijednost)});
        int stavka = 0;
        for (const TestStavka& s : r.stavke)
            rns.AppendRecord({Variant(r.broj),
                              Variant(++stavka),
                              Variant(s.vrsta),
                              Variant(s.artikl),
                              Variant(s.tarifa),
                              Variant(),
                              Variant(s.cijena1),
                              Variant("Artikl"),
                              Variant("Artikl"),
                              Variant(s.kolicina),
                              Variant(s.kolicina ? s.vrijednost / s.kolicina : 0),
                              Variant(s.vrijednost),
                              Variant(s.porez)});
    }
}

using Redak = std::map<std::string, double>;

// The numeric fields of the row with `key` on `index` of a local table; none when absent.
inline std::optional<Redak> Red(const std::string& table, const std::string& index, const std::vector<Variant>& key)
{
    TTable t;
    Otvorena(t, PutanjaLokal, table, index);
    if (!t.FindKey(key)) return std::nullopt;
    Redak r;
    for (int i = 0; i < t.FieldCount(); ++i) {
        TField* f = t.Fields(i);
        if (f->DataType() != ftString) r[f->FieldName()] = f->AsFloat();
    }
    return r;
}

inline int Redaka(const std::string& table)
{
    TTable t;
    Otvorena(t, PutanjaLokal, table);
    return t.RecordCount();
}

inline Variant Dan(int y, int m, int d)
{
    return Variant::FromDateTime(EncodeDate(y, m, d));
}

// The text the printer got (command 5), back in UTF-8, each line ending in "\n".
inline std::string Ispisano(const ScriptedDdeServer& server)
{
    std::string out;
    for (const std::string& m : server.Messages())
        if (!m.empty() && static_cast<unsigned char>(m[0]) == 5) out += m.substr(1);
    std::string bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "\xFB\xFD") == 0) {
            bytes += '\n';
            ++i;
        } else {
            bytes += out[i];
        }
    }
    return FromPrinterCodePage(bytes, 2);
}

// The closings' forms over fresh folders holding the code lists above; the
// clock at 20:00 on 19.12.2026, receipts dated by it (ImaDatum off).
class ClosingTest : public PosFormsTest {
protected:
    void SetUp() override
    {
        PosFormsTest::SetUp();
        UseCroatianFormatSettings();
        PostaviPocetnuKonfiguraciju();
        ImaDatum = false;
        OdrzavanjeLokal(PutanjaLokal, "", 0);
        OdrzavanjeGlobal(PutanjaGlobal, "", 0);
        PopuniSifarnikeZakljucka();
        SetFixedNow(EncodeDate(2026, 12, 19) + EncodeTime(20, 0, 0, 0));
    }
    void TearDown() override
    {
        SetFixedNow(std::nullopt);
        PostaviPocetnuKonfiguraciju();
        PosFormsTest::TearDown();
    }
    static void ExpectNotice(DialogScript& script, const std::string& text)
    {
        script.Expect({.kind = "form", .name = "Pitanje", .textContains = text}).Answer(1);
    }
    // A field of a row that must be there.
    static double Polje(const std::optional<Redak>& r, const char* field)
    {
        EXPECT_TRUE(r.has_value()) << field;
        return r ? r->at(field) : -1;
    }
};

}  // namespace brissa
