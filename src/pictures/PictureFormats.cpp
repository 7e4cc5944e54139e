/*
 * Holds one table describing each picture format: dialog caption, extensions and content probe.
 * Extensions are looked up from names, and file-dialog filter strings are built from the table.
 * FormatInfo indexes the table by the enum's numeric value, so every other function goes through
 * it. Filter text is joined from the same extension lists, so the combined filter, each single
 * filter and the ExtensionList text all name formats identically and in the order the caller
 * gives.
 */
#include "pictures/PictureFormats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "pictures/FileProbes.h"

namespace ssf {

namespace {

// Rows must stay in the same order as the PictureFormat enumerators, because FormatInfo indexes
// this array by the enum's value. A row out of place would give another format's data.
const std::array<PictureFormatInfo, 7> kFormats = {{
    {PictureFormat::kBmp, "BMP-изображение (*.bmp)", {".bmp", nullptr}, IsBMP},
    {PictureFormat::kJpeg, "JPEG-изображение (*.jpg, *.jpeg)", {".jpg", ".jpeg"}, IsJFIF},
    {PictureFormat::kPng, "PNG-изображение (*.png)", {".png", nullptr}, IsPNG},
    {PictureFormat::kRaw, "RAW-изображение (*.raw)", {".raw", nullptr}, nullptr},
    {PictureFormat::kIfeg, "IFEG-изображение (*.ifg)", {".ifg", nullptr}, IsIFEG},
    {PictureFormat::kAni2, "ANI2-изображение (c) Harlund (*.ani2)", {".ani2", nullptr}, IsANI2},
    {PictureFormat::kColorTab, "Файл цветов ColorTab (*.tab)", {".tab", nullptr}, nullptr},
}};

// The filter that takes every format names them as the single ones do, in their order.
constexpr const char* kAllCaption = "Поддерживаемые изображения";

std::string Lower(std::string_view text) {
  std::string out(text);
  // Each char goes through unsigned char first, as std::tolower requires for non-ASCII bytes. Only
  // ASCII letters change case.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Every extension of the formats, in order.
std::vector<std::string_view> Extensions(std::span<const PictureFormat> formats) {
  std::vector<std::string_view> all;
  for (PictureFormat f : formats) {
    for (const char* ext : FormatInfo(f).extensions) {
      // The second slot is null for formats with a single extension.
      if (ext) all.push_back(ext);
    }
  }
  return all;
}

// The extensions, each after `prefix`, joined by `separator` and before the last by `last_separator`.
std::string Joined(std::span<const PictureFormat> formats, std::string_view prefix, std::string_view separator,
                   std::string_view last_separator) {
  const std::vector<std::string_view> all = Extensions(formats);
  std::string out;
  for (size_t i = 0; i < all.size(); ++i) {
    // No separator comes before the first item, and last_separator comes before the final one. For
    // example, ".bmp", ".jpg", ".png" with ", " and " или " gives ".bmp, .jpg или .png".
    if (i > 0) out += i + 1 == all.size() ? last_separator : separator;
    out += prefix;
    out += all[i];
  }
  return out;
}

// "*.jpg;*.jpeg": what the dialog matches names against.
std::string Patterns(std::span<const PictureFormat> formats) { return Joined(formats, "*", ";", ";"); }

}  // namespace

const PictureFormatInfo& FormatInfo(PictureFormat format) { return kFormats[static_cast<size_t>(format)]; }

// Every table row has a non-null first extension, so the string is always built from a valid
// pointer.
std::string MainExtension(PictureFormat format) { return FormatInfo(format).extensions[0]; }

std::optional<PictureFormat> FormatOfExtension(std::string_view extension, std::span<const PictureFormat> among) {
  const std::string ext = Lower(extension);
  for (PictureFormat f : among) {
    for (const char* candidate : FormatInfo(f).extensions) {
      // The extension is lowered first and the table entries are lower case, so ".PNG" matches
      // ".png". Only formats listed in `among` are considered, in their given order.
      if (candidate && ext == candidate) return f;
    }
  }
  return std::nullopt;
}

std::optional<PictureFormat> FormatOfFileName(std::string_view file_name, std::span<const PictureFormat> among) {
  // The last dot is used, so "a.tar.bmp" yields ".bmp".
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return FormatOfExtension(file_name.substr(dot), among);
}

std::string ExtensionList(std::span<const PictureFormat> formats, std::string_view separator,
                          std::string_view last_separator) {
  return Joined(formats, "", separator, last_separator);
}

std::string PictureDialogFilter(const PictureFilter& filter) {
  std::string out;
  if (filter.all_first) {
    // Produces, for example, "caption (*.bmp, *.png)|*.bmp;*.png": readable patterns in the
    // caption, matching patterns after the bar.
    out = std::string(kAllCaption) + " (" + Joined(filter.formats, "*", ", ", ", ") + ")|" + Patterns(filter.formats);
  }
  for (PictureFormat f : filter.formats) {
    if (!out.empty()) out += '|';
    // A one-element span over the loop variable reuses Patterns for a single format.
    out += std::string(FormatInfo(f).caption) + "|" + Patterns(std::span(&f, 1));
  }
  return out;
}

std::optional<PictureFormat> FormatOfFilter(const PictureFilter& filter, int filter_index) {
  // Dialog indexes are 1-based. With all_first set, index 1 is the combined filter, so the single
  // formats start at 2. For example, index 3 then gives formats[1].
  const int first = filter.all_first ? 2 : 1;
  if (filter_index < first) return std::nullopt;
  const auto i = static_cast<size_t>(filter_index - first);
  if (i >= filter.formats.size()) return std::nullopt;
  return filter.formats[i];
}

}  // namespace ssf
