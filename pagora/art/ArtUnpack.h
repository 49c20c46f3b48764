#pragma once
// The LZSS unpacker of art graphics' record streams.
//
// Contract: with b length bits (1 to 8) the window is a ring of 2^(16 - b)
// bytes, all 0 at the start, written from 2^(16 - b) - (2^b + 2) modulo its size; a flag byte
// announces eight items from its lowest bit up, a set bit a literal byte, a
// clear bit a two-byte reference (length = top b bits of the first byte + 3,
// position = the low 16 - b bits of the big-endian pair). Unpacking writes
// exactly outSize bytes and stops there, also inside a reference; it never
// reads past inSize.

#include <cstddef>

// True when outSize bytes were unpacked; false when the packed bytes ran out
// first or bits is outside 1..8 (out then holds what was unpacked).
bool ArtUnpack(const unsigned char* in, std::size_t inSize, int bits, unsigned char* out, std::size_t outSize);
