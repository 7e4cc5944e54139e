#pragma once
// The file formats the program reads and writes pictures in, in one table: what a dialog
// calls each, its extensions and how its first bytes are told. Dialog filters, the formats a
// command takes by extension and the filter a user chose all come from here, so a format is
// named the same way everywhere. The colour table rides along: the same dialogs offer it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/ByteIO.h"

namespace ssf {

enum class PictureFormat { kBmp, kJpeg, kPng, kRaw, kIfeg, kAni2, kColorTab };

struct PictureFormatInfo {
  PictureFormat id;
  const char* caption;              // the dialog's text, patterns included
  const char* extensions[2];        // lower case, with the dot; the first is written; unused null
  bool (*probe)(ByteSpan data);     // null: nothing in the bytes tells the format (RAW, colour table)
};

const PictureFormatInfo& FormatInfo(PictureFormat format);

// The extension (lower case, with the dot) a file written in the format gets.
std::string MainExtension(PictureFormat format);

// The format among `among` whose extension this is (with its dot, any case), or none.
std::optional<PictureFormat> FormatOfExtension(std::string_view extension, std::span<const PictureFormat> among);

// The format among `among` of a file name's extension as a user typed it: everything from the
// last dot, so a file named ".bmp" alone counts as a BMP file. None without a dot.
std::optional<PictureFormat> FormatOfFileName(std::string_view file_name, std::span<const PictureFormat> among);

// The extensions of the formats, in order, each followed by `separator` but the last, which
// follows `last_separator`: ".bmp, .jpg ... или .ifg".
std::string ExtensionList(std::span<const PictureFormat> formats, std::string_view separator,
                          std::string_view last_separator);

// What an open or save dialog offers: one filter per format, after one that takes them all
// when `all_first` is set.
struct PictureFilter {
  std::span<const PictureFormat> formats;
  bool all_first = false;
};

// The dialog's filter text, "caption|patterns|caption|patterns...".
std::string PictureDialogFilter(const PictureFilter& filter);

// The format of the dialog's 1-based filter; none for the filter that takes them all and for
// an index outside the filter.
std::optional<PictureFormat> FormatOfFilter(const PictureFilter& filter, int filter_index);

}  // namespace ssf
