/*
 * Builds the editor's Russian texts that carry values. Count words come from CountText and verbs
 * from RussianPluralForm, each given its three forms explicitly. Dialog texts break lines with
 * "\r\n", while the group hint uses "\n".
 */
#include "editor/EditorTexts.h"

#include "base/RussianPlural.h"
#include "platform/PathText.h"

namespace ssf {

// Only the map's file name appears, not its folder, in brackets after the fixed new-theme name.
std::string NewThemeFileStatus(const std::filesystem::path& map_file) {
  return "NewTheme.ssf [" + Utf8FromPath(map_file.filename()) + "]";
}

std::string PortedStatus(const std::string& model) { return "Тема перенесена на модель " + model + "."; }

std::string PackageImportedStatus(int64_t files, const std::string& folder) {
  return "Импорт ресурсов: " + CountText(files, "файл", "файла", "файлов") + " из папки " + folder;
}

std::string PackageExportedStatus(int64_t files, const std::string& folder) {
  return "Экспорт ресурсов: " + CountText(files, "файл", "файла", "файлов") + " в папку " + folder;
}

std::string ReplaceChangedThemeQuestion(const std::filesystem::path& target) {
  // The full target path follows kThemeChangedOnDisk, which already ends in a line break. The
  // question then goes on its own line.
  return std::string(kThemeChangedOnDisk) + Utf8FromPath(target) + "\r\nЗаменить его этой темой?";
}

std::string ReplaceForcedNameQuestion(const std::filesystem::path& forced) {
  // Shows only the file name of the forced path, not its folder.
  return "Файл " + Utf8FromPath(forced.filename()) + " уже существует.\r\nЗаменить его?";
}

// For 3 absent files out of 40, the first line ends "3 из 40.", followed by the draft warning and
// the question.
std::string SaveDraftQuestion(int32_t absent, int32_t count) {
  return "Не прикреплено файлов: " + std::to_string(absent) + " из " + std::to_string(count) +
         ".\r\nТелефон не примет черновик, пока тема не будет завершена.\r\n"
         "Сохранить черновик?";
}

std::string ByteSizeText(int64_t bytes) { return std::to_string(bytes) + " б"; }

std::string GroupMarksHint(int errors, int warnings, int absent) {
  std::string tip;
  // Adds the separator only between lines, so the hint has no leading or trailing break.
  auto line = [&tip](const std::string& text) { tip += (tip.empty() ? "" : "\n") + text; };
  if (errors > 0) line("Ошибок в группе: " + std::to_string(errors));
  if (warnings > 0) line("Предупреждений в группе: " + std::to_string(warnings));
  // The verb gets whichever of its three given forms RussianPluralForm picks for the count. The
  // first and third forms are the same text.
  if (absent > 0) {
    line(std::string(RussianPluralForm(absent, "Отсутствует ", "Отсутствуют ", "Отсутствует ")) +
         CountText(absent, "файл", "файла", "файлов"));
  }
  // The hint is empty when all three counts are zero or negative.
  return tip;
}

std::string ProblemCountsText(int errors, int warnings) {
  std::string text;
  if (errors > 0) text = "Ошибок: " + std::to_string(errors);
  // Warnings start the text only when there are no errors. Otherwise they follow a comma in lower
  // case: 2 errors and 1 warning give "Ошибок: 2, предупреждений: 1". Both zero give an empty
  // string.
  if (warnings > 0) text += (text.empty() ? "Предупреждений: " : ", предупреждений: ") + std::to_string(warnings);
  return text;
}

std::string PendingChecksText(int pending) { return "Проверяется файлов: " + std::to_string(pending); }

std::string NotFilledText(const std::string& why) { return "не заполнен: " + why; }

std::string NoScreenLayoutNote(const std::filesystem::path& layout_file) {
  return "У этой модели нет раскладки экранов. Чтобы увидеть тему так, как её рисует телефон, "
         "положите рядом с картой файл " +
         Utf8FromPath(layout_file) +
         ": строка [Имя экрана], строка size = ШxВ и по строке "
         "«группа/файл = x,y» на каждый файл темы (формат описан в README и в man ssftool).";
}

// Starts with a blank so it can be appended directly after another text.
std::string ScreensLeftOutText(size_t count) { return " (не нарисовано: " + std::to_string(count) + ")"; }

std::string NoMapItemError(int item) { return "Не выбрана карта темы (пункт " + std::to_string(item) + ")"; }

std::string NoThemeFileError(int k) { return "Нет файла темы с номером " + std::to_string(k); }

std::string NotAColorTableError(int k) { return "Файл темы " + std::to_string(k) + " не является таблицей цветов"; }

}  // namespace ssf
