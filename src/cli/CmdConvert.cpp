// ssftool convert IN OUT [--size WxH] [--fit crop|pad|stretch [--dither]] [--max-error N]:
// converts a picture by the two file extensions, with --fit to the size --size gives.
//
// Each format has a decoder into a Picture and an encoder from one, so every readable kind
// goes to every writable kind. A route names a pair whose encoding differs from the
// format's own (ANI2 to PNG keeps all of its alpha at 16 bits, as the export does).
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "ifeg/Ifeg.h"
#include "pictures/Ani2.h"
#include "pictures/Bmp.h"
#include "base/MemoryShortage.h"
#include "base/FileIO.h"
#include "pictures/FileProbes.h"
#include "pictures/FitPicture.h"
#include "pictures/Jpeg.h"
#include "pictures/PictureHeader.h"
#include "pictures/PictureFormats.h"
#include "pictures/Png.h"
#include "pictures/RawImage.h"
#include "base/SsfError.h"
#include "platform/PathText.h"
#include "theme/PictureCodecs.h"

namespace ssf::cli {

namespace {

struct Options {
  std::optional<uint32_t> width, height;  // --size WxH
  uint32_t max_error = 0;                 // --max-error N, for IFEG output
  std::optional<FitMode> fit;             // --fit: the picture brought to --size
  bool dither = false;                    // --dither, with --fit, for RGB565 outputs
};

// What passes between a decoder and an encoder: the picture and whether its alpha is a
// real alpha channel (a PNG's single transparent colour is not). A source of RGB565 values
// (RAW, ANI2) also hands them over, blended over black, as a raw file's bytes: formats
// without alpha take those values unchanged, not the picture's shifted 8-bit channels,
// which the IFEG encoder's rounding would move by one unit.
struct Picture : PngPicture {
  Bytes rgb565;
};

using DecodeFn = Picture (*)(ByteSpan, const Options&);
using EncodeFn = Bytes (*)(const Picture&, const Options&);

// The registry's formats that convert reads and writes, each with its decoder and encoder.
struct Format {
  PictureFormat id;
  DecodeFn decode;
  EncodeFn encode;
};

using ConvertFn = ScratchBuffer (*)(ByteSpan);

struct Route {
  PictureFormat from;
  PictureFormat to;
  EncodeFn encode = nullptr;    // instead of the target format's own
  ConvertFn convert = nullptr;  // the whole way in one step, without a picture in between
};

Picture Opaque(Image image) { return Picture{{std::move(image), false}, {}}; }

Picture ReadBmp(ByteSpan data, const Options&) { return Opaque(DecodeBmp(data)); }
Picture ReadJpeg(ByteSpan data, const Options& o) {
  // A picture to be fitted is decoded no larger than the fitting needs: a camera picture
  // fitted to a phone's screen at 1/8 of its sides, a sixty-fourth of its pixels.
  if (o.fit) {
    if (const std::optional<PictureSize> size = ReadPictureHeaderSize(data);
        size && size->width > 0 && size->height > 0 && size->width <= kMaxImageSide && size->height <= kMaxImageSide) {
      const FitSize need = FittedWholeSize(static_cast<uint32_t>(size->width), static_cast<uint32_t>(size->height),
                                           *o.width, *o.height, *o.fit);
      return Opaque(DecodeJpegAtLeast(data, need.width, need.height));
    }
  }
  return Opaque(DecodeJpeg(data));
}
Picture ReadPng(ByteSpan data, const Options&) { return Picture{DecodePng(data), {}}; }
Picture ReadIfg(ByteSpan data, const Options&) { return Opaque(DecodePicture(PictureFormat::kIfeg, data)); }
Picture ReadAni2(ByteSpan data, const Options&) {
  if (!IsANI2(data)) throw SsfError(kNotAni2File);
  return Picture{{Ani2ToImage(data), true}, Ani2ToRawOverBlack(data)};
}
Picture ReadRaw(ByteSpan data, const Options& o) {
  if (!o.width || !o.height) throw UsageError{kRawNeedsSize};
  Picture p = Opaque(RawToImage(data, *o.width, *o.height));
  p.rgb565.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(p.image.PixelCount() * 2));
  return p;
}

// Formats without alpha take the picture flattened over black, as the import does. An
// opaque picture is used as it stands rather than copied.
template <typename Encode>
Bytes Flattened(const Picture& p, Encode&& encode) {
  if (p.image.HasAlpha() && !p.rgb565.empty()) return encode(RawToImage(p.rgb565, p.image.width, p.image.height));
  return p.image.HasAlpha() ? encode(FlattenOverBlack(p)) : encode(p.image);
}
Bytes WriteBmp(const Picture& p, const Options&) { return Flattened(p, [](const Image& i) { return EncodeBmp(i); }); }
Bytes WriteJpeg(const Picture& p, const Options&) { return Flattened(p, [](const Image& i) { return EncodeJpeg(i, 100); }); }
Bytes WritePng(const Picture& p, const Options&) { return EncodePng(p.image); }
Bytes WriteRaw(const Picture& p, const Options&) {
  if (!p.rgb565.empty()) return p.rgb565;
  return Flattened(p, [](const Image& i) { return ImageToRaw(i); });
}
Bytes WriteIfg(const Picture& p, const Options& o) {
  if (!p.rgb565.empty()) return EncodeIFGRgb565(p.rgb565, p.image.width, p.image.height, o.max_error);
  return Flattened(p, [&o](const Image& i) { return EncodeIFG(i, 16, 1, o.max_error); });
}
Bytes WriteAni2(const Picture& p, const Options&) { return ImageToAni2(p.image, p.has_alpha_channel); }

Bytes WriteAni2AsPng(const Picture& p, const Options&) { return EncodePngRgba16(p.image); }

// A picture without pixels, found by a route that converts in one step.
struct EmptyPicture {
  uint32_t width, height;
};

ScratchBuffer ConvertAni2ToPng(ByteSpan data) {
  if (!IsANI2(data)) throw SsfError(kNotAni2File);
  const uint32_t width = ReadU16LE(data, 4), height = ReadU16LE(data, 6);
  if (width == 0 || height == 0) throw EmptyPicture{width, height};
  return Ani2ToPngScratch(data);
}

using F = PictureFormat;

const Format kFormats[] = {
    {F::kBmp, ReadBmp, WriteBmp},   {F::kJpeg, ReadJpeg, WriteJpeg}, {F::kPng, ReadPng, WritePng},
    {F::kRaw, ReadRaw, WriteRaw},   {F::kIfeg, ReadIfg, WriteIfg},   {F::kAni2, ReadAni2, WriteAni2},
};
constexpr PictureFormat kConverted[] = {F::kBmp, F::kJpeg, F::kPng, F::kRaw, F::kIfeg, F::kAni2};

const Route kRoutes[] = {
    {F::kAni2, F::kPng, WriteAni2AsPng, ConvertAni2ToPng},
    // Rows decoded straight into the file's bytes, with no picture in between: the same bytes, faster.
    {F::kJpeg, F::kBmp, nullptr, JpegToBmp},
    {F::kPng, F::kRaw, nullptr, PngToRaw},
};

const Format* FindFormat(const std::filesystem::path& path) {
  const std::optional<PictureFormat> id = FormatOfExtension(Utf8FromPath(path.extension()), kConverted);
  for (const Format& f : kFormats) {
    if (id == f.id) return &f;
  }
  return nullptr;
}

uint32_t ParseSide(const std::string& text, const std::string& whole) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    throw UsageError{SizeValueText(whole)};
  }
  return static_cast<uint32_t>(std::stoul(text));
}

