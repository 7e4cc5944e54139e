/*
 * Recognises picture formats by their leading bytes and reads the 16-bit width and height fields
 * of ANI2/IFEG headers. Each Is* function is one call to StartsWith with its magic and minimum
 * size. The header getters check the range first, so they throw SsfError instead of reading past
 * short data.
 */
#include "pictures/FileProbes.h"

#include <cstring>

#include "base/SsfError.h"

namespace ssf {

namespace {

bool StartsWith(ByteSpan data, const char* magic, size_t magic_size, size_t min_size) {
  // The size checks come first, so memcmp never reads past the data. The magic is compared by its
  // given size, so a literal's terminating zero is not part of the match.
  return data.size() >= min_size && data.size() >= magic_size && std::memcmp(data.data(), magic, magic_size) == 0;
}

uint16_t HeaderField(ByteSpan data, size_t offset, const char* what) {
  // `what` names the field in the error that is thrown when offset + 2 exceeds the size.
  CheckRange(data.size(), offset, 2, what);
  return ReadU16LE(data, offset);
}

const char kPng[] = "\x89PNG\r\n\x1A\n";
const char kJfif[] = "\xFF\xD8\xFF\xE0";
constexpr size_t kJfifMinSize = 15;
constexpr size_t kAni2MinSize = 10;
constexpr size_t kIfegMinSize = 10;

}  // namespace

bool IsBMP(ByteSpan data) { return StartsWith(data, "BM", 2, 2); }
bool IsPNG(ByteSpan data) { return StartsWith(data, kPng, 8, 8); }
bool IsJFIF(ByteSpan data) { return StartsWith(data, kJfif, 4, kJfifMinSize); }
bool IsANI2(ByteSpan data) { return StartsWith(data, "ANI2", 4, kAni2MinSize); }
bool IsIFEG(ByteSpan data) { return StartsWith(data, "IFEG", 4, kIfegMinSize); }
uint16_t GetHeaderWidth(ByteSpan data) { return HeaderField(data, 4, "Ширина в заголовке"); }
uint16_t GetHeaderHeight(ByteSpan data) { return HeaderField(data, 6, "Высота в заголовке"); }

}  // namespace ssf
