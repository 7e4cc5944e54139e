/*
 * Parses a theme map, a text of one tag per line, into a ThemeMap plus a capped list of errors.
 * ThemeMapParser takes lines one at a time through Line, which dispatches on the upper-cased tag
 * keyword. Line fills the map's blocks, builds the group tree through a stack of open group nodes
 * and appends one entry per FILE line. Finish then runs the whole-map value checks and hands back
 * the result. The parser starts from the blocks and tag parameters a previous map passed on
 * through MapInheritance, and Inheritance produces the same for the next map. ParseThemeMap feeds
 * lines held in memory, while ReadThemeMap feeds a file's lines.
 */
#include <cstdio>

#include "base/Cp1251.h"
#include "base/Limits.h"
#include "base/SsfError.h"
#include "theme/FileKind.h"
#include "theme/ThemeMap.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

// Appended to the line's own text, so each count error quotes the line it refers to.
const char kWrongCount[] = " - некорректное число параметров в строке.";

// FilesTable + 4 * FilesCount as the hint shows it: upper-case hex, at least four digits.
std::string HexAtLeast4(int64_t value) {
  char buf[32];
  // "%04llX" pads to four digits but never truncates: 0xFDC gives "0FDC" and 0x12345 gives
  // "12345". A negative value is shown as its 32-bit unsigned pattern, so -4 gives "FFFFFFFC"
  // instead of sixteen digits.
  std::snprintf(buf, sizeof buf, "%04llX",
                static_cast<unsigned long long>(value >= 0 ? value : static_cast<uint32_t>(value)));
  return buf;
}

// Checks the whole map once, from Finish, after every line is read, so they see the final block
// values, inherited ones included. Their errors carry number 0 because they belong to no single
// line.
void CheckMapValues(const ThemeMap& m, std::vector<MapError>& errors) {
  auto error = [&errors](std::string text) { errors.push_back({0, MapErrorKind::kValues, std::move(text)}); };
  if (m.SignMain != "SAMSUNG THEME") {
    error("Тег \"Main\" в блоке ThemeSign должен быть равен `SAMSUNG THEME`!");
  }
  if (m.SignMobile.empty()) error("Тег \"Mobile\" в блоке ThemeSign не должен быть пустым!");
  // In 64 bits, so a huge count cannot wrap around and pass.
  int64_t table_end = int64_t{m.FilesTable} + 4 * int64_t{m.FilesCount};
  // Example with the example map: FilesTable 0xFD0 and 3 files give 0xFD0 + 12 = 0xFDC, which is
  // below FilesStart 0xFE0, so there is no error. With FilesStart 0xFD8 the message would suggest
  // 0x0FDC.
  if (table_end > m.FilesStart) {
    error(
        "Адрес в теге \"FilesStart\" должен быть больше адреса \"FilesTable\" на минимум "
        "(4*Количество файлов)! Желательное начало адреса \"FilesTable\": 0x" +
        HexAtLeast4(table_end));
  }
  if (m.FilesTable % 4 != 0) error("Адрес в теге \"FilesTable\" должен быть кратен 4!");
  if (m.HasIcon && m.FilesTable < 0xFD0) {
    error(
        "Если в теме хранится иконка, то адрес в теге \"FilesTable\" должен быть минимум 0xFD0!");
  }
  if (!m.HasIcon && m.FilesTable < 0xB0) {
    error(
        "Если тема не хранит в себе иконку, то адрес в теге \"FilesTable\" должен быть минимум 0xB0!");
  }
  // MapFileCounter counts FILE lines, including those with a wrong parameter count, while
  // FilesCount is the number THEMESETTINGS declares.
  if (m.MapFileCounter != m.FilesCount) {
    error("Количество файлов в теме не совпадает с количеством описанных файлов в карте темы!");
  }
  // A new theme is FilesStart bytes before any file is added: bounded, so a few bytes of map
  // cannot make the editor allocate gigabytes.
  if (int64_t{m.FilesStart} > kMaxContainerSize || int64_t{m.FilesTable} > kMaxContainerSize) {
    error("Адреса в тегах \"FilesTable\" и \"FilesStart\" не должны превышать 0x" +
                     HexAtLeast4(kMaxContainerSize) + " (предельный размер темы)!");
  }
}

