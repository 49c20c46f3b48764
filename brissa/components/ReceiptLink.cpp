// The receipt-print link.
#include "brissa/components/ReceiptLink.h"

#include "brissa/components/Pitanje.h"
#include "brissa/components/PrinterReady.h"
#include "platform/base/CodePage.h"
#include "platform/base/Croatian.h"
#include "platform/base/Text.h"
#include "platform/dde/DdeClient.h"
#include "platform/dde/ReceiptProtocol.h"
#include "platform/vcl/Application.h"

#include <memory>
#include <vector>

namespace brissa {

namespace {

constexpr int kTries = 100;
constexpr int kUnits = 100;
constexpr std::size_t kMaxWaiting = 255;
constexpr std::size_t kMaxJobText = 50;
const char* const kFixedNames[9] = {"", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4", "WIN"};
// The serial settings of slots 4 to 7: data bits, parity, stop bits, the
// fourth value (flow control for the server) and the baud rate.
constexpr int kDataBits = 8;
constexpr char kParity = 'N';
constexpr int kStopBits = 1;
constexpr int kFourth = 0;
constexpr char kBaud[] = "9600";

struct Slot {
    std::string ime;
    std::string opis;
    int kodnaStranica = 0;
    std::string potvrdjeno;
};

struct Link {
    Slot slots[9] = {{}, {}, {}, {}, {}, {}, {}, {}, {"WIN", "WL4", 0, ""}};
    int aktivni = 0;
    std::unique_ptr<TDdeClientConv> conv;
    unsigned generation = 0;  // changes whenever the link connects or closes
    std::string item;
    std::string waiting;
    int dubina = 0;
    int brojac = 0;
    int duzina = 72;
    int kodna = 0;
    bool zauzet = false;
    bool bezPitanja = false;
    // Delivered on this link: its set-up (serial settings, connect, printer,
    // initialise) and the messages of the job still open, from its start. A
    // server that restarts gets them again on a new conversation.
    std::vector<std::string> postava;
    std::vector<std::string> posao;

    ~Link()
    {
        // At program end an open link is closed and its item forgotten.
        if (aktivni != 0) ZatvoriLink();
        item.clear();
    }
};

Link& L()
{
    static Link link;
    return link;
}

bool ValidSlot(int slot)
{
    return slot >= 1 && slot <= 8;
}

// UTF-8 to code page 1250; bytes that are not UTF-8 (the line end 0xFB 0xFD)
// pass as they are, characters 1250 has not become their plain letter or '?'.
std::string To1250(std::string_view text)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t c;
        if (!NextUtf8(text, pos, c)) {
            out.push_back(text[start]);
            continue;
        }
        unsigned char byte;
        if (CodePageByte(c, CodePage::Cp1250, byte))
            out.push_back(char(byte));
        else
            out += ToCodePageReplacing(text.substr(start, pos - start), CodePage::Cp1250);
    }
    return out;
}

// What a request's text says: less its last two characters, unless it is one.
std::string ReplyOf(const std::string& text)
{
    if (text.size() <= 1) return text;
    return text.substr(0, text.size() - 2);
}

// The window that was active when connecting started comes back to the front.
void RestoreActive(TCustomForm* active)
{
    if (active && Screen && Screen->ActiveForm() != active && active->Visible()) active->SetFocus();
}

void CountLine()
{
    Link& l = L();
    ++l.brojac;
    if (l.duzina > 0 && l.brojac >= l.duzina) l.brojac %= l.duzina;
}

}  // namespace

// ---- slots ----

void PostaviPort(int slot, const std::string& ime, const std::string& opisPisaca, int kodnaStranica)
{
    if (!ValidSlot(slot)) return;
    Slot& s = L().slots[slot];
    s.ime = Copy(ime, 1, 6);
    s.opis = Copy(opisPisaca, 1, 4);
    s.kodnaStranica = kodnaStranica;
}

void PopuniPortove()
{
    for (int slot = 1; slot <= 7; ++slot) PostaviPort(slot, slot <= 3 ? "A4" : "POS", "EMT3");
}

std::string ImePorta(int slot)
{
    return ValidSlot(slot) ? L().slots[slot].ime : std::string();
}

std::string OpisPisaca(int slot)
{
    return ValidSlot(slot) ? L().slots[slot].opis : std::string();
}

std::string PotvrdjeniPosao(int slot)
{
    return ValidSlot(slot) ? L().slots[slot].potvrdjeno : std::string();
}

