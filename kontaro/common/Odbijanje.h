#pragma once
// What a document's check gives when it refuses a record: the message the
// user reads and the record's field whose edit takes the focus. The checks
// run over the records, apart from their windows, so tables of cases can call
// them; the windows only show the message and move the focus.

#include <string>

namespace kontaro {

struct Odbijanje {
    std::string poruka;
    std::string polje;
    bool operator==(const Odbijanje&) const = default;
};

}  // namespace kontaro
