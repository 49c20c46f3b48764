// The instructions for working the cash register ("UPUTE ZA RUKOVANJE KASOM"): one read-only text
// filling the form, made once and kept; Esc closes it.
#include "brissa/pos/HelpForm.h"

#include "platform/vcl/Application.h"
#include "platform/win/VirtualKeys.h"

#include <utility>

namespace brissa {

// Assembles the instruction text from headings, paragraphs and a table of key codes, and shows it
// in a form with a single memo. PrikaziUpute makes the form on the first call and shows the same
// one afterwards; the form's constructor takes its text from TekstUputa, which builds it once.
// Pomogni points to the living form and goes back to null when that form is destroyed.
TPomogni* Pomogni = nullptr;

namespace {

// A heading underlined by a row of dashes as long as itself.
std::string Naslov(const std::string& text)
{
    std::size_t columns = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped. "SADRŽAJ" takes 8 bytes, as Ž needs two, but gets 7 dashes.
    for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
    return text + "\r\n" + std::string(columns, '-') + "\r\n";
}

// Appends the sections in the order in which they are read. Every line must end with "\r\n" and
// every section with an empty line, or the next heading runs into the text before it.
std::string Tekst()
{
    // Pairs of the two characters a keyboard sends and the key they stand for; the loop at the end
    // of the text prints them. A pair added here appears in section 9 without any other change.
    const std::pair<const char*, const char*> tipke[] = {
        {"/1", "<F1>"},
        {"/2", "<F2>"},
        {"/4", "<F4>"},
        {"/5", "<F5>"},
        {"/8", "<F8>"},
        {"/9", "<F9>"},
        {"/A", "<F10>"},
        {"/C", "<F12>"},
        {"/E", "<Esc>"},
        {"/U", "<Strelica Gore>"},
        {"/D", "<Strelica Dolje>"},
    };
    std::string t;
    t += Naslov("SADRŽAJ");
    // The contents are typed by hand and not derived from the headings below, so a section that is
    // added, renamed or renumbered has to be changed in both places.
    t += "0. UVJETI KORIŠTENJA\r\n"
         "1. KONFIGURACIJA KASE\r\n"
         "2. REGISTRACIJA KORISNIKA\r\n"
         "3. UNOS PLAĆANJA\r\n"
         "4. UNOS ARTIKALA\r\n"
         "5. OTVARANJE KASE I UNOS RAČUNA\r\n"
         "6. PROVJERA STANJA - X\r\n"
         "7. ZAKLJUČAK BLAGAJNE - Z\r\n"
         "8. PREGLED I ISPIS ZAKLJUČAKA\r\n"
         "9. PROGRMABILNE TIPKOVNICE\r\n\r\n";
    t += Naslov("0. UVJETI KORIŠTENJA");
    t += "Program se koristi i dijeli samo u cjelini, s ovim uputama. Za štetu nastalu "
         "nepravilnim korištenjem ili kvarom opreme autor ne odgovara. Podatke blagajne "
         "(mape LOKAL i GLOBAL uz program) redovito kopirajte.\r\n\r\n";
    t += Naslov("1. KONFIGURACIJA KASE");
    t += "Parametri se upisuju u datoteku Vora.ini uz program. Kad je registriran barem jedan "
         "ovlašteni korisnik, konfiguraciju otvara samo ovlaštena osoba nakon prijave.\r\n"
         "A. Povezanost s knjigovodstvenim programom: zaključci se prenose u knjigovodstvo.\r\n"
         "B. Nadzor nad korisnicima: korisnik koji nije ovlašten ne može ispravljati (F8) ni "
         "ponovo ispisivati (F10) račune.\r\n"
         "C. Više korisnika istovremeno radi na kasi: svaki se prijavljuje prije unosa, a nakon "
         "svake naplate slijedi nova prijava.\r\n"
         "D. Jedno-znakovne šifre se ne potvrđuju: šifra od jednog znaka uzima se odmah.\r\n"
         "E. Automatska potvrda naplate: naplaćuje se točan iznos u gotovini, bez prozora naplate.\r\n"
         "F. Automatska potvrda točnosti računa: nakon naplate ne pita se je li to cijeli račun.\r\n"
         "G. Automatski ispis računa nakon potvrde točnosti unosa.\r\n"
         "H. Ispis računa paralelno s unosom, dvije stavke iza unosa.\r\n"
         "I. Automatski ispis zaglavlja za slijedeći račun na kraju svakog računa.\r\n"
         "J. Ladica se otvara znakom BELL (07) na štampaču.\r\n"
         "K. Port POS štampača (COM2, COM3, COM4; prazno kad ga nema).\r\n"
         "L. Port A4 štampača (LPT1, LPT2, LPT3), kad nema POS štampača.\r\n"
         "Redovi naziva (do osam redova po 40 znakova) ispisuju se u zaglavlju računa; "
         "ispisuju se redovi do zadnjeg popunjenog. Na računu se po želji ispisuju vrijeme i "
         "datum; broj kase je cijeli broj od 0 do 255.\r\n\r\n";
    t += Naslov("2. REGISTRACIJA KORISNIKA");
    t += "Svaki korisnik ima šifru (do 5 znakova), prezime i ime i lozinku. Lozinka se upisuje "
         "dva puta i čuva se samo kao zaštićeni zapis. Korisnik čija šifra počinje znakom \"-\" "
         "prijavljuje se samo lozinkom. Ovlaštena osoba smije ispravljati sve račune, raditi "
         "zaključak i preglede. Dok nema ovlaštene osobe, registraciju može otvoriti svatko: "
         "prvo upišite sebe kao ovlaštenu osobu.\r\n\r\n";
    t += Naslov("3. UNOS PLAĆANJA");
    t += "Načini plaćanja imaju broj (dva znaka) i naziv. Način \"01\" je gotovina i mora "
         "postojati; nova blagajna ga dobiva sama.\r\n\r\n";
    t += Naslov("4. UNOS ARTIKALA");
    t += "Artikl se stvara upisom nove šifre. Upisom VP cijene program računa porez i MP cijenu "
         "po stopi PDV-a tarife, a upisom MP cijene obrnuto. Novi artikl preuzima tarifu i "
         "jedinicu mjere artikla na kojem ste stajali. Kvačicama pod \"Unosi se:\" birate koja se "
         "polja upisuju.\r\n\r\n";
    t += Naslov("5. OTVARANJE KASE I UNOS RAČUNA");
    t += "Nakon prijave upisuje se šifra ili bar-kod artikla. Tipke: \"*\" količina, \"+\" i "
         "\"-\" povećanje i smanjenje količine, \"=\" unos količine tipkovnicom, F1 i F2 traženje "
         "po šifri i nazivu, F4 povratnica, F5 storno, F8 ispravak zadnjeg računa, F9 naplata, "
         "F10 ponovni ispis računa, F12 predaja kase slijedećem korisniku, Esc izlaz.\r\n\r\n";
    t += Naslov("6. PROVJERA STANJA - X");
    t += "X izvještaj prikazuje promet od zadnjeg zaključka, bez promjene podataka.\r\n\r\n";
    t += Naslov("7. ZAKLJUČAK BLAGAJNE - Z");
    t += "Zaključak (samo ovlaštena osoba) prenosi račune dana u arhivu i zbirne tablice "
         "zaključka.\r\n\r\n";
    t += Naslov("8. PREGLED I ISPIS ZAKLJUČAKA");
    t += "Prometi po zaključcima i po danima pregledavaju se i ispisuju nakon prijave ovlaštene "
         "osobe.\r\n\r\n";
    t += Naslov("9. PROGRMABILNE TIPKOVNICE");
    t += "Tipkovnice koje ne mogu poslati funkcijske tipke šalju ove nizove od dva znaka:\r\n";
    // The pair "/1" and "<F1>" becomes the line "/1" = <F1>, with the quotes around the code and
    // one space in front.
    for (auto [niz, tipka] : tipke) t += std::string(" \"") + niz + "\" = " + tipka + "\r\n";
    return t;
}

}  // namespace

const std::string& TekstUputa()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid and later calls cost nothing.
    static const std::string tekst = Tekst();
    return tekst;
}

