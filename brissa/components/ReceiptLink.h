#pragma once
// The receipt-print link: the program never drives a printer itself; every
// receipt, closing and review goes as text to the print server, over a
// conversation (platform/dde) on the item of a port slot.
//
// Contract:
// - Plain routines over one link-wide state: at most one link is open. Every
//   routine answers true when everything it sent was delivered; none raises.
//   Callers stop printing on false.
// - Calling order: OtvoriIspis; any IspisiRed, PrazniRedovi, DoKrajaStranice,
//   IspisiTekst, SaljiNaLink and nested PocniIspis/ZavrsiIspis pairs;
//   ZatvoriIspis. After a false OtvoriIspis nothing is printed or closed.
// - Texts are UTF-8; the link writes them in code page 1250 (a character it
//   has not becomes its letter without the mark, or '?'), replaces the
//   national characters by the printer's code page, and counts its limits
//   (250 a message, 255 waiting) in those bytes.
// - Each message is delivered with a four-step handshake (poke, taken,
//   acknowledged, released), each step with 100 tries before the cashier is
//   asked "Došlo je do poteškoća kod slanja podataka.\r\nŽelite li da pokušam
//   ponovo ?"; yes repeats the step, no fails the delivery. Nothing is asked
//   while the link closes. A delivery that fails loses what was waiting.
// - A server that went away (stopped, killed, restarted) ends its
//   conversation and drops the job it had not ended. Yes then opens a new
//   conversation and delivers again, without questions, the link's set-up
//   (serial settings, connect, printer, initialise) and the open job from its
//   start, then the message itself: the receipt comes out whole, once. When
//   the server is not back yet, the question comes again.
// - A print server that cannot be reached when the link connects is told to
//   the cashier once (kNoServerMessage); the connection then fails.
// - Pacing: a request lets the server hold its answer up to
//   KorakCekanjaMs (25 ms) while the item is unchanged; each step's 100 units
//   are thus spent over some seconds, not at once, by a server busy printing.

#include <string>

namespace brissa {

// ---- the port slots (1..8) ----
// Slot 8 is "WIN" / "WL4" from the start; the main window names slots 1..7.
void PostaviPort(int slot, const std::string& ime, const std::string& opisPisaca, int kodnaStranica = 0);
// The main window's values: slots 1..3 "A4", slots 4..7 "POS", each "EMT3", code page 0.
void PopuniPortove();
std::string ImePorta(int slot);
std::string OpisPisaca(int slot);
// The job text the cashier last confirmed for the slot in the printer-ready request.
std::string PotvrdjeniPosao(int slot);

// ---- the print output ----
inline constexpr const char* kNoServerMessage = "Program za ispis se ne javlja.\r\nNišta nije ispisano.";
bool OtvoriIspis(const std::string& port, bool opcijaA, bool opcijaB);
bool ZatvoriIspis();
bool OtvoriPort(const std::string& port);
bool SpojiLink(int slot, const std::string& posao);
bool PostaviPisac(bool opcijaA, bool opcijaB);
bool InicijalizirajPisac();
bool PocniIspis();
bool ZavrsiIspis();
bool IspisiTekst(const std::string& tekst);
bool IspisiRed(const std::string& red);
bool PrazniRedovi(int n);
bool DoKrajaStranice();
bool SaljiNaLink(const std::string& tekst = {});
// Delivers one message (bytes as they go to the server).
bool PosaljiPoDDE(const std::string& poruka);
bool PitajPonovo();
bool ZatvoriLink();

// ---- link state ----
int AktivniPort();           // 0 when no link is open
int DubinaIspisa();          // the job nesting count
int KodnaStranicaIspisa();   // 0, 1 or 2, set by the printer set-up
std::string CekaNaSlanje();  // the output buffer, in the printer's bytes
int DuzinaStranice();        // 72 until set
void PostaviDuzinuStranice(int redova);
int BrojacRedova();  // lines on the current page, 0 at start
void PostaviBrojacRedova(int redova);

inline constexpr int KorakCekanjaMs = 25;

}  // namespace brissa
