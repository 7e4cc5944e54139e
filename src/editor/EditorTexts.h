#pragma once
// Every Russian text the window's handlers show or ask, in one place: fixed texts as
// constants, texts with values as functions. Texts of the theme layer (refusals, map and
// check reports) are made there.
#include <cstdint>
#include <filesystem>
#include <string>

namespace ssf {

// The status bar: file, state, stored count.
inline constexpr const char* kErrorStatus1 = "Ошибка #1#";
inline constexpr const char* kErrorStatus2 = "Ошибка #2#";
inline constexpr const char* kThemeLoadedStatus = "Тема загружена.";
inline constexpr const char* kBrokenStructureStatus = "Некорректный файл темы. [Нарушена структура файла]";
inline constexpr const char* kNewThemeStatus = "Создание новой темы.";
inline constexpr const char* kCannotCreateStatus = "Невозможно создать тему!";
inline constexpr const char* kBadMapStatus = "Некорректная карта темы!";
inline constexpr const char* kThemeModifiedStatus = "Тема изменена.";
inline constexpr const char* kThemeUnmodifiedStatus = "Тема не изменена.";
inline constexpr const char* kThemeSavedStatus = "Тема сохранена.";
inline constexpr const char* kDraftSavedStatus = "Черновик темы сохранён.";
// After an edit of the header fields or the theme type.
inline constexpr const char* kHeaderChangedStatus = "Заголовок темы изменён.";
std::string NewThemeFileStatus(const std::filesystem::path& map_file);
std::string PortedStatus(const std::string& model);
std::string PackageImportedStatus(int64_t files, const std::string& folder);
std::string PackageExportedStatus(int64_t files, const std::string& folder);

// Messages and questions.
inline constexpr const char* kNoMapsToCreateMessage =
    "Невозможно создать тему!\r\nНеобходимо наличие в папке ThemeMaps хотя бы одной карты темы!";
inline constexpr const char* kPortNoMapsMessage =
    "Невозможно перенести тему!\r\nНеобходимо наличие в папке ThemeMaps хотя бы одной карты темы!";
inline constexpr const char* kLoseChangesQuestion = "Тема была изменена.\r\nВы хотите продолжить, потеряв изменения?";
inline constexpr const char* kSaveBeforeExitQuestion = "Сохранить тему перед выходом?";
inline constexpr const char* kThemeGoneMessage = "Файл темы не найден:\r\n";
inline constexpr const char* kThemeChangedOnDisk =
    "Файл темы изменён другой программой после того, как тема была открыта или сохранена:\r\n";
std::string ReplaceChangedThemeQuestion(const std::filesystem::path& target);
std::string ReplaceForcedNameQuestion(const std::filesystem::path& forced);
std::string SaveDraftQuestion(int32_t absent, int32_t count);

// Dialog filters.
inline constexpr const char* kThemeFileFilter = "Файл темы (*.ssf)|*.ssf";

// The information panel, the overview and the tree.
inline constexpr const char* kFileAbsentText = "Файл отсутствует!";
std::string ByteSizeText(int64_t bytes);  // "512 б"
std::string GroupMarksHint(int errors, int warnings, int absent);
std::string ProblemCountsText(int errors, int warnings);
std::string PendingChecksText(int pending);
inline constexpr const char* kPreviewZoomFitText = "По размеру окна";

// The port dialog's plan lines.
inline constexpr const char* kNoSourceFileText = "не заполнен: нет файла-источника";
std::string NotFilledText(const std::string& why);

// The phone screen page.
inline constexpr const char* kOpenOrCreateNote = "Откройте или создайте тему.";
std::string NoScreenLayoutNote(const std::filesystem::path& layout_file);
std::string ScreensLeftOutText(size_t count);

// Errors of calls the window never makes that way (a handler called out of turn).
inline constexpr const char* kNoOpenThemeError = "Нет открытой темы";
std::string NoMapItemError(int item);
std::string NoThemeFileError(int k);
std::string NotAColorTableError(int k);

}  // namespace ssf
