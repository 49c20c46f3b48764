// Salted PBKDF2-HMAC-SHA256 password digests (OpenSSL's libcrypto).
#include "platform/base/PasswordDigest.h"

#include "platform/base/Errors.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Turns a password into a self-describing text digest and checks typed passwords against such a
// text. Making one fills a buffer with the salt followed by the derived bytes and encodes it
// behind the round count. Checking runs the other way: Parse recovers the count and the same
// buffer, and the typed password is derived again with that salt and compared with the second
// half. The cost of new digests hangs on one static override shared by the environment, the test
// setter and the currency check.
constexpr std::size_t kSalt = 16;
constexpr std::size_t kDerived = 16;
constexpr std::size_t kEncoded = 43;  // base64 of 32 bytes without its padding
constexpr int kMinRounds = 1000;
constexpr int kMaxRounds = 10000000;

// Returned by reference so the test setter can overwrite it. The environment is read on the first
// call only; 0 means no override, and a positive count below kMinRounds is raised to it.
int& TestRounds()
{
    static int rounds = [] {
        const char* text = std::getenv("DESK_TEST_PASSWORD_ROUNDS");
        const int value = text ? std::atoi(text) : 0;
        return value > 0 ? std::max(value, kMinRounds) : 0;
    }();
    return rounds;
}

bool Base64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

void Derive(std::string_view password, const unsigned char* salt, int rounds, unsigned char* out)
{
    if (PKCS5_PBKDF2_HMAC(
            password.data(), int(password.size()), salt, int(kSalt), rounds, EVP_sha256(), int(kDerived), out) != 1)
        throw Exception("Izračun sažetka lozinke nije uspio.");
}

// The count and the 32 bytes of a stored digest; false when it has not the form.
bool Parse(std::string_view stored, int& rounds, unsigned char (&bytes)[kSalt + kDerived])
{
    if (stored.size() < 4 || stored.substr(0, 2) != "$p") return false;
    const std::size_t dollar = stored.find('$', 2);
    // With the second '$' at index 10 at most, the count has one to eight digits, so the sum below
    // cannot overflow. For 600000 it stands at index 8 and the whole text must be 8 + 1 + 43 = 52
    // long.
    if (dollar == std::string_view::npos || dollar == 2 || dollar > 10 || stored.size() != dollar + 1 + kEncoded)
        return false;
    long long count = 0;
    for (std::size_t i = 2; i < dollar; ++i) {
        if (stored[i] < '0' || stored[i] > '9') return false;
        count = count * 10 + (stored[i] - '0');
    }
    if (count < kMinRounds || count > kMaxRounds) return false;
    const std::string_view encoded = stored.substr(dollar + 1);
    // Checked beforehand because EVP_DecodeBlock skips white space at the ends, which would let a
    // text through that is not 43 base64 characters.
    if (!std::all_of(encoded.begin(), encoded.end(), Base64Char)) return false;
    const std::string padded = std::string(encoded) + "=";
    // The 44 padded characters decode to 33 bytes, as the '=' counts as a zero byte; the buffer
    // needs that room, and only the first 32 are copied out.
    unsigned char decoded[kSalt + kDerived + 3];
    if (EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(padded.data()), int(padded.size())) <
        int(kSalt + kDerived))
        return false;
    std::copy(decoded, decoded + kSalt + kDerived, bytes);
    rounds = int(count);
    return true;
}

}  // namespace

int PasswordDigestRounds()
{
    return TestRounds() > 0 ? TestRounds() : kPasswordDigestRounds;
}

void SetPasswordDigestRoundsForTests(int rounds)
{
    TestRounds() = rounds > 0 ? std::max(rounds, kMinRounds) : 0;
    // Helper processes the test starts make their digests at the same cost.
    if (TestRounds() > 0)
        ::setenv("DESK_TEST_PASSWORD_ROUNDS", std::to_string(TestRounds()).c_str(), 1);
    else
        ::unsetenv("DESK_TEST_PASSWORD_ROUNDS");
}

std::string MakePasswordDigest(std::string_view password, std::string_view salt, int rounds)
{
    if (salt.size() != kSalt || rounds < kMinRounds || rounds > kMaxRounds)
        throw Exception("Sol lozinke mora imati 16 bajtova.");
    unsigned char bytes[kSalt + kDerived];
    std::copy(salt.begin(), salt.end(), bytes);
    // Reads the salt from the front of the buffer and writes the derived bytes right behind it,
    // which is the layout Parse hands back.
    Derive(password, bytes, rounds, bytes + kSalt);
    // 32 bytes make 11 groups, so 44 characters plus the terminating zero EVP_EncodeBlock writes;
    // the resize then drops that zero and the one '='.
    std::string encoded(4 * ((sizeof bytes + 2) / 3) + 1, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes, int(sizeof bytes));
    encoded.resize(kEncoded);
    OPENSSL_cleanse(bytes, sizeof bytes);
    return "$p" + std::to_string(rounds) + "$" + encoded;
}

std::string MakePasswordDigest(std::string_view password)
{
    unsigned char salt[kSalt];
    if (RAND_bytes(salt, int(kSalt)) != 1) throw Exception("Nema slučajnih brojeva za sol lozinke.");
    return MakePasswordDigest(
        password, std::string_view(reinterpret_cast<const char*>(salt), kSalt), PasswordDigestRounds());
}

bool IsPasswordDigest(std::string_view stored)
{
    int rounds = 0;
    unsigned char bytes[kSalt + kDerived];
    return Parse(stored, rounds, bytes);
}

bool PasswordDigestMatches(std::string_view stored, std::string_view typed)
{
    int rounds = 0;
    unsigned char bytes[kSalt + kDerived];
    if (!Parse(stored, rounds, bytes)) return false;
    unsigned char derived[kDerived];
    Derive(typed, bytes, rounds, derived);
    const bool same = CRYPTO_memcmp(derived, bytes + kSalt, kDerived) == 0;
    OPENSSL_cleanse(derived, sizeof derived);
    return same;
}

bool PasswordDigestIsCurrent(std::string_view stored)
{
    int rounds = 0;
    unsigned char bytes[kSalt + kDerived];
    return Parse(stored, rounds, bytes) && rounds >= PasswordDigestRounds();
}
