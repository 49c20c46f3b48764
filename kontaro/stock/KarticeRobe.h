#pragma once
// The stock cards as the rebuild and the carry-over walk them: a year's
// document heads read once (each posting's kind, and the postings a reversal
// names), and which item lines count.

#include "platform/db/Table.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace kontaro {

class GlaveRobe {
public:
    // One ordered pass over `dnerob` (open); `korak` after each head (it may throw to stop).
    explicit GlaveRobe(TTable& dnerob, const std::function<void()>& korak = {});

    // The kind of the head of `knjizenje`; none when the head is missing.
    std::optional<int> Vrsta(std::int64_t knjizenje) const;
    // Whether some document reverses `knjizenje`.
    bool Storniran(std::int64_t knjizenje) const { return stornirani_.count(knjizenje) != 0; }
    // A line with a head counts unless its document is a reversal (kind 21) or has been reversed.
    bool Vrijedi(std::int64_t knjizenje, int vrsta) const { return vrsta != 21 && !Storniran(knjizenje); }

private:
    std::unordered_map<std::int64_t, int> vrste_;
    std::unordered_set<std::int64_t> stornirani_;
};

}  // namespace kontaro
