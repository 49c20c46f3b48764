#pragma once
// Passwords kept as salted one-way digests, the one form every program
// stores: "$p" + the round count + "$" + 43 base64 characters (no padding)
// of a random 16-byte salt and the first 16 bytes of PBKDF2-HMAC-SHA256 over
// the password with that salt and count ("$p600000$..." : 52 characters).
// The leading "$p" tells it from the programs' older forms, which never
// begin with '$'.
//
// A check works with the count the digest names (between 1,000 and
// 10,000,000; anything else is no digest), so a digest of an older or a test
// cost still checks, and PasswordDigestIsCurrent tells whether it should be
// replaced by a new one at the next successful login.

#include <string>
#include <string_view>

inline constexpr int kPasswordDigestRounds = 600000;
// The longest digest MakePasswordDigest makes (a field must hold this many).
inline constexpr std::size_t kPasswordDigestMaxLength = 56;

// A new digest with a fresh random salt and the current cost. Raises
// Exception when the system has no random bytes.
std::string MakePasswordDigest(std::string_view password);
// The same with a given 16-byte salt and count (tests).
std::string MakePasswordDigest(std::string_view password, std::string_view salt, int rounds);
// Whether the stored text has this form.
bool IsPasswordDigest(std::string_view stored);
// Whether the typed password gives the stored digest (compared in constant
// time); false for a stored text that is no digest of this form.
bool PasswordDigestMatches(std::string_view stored, std::string_view typed);
// A digest of this form with at least the current cost.
bool PasswordDigestIsCurrent(std::string_view stored);

// The cost new digests get: kPasswordDigestRounds, or for test runs the
// count $DESK_TEST_PASSWORD_ROUNDS names (read once; 1,000 at least) or
// SetPasswordDigestRoundsForTests sets (0: back to the default; it sets the
// variable too, for the processes a test starts).
int PasswordDigestRounds();
void SetPasswordDigestRoundsForTests(int rounds);
