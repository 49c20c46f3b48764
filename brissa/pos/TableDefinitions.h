#pragma once
// Builds a table definition from its written form: fields as "Name T[n]"
// separated by commas (A n string, S small integer, I integer, N float,
// L Boolean, D date, T time, + autoincrement), the primary key as a field
// list, secondary indexes as "Name on a;b [ci] [unique]" separated by "|".

#include "brissa/pos/Schema.h"

namespace brissa {

DefinicijaTablice Definicija(const std::string& file, const std::string& fields, const std::string& key,
                             const std::string& secondary = "");

}  // namespace brissa