// ---- state ----

int AktivniPort()
{
    return L().aktivni;
}
int DubinaIspisa()
{
    return L().dubina;
}
int KodnaStranicaIspisa()
{
    return L().kodna;
}
std::string CekaNaSlanje()
{
    return L().waiting;
}
int DuzinaStranice()
{
    return L().duzina;
}
void PostaviDuzinuStranice(int redova)
{
    L().duzina = redova;
}
int BrojacRedova()
{
    return L().brojac;
}
void PostaviBrojacRedova(int redova)
{
    L().brojac = redova;
}

// ---- opening ----

bool OtvoriIspis(const std::string& port, bool opcijaA, bool opcijaB)
{
    if (!OtvoriPort(Copy(port, 1, 255))) return false;
    if (PostaviPisac(opcijaA, opcijaB) && InicijalizirajPisac() && PocniIspis()) return true;
    ZatvoriLink();
    return false;
}

bool OtvoriPort(const std::string& port)
{
    Link& l = L();
    const std::string four = Copy(port, 1, 4);
    if (l.aktivni != 0) {
        Poruka(l.slots[l.aktivni].ime + " je aktivan.\r\nNe mogu aktivirati " + four + " !");
        return false;
    }
    if (four.empty()) return false;
    const std::string name = CroatianUpper(four);
    for (int slot = 1; slot <= 8; ++slot)
        if (l.slots[slot].ime == name) return SpojiLink(slot, "");
    for (int slot = 1; slot <= 8; ++slot)
        if (name == kFixedNames[slot]) return SpojiLink(slot, "");
    return false;
}

bool SpojiLink(int slot, const std::string& posao)
{
    Link& l = L();
    TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
    l.waiting.clear();
    l.dubina = 0;
    l.postava.clear();
    l.posao.clear();

    if (!posao.empty() && ValidSlot(slot) && posao != l.slots[slot].potvrdjeno) {
        auto request = std::make_unique<TCheckPrnForm>(Application);
        request->Job->SetCaption(posao);
        request->Printer->SetCaption(l.slots[slot].ime);
        if (request->ShowModal() == mrCancel) return false;
        l.slots[slot].potvrdjeno = Copy(posao, 1, int(kMaxJobText));
    }
    if (l.aktivni != 0) return false;
    if (!ValidSlot(slot)) {
        RestoreActive(active);
        return false;
    }
    if (!l.conv) {
        l.conv = std::make_unique<TDdeClientConv>();
        l.conv->ConnectMode = ddeManual;
        l.conv->RequestWaitMs = KorakCekanjaMs;
    }
    bool linked = false;
    for (int i = 0; i < kTries && !linked; ++i) linked = l.conv->SetLink(kPrintService, kPrintTopic);
    bool open = false;
    for (int i = 0; linked && i < kTries && !open; ++i) open = l.conv->OpenLink();
    if (!open) {
        l.conv.reset();
        RestoreActive(active);
        // Nothing else would tell the cashier that nothing was printed.
        Poruka(kNoServerMessage);
        return false;
    }
    l.aktivni = slot;
    ++l.generation;
    l.item = ItemOfSlot(slot);

    bool sent = true;
    if (slot >= 4 && slot <= 7)
        sent = PosaljiPoDDE(std::string{char(kCommandSerial),
                                        ProtocolNumber(kDataBits),
                                        kParity,
                                        ProtocolNumber(kStopBits),
                                        ProtocolNumber(kFourth)} +
                            kBaud);
    if (sent) sent = PosaljiPoDDE(char(kCommandConnect) + l.slots[slot].ime);
    if (!sent) {
        ZatvoriLink();
        return false;
    }
    RestoreActive(active);
    return true;
}

