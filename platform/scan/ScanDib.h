#pragma once
// PackedDibOfScan: the lines a SANE source delivered as a packed DIB (a
// BITMAPINFOHEADER, its colour table and the rows bottom-up, each padded to
// four bytes): 8-bit colour as 24-bit BGR, 8-bit grey as 8 bits with a grey
// table, 1-bit line art as 1 bit with white at 0 and black at 1 (SANE's 1 is
// black). Other formats (16 bits, separate colour frames) and data shorter
// than the parameters' lines give an empty result.

#include "platform/scan/SaneApi.h"

#include <cstdint>
#include <vector>

std::vector<std::uint8_t> PackedDibOfScan(const SANE_Parameters& parameters, const std::vector<std::uint8_t>& data);
