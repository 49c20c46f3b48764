// The cashiers' passwords as USERS.DB keeps them.
#include "brissa/pos/Lozinke.h"

#include "platform/base/Errors.h"
#include "platform/base/PasswordDigest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

namespace brissa {

namespace {

// Tells apart three stored forms of a password: the platform's digest, an older digest marked with
// 'h', and plain text. New records get the platform's digest, while the older one can still be
// made and checked here. It holds 4 bytes of salt and 10 of digest; these 14 bytes make 20 Base64
// characters, of which the closing "=" is dropped, leaving 19.
constexpr std::size_t Sol = 4, Sazetak = 10, Znakova = 19;
constexpr char Oznaka = 'h';

// Reads exactly Sol bytes at `sol` and writes Sazetak bytes at `sazetak`, so both buffers must be
// at least that long.
void Izvedi(const std::string& lozinka, const unsigned char* sol, unsigned char* sazetak)
{
    if (PKCS5_PBKDF2_HMAC(lozinka.data(),
                          static_cast<int>(lozinka.size()),
                          sol,
                          static_cast<int>(Sol),
                          IteracijeStareLozinke,
                          EVP_sha256(),
                          static_cast<int>(Sazetak),
                          sazetak) != 1)
        throw Exception("Izračun sažetka lozinke nije uspio.");
}

bool Base64Znak(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // hold for accented letters.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
}

bool JeStariSazetak(const std::string& zapis)
{
    return zapis.size() == 1 + Znakova && zapis[0] == Oznaka && std::all_of(zapis.begin() + 1, zapis.end(), Base64Znak);
}

}  // namespace

bool JeSazetak(const std::string& zapis)
{
    return IsPasswordDigest(zapis) || JeStariSazetak(zapis);
}

bool LozinkuTrebaObnoviti(const std::string& zapis)
{
    return !PasswordDigestIsCurrent(zapis);
}

std::string StariSazetakLozinke(const std::string& lozinka, const std::string& sol)
{
    if (sol.size() != Sol) throw Exception("Sol lozinke mora imati 4 bajta.");
    unsigned char zapis[Sol + Sazetak];
    std::copy(sol.begin(), sol.end(), zapis);
    Izvedi(lozinka, zapis, zapis + Sol);
    // Room for 4 * ((14 + 2) / 3) + 1 = 21 characters: the 20 encoded ones and the zero that
    // EVP_EncodeBlock adds.
    std::string tekst(4 * ((sizeof zapis + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(tekst.data()), zapis, static_cast<int>(sizeof zapis));
    tekst.resize(Znakova);  // 14 bytes: 19 characters and one of padding
    (void)n;
    return Oznaka + tekst;
}

std::string SazetakLozinke(const std::string& lozinka)
{
    return MakePasswordDigest(lozinka);
}

bool LozinkaOdgovara(const std::string& zapis, const std::string& upisana)
{
    if (IsPasswordDigest(zapis)) return PasswordDigestMatches(zapis, upisana);
    if (!JeStariSazetak(zapis)) return zapis == upisana;
    // Drops the mark and puts back the padding, since EVP_DecodeBlock needs a multiple of four
    // characters.
    std::string tekst = zapis.substr(1) + "=";
    unsigned char bajtovi[Sol + Sazetak + 3];
    // The padding is decoded as a zero byte, so a good record gives 15; a malformed one gives -1
    // and is refused.
    if (EVP_DecodeBlock(bajtovi, reinterpret_cast<const unsigned char*>(tekst.data()), static_cast<int>(tekst.size())) <
        static_cast<int>(Sol + Sazetak))
        return false;
    unsigned char izracunato[Sazetak];
    Izvedi(upisana, bajtovi, izracunato);
    return CRYPTO_memcmp(izracunato, bajtovi + Sol, Sazetak) == 0;
}

}  // namespace brissa
