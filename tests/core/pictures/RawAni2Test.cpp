/*
 * Checks the two 16-bit pixel formats against Image values. RAW is headerless RGB565, low byte
 * first, row by row from the top. ANI2 has a four-letter signature, a little-endian width and
 * height, then for each pixel a six-bit alpha byte followed by RGB565, high byte first. The tests
 * cover exact values, round trips through BMP and PNG, and the refusal of data that is too short.
 */
#include <gtest/gtest.h>

#include "PictureSupport.h"
#include "TestSupport.h"
#include "pictures/Ani2.h"
#include "pictures/Bmp.h"
#include "pictures/PixelFormats.h"
#include "pictures/RawImage.h"
#include "base/SsfError.h"

namespace ssf {
namespace {

// The image stores channels as BGR, so the arguments are reversed into the pixel bytes.
Image OnePixel(uint8_t red, uint8_t green, uint8_t blue) {
  Image image(1, 1);
  image.bgr = {blue, green, red};
  return image;
}

TEST(RawImage, PixelsBecomeLowByteFirstRgb565AndBack) {
  // Worked example: 0x12>>3 = 2, 0x34>>2 = 13, 0x56>>3 = 10 gives (2<<11)|(13<<5)|10 = 0x11AA,
  // written low byte first as AA 11.
  EXPECT_EQ(ImageToRaw(OnePixel(0x12, 0x34, 0x56)), (Bytes{0xAA, 0x11}));
  // Decoding shifts back without filling the low bits (2<<3 = 0x10, 13<<2 = 0x34, 10<<3 = 0x50),
  // so the dropped bits stay zero.
  EXPECT_EQ(RawToImage(Bytes{0xAA, 0x11}, 1, 1), OnePixel(0x10, 0x34, 0x50));
  EXPECT_EQ(RawToImage(Bytes{0x00, 0xF8}, 1, 1), OnePixel(248, 0, 0));  // not 255
  EXPECT_EQ(ImageToRaw(OnePixel(255, 255, 255)), (Bytes{0xFF, 0xFF}));

  // Rows from the top, left to right; every raw file survives raw -> picture -> raw.
  Bytes raw(3 * 2 * 2);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 53 + 7);
  const Image image = RawToImage(raw, 3, 2);
  EXPECT_EQ(ImageToRaw(image), raw);
  EXPECT_EQ(ImageToRaw(RawToImage(Bytes{0x00, 0xF8, 0x1F, 0x00}, 2, 1)), (Bytes{0x00, 0xF8, 0x1F, 0x00}));
  // 0x001F is pure blue, and index 0 of a BGR pixel is blue: 31<<3 = 248.
  EXPECT_EQ(RawToImage(Bytes{0x00, 0xF8, 0x1F, 0x00}, 1, 2).Pixel(0, 1)[0], 248) << "second row is blue";
}

TEST(RawImage, WordAtATimeLoopMatchesThePixelConversion) {
  // 111 = 27 × 4 + 3, so both the four-pixel groups and the three-pixel tail are compared with the
  // single-pixel conversion.
  const Image image = test::Gradient(37, 3);  // 111 pixels: groups of four and a tail
  const Bytes raw = ImageToRaw(image);
  for (size_t i = 0; i < image.PixelCount(); ++i) {
    const uint16_t v = PixelToRGB565(&image.bgr[i * 3]);
    ASSERT_EQ(raw[i * 2], v & 0xFF) << i;
    ASSERT_EQ(raw[i * 2 + 1], v >> 8) << i;
  }
}

TEST(RawImage, SizesOfA240By320Picture) {
  const Image image = test::Gradient(240, 320, true);
  // 240 × 320 pixels × 2 bytes = 153600 for RAW; ANI2 adds an 8-byte header and 3 bytes a pixel: 8
  // + 230400 = 230408.
  EXPECT_EQ(ImageToRaw(image).size(), 153600u);
  EXPECT_EQ(ImageToAni2(image, true).size(), 230408u);
}

TEST(RawImage, RoundTripsThroughBmpAndRefusesShortData) {
  Bytes raw(4 * 3 * 2);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 71 + 3);
  Bytes longer = raw;
  longer.push_back(0xEE);  // one byte too many is ignored
  // RawToImage reads only width × height × 2 bytes, so the extra byte is dropped and the BMP round
  // trip gives back the 24 original bytes.
  EXPECT_EQ(ImageToRaw(DecodeBmp(EncodeBmp(RawToImage(longer, 4, 3)))), raw);
  EXPECT_THROW(RawToImage(ByteSpan(raw).first(raw.size() - 1), 4, 3), SsfError);
}