// Sizes of one FILE line against the limits; a line out of bounds is an entry of the report.
void CheckEntryLimits(const TTHemeFiles& entry, const std::string& line, size_t number, std::vector<MapError>& errors) {
  // The two limits are tested separately, so one line can produce two kTooLarge errors.
  if (entry.f_width > kMaxPictureSide || entry.f_height > kMaxPictureSide) {
    errors.push_back({number, MapErrorKind::kTooLarge,
                      line + " - ширина и высота изображения не должны превышать " + std::to_string(kMaxPictureSide) + "."});
  }
  if (entry.f_size > kMaxContainerSize) {
    errors.push_back({number, MapErrorKind::kTooLarge,
                      line + " - размер файла не должен превышать " + std::to_string(kMaxContainerSize) + " байт."});
  }
}

}  // namespace

// Case-insensitive: "yes" and "Yes" are true, and any other text, the empty one included, is
// false.
bool IsYes(std::string_view text) { return AsciiUpper(text) == "YES"; }

// Returns null for a negative or past-the-end index instead of throwing, so callers may pass any
// int.
const TTHemeFiles* ThemeMap::Entry(int k) const {
  return k >= 0 && static_cast<size_t>(k) < ThemeFiles.size() ? &ThemeFiles[static_cast<size_t>(k)] : nullptr;
}

namespace {

// The blocks a map may leave out, which the next map then takes from this one; the entries
// and the tree are each map's own.
void CopyInheritedBlocks(const ThemeMap& from, ThemeMap& to) {
  to.SignMain = from.SignMain;
  to.SignMobile = from.SignMobile;
  to.FilesTable = from.FilesTable;
  to.FilesStart = from.FilesStart;
  to.FilesCount = from.FilesCount;
  to.HasIcon = from.HasIcon;
  to.IsColorTheme = from.IsColorTheme;
}

}  // namespace

// Builds what the next map starts from: the copied blocks and the current tag parameters.
// MapFileCounter, the entries and the tree stay at their defaults.
MapInheritance ParsedThemeMap::Inheritance() const {
  MapInheritance next;
  CopyInheritedBlocks(map, next.blocks);
  next.params = params;
  return next;
}

// A map that leaves out THEMESIGN, THEMESETTINGS or COLORTHEMESSETTINGS keeps the values inherited
// here. p_ starts from the inherited parameters, which ReadTagParams then updates line by line.
ThemeMapParser::ThemeMapParser(const MapInheritance& inherited, std::filesystem::path path)
    : p_(inherited.params), path_(std::move(path)) {
  CopyInheritedBlocks(inherited.blocks, parsed_.map);
}

// Called after every line and in Finish, so the list never holds more than kMaxListedMapErrors
// plus one line's few errors. The errors cut off are only counted in more_errors.
void ThemeMapParser::KeepListedErrors() {
  std::vector<MapError>& errors = parsed_.errors;
  if (errors.size() <= kMaxListedMapErrors) return;
  parsed_.more_errors += errors.size() - kMaxListedMapErrors;
  errors.resize(kMaxListedMapErrors);
}

