#pragma once
// The parts of the table description, one per group of directories; Shema.cpp
// joins them in the data module's declared order.

#include "kontaro/data/Shema.h"

namespace kontaro {

std::span<const OpisTablice> TabliceSistemaISkupnih();
std::span<const OpisTablice> TabliceFirmeIGodine();

}  // namespace kontaro