TEST(Ani2, AlphaReducesToSixBitsAndOpaqueWithoutAnAlphaChannel) {
  struct Case {
    uint8_t alpha_in;
    bool has_alpha_channel;
    uint8_t alpha_byte;
  };
  // The alpha byte is alpha>>2 (255→63, 3→0, 4→1, 128→32); without an alpha channel every pixel is
  // written as 63, whatever alpha the image holds.
  const Case cases[] = {{255, true, 63}, {3, true, 0}, {4, true, 1}, {128, true, 32}, {0, true, 0}, {0, false, 63}, {128, false, 63}};
  for (const Case& c : cases) {
    Image image = OnePixel(0x12, 0x34, 0x56);
    image.AddAlpha(c.alpha_in);
    // Here the colour bytes are 0x11 0xAA, the same 0x11AA value as in RAW but high byte first.
    EXPECT_EQ(ImageToAni2(image, c.has_alpha_channel), (Bytes{'A', 'N', 'I', '2', 1, 0, 1, 0, c.alpha_byte, 0x11, 0xAA}))
        << int{c.alpha_in} << " " << c.has_alpha_channel;
  }
  EXPECT_EQ(ImageToAni2(OnePixel(0, 0, 0), true)[8], 63) << "no alpha plane at all";
}

TEST(Ani2, DecodesHighByteFirstAndWrapsAlphaAboveSixtyThree) {
  struct Case {
    uint8_t alpha_byte;
    uint8_t alpha;
  };
  // Only the low six bits of the alpha byte count, shifted left by two: 63→252, 1→4, 64→0,
  // 255→252.
  for (const Case c : {Case{63, 252}, Case{0, 0}, Case{1, 4}, Case{64, 0}, Case{255, 252}}) {
    const Image image = Ani2ToImage(Bytes{'A', 'N', 'I', '2', 1, 0, 1, 0, c.alpha_byte, 0xF8, 0x00});
    Image expected = OnePixel(248, 0, 0);
    expected.AddAlpha(c.alpha);
    EXPECT_EQ(image, expected) << int{c.alpha_byte};
  }
  // Width and height little-endian; pixels row by row.
  const Image two = Ani2ToImage(Bytes{'A', 'N', 'I', '2', 1, 0, 2, 0, 63, 0x00, 0x1F, 63, 0x07, 0xE0});
  EXPECT_EQ(two.width, 1u);
  EXPECT_EQ(two.height, 2u);
  EXPECT_EQ(two.Pixel(0, 0)[0], 248);
  EXPECT_EQ(two.Pixel(0, 1)[1], 252);
}

TEST(Ani2, RefusesCutShortFiles) {
  const Bytes whole = ImageToAni2(test::Gradient(3, 2, true), true);
  // The cut points fall inside the signature-and-width part, just before the last height byte, and
  // one byte before the end.
  for (size_t size : {size_t{0}, size_t{5}, size_t{7}, whole.size() - 1}) {
    EXPECT_THROW(Ani2ToImage(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size))), SsfError) << size;
  }
  EXPECT_NO_THROW(Ani2ToImage(whole));
}

TEST(Ani2, PngToAni2AndBackKeepsSixBitAlphaAndRgb565) {
  const Image image = test::Gradient(5, 4, true);
  const Bytes ani2 = PngBytesToAni2(EncodePng(image));
  EXPECT_EQ(ani2, ImageToAni2(image, true));
  const Bytes png = Ani2BytesToPng(ani2);
  // In a PNG, byte 24 is the IHDR bit depth and byte 25 the colour type: 16-bit RGBA.
  EXPECT_EQ(png[24], 16);
  EXPECT_EQ(png[25], 6);
  const PngPicture back = DecodePng(png);
  EXPECT_EQ(back.image, Ani2ToImage(ani2));
  // Once a picture has gone through six-bit alpha and RGB565, encoding it again changes nothing.
  EXPECT_EQ(ImageToAni2(back.image, true), ani2) << "stable after one trip";

  // A missing signature keeps its kind; a cut file is refused.
  EXPECT_THROW(PngBytesToAni2(Bytes(20, 'x')), PngSignatureError);
  EXPECT_THROW(Ani2BytesToPng(ByteSpan(ani2).first(ani2.size() - 1)), SsfError);
}

}  // namespace
}  // namespace ssf
