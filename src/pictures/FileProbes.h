#pragma once
// Quick looks at a file's bytes before it is converted: each format's signature and the
// sides an ANI2 or IFEG header gives.
#include <cstdint>

#include "base/ByteIO.h"

namespace ssf {

// At least 2 bytes and starting "BM".
bool IsBMP(ByteSpan data);
// At least 8 bytes: the PNG signature 89 "PNG" 0D 0A 1A 0A.
bool IsPNG(ByteSpan data);
// At least 15 bytes and starting FF D8 FF E0 (start of image, then a JFIF APP0 marker).
// A JPEG whose second marker is another one, such as Exif's FF E1, is not recognised.
bool IsJFIF(ByteSpan data);
// At least 10 bytes and starting with "ANI2" / "IFEG", compared case-sensitively: shorter
// data cannot hold the header the decoders read.
bool IsANI2(ByteSpan data);
bool IsIFEG(ByteSpan data);

// The unsigned 16-bit little-endian value at offset 4 / 6 of an ANI2 or IFEG file.
// Throws SsfError when the data is shorter than 6 / 8 bytes.
uint16_t GetHeaderWidth(ByteSpan data);
uint16_t GetHeaderHeight(ByteSpan data);

}  // namespace ssf