bool PostaviPisac(bool opcijaA, bool opcijaB)
{
    Link& l = L();
    if (l.aktivni == 0) return false;
    std::string rest = l.slots[l.aktivni].opis;
    if (rest.empty()) return false;
    char kind = rest[0];
    if (kind == 'L')
        kind = 'A';
    else if (kind != 'E' && kind != 'Q' && kind != 'I' && kind != 'W')
        return false;
    rest.erase(0, 1);
    int model = 2;
    if (kind != 'A') {
        model = 1;
        if (!rest.empty() && rest[0] == 'M' && rest.size() > 1 && rest[1] == 'T') {
            rest.erase(0, 1);
            model = 4;
        } else if (!rest.empty() && rest[0] == 'L') {
            model = 3;
        }
    }
    if (!rest.empty()) rest.erase(0, 1);
    const int size = rest == "3" ? 3 : rest == "4" ? 4 : 6;
    l.kodna = kind == 'W' ? 1 : l.slots[l.aktivni].kodnaStranica;
    if (!SaljiNaLink()) return false;
    return PosaljiPoDDE(std::string{char(kCommandPrinter),
                                    char(opcijaA ? 2 : 1),
                                    char(opcijaB ? 2 : 1),
                                    kind,
                                    ProtocolNumber(model),
                                    ProtocolNumber(size),
                                    ProtocolNumber(l.kodna)});
}

bool InicijalizirajPisac()
{
    if (L().aktivni == 0) return false;
    return SaljiNaLink() && PosaljiPoDDE(std::string(1, char(kCommandInitialise)));
}

// ---- jobs ----

bool PocniIspis()
{
    Link& l = L();
    if (l.aktivni == 0) return false;
    if (l.dubina > 0) {
        ++l.dubina;
        return true;
    }
    if (l.dubina < 0) {
        ++l.dubina;
        return false;
    }
    if (SaljiNaLink() && PosaljiPoDDE(std::string(1, char(kCommandStartJob)))) {
        l.dubina = 1;
        return true;
    }
    return false;
}

bool ZavrsiIspis()
{
    Link& l = L();
    if (l.aktivni == 0) return false;
    if (l.dubina > 1) {
        --l.dubina;
        return true;
    }
    if (l.dubina < 1) {
        --l.dubina;
        return false;
    }
    if (SaljiNaLink() && PosaljiPoDDE(std::string(1, char(kCommandEndJob)))) {
        l.dubina = 0;
        return true;
    }
    return false;
}

// ---- text ----

bool IspisiTekst(const std::string& tekst)
{
    const std::string bytes = ToPrinterCodePage(To1250(tekst).substr(0, kMaxWaiting), L().kodna);
    return SaljiNaLink(bytes);
}

bool IspisiRed(const std::string& red)
{
    const bool sent = IspisiTekst(red + kLineEnd);
    CountLine();
    return sent;
}

bool PrazniRedovi(int n)
{
    Link& l = L();
    bool sent = true;
    for (int i = 0; i < n; ++i) {
        if (!IspisiTekst(kLineEnd)) {
            sent = false;
            break;
        }
        ++l.brojac;
    }
    if (l.duzina > 0) l.brojac %= l.duzina;
    return sent;
}

bool DoKrajaStranice()
{
    Link& l = L();
    if (l.duzina >= 2 && l.brojac >= 1) return PrazniRedovi(l.duzina - l.brojac);
    return true;
}

bool SaljiNaLink(const std::string& tekst)
{
    Link& l = L();
    if (l.aktivni == 0) return false;
    if (!tekst.empty() && l.waiting.size() + tekst.size() < kMaxTextPiece) {
        l.waiting += tekst;
        return true;
    }
    bool sent = true;
    const std::string text = l.waiting;
    if (text.size() > kMaxTextPiece) {
        sent = PosaljiPoDDE(char(kCommandText) + text.substr(0, kMaxTextPiece));
        if (sent) sent = PosaljiPoDDE(char(kCommandText) + text.substr(kMaxTextPiece));
    } else if (!text.empty()) {
        sent = PosaljiPoDDE(char(kCommandText) + text);
    }
    L().waiting = tekst.substr(0, kMaxWaiting);
    return sent;
}

// ---- delivery ----

bool PitajPonovo()
{
    if (L().bezPitanja) return false;
    return PitajDaNe("Došlo je do poteškoća kod slanja podataka.\r\nŽelite li da pokušam ponovo ?");
}

