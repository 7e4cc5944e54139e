#include <gtest/gtest.h>

#include "pictures/FileProbes.h"
#include "base/SsfError.h"

namespace ssf {
namespace {

Bytes Head(std::initializer_list<uint8_t> start, size_t size) {
  Bytes b(start);
  b.resize(size, 0x20);
  return b;
}

TEST(FileProbes, MagicAndLengthRules) {
  struct Case {
    const char* name;
    Bytes data;
    bool jfif, ani2, ifeg;
  };
  const Case cases[] = {
      {"JFIF of 15 bytes", Head({0xFF, 0xD8, 0xFF, 0xE0}, 15), true, false, false},
      {"JFIF of 14 bytes", Head({0xFF, 0xD8, 0xFF, 0xE0}, 14), false, false, false},
      {"Exif JPEG", Head({0xFF, 0xD8, 0xFF, 0xE1}, 100), false, false, false},
      {"ANI2 of 10 bytes", Head({'A', 'N', 'I', '2'}, 10), false, true, false},
      {"ANI2 of 9 bytes", Head({'A', 'N', 'I', '2'}, 9), false, false, false},
      {"ani2 in lower case", Head({'a', 'n', 'i', '2'}, 50), false, false, false},
      {"IFEG of 10 bytes", Head({'I', 'F', 'E', 'G'}, 10), false, false, true},
      {"IFEG of 9 bytes", Head({'I', 'F', 'E', 'G'}, 9), false, false, false},
      {"IFEG of 5 bytes", Bytes{'I', 'F', 'E', 'G', 1}, false, false, false},
      {"Ifeg in mixed case", Head({'I', 'f', 'e', 'g'}, 50), false, false, false},
      {"empty", {}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsJFIF(ByteSpan(c.data)), c.jfif);
    EXPECT_EQ(IsANI2(ByteSpan(c.data)), c.ani2);
    EXPECT_EQ(IsIFEG(ByteSpan(c.data)), c.ifeg);
  }
}

TEST(FileProbes, HeaderReadsNeedSixAndEightBytes) {
  const Bytes header = {'A', 'N', 'I', '2', 0xF0, 0x00, 0x40, 0x01};
  EXPECT_EQ(GetHeaderWidth(ByteSpan(header)), 240);
  EXPECT_EQ(GetHeaderHeight(ByteSpan(header)), 320);
  EXPECT_EQ(GetHeaderWidth(ByteSpan(header).first(6)), 240);
  EXPECT_THROW(GetHeaderHeight(ByteSpan(header).first(7)), SsfError);
  EXPECT_THROW(GetHeaderWidth(ByteSpan(header).first(5)), SsfError);
}

}  // namespace
}  // namespace ssf