// A header without pixels is no picture to other programs; refused before anything is written.
[[noreturn]] void RefuseEmpty(uint32_t width, uint32_t height, const std::filesystem::path& out) {
  throw SsfError(EmptyPictureText(width, height, Utf8FromPath(out)));
}

ScratchBuffer ConvertDirectly(const Route& route, ByteSpan input, const std::filesystem::path& in,
                              const std::filesystem::path& out) {
  try {
    return route.convert(input);
  } catch (const EmptyPicture& e) {
    RefuseEmpty(e.width, e.height, out);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
  }
}

Bytes DecodeThenEncode(const Format& from, EncodeFn encode, bool rgb565_output, ByteSpan input, const Options& options,
                       const std::filesystem::path& in, const std::filesystem::path& out) {
  Picture picture;
  try {
    picture = from.decode(input, options);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
  }
  if (picture.image.width == 0 || picture.image.height == 0) RefuseEmpty(picture.image.width, picture.image.height, out);
  if (options.fit) {
    try {
      picture.image = FitPicture(picture.image, *options.width, *options.height, *options.fit);
    } catch (const SsfError& e) {
      throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
    }
    picture.rgb565.clear();  // the source's own RGB565 values are not the fitted picture's
    if (options.dither && rgb565_output) DitherToRgb565(picture.image);
  }
  try {
    return encode(picture, options);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(out));
  }
}

}  // namespace