namespace {

// One step of a message's handshake on the conversation: true when it went
// through. `reply` carries the item's text from step 2 into step 3; a step 3
// that is repeated starts with a fresh request.
bool Korak(TDdeClientConv& conv, const std::string& item, const std::string& poruka, int step, bool fresh,
           std::string& reply)
{
    const std::string refused(1, char(kRefused));
    if (step == 1 || step == 4) {
        const std::string& text = step == 1 ? poruka : refused;
        for (int i = 0; i < kTries; ++i)
            if (conv.PokeData(item, text)) return true;
        return false;
    }
    if (step == 2) {
        // taken: the item no longer reads as the message
        int units = 0;
        reply = poruka;
        while (reply == poruka && units < kUnits) {
            if (const auto text = conv.RequestData(item)) {
                units += 1;
                reply = ReplyOf(*text);
            } else {
                units += 10;
                reply = poruka;
            }
        }
        return reply != poruka;
    }
    // acknowledged: the item reads as the message's length
    const std::string acknowledged(1, char(poruka.size()));
    int units = 0;
    auto request = [&] {
        if (const auto text = conv.RequestData(item)) {
            units += 2;
            reply = ReplyOf(*text);
        } else {
            units += 11;
            reply.clear();
        }
    };
    if (fresh) request();
    while (reply != refused && reply != acknowledged && units < kUnits) request();
    return reply == acknowledged;
}

// The four steps without a question: true when the message was delivered.
bool IsporuciBezPitanja(TDdeClientConv& conv, const std::string& item, const std::string& poruka)
{
    std::string reply;
    for (int step = 1; step <= 4; ++step)
        if (!Korak(conv, item, poruka, step, false, reply)) return false;
    return true;
}

// A delivered message in the link's record of what a new conversation needs.
void Zabiljezi(const std::string& poruka)
{
    Link& l = L();
    if (poruka.empty()) return;
    switch (static_cast<unsigned char>(poruka[0])) {
        case kCommandConnect:
        case kCommandPrinter:
        case kCommandInitialise:
        case kCommandSerial: l.postava.push_back(poruka); break;
        case kCommandStartJob: l.posao.assign(1, poruka); break;
        case kCommandEndJob: l.posao.clear(); break;
        case kCommandText:
            // Text outside a job was printed at once.
            if (!l.posao.empty()) l.posao.push_back(poruka);
            break;
        default: break;
    }
}

// The server went away (it was stopped or restarted): a new conversation,
// then the link's set-up and the open job from its start, so the server,
// which dropped the unended job with the old conversation, gets it whole.
bool Obnovi()
{
    Link& l = L();
    l.conv->CloseLink();
    bool open = false;
    for (int i = 0; i < kTries && !open; ++i) open = l.conv->OpenLink();
    if (!open) return false;
    for (const auto* list : {&l.postava, &l.posao})
        for (const std::string& m : *list)
            if (!IsporuciBezPitanja(*l.conv, l.item, m)) return false;
    return true;
}

}  // namespace

bool PosaljiPoDDE(const std::string& poruka)
{
    Link& l = L();
    if (l.zauzet || l.aktivni == 0 || !l.conv) return false;
    l.zauzet = true;
    struct Release {
        ~Release() { L().zauzet = false; }
    } release;
    const unsigned generation = l.generation;
    const std::string item = l.item;
    // After the question (window messages were handled) the link may be gone.
    auto askAgain = [&] { return PitajPonovo() && L().generation == generation && L().conv; };

    std::string reply;
    bool fresh = false;
    for (int step = 1; step <= 4;) {
        if (Korak(*L().conv, item, poruka, step, fresh, reply)) {
            ++step;
            fresh = step == 3 ? false : fresh;
            continue;
        }
        if (!askAgain()) return false;
        fresh = true;
        if (L().conv->Connected()) continue;  // the same server: the step again
        // A new conversation. A message the old server took (its release
        // failed) belongs to what is delivered again; any other starts anew.
        if (step == 4) Zabiljezi(poruka);
        while (!Obnovi())
            if (!askAgain()) return false;
        if (step == 4) return true;
        step = 1;
        fresh = false;
    }
    Zabiljezi(poruka);
    return true;
}

// ---- closing ----

bool ZatvoriIspis()
{
    if (L().aktivni == 0) return true;
    bool sent = true;
    if (L().dubina > 0) sent = ZavrsiIspis();
    return ZatvoriLink() && sent;
}

bool ZatvoriLink()
{
    Link& l = L();
    if (l.aktivni == 0 || !l.conv) return true;
    l.bezPitanja = true;
    bool sent = SaljiNaLink();
    if (sent) sent = PosaljiPoDDE(std::string(1, char(kCommandClose)));
    if (sent) sent = PosaljiPoDDE(std::string(1, char(kCommandRelease)));
    l.bezPitanja = false;
    l.aktivni = 0;
    ++l.generation;
    l.postava.clear();
    l.posao.clear();
    l.conv->CloseLink();
    l.conv.reset();
    return sent;
}

}  // namespace brissa