TPomogni::TPomogni(TComponent* owner) : TForm(owner)
{
    SetName("Pomogni");
    SetCaption("UPUTE ZA RUKOVANJE KASOM");
    BorderIcons = biSystemMenu;
    // The memo has the focus, so without KeyPreview the form's key handler would not see Esc
    // first.
    KeyPreview = true;
    SetBounds(0, 0, 500, 507);
    Memo = MakeControl<TMemo>(this, this, "Memo", 0, 0, 500, 507);
    // The memo follows the form's client area; the bounds given when it was made hold only until
    // it is aligned.
    Memo->Align = alClient;
    Memo->ReadOnly = true;
    Memo->SetText(TekstUputa());
    OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    SetActiveControl(Memo);
}

void TPomogni::FormKeyDown(TObject*, WORD& Key, TShiftState)
{
    // Other keys go on to the memo unchanged, so the arrows and the page keys still scroll the
    // text.
    if (Key != VK_ESCAPE) return;
    // Marks the key as used, so the memo does not handle the same Esc as well.
    Key = 0;
    Close();
}

void PrikaziUpute()
{
    // If creating the form throws, Pomogni is still null and the next call tries again from the
    // start.
    if (!Pomogni) {
        Pomogni = CreateForm<TPomogni>(Application);
        // Without this the pointer would outlive the form, and the next call would show a
        // destroyed object. The comparison leaves Pomogni alone when it already points to another
        // form.
        Pomogni->OnDestroy = [](TObject* s) {
            if (s == Pomogni) Pomogni = nullptr;
        };
    }
    Pomogni->Show();  // also brings a shown form to the front
}

}  // namespace brissa
