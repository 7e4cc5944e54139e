/*
 * Builds the Russian messages of ssftool by joining fixed words with the values the caller passes,
 * so callers pass only numbers and names. Numbers are written in decimal through the Num
 * overloads. Byte and bit counts go through CountText together with the word's three forms. No
 * function here refuses or corrects its arguments: an index, a count or a path goes into the text
 * as given.
 */
#include "cli/CliTexts.h"

#include "base/RussianPlural.h"

namespace ssf::cli {

namespace {

// One overload per integer type the callers use, each printed in decimal by std::to_string; a
// uint64_t stays unsigned, so it never prints with a minus sign.
std::string Num(uint64_t n) { return std::to_string(n); }
std::string Num(int64_t n) { return std::to_string(n); }
std::string Num(int n) { return std::to_string(n); }

// The yes/no word the summary lines use to say whether a map or a theme has an icon.
const char* HasText(bool yes) { return yes ? "есть" : "нет"; }

}  // namespace

// Passes the three forms of the word for "byte" to CountText along with the count; the other byte
// counts in this file are written through this function.
std::string ByteCountText(uint64_t n) { return CountText(static_cast<int64_t>(n), "байт", "байта", "байт"); }

std::string EmptyPictureText(uint64_t width, uint64_t height, const std::string& out) {
  // For width 0, height 5 and out "a.png" this gives "Пустое изображение 0x5 не записывается:
  // a.png".
  return "Пустое изображение " + Num(width) + "x" + Num(height) + " не записывается: " + out;
}

std::string UnknownCommandText(const std::string& name) { return "ssftool: неизвестная команда '" + name + "'"; }

std::string UsageErrorText(const std::string& command, const std::string& message, const std::string& usage) {
  // The space after the command is added only when there is a usage, so a command without
  // arguments reads "ssftool maps" with no trailing space.
  return "ssftool " + command + ": " + message + "\nиспользование: ssftool " + command + (usage.empty() ? "" : " ") +
         usage;
}

std::string ValueMissingText(const std::string& option, const std::string& missing) {
  // `missing` completes the sentence: for "-o" with kFileValueMissing the text is "после -o нужен
  // файл".
  return "после " + option + " " + missing;
}
std::string UnknownOptionText(const std::string& word) { return "неизвестный параметр '" + word + "'"; }
std::string ExtraArgumentText(const std::string& word) { return "лишний аргумент '" + word + "'"; }
std::string MaxErrorValueText(const std::string& value) {
  // Uses the same words as the help through kMaxErrorRule, and quotes the refused value as typed.
  return std::string("--max-error: нужно ") + kMaxErrorRule + ", а не '" + value + "'";
}
std::string FitValueText(const std::string& value) { return "--fit: crop, pad или stretch, а не '" + value + "'"; }

std::string NotFileIndexText(const std::string& text, int count) {
  // The range shown runs from 0 to count - 1: with 4 theme files it reads "(0..3)".
  return "'" + text + "' не номер файла темы (0.." + Num(count - 1) + ")";
}
std::string PackageNotFoundText(const std::string& descriptor) {
  return "Не найден файл пакета ресурсов: " + descriptor;
}

std::string CheckSummaryText(int64_t files, int64_t errors, int64_t warnings) {
  return "Файлов: " + Num(files) + ", ошибок: " + Num(errors) + ", предупреждений: " + Num(warnings);
}

std::string NotTextMapText(const std::string& file, int64_t line) {
  return "Файл " + file + " не является текстовой картой темы (двоичные данные в строке " + Num(line) + ")";
}
std::string MapSummaryText(const std::string& file, const std::string& model, int64_t files, const std::string& table,
                           const std::string& start, bool has_icon, bool is_color_theme) {
  // The table and start values are strings, so they appear exactly as the caller formatted them,
  // such as "0xFD0".
  return file + ": ошибок нет, модель " + model + ", файлов темы: " + Num(files) + ", FilesTable " + table +
         ", FilesStart " + start + ", иконка: " + HasText(has_icon) + ", цветовая тема: " + (is_color_theme ? "да" : "нет");
}

std::string SizeValueText(const std::string& value) {
  return "--size: нужно WxH, например 240x320, а не '" + value + "'";
}
std::string NotReadableText(const std::string& extension, const std::string& file) {
  return "файлы '" + extension + "' не читаются: " + file;
}
std::string NotWritableText(const std::string& extension, const std::string& file) {
  return "файлы '" + extension + "' не записываются: " + file;
}
std::string ConvertedText(const std::string& in, const std::string& out, uint64_t bytes) {
  // Both names are printed as given, followed by the written size in ByteCountText's words.
  return in + " -> " + out + " (" + ByteCountText(bytes) + ")";
}

std::string IndexValueText(const std::string& text) { return "INDEX — номер файла темы от 0, а не '" + text + "'"; }
// Both the index and the theme's count of theme files are printed as given.
std::string ExtractNoSuchFileText(int index, uint64_t count) {
  return "ssftool extract: файла темы " + Num(index) + " нет, в теме файлов темы: " + Num(count);
}
std::string ExtractKindNotWrittenText(int index, const std::string& kind) {
  return "ssftool extract: файл темы " + Num(index) + " вида " + kind + " в файл не записывается";
}
std::string ExtractExtensionText(const std::string& kind, const std::string& extensions, const std::string& extension) {
  return "файл темы вида " + kind + " записывается как " + extensions + ", а не '" + extension + "'";
}
std::string ExtractFileAbsentText(int index) { return "ssftool extract: файл темы " + Num(index) + " в теме отсутствует"; }

std::string IconExtensionText(const std::string& argument, const std::string& extensions) {
  return argument + " должен оканчиваться на " + extensions;
}

std::string UnknownIfegActionText(const std::string& action) {
  return "неизвестное действие '" + action + "': нужно decode, encode или info";
}
std::string DecodeExtensionText(const std::string& extension) {
  return "decode записывает .bmp, .png или .jpg, а не '" + extension + "'";
}
std::string EncodeExtensionText(const std::string& extension) {
  return "encode читает .bmp, .png или .jpg, а не '" + extension + "'";
}
std::string IfegModeValueText(const std::string& value) { return "--mode: 1, 2 или 3, а не '" + value + "'"; }
std::string DecodedText(const std::string& in, const std::string& out, uint64_t width, uint64_t height, uint64_t bytes) {
  return in + " -> " + out + " (" + Num(width) + "x" + Num(height) + ", " + ByteCountText(bytes) + ")";
}
std::string EncodedText(const std::string& in, const std::string& out, uint64_t mode, uint64_t max_error,
                        uint64_t bytes) {
  std::string text = in + " -> " + out + " (режим " + Num(mode);
  // The error part is left out at 0, the lossless default, so a lossless encode names only the
  // mode and the size.
  if (max_error > 0) text += ", ошибка до " + Num(max_error);
  return text + ", " + ByteCountText(bytes) + ")";
}
std::string IfegPictureLines(uint64_t width, uint64_t height, uint64_t mode, uint64_t bits) {
  // Mode 1 is named RGB565 and every other mode RGB666; the bit count follows, with its word form
  // chosen by CountText.
  return "ширина: " + Num(width) + "\nвысота: " + Num(height) + "\nрежим: " + Num(mode) + " (" +
         (mode == 1 ? "RGB565" : "RGB666") + ", " + CountText(static_cast<int64_t>(bits), "бит", "бита", "бит") +
         ")\n";
}
std::string IfegTableLine(uint64_t table_select) {
  // Only table 2 is described as having doubled differences; any other number is called the usual
  // table.
  return "таблица разностей: " + Num(table_select) + (table_select == 2 ? " (разности удвоены)" : " (обычная)") + "\n";
}
std::string IfegFileSizeLine(uint64_t bytes) { return "размер файла: " + ByteCountText(bytes) + "\n"; }
std::string IfegStreamLines(uint64_t bytes, uint64_t start, uint64_t escape_bytes, uint64_t escape_offset) {
  // Two lines: the bit stream's size and start offset, which runs up to the special-point area,
  // and then that area's own size and offset. IfegStreamLine gives the single-line form without
  // the area.
  return "битовый поток: " + ByteCountText(bytes) + " со смещения " + Num(start) +
         ", до области особых точек\nобласть особых точек: " + ByteCountText(escape_bytes) + " со смещения " +
         Num(escape_offset) + "\n";
}
std::string IfegStreamLine(uint64_t bytes, uint64_t start) {
  return "битовый поток: " + ByteCountText(bytes) + " со смещения " + Num(start) + "\n";
}
std::string IfegEscapesLine(uint64_t escapes) { return "особых точек: " + Num(escapes) + "\n"; }
std::string IfegTrailingLine(uint64_t bytes) { return "лишних байт в конце: " + Num(bytes) + "\n"; }

std::string ThemeInfoText(const std::string& model, const std::string& map, const std::string& author,
                          const std::string& name, const std::string& version, int type, bool has_icon,
                          int64_t stored, int64_t count) {
  // A negative type means the theme has no type, 0 is the black theme, and any other value is the
  // white theme.
  const char* type_text = type < 0 ? "нет" : type == 0 ? "Черная тема" : "Белая тема";
  // Each field goes on its own line ending in a newline; the file count is written as stored over
  // total, as in "3/4".
  return "Модель: " + model + "\nКарта темы: " + map + "\nАвтор темы: " + author + "\nНазвание темы: " + name +
         "\nВерсия темы: " + version + "\nТип темы: " + type_text + "\nИконка: " + HasText(has_icon) +
         "\nФайлы темы: " + Num(stored) + "/" + Num(count) + "\n";
}

std::string NoMapsText(const std::string& folder) { return "ssftool maps: нет карт тем в папке " + folder; }

std::string TypeValueText(const std::string& value) {
  return "--type: 0 (черная тема) или 1 (белая тема), а не '" + value + "'";
}
std::string HeaderCutText(const std::string& option, int64_t max_bytes, const std::string& kept) {
  // These forms passed to CountText differ from ByteCountText's because here the count follows "не
  // более"; the text that was kept is quoted after it.
  return "ssftool new: " + option + ": текст не помещается в поле (не более " +
         CountText(max_bytes, "байта", "байт", "байт") + " UTF-8), записано: \"" + kept + "\"";
}
std::string TooManyFilesText(uint64_t given, int64_t count) {
  return "файлов дано: " + Num(given) + ", а в карте файлов темы: " + Num(count);
}
std::string NewFileIntoText(const std::string& file, uint64_t index, const std::string& kind) {
  // Ends in a colon and a space, as a prefix to the outcome for this one file.
  return file + " -> файл темы " + Num(index) + " (" + kind + "): ";
}
// Like FileKindNotLoadedText and ThemeFileNotLoadedText, this ends with the shared
// kNotLoadedFromExtension phrase.
std::string ThisKindNotLoadedText() { return std::string("файл темы этого вида ") + kNotLoadedFromExtension; }

std::string FillValueText(const std::string& value) { return "--fill ждёт НОМЕР=ФАЙЛ, а не '" + value + "'"; }
std::string PortNotFilledText(const std::string& source, const std::string& what) {
  // An empty source drops both its text and its colon, leaving "не заполнен: " followed by the
  // reason alone.
  return "не заполнен: " + (source.empty() ? std::string() : source + ": ") + what;
}
std::string PortCarriedText(const std::string& source, const std::string& what) { return "из " + source + ": " + what; }
std::string PortFilledText(const std::string& file) { return "из файла " + file; }
std::string PortFillRefusedText(const std::string& file, const std::string& reason) {
  return "не заполнен: файл " + file + " не принят: " + reason;
}
std::string FileKindNotLoadedText(const std::string& kind) { return "файл вида " + kind + " " + kNotLoadedFromExtension; }
std::string PortNotWrittenText(const std::vector<int>& unfilled) {
  // The indices are listed in the given order, separated by commas: for {2, 5} the count reads 2
  // and the list reads "(2, 5)".
  std::string text = "Тема не записана: не заполнено файлов темы: " + Num(static_cast<uint64_t>(unfilled.size())) + " (";
  for (size_t i = 0; i < unfilled.size(); ++i) text += (i ? ", " : "") + Num(unfilled[i]);
  return text + "). Заполните их через --fill НОМЕР=ФАЙЛ.";
}

std::string NoThemeFileText(const std::string& index) { return "нет файла темы " + index; }
std::string ThemeFileNotLoadedText(int index, const std::string& kind) {
  return "файл темы " + Num(index) + " (" + kind + ") " + kNotLoadedFromExtension;
}

std::string ExportedText(uint64_t files, const std::string& descriptor, const std::string& folder) {
  return "Экспортировано файлов: " + Num(files) + " (" + descriptor + ", " + folder + ")";
}
// The stored files are shown out of the map's count of theme files, followed by the target in
// parentheses.
std::string ImportedText(int64_t stored, int64_t count, const std::string& target) {
  return "Импортировано файлов: " + Num(stored) + " из " + Num(count) + " (" + target + ")";
}

std::string NoScreenLayoutText(const std::string& command, const std::string& layout) {
  return "ssftool " + command + ": у модели нет раскладки экранов (нет файла " + layout + ")";
}
std::string ScreenLeftOutText(const std::string& screen, const std::string& why) {
  return "ssftool render: " + screen + ": не нарисован " + why;
}
std::string NoSuchScreenText(const std::string& name, const std::vector<std::string>& screens) {
  // Each screen the model does have follows, quoted and separated by spaces.
  std::string text = "ssftool render: у модели нет экрана \"" + name + "\"; есть:";
  for (const std::string& s : screens) text += " \"" + s + "\"";
  return text;
}
std::string RenderOutNotFolderText(const std::string& out) {
  return "ssftool render: без --screen -o должен быть папкой: " + out;
}

}  // namespace ssf::cli
