#pragma once
// A scanned image as the scanner hands it over: a packed DIB in memory.
// Before it is imported, a bitmap of 16 or more bits a pixel whose header
// announces a colour table loses the table (header, then the pixel bits from
// behind it), and an uncompressed bitmap whose image size is 0 has it
// computed from its width, height and bit count (the copy held no pixels).

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes to import: the copy when one is needed, else the bytes as they
// are; empty when the header announces more than the block holds.
std::vector<std::uint8_t> ScannedDibToImport(const std::uint8_t* bytes, std::size_t size);
