// User password digests: the current form, and the older one still checked,
// against an independent PBKDF2 implementation.
#include "kontaro/data/Lozinke.h"

#include "platform/base/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace kontaro {

namespace {

// Digests made by SazetakLozinke and by the older StariSazetakLozinke are fed back to
// LozinkaOdgovara, which decides whether a typed password fits a stored text, while
// LozinkuTrebaObnoviti tells the older form from the current one. The current form draws its own
// salt, so its tests go by round trip and not by an expected text. The older form takes the salt
// from the caller, which makes its result repeatable and lets Python compute the same text for
// comparison.
TEST(Lozinke, DigestFitsTheFieldAndNeverHoldsThePassword)
{
    std::string a = SazetakLozinke("tajna"), b = SazetakLozinke("tajna");
    EXPECT_LE(a.size(), std::size_t(kDuljinaZapisaLozinke));
    EXPECT_EQ(a.rfind("$p", 0), 0u);
    EXPECT_FALSE(LozinkuTrebaObnoviti(a));
    EXPECT_NE(a, b);  // a fresh salt every time
    EXPECT_EQ(a.find("tajna"), std::string::npos);
    EXPECT_TRUE(LozinkaOdgovara(a, "tajna"));
    EXPECT_TRUE(LozinkaOdgovara(b, "tajna"));
}

TEST(Lozinke, OnlyTheExactPasswordMatches)
{
    const std::string stari = StariSazetakLozinke("Šifra1", "sol12");
    // Five bytes of salt and ten derived bytes make 15, which base64 turns into 20 characters
    // without padding.
    EXPECT_EQ(stari.size(), 20u);
    EXPECT_TRUE(LozinkuTrebaObnoviti(stari));
    const std::string zapis = SazetakLozinke("Šifra1");
    struct Slucaj {
        const char* upisano;
        bool odgovara;
    };
    const Slucaj slucajevi[] = {
        {"Šifra1", true},
        {"šifra1", false},
        {"Šifra", false},
        {"Šifra1 ", false},
        {"", false},
    };
    for (const Slucaj& s : slucajevi) {
        EXPECT_EQ(LozinkaOdgovara(zapis, s.upisano), s.odgovara) << s.upisano;
        EXPECT_EQ(LozinkaOdgovara(stari, s.upisano), s.odgovara) << "the older form: " << s.upisano;
    }
}

TEST(Lozinke, TextsThatAreNoDigestNeverMatch)
{
    // Among them a password kept as typed: it is not accepted as its own digest.
    for (const char* zapis : {"", "tajna", "tajna               ", "!!!!!!!!!!!!!!!!!!!!", "AAAAAAAAAAAAAAAAAAAAA"})
        EXPECT_FALSE(LozinkaOdgovara(zapis, zapis)) << zapis;
    // This salt has six characters where the other calls give five.
    EXPECT_THROW(StariSazetakLozinke("x", "kratka"), Exception);
}

// Python's hashlib computes the same PBKDF2-HMAC-SHA256.
TEST(Lozinke, TheOlderFormIsTheSameDigestAsAnIndependentImplementation)
{
    const std::string zapis = StariSazetakLozinke("Kontaro čćž", "abcde");
    std::string naredba =
        "/usr/bin/python3 -c \"import hashlib,base64;"
        "print(base64.b64encode(b'abcde'+hashlib.pbkdf2_hmac('sha256','Kontaro čćž'.encode(),b'abcde',100000,10))"
        ".decode())\"";
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(naredba.c_str(), "r"), ::pclose);
    // A missing python3 does not show here: the shell still starts, so popen succeeds and the
    // empty output below is what skips the test.
    if (!p) GTEST_SKIP() << "python3 not available";
    std::array<char, 128> buf{};
    std::string izlaz;
    while (std::fgets(buf.data(), buf.size(), p.get())) izlaz += buf.data();
    if (izlaz.empty()) GTEST_SKIP() << "python3 gave nothing";
    // Python's print ends the line, hence the added newline.
    EXPECT_EQ(izlaz, zapis + "\n");
}

}  // namespace

}  // namespace kontaro
