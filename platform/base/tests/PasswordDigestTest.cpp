// Password digests: the production cost once, checked against Python's
// hashlib (an independent PBKDF2); the form, the checks and the test cost.
#include "platform/base/PasswordDigest.h"

#include "platform/base/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {

// Checks digests of the form $p, round count, $ and a base64 body that holds salt and key. One
// digest at full cost is recomputed by a separate Python process, whose output the helper here
// returns, or an empty text if it can't run; the other tests use about 1000 rounds to stay quick.
// The round count is process-wide, so tests that change it set it back to 0, the production cost.
std::string Python(const std::string& program)
{
    // The program stands in double quotes for the shell, so it must contain no double quote,
    // dollar sign, backtick or backslash. The caller cuts off the "$p600000$" prefix for this
    // reason too.
    const std::string command = "/usr/bin/python3 -c \"" + program + "\" 2>/dev/null";
    // The pointer closes the pipe on return and does nothing if popen gave null.
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    if (!p) return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), p.get())) out += buffer.data();
    return out;
}

TEST(PasswordDigest, TheProductionCostIsSixHundredThousandRoundsOfPbkdf2Sha256WithASixteenByteSalt)
{
    SetPasswordDigestRoundsForTests(0);
    ASSERT_EQ(PasswordDigestRounds(), 600000);
    const std::string digest = MakePasswordDigest("Kontaro čćž");
    EXPECT_EQ(digest.substr(0, 9), "$p600000$");
    // 9 characters of prefix and 43 of base64: 16 bytes of salt and 16 of key make 32 bytes, or 44
    // characters with the one "=" that is left out.
    EXPECT_EQ(digest.size(), 52u);
    EXPECT_LE(digest.size(), kPasswordDigestMaxLength);
    EXPECT_TRUE(PasswordDigestIsCurrent(digest));
    EXPECT_TRUE(PasswordDigestMatches(digest, "Kontaro čćž"));
    // Python's decoder needs the missing "=" back. The first 16 bytes are then the salt, and the
    // rest must equal the key it derives itself.
    const std::string independent = Python("import hashlib,base64;b=base64.b64decode('" + digest.substr(9) +
                                           "='); print(hashlib.pbkdf2_hmac('sha256','Kontaro čćž'.encode(),"
                                           "b[:16],600000,16)==b[16:])");
    if (independent.empty()) GTEST_SKIP() << "python3 is not available";
    EXPECT_EQ(independent, "True\n");
}

TEST(PasswordDigest, OnlyTheExactPasswordMatchesAndEachDigestHasItsOwnSalt)
{
    SetPasswordDigestRoundsForTests(1000);
    const std::string a = MakePasswordDigest("Šifra1"), b = MakePasswordDigest("Šifra1");
    // The same password twice gives different texts, since a salt is drawn for each call.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("Šifra1"), std::string::npos);
    for (const std::string& digest : {a, b}) {
        EXPECT_TRUE(PasswordDigestMatches(digest, "Šifra1"));
        for (const char* wrong : {"šifra1", "Šifra", "Šifra1 ", ""})
            EXPECT_FALSE(PasswordDigestMatches(digest, wrong)) << wrong;
    }
    const std::string salt(16, 's');
    // With salt and count given, nothing random is left and the result repeats. The salt's length
    // is checked: five bytes are refused.
    EXPECT_EQ(MakePasswordDigest("x", salt, 2000), MakePasswordDigest("x", salt, 2000));
    EXPECT_THROW(MakePasswordDigest("x", "short", 2000), Exception);
    SetPasswordDigestRoundsForTests(0);
}

TEST(PasswordDigest, TheCountTheDigestNamesIsUsedAndALowerOneIsNotCurrent)
{
    const std::string salt(16, 'k');
    // This form of the call takes the count directly and ignores the process-wide one.
    const std::string cheap = MakePasswordDigest("tajna", salt, 1000);
    EXPECT_TRUE(PasswordDigestMatches(cheap, "tajna")) << "an older or test cost still checks";
    EXPECT_FALSE(PasswordDigestIsCurrent(cheap)) << "and is replaced at the next login";
    SetPasswordDigestRoundsForTests(1000);
    // Nothing in the digest changed; whether it is current depends on the count set at the time.
    EXPECT_TRUE(PasswordDigestIsCurrent(cheap));
    SetPasswordDigestRoundsForTests(0);
    // Another count gives another digest of the same salt.
    EXPECT_NE(MakePasswordDigest("tajna", salt, 1001).substr(7), cheap.substr(7));
}

TEST(PasswordDigest, TextsThatAreNoDigestNeverMatch)
{
    const std::string good = MakePasswordDigest("tajna", std::string(16, 'z'), 1000);
    const std::string body = good.substr(7);  // after "$p1000$"
    // Each row breaks one rule of the form: a missing count, 999 and 10000001 outside the accepted
    // range, a missing dollar sign, a letter in the count, a body one character short or long, and
    // a character foreign to base64. The others are plain texts without the prefix.
    for (const std::string& stored : {std::string(),
                                      std::string("tajna"),
                                      std::string("$p$") + body,
                                      "$p999$" + body,
                                      "$p10000001$" + body,
                                      "$p1000" + body,
                                      "$px000$" + body,
                                      "$p1000$" + body.substr(1),
                                      "$p1000$!" + body.substr(1),
                                      "$p1000$" + body + "A",
                                      std::string("hABCDEFGHIJKLMNOPQRS"),
                                      std::string("ABCDEFGHIJKLMNOPQRST")}) {
        EXPECT_FALSE(IsPasswordDigest(stored)) << stored;
        EXPECT_FALSE(PasswordDigestMatches(stored, "tajna")) << stored;
        // Entering the stored text itself must fail too: a text that is no digest isn't compared
        // as a plain password.
        EXPECT_FALSE(PasswordDigestMatches(stored, stored)) << stored;
        EXPECT_FALSE(PasswordDigestIsCurrent(stored)) << stored;
    }
    // The unchanged digest passes, so the rows built from its body fail because of their
    // alterations.
    EXPECT_TRUE(IsPasswordDigest(good));
}

}  // namespace
