#pragma once
// Theme maps for tests: the example map of a made-up phone, written as the phone tools
// write maps (Windows-1251, CR LF).
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/Cp1251.h"
#include "theme/Theme.h"

namespace ssf::test {

inline const char kExampleMap[] =
    "; example theme map\n"
    "<THEMESIGN Main=\"SAMSUNG THEME\" Mobile=\"EXAMPLE-100\">\n"
    "<THEMESETTINGS FilesTable=\"0xFD0\" FilesStart=\"0xFE0\" \"3\" \"YES\">\n"
    "<COLORTHEMESSETTINGS \"NO\">\n"
    "<GROUP \"Рабочий стол\">\n"
    "  <FILE \"Обои\" \"1\" \"JPG\" \"240\" \"320\">\n"
    "  <FILE \"Фон меню\" \"2\" \"RAW\" \"240\" \"320\">\n"
    "</GROUP>\n"
    "<FILE \"Цвета\" \"3\" \"COLORTAB\" \"1024\">\n";

// One theme file of every kind, pictures of 8x6, for the tests of "Загрузить".
inline const char kImportMap[] =
    "<THEMESIGN Main=\"SAMSUNG THEME\" Mobile=\"IMPORT-5\">\n"
    "<THEMESETTINGS FilesTable=\"0xFD0\" FilesStart=\"0x1000\" \"5\" \"YES\">\n"
    "<COLORTHEMESSETTINGS \"NO\">\n"
    "<GROUP \"Картинки\">\n"
    "  <FILE \"jpg\" \"1\" \"JPG\" \"8\" \"6\">\n"
    "  <FILE \"raw\" \"2\" \"RAW\" \"8\" \"6\">\n"
    "  <FILE \"ifg\" \"3\" \"IFG\" \"8\" \"6\">\n"
    "  <FILE \"ani2\" \"4\" \"ANI2\" \"8\" \"6\">\n"
    "</GROUP>\n"
    "<FILE \"Цвета\" \"5\" \"COLORTAB\" \"16\">\n";
// The theme files of kImportMap by their index.
enum ImportFile { kImportJpg = 0, kImportRaw = 1, kImportIfg = 2, kImportAni2 = 3, kImportTab = 4 };

// The example map with the first occurrence of `from` replaced by `to`.
inline std::string ExampleMapWith(const std::string& from, const std::string& to) {
  std::string text = kExampleMap;
  size_t p = text.find(from);
  if (p == std::string::npos) throw std::runtime_error("not in the example map: " + from);
  return text.replace(p, from.size(), to);
}

// Writes UTF-8 map text as Windows-1251 with CR LF line ends.
inline void WriteMap(const std::filesystem::path& path, const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  WriteText(path, Utf8ToCp1251(crlf));
}

// A map as a value, parsed from UTF-8 text without a file.
inline ThemeMap MapValue(const std::string& text) { return ParseThemeMap(Lines(text), {}, "test.rxt").map; }

// The example map as a value, parsed without a file.
inline ThemeMap ExampleMapValue() { return ParseThemeMap(Lines(kExampleMap), {}, "example.rxt").map; }

// The bytes of every theme file slot, in map order.
inline std::vector<Bytes> Slots(const Theme& theme) {
  std::vector<Bytes> out;
  for (const TThemeNewFiles& f : theme.NewFiles) out.push_back(f.f_file);
  return out;
}

// The example theme with files of 10, 32 and 5 bytes of the values 1, 2 and 3, as saved.
inline Bytes SavedExampleBytes() {
  Theme theme = NewTheme(ExampleMapValue());
  theme.NewFiles[0].f_file.assign(10, 1);
  theme.NewFiles[1].f_file.assign(32, 2);
  theme.NewFiles[2].f_file.assign(5, 3);
  return SerializeTheme(theme);
}

}  // namespace ssf::test
