// The about window: version, memory figures and the network mode.
#include "kontaro/shell/_0003500OProgramu.h"

#include "kontaro/common/_0010000Func.h"
#include "platform/base/DateFormat.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Paths.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>

namespace kontaro {

namespace {
// Installed memory and the share in use, from the kernel's figures.
void Memorija(long long& ukupnoKb, int& opterecenje)
{
    // Stays 0 when /proc/meminfo cannot be read, and the load below is then 0 too, without a
    // division by zero.
    ukupnoKb = 0;
    long long slobodnoKb = 0;
    std::ifstream in("/proc/meminfo");
    std::string naziv, jedinica;
    long long vrijednost = 0;
    // A line such as "MemTotal: 8000000 kB" gives the name with its colon and the number; getline
    // then drops the unit, so the next round starts on a new line. A line with no number after the
    // name ends the loop.
    while (in >> naziv >> vrijednost) {
        std::getline(in, jedinica);
        if (naziv == "MemTotal:")
            ukupnoKb = vrijednost;
        else if (naziv == "MemAvailable:")
            slobodnoKb = vrijednost;
    }
    // Integer division rounds the free share down, so the load comes out rounded up: 3000000 of
    // 8000000 KB available counts as 37 %, which gives a load of 63.
    opterecenje = ukupnoKb > 0 ? int(100 - slobodnoKb * 100 / ukupnoKb) : 0;
}

TDateTime DatumPrograma()
{
    struct stat podaci {};
    // /proc/self/exe leads to the running program's own file. If its data cannot be read, the
    // present moment is given instead.
    if (stat("/proc/self/exe", &podaci) != 0) return Now();
    const std::time_t t = podaci.st_mtime;
    std::tm lokalno{};
    localtime_r(&t, &lokalno);
    // struct tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return EncodeDateTime(lokalno.tm_year + 1900,
                          lokalno.tm_mon + 1,
                          lokalno.tm_mday,
                          lokalno.tm_hour,
                          lokalno.tm_min,
                          lokalno.tm_sec,
                          0);
}

// The form owns the label and frees it, while roditelj is the control it is drawn on. The height
// is fixed at 16 pixels, so a bigger font needs a SetHeight afterwards, as lbProizvod does.
TLabel* Natpis(TForm* f, TWinControl* roditelj, const char* ime, int l, int t, int w, const std::string& tekst)
{
    auto* lb = new TLabel(f);
    lb->SetName(ime);
    lb->SetParent(roditelj);
    lb->SetBounds(l, t, w, 16);
    lb->SetCaption(tekst);
    return lb;
}
}  // namespace

std::string TekstIzdanja()
{
    // The first two numbers are used unchecked, so VerzijaPrograma has to give at least two.
    const std::vector<int> v = VerzijaPrograma();
    const TDateTime d = DatumPrograma();
    return std::to_string(v[0]) + "." + std::to_string(v[1]) + " rel. " + DateToStr(d) + " " + TimeToStr(d);
}

Tfm0003500oprogramu::Tfm0003500oprogramu(TComponent* AOwner) : TForm(AOwner)
{
    SetName("fm0003500oprogramu");
    SetCaption("O programu");
    BorderStyle = bsDialog;
    BorderIcons = biSystemMenu;
    Position = poScreenCenter;
    SetBounds(0, 0, 380, 262);

    paOkvir = new TPanel(this);
    paOkvir->SetName("paOkvir");
    paOkvir->SetParent(this);
    paOkvir->SetBounds(8, 8, 364, 210);
    paOkvir->BevelOuter = bvLowered;

    imgSlika = new TImage(this);
    imgSlika->SetName("imgSlika");
    imgSlika->SetParent(paOkvir);
    imgSlika->SetBounds(12, 12, 61, 61);
    imgSlika->LoadFromFile(MapPath(PutPrograma + "Grafika\\obavijest.ico"));

    lbProizvod = Natpis(this, paOkvir, "lbProizvod", 88, 14, 260, kNazivProizvoda);
    lbProizvod->Font().Size = 14;
    lbProizvod->Font().Style = fsBold;
    lbProizvod->SetHeight(26);
    lbOpis = Natpis(this, paOkvir, "lbOpis", 88, 44, 260, "Knjigovodstvo za male i srednje firme");
    Version = Natpis(this, paOkvir, "Version", 88, 66, 260, "ver " + TekstIzdanja());

    long long ukupno = 0;
    int opterecenje = 0;
    Memorija(ukupno, opterecenje);
    lbMemorija = Natpis(this, paOkvir, "lbMemorija", 12, 112, 170, "Instalirana memorija:");
    PhysMem = Natpis(this, paOkvir, "PhysMem", 190, 112, 160, FormatFloat("#,###\" KB\"", double(ukupno)));
    lbOpterecenje = Natpis(this, paOkvir, "lbOpterecenje", 12, 132, 170, "Zauzetost memorije:");
    FreeRes = Natpis(this, paOkvir, "FreeRes", 190, 132, 160, std::to_string(opterecenje) + " %");

    lbMreza = Natpis(this,
                     paOkvir,
                     "lbMreza",
                     12,
                     172,
                     340,
                     CitajSistem("mrezni_rad") == "1" ? "Program radi u mrežnom radu (više korisnika)."
                                                      : "Jednokorisnički rad (bez mrežnog rada).");

    bbOK = new TButton(this);
    bbOK->SetName("bbOK");
    bbOK->SetParent(this);
    bbOK->SetBounds(152, 226, 75, 25);
    bbOK->SetCaption("OK");
    // Default answers Enter and Cancel answers Esc, so both keys close a modal window with mrOk,
    // as a click does.
    bbOK->Default = true;
    bbOK->Cancel = true;
    bbOK->ModalResult = mrOk;
}

void Tfm0003500oprogramu::ucitavanje(const std::string& tekst)
{
    if (tekst.empty()) return;
    BorderStyle = bsNone;
    bbOK->SetVisible(false);
    // The height goes from 262 to 240, which still clears the panel's lower edge at 218. Every
    // call with a text takes off another 22.
    SetHeight(Height() - 22);
}

}  // namespace kontaro
