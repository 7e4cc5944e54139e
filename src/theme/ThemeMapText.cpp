/*
 * Reads theme map files as lines of UTF-8 text and formats map errors for display. ForEachMapLine
 * decides the encoding once, from the first line, and passes every line with its number to a
 * callback. MapErrorReport turns the error texts into one numbered message, and MapErrorKindName
 * gives each error kind a fixed short name.
 */
#include "base/Cp1251.h"
#include "base/RussianPlural.h"
#include "base/TextLineReader.h"
#include "theme/ThemeMap.h"

namespace ssf {

void ForEachMapLine(const std::filesystem::path& path,
                    const std::function<bool(const std::string& line, size_t number)>& line) {
  TextLineReader reader(path, kMaxMapFileSize, kMaxTextLineLength);
  std::string raw;
  bool utf8 = false;
  while (reader.Next(raw)) {
    // A UTF-8 byte order mark on the first line is dropped, and every line of the file then passes
    // through as UTF-8. Without the mark, each line is converted from Windows-1251.
    if (reader.LineNumber() == 1 && raw.starts_with("\xEF\xBB\xBF")) {
      utf8 = true;
      raw.erase(0, 3);
    }
    // A callback that returns false stops the reading at once.
    if (!line(utf8 ? raw : Cp1251ToUtf8(raw), reader.LineNumber())) return;
  }
}

std::string MapErrorReport(const std::string& map_file_name, const std::vector<std::string>& errors,
                           size_t more_errors) {
  std::string text = "В карте темы [" + map_file_name + "] допущены ошибки!\r\n"
                     "Не были обработаны следующие строки или допущены следующие ошибки:\r\n\r\n";
  for (size_t i = 0; i < errors.size(); ++i) {
    // Entries are numbered from 1 and end in CR LF, as in "1. <text>\r\n".
    text += std::to_string(i + 1) + ". " + errors[i] + "\r\n";
  }
  if (more_errors > 0) {
    // CountText picks whichever of the three noun forms matches the count.
    text += "\r\n… и ещё " + CountText(static_cast<int64_t>(more_errors), "ошибка", "ошибки", "ошибок") + ".\r\n";
  }
  return text;
}

std::string MapErrorReport(const std::string& map_file_name, const std::vector<MapError>& errors,
                           size_t more_errors) {
  std::vector<std::string> texts;
  texts.reserve(errors.size());
  // Only each error's text is kept; its line number and kind do not reach the report.
  for (const MapError& e : errors) texts.push_back(e.text);
  return MapErrorReport(map_file_name, texts, more_errors);
}

const char* MapErrorKindName(MapErrorKind kind) {
  switch (kind) {
    case MapErrorKind::kParamCount: return "param_count";
    case MapErrorKind::kBadNumber: return "bad_number";
    case MapErrorKind::kUnknownBlock: return "unknown_block";
    case MapErrorKind::kTooDeep: return "too_deep";
    case MapErrorKind::kTooLarge: return "too_large";
    // kValues breaks out of the switch to the final return, so every path returns a name.
    case MapErrorKind::kValues: break;
  }
  return "values";
}

}  // namespace ssf
