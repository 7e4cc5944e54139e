// ssftool ifeg decode|encode|info: the IFEG codec on files.
#include <algorithm>
#include <cctype>
#include <string>

#include "cli/Commands.h"
#include "ifeg/Ifeg.h"
#include "base/MemoryShortage.h"
#include "base/FileIO.h"
#include "pictures/FileProbes.h"
#include "pictures/PictureFormats.h"
#include "base/SsfError.h"
#include "platform/PathText.h"
#include "theme/PictureCodecs.h"

namespace ssf::cli {

namespace {

// The formats a picture is decoded to and encoded from.
constexpr PictureFormat kPictures[] = {PictureFormat::kBmp, PictureFormat::kPng, PictureFormat::kJpeg};

std::string LowerExtension(const std::filesystem::path& path) {
  std::string ext = Utf8FromPath(path.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

Image DecodeIfgFile(const std::filesystem::path& in, IfgHeader* header = nullptr) {
  const Bytes data = ReadWholeFile(in);
  Image picture;
  try {
    if (!IsIFEG(data)) throw SsfError(kNotIfegFileText);
    DecodeIFG(data, picture, header);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
  }
  return picture;
}

int Decode(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError{kIfegDecodeArguments};
  const std::filesystem::path in = PathFromUtf8(args[0]), out = PathFromUtf8(args[1]);
  const std::string ext = LowerExtension(out);
  const std::optional<PictureFormat> as = FormatOfExtension(ext, kPictures);
  if (!as) throw UsageError{DecodeExtensionText(ext)};
  const Image picture = DecodeIfgFile(in);
  if (picture.width == 0 || picture.height == 0) {
    throw SsfError(EmptyPictureText(picture.width, picture.height, Utf8FromPath(out)));
  }
  const Bytes bytes = EncodePicture(*as, picture);
  WriteFileAtomic(out, bytes);
  ctx.out << DecodedText(Utf8FromPath(in), Utf8FromPath(out), picture.width, picture.height, bytes.size()) << "\n";
  return kExitOk;
}

int Encode(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kMode{"--mode", kIfegModeValueMissing};
  static constexpr OptionSpec kOptions[] = {kMode, kMaxErrorOption};
  const ParsedArgs parsed = ParseArgs(args, {kOptions});
  const std::vector<std::string>& files = parsed.positional;
  uint32_t mode = 1;
  if (const std::optional<std::string> m = parsed.Last(kMode.name)) {
    if (*m != "1" && *m != "2" && *m != "3") throw UsageError{IfegModeValueText(*m)};
    mode = static_cast<uint32_t>((*m)[0] - '0');
  }
  const uint32_t max_error = ParseMaxError(parsed.Last(kMaxErrorOption.name).value_or("0"));
  if (files.size() != 2) throw UsageError{kIfegEncodeArguments};
  const std::filesystem::path in = PathFromUtf8(files[0]), out = PathFromUtf8(files[1]);
  const std::string ext = LowerExtension(in);
  const std::optional<PictureFormat> from = FormatOfExtension(ext, kPictures);
  if (!from) throw UsageError{EncodeExtensionText(ext)};
  const Bytes data = ReadWholeFile(in);
  Bytes ifg;
  try {
    ifg = EncodeIFG(DecodePicture(*from, data), mode == 1 ? 16 : 18, mode, max_error);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
  }
  WriteFileAtomic(out, ifg);
  ctx.out << EncodedText(Utf8FromPath(in), Utf8FromPath(out), mode, max_error, ifg.size()) << "\n";
  return kExitOk;
}

int Info(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 1) throw UsageError{kIfegInfoArguments};
  const std::filesystem::path in = PathFromUtf8(args[0]);
  const Bytes data = ReadWholeFile(in);
  IfgPacked d;
  try {
    if (!IsIFEG(data)) throw SsfError(kNotIfegFileText);
    d = DecodeIFGSummary(data);
  } catch (const SsfError& e) {
    throw SsfError(std::string(e.what()) + ": " + Utf8FromPath(in));
  }
  const IfgHeader& h = d.header;
  ctx.out << IfegPictureLines(h.width, h.height, h.mode, h.Bits());
  if (h.mode == 1) ctx.out << IfegTableLine(h.table_select);
  ctx.out << IfegFileSizeLine(data.size());
  if (h.mode == 1) {
    ctx.out << IfegStreamLines(h.escape_offset - h.stream_start, h.stream_start, d.escapes * 2, h.escape_offset);
  } else {
    ctx.out << IfegStreamLine(data.size() - h.stream_start, h.stream_start);
  }
  ctx.out << IfegEscapesLine(d.escapes);
  if (d.consumed < data.size()) ctx.out << IfegTrailingLine(data.size() - d.consumed);
  return kExitOk;
}

}  // namespace

int CmdIfeg(Context& ctx, const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{kNeedIfegAction};
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // Every action reads the file given first.
  const std::filesystem::path in = rest.empty() ? std::filesystem::path() : PathFromUtf8(rest[0]);
  if (args[0] == "decode") return ReadingFile(in, [&] { return Decode(ctx, rest); });
  if (args[0] == "encode") return ReadingFile(in, [&] { return Encode(ctx, rest); });
  if (args[0] == "info") return ReadingFile(in, [&] { return Info(ctx, rest); });
  throw UsageError{UnknownIfegActionText(args[0])};
}

}  // namespace ssf::cli