void ThemeMapParser::Line(const std::string& line, size_t number) {
  // Lines that IsSkippedTagLine accepts produce no error and change no state.
  if (IsSkippedTagLine(line)) return;
  ThemeMap& m = parsed_.map;
  std::vector<MapError>& errors = parsed_.errors;
  auto error = [&](MapErrorKind kind, std::string text) { errors.push_back({number, kind, std::move(text)}); };
  auto wrong_count = [&] { error(MapErrorKind::kParamCount, line + kWrongCount); };
  // A malformed number is reported and read as 0, so parsing goes on with the field set to 0.
  auto number_of = [&](std::string_view text) {
    if (std::optional<int32_t> v = ConvertMapNumber(text)) return *v;
    error(MapErrorKind::kBadNumber, BadMapNumberText(line));
    return int32_t{0};
  };
  TagParams& p = p_;
  std::vector<int>& groups = groups_;
  std::string keyword = AsciiUpper(GetTagKeyword(line));
  int count = GetParamCount(line);
  // When GetParamCount returns -1, the line is reported and nothing is read from it.
  if (count == -1) {
    wrong_count();
    KeepListedErrors();
    return;
  }
  ReadTagParams(line, p);
  // The innermost open group becomes the parent of this line's node; -1 puts the node at the
  // tree's root.
  int parent = groups.empty() ? -1 : groups.back();
  if (keyword == "THEMESIGN") {
    if (count != 2) {
      wrong_count();
    } else {
      m.SignMain = Utf8ToCp1251(p[0]);
      m.SignMobile = Utf8ToCp1251(p[1]);
    }
  } else if (keyword == "THEMESETTINGS") {
    if (count != 4) {
      wrong_count();
    } else {
      m.FilesTable = number_of(p[0]);
      m.FilesStart = number_of(p[1]);
      m.FilesCount = number_of(p[2]);
      m.HasIcon = IsYes(p[3]);
    }
  } else if (keyword == "COLORTHEMESSETTINGS") {
    if (count != 1) {
      wrong_count();
    } else {
      m.IsColorTheme = IsYes(p[0]);
    }
  } else if (keyword == "GROUP") {
    // Reported once, at the first group too deep; the stack itself is a vector, so reading
    // on costs no stack.
    if (groups.size() >= static_cast<size_t>(kMaxGroupDepth) && !too_deep_) {
      too_deep_ = true;
      error(MapErrorKind::kTooDeep, line + " - группы вложены глубже " + std::to_string(kMaxGroupDepth) + " уровней.");
    }
    // The group is pushed even past the depth limit, so the matching /GROUP still pops it and the
    // stack stays balanced.
    groups.push_back(m.Tree.Add(p[0], parent, true));
  } else if (keyword == "FILE") {
    // The tree node and the counter are added before the parameter count is checked, and the entry
    // is pushed at the end either way. As a result, the k-th FILE line is always entry k, and a
    // malformed line keeps its default sizes.
    m.Tree.Add(p[0], parent);
    ++m.MapFileCounter;
    // The file's number is parsed only so that a bad one gets reported; its value is not stored.
    number_of(p[1]);
    TTHemeFiles entry;
    entry.f_type = AsciiUpper(p[2]);
    // The kinds count only when written in upper case; the entry keeps the kind upper-cased.
    const FileKind kind = KindOf(p[2]);
    // Kinds other than pictures and ColorTab read no sizes, so any parameter count is accepted for
    // them.
    if (IsPictureKind(kind)) {
      if (count != 5) {
        wrong_count();
      } else {
        entry.f_width = number_of(p[3]);
        entry.f_height = number_of(p[4]);
      }
    } else if (kind == FileKind::kColorTab) {
      if (count != 4) {
        wrong_count();
      } else {
        entry.f_size = number_of(p[3]);
      }
    }
    // Runs for every kind; sizes the line did not set stay as TTHemeFiles default-constructs them.
    CheckEntryLimits(entry, line, number, errors);
    m.ThemeFiles.push_back(std::move(entry));
  } else if (keyword == "/GROUP") {
    // The other faults are listed and skipped, but an unmatched close throws SsfError naming the
    // file and line, and this ends the whole parse.
    if (groups.empty()) {
      throw SsfError("Карта темы " + Utf8FromPath(path_) + ", строка " + std::to_string(number) + ": \"" + line +
                     "\" закрывает группу, которая не была открыта.");
    }
    groups.pop_back();
  } else {
    error(MapErrorKind::kUnknownBlock, line + " - неизвестный программе блок.");
  }
  KeepListedErrors();
}

ParsedThemeMap ThemeMapParser::Finish() {
  // The checks run before the trim, so map-wide errors also count toward the cap. After the moves
  // the parser holds nothing and must not be used again.
  CheckMapValues(parsed_.map, parsed_.errors);
  KeepListedErrors();
  parsed_.params = std::move(p_);
  return std::move(parsed_);
}

ParsedThemeMap ParseThemeMap(const std::vector<std::string>& lines, const MapInheritance& inherited,
                             const std::filesystem::path& path) {
  ThemeMapParser parser(inherited, path);
  // Lines are numbered from 1, as ForEachMapLine numbers them, so errors name the same lines in
  // both paths.
  for (size_t n = 0; n < lines.size(); ++n) parser.Line(lines[n], n + 1);
  return parser.Finish();
}

ParsedThemeMap ReadThemeMap(const std::filesystem::path& path, const MapInheritance& inherited) {
  ThemeMapParser parser(inherited, path);
  // The callback returns true, so reading goes on to the last line whatever errors appear.
  ForEachMapLine(path, [&parser](const std::string& line, size_t number) {
    parser.Line(line, number);
    return true;
  });
  return parser.Finish();
}

}  // namespace ssf