int CmdConvert(Context& ctx, const std::vector<std::string>& arguments) {
  static constexpr OptionSpec kSize{"--size", kSizeValueMissing};
  static constexpr OptionSpec kOptions[] = {kSize, kMaxErrorOption, kFitOption, kDitherOption};
  const ParsedArgs parsed = ParseArgs(arguments, {kOptions});
  const std::vector<std::string>& files = parsed.positional;
  Options options;
  const FitOptions fit = FitOptionsOf(parsed, true);
  options.fit = fit.mode;
  options.dither = fit.dither;
  if (const std::optional<std::string> value = parsed.Last(kSize.name)) {
    const size_t x = value->find_first_of("xX");
    if (x == std::string::npos) throw UsageError{SizeValueText(*value)};
    options.width = ParseSide(value->substr(0, x), *value);
    options.height = ParseSide(value->substr(x + 1), *value);
  }
  if (const std::optional<std::string> value = parsed.Last(kMaxErrorOption.name)) {
    options.max_error = ParseMaxError(*value);
  }
  if (files.size() != 2) throw UsageError{kNeedInputAndOutputFiles};
  const std::filesystem::path in = PathFromUtf8(files[0]), out = PathFromUtf8(files[1]);

  const Format* from = FindFormat(in);
  const Format* to = FindFormat(out);
  if (!from) throw UsageError{NotReadableText(Utf8FromPath(in.extension()), Utf8FromPath(in))};
  if (!to) throw UsageError{NotWritableText(Utf8FromPath(out.extension()), Utf8FromPath(out))};
  const Route* route = nullptr;
  for (const Route& r : kRoutes) {
    if (r.from == from->id && r.to == to->id) route = &r;
  }
  const EncodeFn encode = route && route->encode ? route->encode : to->encode;
  if (options.fit && !options.width) throw UsageError{kFitNeedsSize};
  if (options.fit && (*options.width == 0 || *options.height == 0)) {
    throw UsageError{kFitSizeTooSmall};
  }
  if (options.fit && from->id == F::kRaw) {
    throw UsageError{kFitNotForRaw};
  }
  if (from->id == F::kRaw && !options.width) throw UsageError{kRawNeedsSize};
  if (options.max_error > 0 && to->id != F::kIfeg) throw UsageError{kMaxErrorOnlyForIfeg};

  // Input and output of a direct route are pictures' worth of bytes, each written once before
  // it is read: not cleared first.
  std::optional<ScratchBuffer> direct;
  Bytes decoded;
  ReadingFile(in, [&] {
    const ScratchBuffer input = ReadWholeFileScratch(in);
    const bool rgb565_output = to->id == F::kRaw || to->id == F::kIfeg || to->id == F::kAni2;
    if (route && route->convert && !options.fit) {
      direct = ConvertDirectly(*route, input.span(), in, out);
    } else {
      decoded = DecodeThenEncode(*from, encode, rgb565_output, input.span(), options, in, out);
    }
  });
  const ByteSpan output = direct ? direct->span() : ByteSpan(decoded);
  WriteFileAtomic(out, output);
  ctx.out << ConvertedText(Utf8FromPath(in), Utf8FromPath(out), output.size()) << "\n";
  return kExitOk;
}

}  // namespace ssf::cli
