#pragma once
// A day at the till, for the benchmarks and tests of selling and of what
// follows it (the Z closing, the X report, the reviews): one place decides
// what the day holds, and there are two ways to make it.
//
// The code lists (PripremiSifarnikeDana): an ART_RN.DB of `artikala`
// articles (Sifra "100001" …, bar codes 3850000000001 …) of which 300 sell,
// ten tariffs in POR_RN.DB (VAT 25, 13, 5 and 0 %, some with a consumption
// tax) the articles share out in turn, the payment kinds "01" Gotovina,
// "02" Ček and "03" Kartica, and the cashier "-1" Ana Anić (Code 1).
//
// Receipt r (from 1) is 8 scans of the selling articles (a scan of the
// article of the line before counts that line up); every 40th receipt from
// the 8th is a return, every 90th from the 12th storno; every 5th from the
// 4th is paid 40 % in cash and the rest by cheque, every 5th from the 5th the
// same by card, all others in cash. OpisRacuna(r) says so for any r.
//
//   ProdajDan(n)   sells receipts 1 … n through the sale screen's own path
//                  (lines added or counted, the kinds switched, the payment
//                  dialog for the mixed ones, every change written through)
//   UpisiDan(n)    appends what that path leaves in RN.DB and RNS.DB, the
//                  same rows, straight through the table layer: fast, for a
//                  closing's benchmark of 20,000 receipts
//
// Both work on the data folders PripremiSifarnikeDana set up (folder/lokal,
// folder/global) and leave the tables closed.
//
//   PripremiSifarnikeDana(dir.Path());
//   UpisiDan(10000);              // then run the closing over the day

#include <array>
#include <functional>
#include <string>

namespace brissa {

namespace dan {

constexpr int Prodajnih = 300, Skeniranja = 8, Tarifa = 10;
constexpr int Artikala = 50000;

struct Racun {
    int broj = 0;
    std::array<int, Skeniranja> artikli{};  // Code of each scanned article, in scan order
    bool povrat = false;                    // Vrsta "P"
    bool storno = false;
    int placanje = 1;         // Code of the kind paying what cash does not
    double udioGotovine = 1;  // the cash part of the total
};

Racun OpisRacuna(int broj);
std::string SifraArtikla(int code);

}  // namespace dan

// The data folders folder/lokal and folder/global with the day's code lists,
// the session prepared as at start-up and the sale screen's settings
// (one cashier, no print, no question after payment).
void PripremiSifarnikeDana(const std::string& folder, int artikala = dan::Artikala);

// Sells receipts 1 … n at the sale screen; poSkeniranju gets each scan's
// time in milliseconds.
void ProdajDan(int racuna, const std::function<void(double ms)>& poSkeniranju = {});

// Appends receipts prvi … prvi + n − 1 as the sale screen leaves them;
// poRedu gets each line's append time in milliseconds.
void UpisiDan(int racuna, const std::function<void(double ms)>& poRedu = {}, int prvi = 1);

}  // namespace brissa
