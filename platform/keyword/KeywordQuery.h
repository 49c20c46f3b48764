#pragma once
// The keyword matcher's grammar: how a query text becomes alternatives of
// words, how an item's text becomes words, and how the dialogs join what the
// user typed into a query.
//
// Grammar of a query (every text gives a defined query; nothing is refused):
//   query   = blanks* [ group { op group } ] blanks*
//   group   = word { ( " AND " | blanks ) word }
//   op      = " OR "
// - Tokens are runs of characters other than blanks; a blank is any code
//   from 0 to 32 (space, tab, CR, LF ...). The tokens "AND" and "OR", in
//   capitals, are operators; every other token is a word ("and", "Or" are words).
// - AND binds tighter than OR: "a OR b AND c" is a, or else b and c together.
//   Two words with no operator between them are joined by AND.
// - A run of operators between two words counts as one: OR when it holds an
//   OR, else AND ("a AND OR b" is "a OR b"). Operators at the start or the
//   end, and a query of operators alone, are dropped.
// - A word is cut into its pieces at every character that is not a letter or
//   a digit ("e-mail" -> "e" "mail", "(cats" -> "cats"); it matches where its
//   pieces stand side by side, in order, in the item. A word with no piece
//   ("-", "&&") is dropped, and the operators around it count as one run.
// - A query with no word matches nothing.
//
// Texts are UTF-8; a byte that does not begin a valid UTF-8 sequence is read
// as its Windows 1252 character, so the 8-bit texts of older files compare as
// well. Letters are compared without regard to case (ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic); a word matches only a whole word of the
// item, never a part of one ("cat" does not find "cats").

#include <string>
#include <string_view>
#include <vector>

// One word of a query: its pieces, case-folded.
using KeywordTerm = std::vector<std::string>;
// Words that must all be found.
using KeywordGroup = std::vector<KeywordTerm>;

struct KeywordQuery {
    std::vector<KeywordGroup> alternatives;  // the query matches when one group does
};

KeywordQuery ParseKeywordQuery(std::string_view query);

// The case-folded words of an item's text, in order.
std::vector<std::string> KeywordWords(std::string_view text);

// Whether the item's words (from KeywordWords) match the query.
bool KeywordQueryMatches(const KeywordQuery& query, const std::vector<std::string>& words);

// The query the dialogs build from their keyword edit: the words between
// blanks, joined by " AND " (all must match) or " OR " (any may match),
// passed as typed; only blanks give an empty query.
std::string JoinKeywords(std::string_view typed, bool matchAll);
