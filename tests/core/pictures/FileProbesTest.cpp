/*
 * Checks that the picture header reader takes the width from bytes 4 and 5 and the height from
 * bytes 6 and 7, little-endian, and throws SsfError when the span is too short for the field asked
 * for.
 */
#include <gtest/gtest.h>

#include "pictures/FileProbes.h"
#include "base/SsfError.h"

namespace ssf {
namespace {

TEST(FileProbes, HeaderReadsNeedSixAndEightBytes) {
  // Width 0x00F0 is 240 and height 0x0140 is 320; six bytes are enough for the width, but the
  // height needs all eight.
  const Bytes header = {'A', 'N', 'I', '2', 0xF0, 0x00, 0x40, 0x01};
  EXPECT_EQ(GetHeaderWidth(ByteSpan(header)), 240);
  EXPECT_EQ(GetHeaderHeight(ByteSpan(header)), 320);
  EXPECT_EQ(GetHeaderWidth(ByteSpan(header).first(6)), 240);
  EXPECT_THROW(GetHeaderHeight(ByteSpan(header).first(7)), SsfError);
  EXPECT_THROW(GetHeaderWidth(ByteSpan(header).first(5)), SsfError);
}

}  // namespace
}  // namespace ssf
